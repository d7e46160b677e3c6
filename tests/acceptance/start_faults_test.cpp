// Starting the game against bad flags, settings, keys and data folders, the console under typos and
// signals, and the saved game under locks and full disks: played through the real `park`.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ParkProcess.h"
#include "support/SmallDisk.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Park;

// Each test works in a folder of its own under the system's temp folder. The game's data folder is
// the `data` subfolder; the script and any other files a test needs lie beside it, so that checks
// over the data folder see only what was put there for or by the game.
class StartFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders. Clearing the folder first matters because process ids are reused,
        // and a run that was killed leaves its folder behind.
        dir_ = fs::temp_directory_path() / ("park-start-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path data() const { return dir_ / "data"; }
    std::string dataFlag() const { return "--data-dir=" + data().string(); }
    // Every call writes the same script.txt, so a new script replaces the one before it. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is handed to a game.
    fs::path Script(const std::string& text) {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << text;
        return file;
    }
    // The saved "TK_ALIVE" of the store, which the game writes as it quits; empty when none.
    std::string SavedAlive() const { return testing_support::SavedValue(data(), "TK_ALIVE"); }

    fs::path dir_;
};

// Each row runs one game to its end and checks its status and a piece of its output. The rows hold
// three outcomes: 2 for flags that cannot be understood, 3 for a setting whose value cannot be
// used, and 0 where the game plays on, with or without a warning.
TEST_F(StartFaults, FlagsAndSettingsThatCannotStartTheGameSaySoAndExitNonZero) {
    struct Case {
        const char* name;
        // "DIR" is a second placeholder and stands for the test's own folder.
        std::vector<std::string> args;    // after --data-dir; "SCRIPT" is a script that quits
        const char* settingsFile;         // the data folder's settings.json, if any
        std::vector<std::string> env;
        int status;
        const char* message;
        const char* absent = nullptr;     // a text the output must not hold
    };
    // The start time 9223372036854775807 is the largest signed 64-bit number, so it reads as a
    // number and fails on its range. The keys fail on length: 10 characters for AES, 3 for DES,
    // and an IV of 17 where an AES block has 16. The DES row looks for its value with the closing
    // quote, so the same letters elsewhere in the output do not fail it.
    const Case cases[] = {
        {"a flag without its value", {"--script", "SCRIPT", "--backend.url"}, nullptr, {}, 2,
         "--backend.url needs a value"},
        {"a flag whose value is the next flag", {"--backend.url", "--script", "SCRIPT"}, nullptr, {}, 2,
         "--backend.url needs a value"},
        {"an empty script", {"--script="}, nullptr, {}, 2, "--script needs a file"},
        {"a folder as the script", {"--script", "DIR"}, nullptr, {}, 2, "is a folder, not a file"},
        {"-- ends the flags", {"--script", "SCRIPT", "--"}, nullptr, {}, 0, "saved"},
        {"an argument after --", {"--script", "SCRIPT", "--", "--headless"}, nullptr, {}, 2,
         "unexpected argument \"--headless\""},
        {"a start time beyond the clock", {"--script", "SCRIPT", "--script.start-time=9223372036854775807"}, nullptr,
         {}, 3, "script.start-time must lie from 0"},
        {"a negative start time", {"--script", "SCRIPT"}, R"({"script": {"start-time": -1}})", {}, 3,
         "script.start-time must lie from 0"},
        {"a short AES key", {"--script", "SCRIPT", "--security.aes.key=0123456789"}, nullptr, {}, 3,
         "the setting security.aes.key is not usable", "0123456789"},
        {"a long AES IV", {"--script", "SCRIPT"}, nullptr, {"PARK_SECURITY_AES_IV=0123456789abcdef0"}, 3,
         "the setting security.aes.iv is not usable", "0123456789abcdef0"},
        {"a short DES key", {"--script", "SCRIPT"}, R"({"security": {"des": {"key": "abc"}}})", {}, 3,
         "the setting security.des.key is not usable", "abc\""},
        {"unknown names in the file and the environment", {"--script", "SCRIPT"},
         R"({"backend": {"uurl": "x"}})", {"PARK_NO_SUCH_THING=1"}, 0,
         "the settings file names no setting \"backend.uurl\""},
        {"an unknown environment variable", {"--script", "SCRIPT"}, nullptr, {"PARK_NO_SUCH_THING=1"}, 0,
         "PARK_NO_SUCH_THING names no setting"},
        {"a value of the wrong type, never read", {"--script", "SCRIPT"}, R"({"host": {"video-seconds": "soon"}})",
         {}, 0, "host.video-seconds from the settings file: \"soon\" is not a valid"},
        {"a JSON error shows the character", {"--script", "SCRIPT"}, R"({"language": "en",})", {}, 0,
         "Invalid token '}'"},
    };
    const fs::path script = Script("wait 1\nsave\nquit\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without a settings file must start without one; otherwise the file of an earlier
        // row would still be read and could decide the outcome.
        fs::remove(data() / "settings.json");
        if (c.settingsFile) std::ofstream(data() / "settings.json") << c.settingsFile;
        std::vector<std::string> args{dataFlag()};
        // A placeholder is replaced only when it is the whole argument, so "--script=" passes
        // through as it stands.
        for (const std::string& a : c.args) args.push_back(a == "SCRIPT" ? script.string() : a == "DIR" ? dir_.string() : a);
        Park park(dir_, args, c.env);
        // Waiting for the exit first means that the output read next is complete.
        const int status = park.Wait();
        const std::string out = park.Output();
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        if (c.absent) { EXPECT_EQ(out.find(c.absent), std::string::npos) << "a key's value is never shown\n" << out; }
    }
    // A wrong setting read at start is reported once, not again when it is read.
    std::ofstream(data() / "settings.json") << R"({"backend": {"timeout": "never"}})";
    Park park(dir_, {dataFlag(), "--script", script.string()});
    EXPECT_EQ(park.Wait(), 0);
    const std::string out = park.Output();
    // The second search begins one character after the first hit, so it can only find a further
    // report of the same setting.
    const size_t first = out.find("backend.timeout from the settings file");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("backend.timeout from the settings file", first + 1), std::string::npos) << out;
}

