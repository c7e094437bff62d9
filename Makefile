# SPDX-License-Identifier: GPL-3.0-or-later
# The two set-up commands: `make play` and `make test`.
# Both install missing packages, configure, build (and generate the assets).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test test-clang test-sanitize build install uninstall deb clarity web test-web contact-sheet pot

# Everything: the player, the assets, the tests, the benchmarks, the packaging.
build:
	@./scripts/deps.sh test
	cmake -S . -B $(BUILD) -G Ninja -DTOBBOLO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs is installed and built.
# Warnings are not errors here: a newer compiler's new warning must not stop
# a parent from playing.
play:
	@./scripts/deps.sh play
	cmake -S . -B $(BUILD) -G Ninja -DTOBBOLO_WERROR=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target player
	./$(BUILD)/tobbolo $(ARGS)

# Installs under PREFIX (default /usr/local); DESTDIR stages it.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what `make install` put under PREFIX (the same PREFIX and DESTDIR).
uninstall:
	cmake -DBUILD=$(BUILD) -DPREFIX=$(PREFIX) -P cmake/Uninstall.cmake

# The Debian packages tobbolo and tobbolo-data in $(BUILD)/deb/, built with
# `dpkg-buildpackage -us -uc -b` from a copy of the tree and checked with
# lintian.
deb:
	@./scripts/deps.sh deb
	JOBS=$(JOBS) ./scripts/deb.sh $(BUILD)/deb

# The translators' template, po/tobbolo.pot, from the manifest's spoken lines
# and the on-screen texts (assets/texts).
pot: build
	./$(BUILD)/tools/assetgen/languages/assetgen_languages --manifest assets/manifest --source assets --out po/tobbolo.pot --pot

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Contact sheets of every activity's frames (start, mid-move, completion)
# at 1024x768, 1280x720, 1920x1080 and 768x1024, in software and OpenGL (under
# xvfb-run without a display): $(BUILD)/contact/activities-*.png.
contact-sheet: build
	./scripts/contact-sheet.sh $(BUILD) $(JOBS)

# clang: warnings as errors, the tests on an AddressSanitizer +
# UndefinedBehaviorSanitizer build with fuzzing coverage, then each fuzz
# target for FUZZ_SECONDS on its seeds. The assets are the gcc build's.
# The long soaks (an hour of play per activity, a day of scene changes, the
# gate's million taps, every frame drawn twice), the second window size and
# the package build (gcc's, not this one) are left to `make test` and
# `make test-sanitize`: under the sanitizers they would take most of CI's
# time.
CLANG_BUILD ?= build-clang
FUZZ_SECONDS ?= 15
CLANG_SKIP = ^Window1280x720\.|AnHourOfRandomPlay|DayOfPlay|GateToddler|PartialRedraw|^debian_packages$$
test-clang: build
	@./scripts/deps.sh clang
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DTOBBOLO_WERROR=ON -DTOBBOLO_FUZZ=ON \
	  -DTOBBOLO_BENCH=OFF -DTOBBOLO_ASSETS=OFF -DTOBBOLO_ASSET_SOURCE=$(abspath $(BUILD))/assets $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) -j $(JOBS) --output-on-failure -E '$(CLANG_SKIP)'
	./scripts/fuzz-briefly.sh $(CLANG_BUILD) $(FUZZ_SECONDS)

# The same tests on an AddressSanitizer + UndefinedBehaviorSanitizer build.
# Warnings are not errors here: gcc's flow analysis under the sanitizers
# warns of uninitialised values inside the standard library (std::regex).
test-sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTOBBOLO_SANITIZE=ON -DTOBBOLO_BENCH=OFF -DTOBBOLO_WERROR=OFF"

# How well a speech recogniser makes out every spoken line, next to plain
# espeak-ng saying the same words. Slow, so not part of `make test`.
clarity: build
	@./scripts/deps.sh clarity
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target speech_clarity
	./$(BUILD)/tools/assetgen/audio/clarity/speech_clarity --manifest assets/manifest --source assets --assets $(BUILD)/assets

# The game in a browser page: $(WEB_BUILD)/web/ holds everything a static
# file server needs. The libraries are built once from Debian's sources into
# $(WEB_CACHE) (delete it to start afresh); the assets come from the native
# build in $(BUILD).
WEB_BUILD ?= build-web
WEB_CACHE ?= web-cache
WEB_ENV = NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}
web:
	@./scripts/deps.sh web
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target assets tobbolo_icons
	./$(BUILD)/packaging/tobbolo_icons $(BUILD)/web-icon 256
	JOBS=$(JOBS) ./scripts/web-libs.sh $(WEB_CACHE)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTOBBOLO_WEB_PREFIX=$(abspath $(WEB_CACHE))/prefix -DTOBBOLO_WEB_ASSETS=$(abspath $(BUILD))/assets \
	  -DTOBBOLO_WEB_ICON=$(abspath $(BUILD))/web-icon/256x256/apps/tobbolo.png
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target web
	@echo "web: the page is in $(WEB_BUILD)/web/ (serve it, e.g. python3 -m http.server -d $(WEB_BUILD)/web)"

# The engine and game tests under node, then the page in headless Chromium
# (against pictures of the native player, built here too).
test-web:
	@./scripts/deps.sh test-web
	$(MAKE) web
	cmake --build $(BUILD) -j $(JOBS) --target tobbolo
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target engine_tests game_tests
	./scripts/test-web.sh $(BUILD) $(WEB_BUILD)
