#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("park-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        PlayerPrefs::Open(file_);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }
    int SetAsideCount() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) ++n;
        return n;
    }
    // Runs `body` in a child process that writes one byte to `ready` when it wants to be killed,
    // then kills it with SIGKILL after `delay`. The store is closed in the parent around the fork.
    void RunAndKill(void (*body)(const fs::path&, int), std::chrono::milliseconds delay) {
        PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            body(file_, fds[1]);
            for (;;) pause();
        }
        close(fds[1]);
        char byte;
        ASSERT_EQ(read(fds[0], &byte, 1), 1) << "child ended early";
        close(fds[0]);
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveAReopen) {
    const std::string tricky = std::string("it's \"quoted\"'); DROP TABLE prefs; --\n公园") + '\0' + "tail";
    PlayerPrefs::SetInt("int", INT_MIN);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("string", tricky);
    PlayerPrefs::SetString(tricky, "key with odd bytes");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("string"), tricky);
    EXPECT_EQ(PlayerPrefs::GetString(tricky), "key with odd bytes");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");

    // Each value keeps its type: read as another type it gives the default.
    EXPECT_EQ(PlayerPrefs::GetString("int", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("string", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    // Setting a key under a new type replaces it.
    PlayerPrefs::SetString("int", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", 9), 9);
}

TEST_F(PlayerPrefsTest, DeletionsPersistOnlyOnceSaved) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // DeleteAll followed by a new value: only the new value remains.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

    // Deleting then setting again within one save keeps the value.
    PlayerPrefs::DeleteKey("d");
    PlayerPrefs::SetInt("d", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 5);
}

void SaveThenChangeAgain(const fs::path& file, int ready) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::SetString("name", "saved");
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("coins", 999);
    PlayerPrefs::SetString("unsaved", "lost");
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("volume", 1.0f);
    (void)!write(ready, "x", 1);
}

TEST_F(PlayerPrefsTest, KilledProcessLeavesExactlyTheSavedValues) {
    RunAndKill(SaveThenChangeAgain, std::chrono::milliseconds(0));
    LogCapture log;
    PlayerPrefs::Open(file_);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "saved");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

void SaveGenerationsForever(const fs::path& file, int ready) {
    PlayerPrefs::Open(file);
    for (int generation = 1;; ++generation) {
        for (int i = 0; i < 300; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), generation);
        PlayerPrefs::SetString("filler", std::string(static_cast<size_t>(generation % 50) * 100, 'x'));
        PlayerPrefs::Save();
        if (generation == 3) (void)!write(ready, "x", 1);
    }
}

// Killed in the middle of saving: every key shows the same save, never a mix of two.
TEST_F(PlayerPrefsTest, KilledDuringSavesLeavesOneWholeSave) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RunAndKill(SaveGenerationsForever, std::chrono::milliseconds(20 + 15 * round));
        LogCapture log;
        PlayerPrefs::Open(file_);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        int generation = PlayerPrefs::GetInt("key0", -1);
        EXPECT_GE(generation, 3);
        for (int i = 0; i < 300; ++i) ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), generation) << i;
        EXPECT_EQ(PlayerPrefs::GetString("filler").size(), static_cast<size_t>(generation % 50) * 100);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    enum class Damage { Garbage, HeaderZeroed, Truncated, PageScribbled };
    for (Damage damage : {Damage::Garbage, Damage::HeaderZeroed, Damage::Truncated, Damage::PageScribbled}) {
        SCOPED_TRACE(static_cast<int>(damage));
        PlayerPrefs::Close();
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        PlayerPrefs::Open(file_);
        for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_FALSE(fs::exists(dir_ / "prefs.sqlite-wal") && fs::file_size(dir_ / "prefs.sqlite-wal") > 0);
        const auto size = fs::file_size(file_);
        ASSERT_GT(size, 8192u);
        {
            std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
            switch (damage) {
                case Damage::Garbage:
                    f.close();
                    std::ofstream(file_, std::ios::trunc | std::ios::binary) << "this is not a preference store\n";
                    break;
                case Damage::HeaderZeroed: f.write(std::string(100, '\0').data(), 100); break;
                case Damage::Truncated: f.close(); fs::resize_file(file_, size / 3); break;
                case Damage::PageScribbled:
                    f.seekp(4096);
                    f.write(std::string(4096, '\xff').data(), 4096);
                    break;
            }
        }
        LogCapture log;
        PlayerPrefs::Open(file_);
        EXPECT_GE(log.Count(LogLevel::Error, "prefs.sqlite"), 1u);
        EXPECT_EQ(SetAsideCount(), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));

        // The fresh store works and keeps what is saved in it.
        PlayerPrefs::SetInt("after", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    }
}

TEST_F(PlayerPrefsTest, UnwritableLocationKeepsValuesInMemoryAndReportsTheFailedSave) {
    PlayerPrefs::Close();
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    LogCapture log;
    PlayerPrefs::Open(dir_ / "blocker" / "prefs.sqlite");
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    PlayerPrefs::SetInt("kept", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_GE(log.Count(LogLevel::Error, "save failed"), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "blocker"));  // nothing of the player's was moved or removed
    PlayerPrefs::Close();
}

}  // namespace

namespace {

// What the game writes while pausing is on disk when the phone kills the paused application; a
// change after resuming is not, until the next save.
void ChangeThenPause(const fs::path& file, int ready) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("coins", 100);
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    PlayerPrefs::SetInt("coins", 5);
    (void)!write(ready, "x", 1);
}

TEST_F(PlayerPrefsTest, PausingTheApplicationCommitsPendingValues) {
    RunAndKill(ChangeThenPause, std::chrono::milliseconds(0));
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
}

}  // namespace