TEST_F(StartFaults, TheConsoleGoesOnAfterATypoAndSavesAsItEnds) {
    enum class End { Quit, EndOfInput, CtrlC, Terminate };
    for (End end : {End::Quit, End::EndOfInput, End::CtrlC, End::Terminate}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The store must be new in each round. Left in place, the save of the round before would
        // satisfy the check on the saved value even if this way of ending saved nothing.
        fs::remove_all(data());
        fs::create_directories(data());
        Park park(dir_, {dataFlag(), "--headless"});
        ASSERT_TRUE(park.WaitFor("help tells what they take")) << park.Output();
        // The two faulty lines come first, so the answers to `help` and `state` show that the
        // console went on after them. `state` is last: once its "frame" is printed the earlier
        // lines have been handled, and the end that follows cannot cut them short.
        park.Send("wiat 1\nwait x\nwait 1\nhelp\nstate\n");
        ASSERT_TRUE(park.WaitFor("\"frame\"")) << park.Output();
        switch (end) {
            case End::Quit: park.Send("quit\n"); break;
            case End::EndOfInput: park.CloseInput(); break;
            case End::CtrlC: park.Signal(SIGINT); break;
            case End::Terminate: park.Signal(SIGTERM); break;
        }
        EXPECT_EQ(park.Wait(), 0) << park.Output();
        const std::string out = park.Output();
        EXPECT_NE(out.find("error: unknown command \"wiat\""), std::string::npos) << out;
        EXPECT_NE(out.find("error: wait: \"x\" is not a number"), std::string::npos) << out;
        EXPECT_NE(out.find("  host-event NAME {JSON}"), std::string::npos) << out;
        // This holds for all four ends, so closed input and signals count as a regular end just as
        // `quit` does.
        EXPECT_EQ(out.find("ended without quit"), std::string::npos) << out;
        EXPECT_NE(SavedAlive(), "") << "the quit was saved\n" << out;
        // SQLite's -wal file holds changes that may not have reached the main file yet. It may be
        // gone or be left empty, and the existence check comes first because file_size throws on a
        // missing file.
        EXPECT_FALSE(fs::exists(data() / "prefs.sqlite-wal") && fs::file_size(data() / "prefs.sqlite-wal") > 0)
            << "everything is in the main file";
    }
}

