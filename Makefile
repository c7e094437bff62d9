# The two set-up commands: `make play` and `make test`.
# Both install missing packages, configure, build (and generate the assets).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test test-sanitize build deps

deps:
	@./scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tobbolo $(ARGS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The same tests on an AddressSanitizer + UndefinedBehaviorSanitizer build.
test-sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTOBBOLO_SANITIZE=ON -DTOBBOLO_BENCH=OFF"
