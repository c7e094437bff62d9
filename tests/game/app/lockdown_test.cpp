// SPDX-License-Identifier: GPL-3.0-or-later
// The player as a parent sets it up: the parents' file in the XDG config
// folder, slips in it that start the game locked down, the settings store's
// old kiosk key taken over; and the stop signals, which end the game at once
// in every mode with its store written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/game/app/PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

// A home of its own: the parents' file under config/, the store under data/.
class ParentsSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(home);
        fs::create_directories(home / "config" / "tobbolo");
        fs::create_directories(home / "data");
    }
    void TearDown() override { fs::remove_all(home); }
    void write(const fs::path& file, const std::string& text) const { std::ofstream(home / file) << text; }
    std::string read(const fs::path& file) const {
        std::ifstream in(home / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string environment() const {
        return "XDG_CONFIG_HOME='" + (home / "config").string() + "' TOBBOLO_SETTINGS_DIR='" +
               (home / "data").string() + "'";
    }
    PlayerRun play(const std::string& tag) const {
        return runPlayer(tag, "--headless --script play.txt", "at 1 dump state.json\nat 1.5 quit\n", environment());
    }
    const fs::path home = fs::temp_directory_path() / ("tobbolo-home-" + std::to_string(getpid()));
};

TEST_F(ParentsSetUp, TheParentsFileSetsKioskAndASlipNeverTurnsItOff) {
    const struct {
        const char* file;
        bool kiosk;
        const char* named;  // in the log
    } cases[] = {
        {"kiosk = 1\n", true, nullptr},
        {"kiosk = yes\n", true, nullptr},
        {"kiosk = off\ncolour = blue\n", false, "\"colour\""},
        {"kiosk = please\n", true, "\"please\""},
        {"music = off\nkiosk: on\n", true, "kiosk mode is on"},  // not "key = value": the whole file is in doubt
    };
    for (const auto& c : cases) {
        write("config/tobbolo/parents.conf", c.file);
        PlayerRun run = play("parents");
        ASSERT_EQ(run.status, 0) << c.file << run.log;
        EXPECT_EQ(run.dump["kiosk"], c.kiosk) << c.file;
        if (c.named) {
            EXPECT_NE(run.log.find(c.named), std::string::npos) << c.file << run.log;
            EXPECT_NE(run.log.find("parents.conf"), std::string::npos) << run.log;
        }
    }
    EXPECT_EQ(read("config/tobbolo/parents.conf"), "music = off\nkiosk: on\n") << "the game never writes it";
}

TEST_F(ParentsSetUp, TheStoresOldKioskKeyStillHoldsAndMovesIntoTheParentsFile) {
    write("data/settings.json", R"({"kiosk": "true"})");
    fs::remove_all(home / "config");
    PlayerRun run = play("oldkiosk");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["kiosk"], true);
    EXPECT_FALSE(run.dump["settings"].contains("kiosk")) << run.dump["settings"];
    EXPECT_NE(read("config/tobbolo/parents.conf").find("\nkiosk = on\n"), std::string::npos);
    // The next start is locked down from the parents' file alone.
    EXPECT_EQ(play("oldkiosk2").dump["kiosk"], true);
}

// The player in the background, as a desktop starts it.
struct Running {
    pid_t pid = -1;
    int status = -1;

    // Waits up to `seconds` for the end; whether it ended.
    bool ended(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    ~Running() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST_F(ParentsSetUp, AStopSignalEndsTheGameAtOnceInEveryModeWithTheStoreWritten) {
    const struct {
        const char* arguments;
        int signal;
    } cases[] = {
        {"--headless", SIGTERM},
        {"--kiosk", SIGTERM},  // a window on SDL's offscreen driver
        {"--kiosk", SIGINT},
        {"", SIGHUP},
    };
    // A timer, so the store has the time left to write at the end.
    write("config/tobbolo/parents.conf", "timer = 10\n");
    for (const auto& c : cases) {
        fs::remove(home / "data" / "settings.json");
        fs::remove(home / "state.json");
        // Long enough that only the signal can end it; the dump says the game is up.
        std::ofstream(home / "play.txt") << "at 2 dump " << (home / "state.json").string() << "\nat 86400 quit\n";
        const std::string command = "cd '" + home.string() + "' && exec env " + environment() +
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + TOBBOLO_PLAYER + "' " +
                                    c.arguments + " --script play.txt > log.txt 2>&1";
        Running player;
        player.pid = fork();
        ASSERT_GE(player.pid, 0);
        if (player.pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(home / "state.json") && std::chrono::steady_clock::now() < up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(home / "state.json")) << c.arguments << read("log.txt");
        fs::remove(home / "data" / "settings.json");  // what is there now is written at the end
        ASSERT_EQ(kill(player.pid, c.signal), 0);
        // It ends in tens of milliseconds; the bound leaves room for a loaded
        // machine and is still far below the day the script would run.
        ASSERT_TRUE(player.ended(10.0)) << c.arguments << " still running 10 s after signal " << c.signal;
        EXPECT_EQ(player.status, 0) << c.arguments << read("log.txt");
        const std::string store = read("data/settings.json");
        EXPECT_NE(store.find("\"restTimerLeft\""), std::string::npos) << c.arguments << ": the store was not written";
    }
}

}  // namespace
