// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/RendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

namespace engine {

namespace {

// Long enough for a cold GL stack on a slow disk; past it the probe counts
// as having found no OpenGL.
constexpr int kAnswerMs = 5000;
constexpr std::chrono::hours kFreshFor{24};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// In the child: the GL_RENDERER string of a context on a hidden window, ""
// when there is none.
std::string askOpenGl() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    std::string name;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    if (const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr) name = reinterpret_cast<const char*>(text);
    return name;
}

void keep(const std::filesystem::path& file, const std::string& renderer) {
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << renderer << '\n';
        if (!out) return;
    }
    std::filesystem::rename(part, file, failure);
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRenderer) {
    const std::string name = lowered(glRenderer);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "basic render"}) {
        if (name.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

OpenGlProbe::OpenGlProbe(std::filesystem::path answerFile) : answerFile_(std::move(answerFile)) {
    if (!answerFile_.empty()) {
        std::ifstream in(answerFile_, std::ios::binary);
        if (std::string line; std::getline(in, line)) kept_ = line;
    }
    // An answer from the last day stands: the child costs a GL stack's
    // start (on a machine without a GPU, a tenth of a second of CPU and
    // 70 MiB for that moment), which a new driver seldom needs.
    std::error_code failure;
    const auto written = std::filesystem::last_write_time(answerFile_, failure);
    if (kept_ && !failure && std::filesystem::file_time_type::clock::now() - written < kFreshFor) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // Whatever the GL stack says goes nowhere; the player's own output
        // stays its own. Behind the player itself, which starts meanwhile.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        setpriority(PRIO_PROCESS, 0, 10);
        alarm(kAnswerMs / 1000 * 2);  // a GL stack that hangs takes the child with it
        const std::string name = askOpenGl();
        if (!answerFile_.empty()) keep(answerFile_, name);
        [[maybe_unused]] const ssize_t written = write(ends[1], name.data(), name.size());
        _exit(0);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    child_ = pid;
    answer_ = ends[0];
}

OpenGlProbe::~OpenGlProbe() {
    if (answer_ >= 0) close(answer_);
    // A child still asking (the answer was kept from before) finishes
    // writing it for the next start; only a run shorter than the question
    // waits for that.
    if (child_ > 0) waitpid(child_, nullptr, 0);
}

std::optional<std::string> OpenGlProbe::renderer() {
    if (kept_) return kept_;
    if (answer_ < 0) return std::nullopt;
    std::string name;
    pollfd wait{answer_, POLLIN, 0};
    char buffer[256];
    while (poll(&wait, 1, kAnswerMs) > 0) {
        const ssize_t n = read(answer_, buffer, sizeof buffer);
        if (n <= 0) break;
        name.append(buffer, size_t(n));
    }
    close(answer_);
    answer_ = -1;
    return name;
}

}  // namespace engine
