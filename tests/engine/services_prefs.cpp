/*
 * These tests check that a preference store backed by SQLite returns what was last saved after
 * reopening, killed processes, damaged files, locks and full disks. PlayerPrefs is one store per
 * process, so the fixture opens it on a temporary file, and tests that touch the files close it
 * first and open it again afterwards. Kill tests run a writer in a forked child that reports
 * through a pipe when it may be killed. Fault tests break something between Close and Open, then
 * compare return values, log entries and the values read back.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <iostream>
#include <optional>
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
#include "support/SmallDisk.h"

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
        // Several tests have already closed the store by now, so Close has to accept being called
        // twice. It comes before the folder is removed because closing may still write pending
        // values.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    // Forces later reads to come from disk. Close also saves pending values, so what an explicit
    // Save alone achieves is shown by the tests that kill the process.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }
    int SetAsideCount() const {
        int n = 0;
        // The rfind call with position 0 is a prefix test, so whatever follows "corrupt-" in the
        // name does not matter.
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) ++n;
        return n;
    }
    // Runs `body` in a child process that writes one byte to `ready` when it wants to be killed,
    // then kills it with SIGKILL after `delay`. The store is closed in the parent around the fork.
    void RunAndKill(void (*body)(const fs::path&, int), std::chrono::milliseconds delay) {
        // An open SQLite connection must not be carried across a fork, so the child opens its own.
        PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            body(file_, fds[1]);
            // The child must not return: it would go on running the parent's tests and could close
            // the store in an orderly way. Waiting here leaves SIGKILL as its end.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early.
        // Otherwise it would block forever.
        close(fds[1]);
        char byte;
        ASSERT_EQ(read(fds[0], &byte, 1), 1) << "child ended early";
        close(fds[0]);
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone also means its file locks are released before the
        // caller opens the store.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveAReopen) {
    // Holds quotes, SQL text, a newline, multi-byte characters and a zero byte. The zero byte is
    // appended separately because a plain literal would end there; text bound or read as a C
    // string would lose "tail". It is used as a value and as a key.
    const std::string tricky = std::string("it's \"quoted\"'); DROP TABLE prefs; --\n公园") + '\0' + "tail";
    PlayerPrefs::SetInt("int", INT_MIN);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("string", tricky);
    PlayerPrefs::SetString(tricky, "key with odd bytes");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int"), INT_MIN);
    // 0.1f has no exact binary form, so exact equality demands that the float comes back without
    // any rounding.
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("string"), tricky);
    EXPECT_EQ(PlayerPrefs::GetString(tricky), "key with odd bytes");
    // An empty string is a stored value, distinct from a missing key, so the default must not be
    // used.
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
    // A deletion shows in memory at once, before it has been saved.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // DeleteAll followed by a new value: only the new value remains.
    PlayerPrefs::DeleteAll();
    // The order of changes within one save counts: the clearing applies to b and c, which were
    // stored earlier, and not to d, which is set after it.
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

// Body for the killed child. The values up to Save are the ones that must survive; the sets and
// deletions after it stay pending in memory. The ready byte is written last, so the kill strikes
// while those changes are waiting.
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
    // No delay is needed, since the child has finished its changes and is idle once the byte
    // arrives.
    RunAndKill(SaveThenChangeAgain, std::chrono::milliseconds(0));
    LogCapture log;
    PlayerPrefs::Open(file_);
    // Reopening after a kill is ordinary recovery and must not be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "saved");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

// Body for the child that is killed while saving. Each save stamps one generation number on 300
// keys, so a torn save would show as two different numbers. It never returns.
void SaveGenerationsForever(const fs::path& file, int ready) {
    PlayerPrefs::Open(file);
    for (int generation = 1;; ++generation) {
        for (int i = 0; i < 300; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), generation);
        // The length follows from the generation, which lets the parent check it: generation 53
        // gives 3 * 100 = 300 characters. The changing size also makes the saves differ in how
        // much they write.
        PlayerPrefs::SetString("filler", std::string(static_cast<size_t>(generation % 50) * 100, 'x'));
        PlayerPrefs::Save();
        // Reporting after the third save guarantees that at least generation 3 is on disk before
        // the kill.
        if (generation == 3) (void)!write(ready, "x", 1);
    }
}

// Killed in the middle of saving: every key shows the same save, never a mix of two.
TEST_F(PlayerPrefsTest, KilledDuringSavesLeavesOneWholeSave) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Delays of 20, 35 and 50 milliseconds let the kill land at different points of the save
        // loop.
        RunAndKill(SaveGenerationsForever, std::chrono::milliseconds(20 + 15 * round));
        LogCapture log;
        PlayerPrefs::Open(file_);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        int generation = PlayerPrefs::GetInt("key0", -1);
        EXPECT_GE(generation, 3);
        // Any generation from 3 upwards is acceptable, as long as the keys agree with key0. ASSERT
        // stops at the first mismatch instead of reporting hundreds.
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
        // Clears the copy set aside in the previous round, so that the count below can be exactly
        // one each time.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        PlayerPrefs::Open(file_);
        // 400 values of 200 bytes make about 80,000 bytes, enough to spread over many pages.
        for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // A log with content could be replayed over the damage and hide it, so it has to be
        // missing or empty before the file is touched.
        ASSERT_FALSE(fs::exists(dir_ / "prefs.sqlite-wal") && fs::file_size(dir_ / "prefs.sqlite-wal") > 0);
        const auto size = fs::file_size(file_);
        // The scribbling below covers bytes 4096 to 8191, which must lie inside the file.
        ASSERT_GT(size, 8192u);
        {
            std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
            switch (damage) {
                case Damage::Garbage:
                    // The stream is closed before the file is rewritten by other means, so the two
                    // do not have it open together.
                    f.close();
                    std::ofstream(file_, std::ios::trunc | std::ios::binary) << "this is not a preference store\n";
                    break;
                // The first 100 bytes of a SQLite file are its header.
                case Damage::HeaderZeroed: f.write(std::string(100, '\0').data(), 100); break;
                // The header survives, but two thirds of the content it describes are gone.
                case Damage::Truncated: f.close(); fs::resize_file(file_, size / 3); break;
                case Damage::PageScribbled:
                    // The header stays intact here, so this damage is noticed only by a check that
                    // looks beyond it.
                    f.seekp(4096);
                    f.write(std::string(4096, '\xff').data(), 4096);
                    break;
            }
        }
        LogCapture log;
        PlayerPrefs::Open(file_);
        EXPECT_GE(log.Count(LogLevel::Error, "prefs.sqlite"), 1u);
        // The damaged file is renamed and kept, not deleted.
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
    // A file where the parent folder should be makes opening fail whatever rights the user has.
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    LogCapture log;
    PlayerPrefs::Open(dir_ / "blocker" / "prefs.sqlite");
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    PlayerPrefs::SetInt("kept", 5);
    // Values can be set and read without a usable file; the failure shows when saving.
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
    // There is no Save call in this function, so pausing alone has to commit the 100. The 5 set
    // after resuming stays in memory when the process is killed.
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

namespace {

// Counts the names in a folder that start with the prefix; each fault case has its own folder.
int Entries(const fs::path& dir, std::string_view prefix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

// Each fault strikes a store that holds a saved "coins" of 42; whatever happens, the 42 must still
// be there afterwards, nothing of the player's is set aside unless it is damaged, and a store that
// cannot be read refuses to save over it.
TEST_F(PlayerPrefsTest, StoreFaultsNeverLoseTheSavedGame) {
    enum class Fault { LockedByAnother, DamagedLog, ZeroLength, DirectoryInPlace, DiskFullAtOpen, DiskFullInPlay };
    struct Case {
        const char* name;
        Fault fault;
        bool usable;  // whether the store opens for play despite the fault
    };
    const Case cases[] = {
        {"a lock held by another connection", Fault::LockedByAnother, false},
        {"a damaged log", Fault::DamagedLog, true},
        {"a zero-length file", Fault::ZeroLength, true},
        {"a directory in place of the store", Fault::DirectoryInPlace, false},
        {"a full disk at open", Fault::DiskFullAtOpen, false},
        {"a full disk during play", Fault::DiskFullInPlay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        const fs::path folder = dir_ / ("case-" + std::to_string(static_cast<int>(c.fault)));
        // Filled for the two full-disk cases only. It is declared outside the setup block so that
        // the disk lasts until the end of the round.
        std::optional<testing_support::SmallDisk> disk;
        if (c.fault == Fault::DiskFullAtOpen || c.fault == Fault::DiskFullInPlay) {
            disk.emplace(folder);
            // Where the small disk cannot be mounted, the case prints the reason and is skipped
            // without failing the test.
            if (!disk->mounted()) {
                std::cout << "[  SKIPPED ] " << c.name << ": " << disk->why() << "\n";
                continue;
            }
        }
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite";
        // Close writes the 42 without a Save call. A failed ASSERT in here leaves the lambda only;
        // the test itself goes on.
        auto saveCoins = [&] {
            ASSERT_TRUE(PlayerPrefs::Open(file));
            PlayerPrefs::SetInt("coins", 42);
            ASSERT_TRUE(PlayerPrefs::Close());
        };
        // These two cases need the path free for the empty file or the directory, so they have no
        // saved coins to check later.
        if (c.fault != Fault::ZeroLength && c.fault != Fault::DirectoryInPlace) saveCoins();
        bool expectCoins = true;

        // Capturing starts after the setup, so the counts below concern the fault and not the
        // first save.
        LogCapture log;
        sqlite3* other = nullptr;
        switch (c.fault) {
            case Fault::LockedByAnother:
                ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
                // In exclusive locking mode SQLite keeps its file locks after the COMMIT, so this
                // connection blocks the store until it is closed further down.
                ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                                       nullptr, nullptr),
                          SQLITE_OK);
                break;
            case Fault::DamagedLog: {
                // A crash image: 42 in the main file, then a later save of 43 only in the log, whose
                // last page is scribbled over.
                ASSERT_TRUE(PlayerPrefs::Open(file));
                PlayerPrefs::SetInt("coins", 43);
                ASSERT_TRUE(PlayerPrefs::Save());
                const fs::path image = folder / "image";
                fs::create_directories(image);
                // Both files are copied while the store is open, because Close would move the 43
                // into the main file and empty the log.
                fs::copy_file(file, image / "prefs.sqlite");
                fs::copy_file(folder / "prefs.sqlite-wal", image / "prefs.sqlite-wal");
                PlayerPrefs::Close();
                // The image replaces what Close left behind, giving a main file with 42 beside a
                // log with 43, as a crash would.
                fs::remove(file);
                fs::rename(image / "prefs.sqlite", file);
                fs::rename(image / "prefs.sqlite-wal", folder / "prefs.sqlite-wal");
                const auto walSize = fs::file_size(folder / "prefs.sqlite-wal");
                ASSERT_GT(walSize, 4096u);
                std::fstream wal(folder / "prefs.sqlite-wal", std::ios::in | std::ios::out | std::ios::binary);
                // The byte lies in the page data of the last log frame. SQLite checks a checksum
                // for each frame, so the commit with 43 is dropped and 42 is read. The stream
                // closes at the end of this block, which puts the byte in the file before Open.
                wal.seekp(std::streamoff(walSize - 100));
                wal.put('\x5a');
                break;
            }
            case Fault::ZeroLength:
                // SQLite takes a zero-length file for a new, empty database, so this store opens
                // and simply has no coins.
                std::ofstream(file, std::ios::binary).close();
                expectCoins = false;
                break;
            case Fault::DirectoryInPlace:
                // The inner folder shows later that the directory was not removed or replaced.
                fs::create_directories(file / "inside");
                expectCoins = false;
                break;
            // Here the disk is full before Open; in the next case it is filled once the store is
            // open.
            case Fault::DiskFullAtOpen: disk->Fill(); break;
            case Fault::DiskFullInPlay: break;
        }

        const bool usable = PlayerPrefs::Open(file);
        EXPECT_EQ(usable, c.usable) << PlayerPrefs::OpenError();
        EXPECT_EQ(PlayerPrefs::Usable(), c.usable);
        EXPECT_EQ(Entries(folder, "prefs.sqlite.corrupt-"), 0) << "nothing damaged was found";
        if (!usable) {
            EXPECT_NE(PlayerPrefs::OpenError(), "");
            EXPECT_GE(log.Count(LogLevel::Error, "prefs.sqlite"), 1u);
            // Nothing is written over the store that could not be read.
            PlayerPrefs::SetInt("coins", 0);
            EXPECT_FALSE(PlayerPrefs::Save());
        } else if (expectCoins) {
            EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        }
        // Losing the 43 is reported as a warning that names the log, while the main file stays in
        // place.
        if (c.fault == Fault::DamagedLog) {
            EXPECT_GE(log.Count(LogLevel::Warning, "prefs.sqlite-wal"), 1u);
        }
        if (c.fault == Fault::DiskFullInPlay) {
            disk->Fill();
            PlayerPrefs::SetInt("coins", 43);
            // 200 values of 1000 bytes cannot fit on the filled disk. The 43 belongs to the same
            // save, so it must fail with them and leave 42 on disk.
            for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("big" + std::to_string(i), std::string(1000, 'b'));
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_GE(log.Count(LogLevel::Error, "save failed"), 1u);
            EXPECT_FALSE(PlayerPrefs::Close()) << "a failed final save is reported";
        }
        // Closing happens while the fault still holds. Once the lock or the space is released, a
        // late final save could put the pending 0 over the 42.
        PlayerPrefs::Close();

        // The fault is gone: the store holds what was saved before it, as it did.
        if (other) sqlite3_close(other);
        if (disk) disk->Free();
        if (c.fault == Fault::DirectoryInPlace) {
            EXPECT_TRUE(fs::is_directory(file / "inside"));
            continue;
        }
        ASSERT_TRUE(PlayerPrefs::Open(file)) << PlayerPrefs::OpenError();
        if (expectCoins) {
            EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        }
        // A second value, written through Close and read after another Open, shows that the store
        // takes saves again after the fault.
        PlayerPrefs::SetInt("coins", 44);
        ASSERT_TRUE(PlayerPrefs::Close());
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 44);
        PlayerPrefs::Close();
    }
}

// After a quit or a pause the main file alone holds the whole store, as a player's backup copies it.
TEST_F(PlayerPrefsTest, QuitAndPauseLeaveEverythingInTheMainFile) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "quit");
        PlayerPrefs::Open(file_);
        // The two rounds use different numbers, so the pause round cannot pass on the 6 left by
        // the quit round.
        PlayerPrefs::SetInt("coins", pause ? 7 : 6);
        if (pause) {
            engine::Application::Pause(true);
            engine::Application::Pause(false);
        } else {
            ASSERT_TRUE(PlayerPrefs::Close());
        }
        // In the pause round this is checked with the store still open, so pausing itself must
        // have emptied the log into the main file.
        EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite-wal") && fs::file_size(dir_ / "prefs.sqlite-wal") > 0);
        const fs::path copy = dir_ / "backup" / "prefs.sqlite";
        // The copy from the first round has to go, because copy_file fails when the target exists.
        fs::remove_all(copy.parent_path());
        fs::create_directories(copy.parent_path());
        fs::copy_file(file_, copy);
        // The original is closed after copying, so nothing Close writes can reach the copy, and
        // the single store is free to open it.
        PlayerPrefs::Close();
        PlayerPrefs::Open(copy);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), pause ? 7 : 6);
        PlayerPrefs::Close();
    }
}

}  // namespace
