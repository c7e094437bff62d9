// SPDX-License-Identifier: GPL-3.0-or-later
// Which renderer the window draws with when none is named.
//
// OpenGL, where it runs on a graphics chip. Where the system's OpenGL is a
// software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader: a machine
// with no GPU, or none the driver knows) it draws the same picture for two
// to three times the CPU of SDL's own software renderer, in three times the
// memory, so that one is used instead.
//
// What OpenGL is here is asked of a child process, so that the player never
// loads a GL stack it then leaves unused (on a machine without a GPU that
// is 60 MiB of resident memory and about 100 ms). The answer is kept in a
// file, which the next start reads at once; once the answer is a day old a
// child asks again, for the start after (a driver installed or removed
// shows within a day).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(const std::string& glRenderer);

class OpenGlProbe {
public:
    // Starts the child; before SDL is started in this process, whose
    // display connection a forked child must not share. The answer is kept
    // in `answerFile` (none: not kept).
    explicit OpenGlProbe(std::filesystem::path answerFile);
    ~OpenGlProbe();
    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    // The GL_RENDERER string: the one kept from an earlier start, else the
    // child's (waited for, at most a few seconds); "" when this system has
    // no OpenGL to give; nothing when the child could not be started.
    std::optional<std::string> renderer();

private:
    std::filesystem::path answerFile_;
    std::optional<std::string> kept_;  // the answer of an earlier start
    int answer_ = -1;                  // the pipe the child writes its answer to
    int child_ = -1;                   // its process id
};

}  // namespace engine
