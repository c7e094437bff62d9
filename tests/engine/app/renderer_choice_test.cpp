// SPDX-License-Identifier: GPL-3.0-or-later
// The default renderer: OpenGL unless the system's OpenGL draws on the CPU,
// asked of a child process whose answer is kept for the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/app/RendererChoice.h"
#include "tests/engine/platform/TempFolder.h"

using engine::isSoftwareRasteriser;
using engine::OpenGlProbe;

// The names overlap, so a single word such as LLVM can't decide: the Radeon's name contains it and
// is still a graphics chip. A layer counts by what it draws on, so zink over llvmpipe is software
// while virgl over an Intel chip is not.
TEST(RendererChoice, SoftwareRasterisersAreToldFromGraphicsChips) {
    for (const char* cpu :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
          "zink (llvmpipe (LLVM 15.0.7, 256 bits))", "Software Rasterizer", "D3D12 (Microsoft Basic Render Driver)"}) {
        EXPECT_TRUE(isSoftwareRasteriser(cpu)) << cpu;
    }
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1050/PCIe/SSE2",
                            "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)",
                            "virgl (Mesa Intel(R) Xe Graphics)", "Mali-G52", ""}) {
        EXPECT_FALSE(isSoftwareRasteriser(gpu)) << gpu;
    }
}

// Each probe lives in its own block because the file is looked at only after the probe is
// destroyed, when any new answer has to be written.
TEST(RendererChoice, TheAnswerKeptFromBeforeComesAtOnceAndADayOldOneIsAskedAgain) {
    TempFolder folder;
    const auto file = folder.path() / "gl" / "answer";
    std::string asked;
    {
        // Nothing is kept yet, so this probe has to get its answer from the system. That differs
        // between machines, so it is remembered for comparison and not checked against a fixed
        // name.
        OpenGlProbe first(file);
        const std::optional<std::string> answer = first.renderer();
        ASSERT_TRUE(answer.has_value());
        asked = *answer;
    }
    std::ifstream in(file);
    std::string kept;
    ASSERT_TRUE(std::getline(in, kept));
    EXPECT_EQ(kept, asked);

    // A made-up name shows where an answer came from: it survives only if the system isn't asked
    // again. The temporary stream closes at the end of the statement, so the text is on disk
    // before the next probe.
    std::ofstream(file) << "Some Graphics Chip\n";
    {
        OpenGlProbe second(file);
        EXPECT_EQ(second.renderer(), "Some Graphics Chip");
    }
    EXPECT_EQ(folder.read("gl/answer"), "Some Graphics Chip\n") << "an answer of today stands";

    // An answer's age is taken from the file's modification time, so setting it 25 hours back
    // makes it stale without waiting.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    {
        OpenGlProbe third(file);
        EXPECT_EQ(third.renderer(), "Some Graphics Chip") << "the kept answer still comes at once";
    }
    EXPECT_EQ(folder.read("gl/answer"), asked + "\n") << "a day-old answer is asked again";
}
