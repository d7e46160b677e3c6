/*
 * Checks how a typed setting finds its value when several layers hold text for it, and what gets
 * logged or listed along the way. Raw text enters the file, environment and flag layers through
 * the loaders or SetRaw, and a Setting converts it when Get is called. The layers are shared by
 * the whole process, so the fixture clears them before and after each test and unsets the
 * variables it made. A second fixture adds a temporary JSON file for the loader. Environment
 * variables have to be set before LoadEnvironment runs for the settings to show them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Setting;
using engine::Settings;

namespace {

const Setting<int> kLevel{"test.level", 1, "A level for the layering test"};
const Setting<std::string> kName{"test.name", "default-name", "A text"};
const Setting<bool> kFlag{"test-flag", false, "A switch"};
const Setting<int64_t> kBig{"test.big", 5, "A 64-bit number"};
const Setting<double> kRatio{"test.ratio", 0.5, "A ratio"};
const Setting<std::string> kToken{"test.token", "built-in-token-value", "A key the program ships with",
                                  engine::SettingFlags::Secret};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::ClearAll(); }
    // Variables made with setenv outlive the test, so a later LoadEnvironment would pick them up
    // if they stayed.
    void TearDown() override {
        for (const auto& name : env_) unsetenv(name.c_str());
        Settings::ClearAll();
    }
    // Records the name for TearDown. The 1 lets setenv replace an existing value; a name recorded
    // twice is harmless, because unsetenv accepts a variable that is already gone.
    void SetEnv(const std::string& name, const std::string& value) {
        setenv(name.c_str(), value.c_str(), 1);
        env_.push_back(name);
    }
    // Puts a program name in the first slot, as main would receive it. ParseFlags returns the
    // words it did not take, without that name.
    static std::vector<std::string> Parse(std::vector<const char*> args) {
        args.insert(args.begin(), "park");
        return Settings::ParseFlags(static_cast<int>(args.size()), args.data());
    }

private:
    std::vector<std::string> env_;
};

TEST_F(SettingsTest, LayersStackDefaultFileEnvironmentFlagsOverride) {
    struct Case {
        std::optional<int> file, env, flag, override_;
        int expected;
    };
    // Rows with gaps, such as file 2 and flag 4 with no environment value, show that an empty
    // layer is passed over.
    const Case cases[] = {
        {{}, {}, {}, {}, 1},  {2, {}, {}, {}, 2}, {2, 3, {}, {}, 3},
        {2, 3, 4, {}, 4},     {2, 3, 4, 5, 5},    {{}, {}, 4, {}, 4},
        {2, {}, 4, {}, 4},    {{}, 3, {}, 5, 5},
    };
    for (const auto& c : cases) {
        Settings::ClearAll();
        // ClearAll is followed by a fresh read of the real environment, so a 3 set by an earlier
        // row would come back in a row that has none.
        unsetenv("PARK_TEST_LEVEL");
        if (c.file) Settings::SetRaw(Settings::Layer::File, "test.level", std::to_string(*c.file));
        if (c.env) SetEnv("PARK_TEST_LEVEL", std::to_string(*c.env));
        Settings::LoadEnvironment();
        std::string flag = c.flag ? "--test.level=" + std::to_string(*c.flag) : "";
        if (c.flag) Parse({flag.c_str()});
        if (c.override_) kLevel.Override(*c.override_);
        EXPECT_EQ(kLevel.Get(), c.expected) << "file " << c.file.value_or(0) << " env " << c.env.value_or(0) << " flag "
                                            << c.flag.value_or(0) << " override " << c.override_.value_or(0);
    }
    kLevel.ClearOverride();
    EXPECT_EQ(kLevel.Get(), 3);  // the last case's environment value shows again
}

TEST_F(SettingsTest, EnvironmentNamesAndLateDeclarations) {
    // The variable name is the setting name in upper case behind PARK_, with dot and dash both
    // turned into an underscore: test-flag gives PARK_TEST_FLAG.
    SetEnv("PARK_TEST_FLAG", "yes");
    SetEnv("PARK_TEST_LATE_VALUE", "77");
    SetEnv("PARK_NOT_DECLARED", "x");
    Settings::LoadEnvironment();
    EXPECT_TRUE(kFlag.Get());
    EXPECT_FALSE(Settings::Raw("not.declared").has_value());
    // Declared after the environment was read, as a function's static would be.
    static const Setting<int> late{"test.late-value", 0, "Declared late"};
    EXPECT_EQ(late.Get(), 77);
}

TEST_F(SettingsTest, FlagForms) {
    // --test.name takes the next word as its value. --test-flag is followed by --script, which is
    // no switch value, so it turns on by itself. Undeclared flags and plain words come back in
    // their original order. 9000000000 does not fit in 32 bits.
    auto rest = Parse({"--test.name", "spaced", "--headless", "--test-flag", "--script", "-", "--unknown=3",
                       "--test.ratio=0.25", "file.txt", "--test.big=9000000000"});
    EXPECT_EQ(kName.Get(), "spaced");
    EXPECT_TRUE(kFlag.Get());
    EXPECT_DOUBLE_EQ(kRatio.Get(), 0.25);
    EXPECT_EQ(kBig.Get(), 9000000000LL);
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--script", "-", "--unknown=3", "file.txt"}));

    // A switch takes the next word only when it reads as a switch value.
    rest = Parse({"--test-flag", "false", "--test-flag", "game.txt"});
    // The first --test-flag took "false", the second left "game.txt" alone and turned the switch
    // on; the later one wins.
    EXPECT_TRUE(kFlag.Get());
    EXPECT_EQ(rest, (std::vector<std::string>{"game.txt"}));
    Parse({"--test-flag", "off"});
    EXPECT_FALSE(kFlag.Get());

    // Everything after "--" belongs to the program.
    rest = Parse({"--", "--test.name=kept"});
    // Still the value from the first Parse: a new call adds to the flag layer and does not empty
    // it.
    EXPECT_EQ(kName.Get(), "spaced");
    EXPECT_EQ(rest, (std::vector<std::string>{"--", "--test.name=kept"}));

    LogCapture log;
    // A text or number flag as the last word has nothing to take, which is an error and not an
    // empty value.
    Parse({"--test.level"});
    EXPECT_EQ(log.Count(LogLevel::Error, "--test.level needs a value"), 1u);
}

TEST_F(SettingsTest, ConversionErrorsLogOnceAndReadTheDefault) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Conversion has to use up the whole text: "12abc" and "1.5" are no int, and "0x10" is not
    // read as hexadecimal. 3000000000 is above the int maximum of 2147483647.
    const Case bad[] = {{"test.level", "12abc"}, {"test.level", "3000000000"}, {"test.level", "1.5"},
                        {"test.level", ""},      {"test-flag", "maybe"},       {"test.ratio", "half"},
                        {"test.big", "0x10"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        Settings::ClearAll();
        Settings::SetRaw(Settings::Layer::Flags, c.name, c.text);
        // Created before the first Get, because conversion, and so its error, happens on reading
        // and not in SetRaw.
        LogCapture log;
        EXPECT_EQ(kLevel.Get(), 1);
        EXPECT_FALSE(kFlag.Get());
        EXPECT_DOUBLE_EQ(kRatio.Get(), 0.5);
        EXPECT_EQ(kBig.Get(), 5);
        // 1 + 0 + 0.5 + 5 = 6.5. This second read of the bad value must not add a second log line.
        EXPECT_EQ(kLevel.Get() + kFlag.Get() + kRatio.Get() + kBig.Get(), 6.5);  // read again
        EXPECT_EQ(log.Count(LogLevel::Error, c.name), 1u);
        // The message also names the layer the bad text came from.
        EXPECT_EQ(log.Count(LogLevel::Error, "command line"), 1u);
    }

    // Texts that do convert, with the spelling people type.
    Settings::ClearAll();
    // Surrounding spaces, upper case and exponents are accepted.
    Settings::SetRaw(Settings::Layer::Environment, "test.level", " 42 ");
    Settings::SetRaw(Settings::Layer::Environment, "test-flag", "TRUE");
    Settings::SetRaw(Settings::Layer::Environment, "test.ratio", "-1e-3");
    Settings::SetRaw(Settings::Layer::Environment, "test.big", "-9000000000");
    EXPECT_EQ(kLevel.Get(), 42);
    EXPECT_TRUE(kFlag.Get());
    EXPECT_DOUBLE_EQ(kRatio.Get(), -1e-3);
    EXPECT_EQ(kBig.Get(), -9000000000LL);

    // Overrides write text that reads back exactly.
    kRatio.Override(0.1);
    // 0.1 has no exact binary form, so the text written by Override needs enough digits to give
    // the same double.
    EXPECT_DOUBLE_EQ(kRatio.Get(), 0.1);
    // An override of false beats the TRUE below it, so false is not mistaken for "no override".
    kFlag.Override(false);
    EXPECT_FALSE(kFlag.Get());
}

TEST_F(SettingsTest, SecretsNeverReachTheLogOrTheHelp) {
    Settings::SetRaw(Settings::Layer::Flags, "test.token", "typed-in-secret");
    // Secret affects what is printed; the program still reads the real value.
    EXPECT_EQ(kToken.Get(), "typed-in-secret");

    std::string help = Settings::Help();
    EXPECT_EQ(help.find("built-in-token-value"), std::string::npos);
    EXPECT_EQ(help.find("typed-in-secret"), std::string::npos);
    EXPECT_NE(help.find("--test.token=<string>"), std::string::npos);
    // The secret stays listed with its name and type, and just the default is replaced by a note.
    EXPECT_NE(help.find("(default hidden)"), std::string::npos);
    EXPECT_NE(help.find("--test.level=<int>"), std::string::npos);
    EXPECT_NE(help.find("(default 1)"), std::string::npos);
    EXPECT_NE(help.find("[PARK_TEST_LEVEL]"), std::string::npos);
    EXPECT_NE(help.find("(default \"default-name\")"), std::string::npos);
}

TEST_F(SettingsTest, SecretConversionErrorHidesTheValue) {
    static const Setting<int> secretNumber{"test.secret-number", 7, "A numeric secret", engine::SettingFlags::Secret};
    Settings::SetRaw(Settings::Layer::Environment, "test.secret-number", "hunter2");
    LogCapture log;
    EXPECT_EQ(secretNumber.Get(), 7);
    // Stops here when nothing was logged, since the loop below would then pass without checking a
    // line.
    ASSERT_EQ(log.Count(LogLevel::Error, "test.secret-number"), 1u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
        // The default is 7, so no logged line may hold that digit anywhere, not even in unrelated
        // text.
        EXPECT_EQ(line.text.find('7'), std::string::npos) << line.text;
    }
}

}  // namespace

namespace {

class SettingsFileTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The process id keeps test programs running side by side from sharing one file.
        file_ = std::filesystem::temp_directory_path() / ("park-settings-" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override {
        // Removing a file that is not there is no error, which matters for the test that deletes
        // it itself.
        std::filesystem::remove(file_);
        SettingsTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile runs. Binary mode keeps the line ends as given.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::trunc | std::ios::binary) << text; }
    std::filesystem::path file_;
};

TEST_F(SettingsFileTest, FileSitsBetweenDefaultsAndEnvironment) {
    // A dotted key and a nested object name settings the same way: "test": {"name": ...} fills
    // test.name.
    Write(R"({
        "test.level": 2,
        "test": {"name": "from-file", "ratio": 0.1, "big": 9000000000},
        "test-flag": true,
        "data-dir": "/elsewhere"
    })");
    engine::LogCapture log;
    ASSERT_TRUE(Settings::LoadFile(file_));
    EXPECT_EQ(kLevel.Get(), 2);
    EXPECT_EQ(kName.Get(), "from-file");
    EXPECT_DOUBLE_EQ(kRatio.Get(), 0.1);
    EXPECT_EQ(kBig.Get(), 9000000000LL);
    EXPECT_TRUE(kFlag.Get());
    EXPECT_EQ(kToken.Get(), "built-in-token-value");
    // An undeclared key is dropped with a warning, and the load still succeeds.
    EXPECT_FALSE(Settings::Raw("data-dir").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning, "data-dir"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    SetEnv("PARK_TEST_LEVEL", "3");
    Settings::LoadEnvironment();
    EXPECT_EQ(kLevel.Get(), 3);
    Parse({"--test.name=from-flag"});
    EXPECT_EQ(kName.Get(), "from-flag");
}

TEST_F(SettingsFileTest, MalformedFileLogsWhereAndTheOtherLayersGoOn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Lines and columns count from 1, and columns count characters, not bytes: in the third text
    // the x is the 22nd character, though the two Chinese characters take six bytes in UTF-8.
    const Case cases[] = {
        {"{\n  \"test.level\": 2,\n  \"test.name\": oops\n}\n", "line 3, column 16"},
        {"{\"test.level\": 2,}", "line 1, column 18"},
        {"{\n  \"test.name\": \"公园\", x\n}", "line 2, column 22"},
        {"{\"test.level\": 2", "line 1, column 17"},  // cut short: just past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Settings::ClearAll();
        Settings::SetRaw(Settings::Layer::File, "test.level", "9");  // a previous load's value goes
        Settings::SetRaw(Settings::Layer::Flags, "test.name", "from-flag");
        Write(c.text);
        engine::LogCapture log;
        EXPECT_FALSE(Settings::LoadFile(file_));
        EXPECT_EQ(log.Count(LogLevel::Error, c.where), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // A failed load leaves the file layer empty: neither the earlier 9 nor the 2 that precedes
        // the error in the first text survives.
        EXPECT_EQ(kLevel.Get(), 1);
        EXPECT_EQ(kName.Get(), "from-flag");
    }

    // Valid JSON, but an array has no keys to match with settings.
    Write("[1, 2]");
    engine::LogCapture log;
    EXPECT_FALSE(Settings::LoadFile(file_));
    EXPECT_EQ(log.Count(LogLevel::Error, "no JSON object"), 1u);

    std::filesystem::remove(file_);
    EXPECT_TRUE(Settings::LoadFile(file_));  // no file, no complaint
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
