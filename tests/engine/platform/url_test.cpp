// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Url.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// Checks which addresses openUrl passes on and how the real launch hands them over. The fixture
// installs an opener that records each address and reports success, so a refusal shows as an empty
// record. The opener captures the fixture, so it has to be taken out again before the fixture is
// destroyed, and UrlLaunch, which has no fixture, needs the real one back.
class UrlTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { engine::setUrlOpener({}); }

    std::vector<std::string> opened;
};

}  // namespace

TEST_F(UrlTest, WebAddressesReachTheOpener) {
    EXPECT_TRUE(engine::openUrl("https://example.org/privacy?lang=en&v=2"));
    // The scheme is matched in either case, and the address is passed on without being rewritten.
    EXPECT_TRUE(engine::openUrl("HTTP://EXAMPLE.ORG"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy?lang=en&v=2", "HTTP://EXAMPLE.ORG"}));
}

TEST_F(UrlTest, OtherAddressesAreRefusedWithALogLine) {
    const char* refused[] = {"",
                             "ftp://example.org/",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "mailto:someone@example.org",
                             "--help",
                             " https://example.org",
                             "https://",
                             "https://example.org/a b",
                             "https://example.org/\n--new-window",
                             "httpx://example.org"};
    for (const char* url : refused) {
        // A new capture for each address, so that one line is counted per refusal.
        LogCapture log;
        EXPECT_FALSE(engine::openUrl(url)) << url;
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_EQ(log.lines[0].find("url: refused"), 0u) << log.lines[0];
        EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << "control characters reach the log";
    }
    EXPECT_TRUE(opened.empty());
}

// The real launch: a stand-in xdg-open on PATH records its arguments, which
// shows the address arrives as one argument that no shell has interpreted.
TEST(UrlLaunch, PassesTheAddressAsOneArgumentWithoutAShell) {
    TempFolder dir;
    // The script records how many arguments it got and the first of them. It writes under another
    // name and renames at the end, so the wait below, which looks only for the file's existence,
    // cannot meet it half written.
    dir.write("bin/xdg-open",
              "#!/bin/sh\n"
              "printf '%s\\n' \"$#\" \"$1\" > \"$URL_TEST_OUT.part\"\n"
              "mv \"$URL_TEST_OUT.part\" \"$URL_TEST_OUT\"\n");
    std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
    const std::string out = (dir / "args.txt").string();
    // A shell would run the touch command in this address and create the file pwned. The IFS
    // variable stands in for a space, which openUrl refuses.
    const std::string url = "https://example.org/?a=1&b=$(touch${IFS}" + (dir / "pwned").string() + ");c='x'|y";
    bool started = false;
    {
        const char* path = std::getenv("PATH");
        ScopedEnv searched("PATH", ((dir / "bin").string() + ":" + (path ? path : "")).c_str());
        ScopedEnv target("URL_TEST_OUT", out.c_str());
        started = engine::openUrl(url);
    }
    ASSERT_TRUE(started);

    // The opener runs on its own; give it a generous while to write.
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dir.read("args.txt"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}