TEST_F(StartFaults, ScriptCommentsStartOnlyAtAWordOutsideJson) {
    const fs::path script = Script(
        "wait 1 # a comment\n"
        "host-event Config.Update {\"Note\": \"#1 and # more\", \"List\": [\"#\"]}  # the event\n"
        "host-event Config.Update not json\n"
        "quit\n");
    Park park(dir_, {dataFlag(), "--script", script.string()});
    // A script with a failing line ends with 1, apart from the 2 and 3 of a game that does not
    // start.
    EXPECT_EQ(park.Wait(), 1);
    const std::string out = park.Output();
    EXPECT_NE(out.find("raised Config.Update"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: host-event: the content is not JSON"), std::string::npos) << out;
}

TEST_F(StartFaults, ASecondGameOnTheSameDataFolderSaysItIsInUse) {
    Park first(dir_, {dataFlag(), "--headless"});
    // The second game may start only when the first is up; without this wait either of them could
    // be the one that gets the folder.
    ASSERT_TRUE(first.WaitFor("help tells what they take")) << first.Output();
    Park second(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    EXPECT_EQ(second.Wait(), 3);
    EXPECT_NE(second.Output().find("is in use by another game"), std::string::npos) << second.Output();
    first.Send("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    // Once the first has gone, the folder is free again.
    Park third(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    EXPECT_EQ(third.Wait(), 0) << third.Output();
}

// The saved game that cannot be read is kept and not played over; a final save that fails is a
// failure.
TEST_F(StartFaults, AStoreThatCannotBeUsedStopsTheGameAndKeepsTheFile) {
    // A normal run makes the store whose value must survive the lock below.
    Park setup(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    ASSERT_EQ(setup.Wait(), 0) << setup.Output();
    const std::string saved = SavedAlive();
    ASSERT_NE(saved, "");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the lock after COMMIT until the connection closes. In
    // the normal mode COMMIT would release it and the next game would start without trouble.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Park locked(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    EXPECT_EQ(locked.Wait(), 3);
    EXPECT_NE(locked.Output().find("the saved game cannot be used"), std::string::npos) << locked.Output();
    // Closing the connection gives up the lock, so the store can be read for the comparison.
    sqlite3_close(other);
    EXPECT_EQ(SavedAlive(), saved) << "the locked store is kept as it was";

    // A folder under the store's name is something SQLite cannot open as a database. The real
    // store moves out of the data folder, so the loop over that folder at the end does not meet
    // it.
    fs::rename(data() / "prefs.sqlite", dir_ / "kept.sqlite");
    fs::create_directories(data() / "prefs.sqlite");
    Park folder(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    EXPECT_EQ(folder.Wait(), 3);
    EXPECT_NE(folder.Output().find("the saved game cannot be used"), std::string::npos) << folder.Output();
    EXPECT_TRUE(fs::is_directory(data() / "prefs.sqlite"));
    for (const auto& entry : fs::directory_iterator(data()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(StartFaults, AShippedTableThatDoesNotReadStopsTheStartAndLeavesTheSaveAsItIs) {
    Park setup(dir_, {dataFlag(), "--script", Script("wait 2\nquit\n").string()});
    ASSERT_EQ(setup.Wait(), 0) << setup.Output();
    // The whole file is compared, not one value, so any write to the store shows.
    const auto bytes = [this] {
        std::ifstream in(data() / "prefs.sqlite", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string saved = bytes();
    ASSERT_FALSE(saved.empty());
    const fs::path shipped = fs::path(PARK_SOURCE_DIR) / "resources";
    // `apply` gets the path where the table belongs and the shipped text. For "missing" it does
    // nothing, because the table has not been put there at all.
    struct Damage {
        const char* what;
        std::function<void(const fs::path& file, const std::string& text)> apply;
    };
    const Damage damages[] = {
        {"missing", [](const fs::path&, const std::string&) {}},
        {"empty", [](const fs::path& file, const std::string&) { std::ofstream(file) << ""; }},
        {"cut", [](const fs::path& file, const std::string& text) { std::ofstream(file) << text.substr(0, text.size() / 2); }},
        {"garbage", [](const fs::path& file, const std::string&) { std::ofstream(file) << "\x01\x02 not a table"; }},
    };
    for (const char* table : {"Config.json", "AnimalData.json", "LandData.json"}) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(table) + " " + d.what);
            const fs::path resources = dir_ / "resources";
            fs::remove_all(resources);
            fs::create_directories(resources);
            // The other resources are links to the shipped files. The table under test gets no
            // link, since writing through one would damage the file in the source tree.
            for (const auto& entry : fs::directory_iterator(shipped))
                if (entry.path().filename() != table)
                    fs::create_symlink(entry.path(), resources / entry.path().filename());
            std::ifstream in(shipped / table);
            std::stringstream text;
            text << in.rdbuf();
            d.apply(resources / table, text.str());
            Park park(dir_, {dataFlag(), "--resources-dir=" + resources.string(), "--script",
                             Script("wait 2\nquit\n").string()});
            EXPECT_EQ(park.Wait(), 3) << park.Output();
            EXPECT_NE(park.Output().find(std::string("the game's data file resources/") + table + " cannot be read"),
                      std::string::npos)
                << park.Output();
            EXPECT_NE(park.Output().find("the saved game is untouched"), std::string::npos);
            // All 12 starts, three tables by four kinds of damage, use the one store from the
            // setup run, so the bytes must hold through each of them.
            EXPECT_EQ(bytes(), saved);
        }
    }
}

TEST_F(StartFaults, AFullDiskFailsTheQuitAndKeepsTheLastSave) {
    // Declared before the games, the disk is destroyed after them, as C++ destroys locals in
    // reverse order.
    testing_support::SmallDisk disk(data());
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    Park park(dir_, {dataFlag(), "--headless"});
    ASSERT_TRUE(park.WaitFor("help tells what they take")) << park.Output();
    park.Send("wait 1\nsave\nstate\n");
    // The answer to `state` shows that the `save` before it has been handled, so a good save
    // exists before the disk fills up.
    ASSERT_TRUE(park.WaitFor("\"frame\"")) << park.Output();
    disk.Fill();
    park.Send("quit\n");
    EXPECT_NE(park.Wait(), 0) << park.Output();
    EXPECT_NE(park.Output().find("the game could not be saved"), std::string::npos) << park.Output();
    // With space again, a new game must start from the folder and quit normally, which shows that
    // the failed save left a usable store.
    disk.Free();
    Park again(dir_, {dataFlag(), "--script", Script("wait 1\nquit\n").string()});
    EXPECT_EQ(again.Wait(), 0) << again.Output();
    for (const auto& entry : fs::directory_iterator(data()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

}  // namespace
