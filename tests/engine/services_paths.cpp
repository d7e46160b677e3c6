/*
 * These tests check where the program keeps its data, which language it reports and how its device
 * id lasts. A shared fixture gives each test an empty temporary folder, cleared settings and
 * environment variables that return to their old values. Tests feed inputs through Env or a
 * Settings layer, then call Paths or Device again in the same process, so answers must follow the
 * current inputs and not a cached first result. A variable read through Settings takes effect
 * after LoadEnvironment, and a command line flag after ParseFlags.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Settings.h"

namespace fs = std::filesystem;
using engine::Device;
using engine::Paths;
using engine::Settings;
using engine::SystemLanguage;

namespace {

// Sets or unsets environment variables for one test and puts the old values back after it.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ClearAll();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. A leftover folder from an earlier process with the same id is removed
        // first.
        root_ = fs::temp_directory_path() / ("park-paths-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // An empty optional means the variable did not exist before the test, so it is unset again
        // instead of being left as an empty string.
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        Settings::ClearAll();
        fs::remove_all(root_);
    }
    void Env(const std::string& name, const char* value) {
        // Only the first change of a name records the old value. XDG_DATA_HOME is changed three
        // times in one test, and recording again would restore the test's own value.
        if (!saved_.count(name)) {
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv.
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    fs::path root_;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

using PathsTest = EnvironmentTest;
using DeviceTest = EnvironmentTest;

// Each step adds a stronger source while the weaker ones stay set, so the order under test is
// HOME, XDG_DATA_HOME, PARK_DATA_DIR, then the flag.
TEST_F(PathsTest, DataDirPrecedenceAndCreation) {
    Env("HOME", (root_ / "home").c_str());
    Env("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::DataDir(), root_ / "home/.local/share/park");
    EXPECT_TRUE(fs::is_directory(root_ / "home/.local/share/park"));

    // A relative XDG path is ignored, and the lookup falls back to HOME.
    Env("XDG_DATA_HOME", "relative/not/allowed");
    EXPECT_EQ(Paths::DataDir(), root_ / "home/.local/share/park");

    Env("XDG_DATA_HOME", (root_ / "xdg").c_str());
    EXPECT_EQ(Paths::DataDir(), root_ / "xdg/park");
    EXPECT_TRUE(fs::is_directory(root_ / "xdg/park"));

    // A folder named outright is used as it is, without the "park" that is appended under HOME and
    // XDG.
    Env("PARK_DATA_DIR", (root_ / "from-env").c_str());
    Settings::LoadEnvironment();
    EXPECT_EQ(Paths::DataDir(), root_ / "from-env");

    // Neither "from-flag" nor "deep" exists yet, so missing parents have to be created too.
    std::string flag = "--data-dir=" + (root_ / "from-flag/deep").string();
    const char* argv[] = {"park", flag.c_str()};
    Settings::ParseFlags(2, argv);
    EXPECT_EQ(Paths::DataDir(), root_ / "from-flag/deep");
    EXPECT_TRUE(fs::is_directory(root_ / "from-flag/deep"));
}

TEST_F(PathsTest, DataDirThatCannotBeCreatedIsLogged) {
    // A regular file as the parent makes folder creation fail whatever rights the user has.
    std::ofstream(root_ / "a-file") << "x";
    Settings::SetRaw(Settings::Layer::Override, "data-dir", (root_ / "a-file/park").string());
    engine::LogCapture log;
    // The path is still returned after the failure; the log entry is the sign that it is unusable.
    EXPECT_EQ(Paths::DataDir(), root_ / "a-file/park");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot create the data folder"), 1u);
}

TEST_F(PathsTest, ResourcesDirIsTheSourceTreesUnlessSet) {
    EXPECT_TRUE(fs::equivalent(Paths::ResourcesDir(), fs::path(PARK_SOURCE_DIR) / "resources"));
    Settings::SetRaw(Settings::Layer::Flags, "resources-dir", root_.string());
    EXPECT_EQ(Paths::ResourcesDir(), root_);
}

TEST_F(DeviceTest, LanguageFromTheEnvironment) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. Empty, C and POSIX entries are passed
    // over, and en-US is the fallback. LANGUAGE is a colon-separated list: ":C:pt_BR" skips "" and
    // "C" and gives pt-BR. Encoding and modifier are cut, so "de_DE.UTF-8@euro" becomes de-DE.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"},
        {nullptr, nullptr, nullptr, "en_US", "en-US"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8@euro", "de-DE"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja-JP"},
        {nullptr, "zh_TW.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8", "zh-TW"},
        {"fr:en", "zh_TW.UTF-8", nullptr, nullptr, "fr"},
        {":C:pt_BR", nullptr, nullptr, "en_US", "pt-BR"},
        {"", "POSIX", nullptr, "ko_KR", "ko-KR"},
        {"zh_hant_tw", nullptr, nullptr, nullptr, "zh-Hant-TW"},
    };
    for (const auto& c : cases) {
        // All four variables are set or unset for each row, so nothing carries over from the row
        // before or from the machine running the test.
        Env("LANGUAGE", c.language);
        Env("LC_ALL", c.lcAll);
        Env("LC_MESSAGES", c.lcMessages);
        Env("LANG", c.lang);
        EXPECT_EQ(Device::Language(), c.expected) << (c.language ? c.language : "-") << " / " << (c.lcAll ? c.lcAll : "-")
                                                  << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
                                                  << (c.lang ? c.lang : "-");
    }
    // LANGUAGE still holds zh_hant_tw from the last row, so this shows that the setting outranks
    // the environment and is normalised in the same way.
    Settings::SetRaw(Settings::Layer::Flags, "language", "zh_CN");
    EXPECT_EQ(Device::Language(), "zh-CN");
}

TEST_F(DeviceTest, SystemLanguageOfCodes) {
    // A script or region decides the kind of Chinese, and bare "zh" stays undecided. Unlisted and
    // empty codes give Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh", SystemLanguage::Chinese},
        {"zh-CN", SystemLanguage::ChineseSimplified},
        {"zh-Hans-SG", SystemLanguage::ChineseSimplified},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"en-GB", SystemLanguage::English},
        {"ja-JP", SystemLanguage::Japanese},
        {"pt-BR", SystemLanguage::Portuguese},
        {"th", SystemLanguage::Thai},
        {"eo", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(Device::SystemLanguageOf(code), expected) << code;
}

TEST_F(DeviceTest, IdIsGeneratedOnceAndKept) {
    Settings::SetRaw(Settings::Layer::Override, "data-dir", (root_ / "one").string());
    std::string id = Device::Id();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::Id(), id);
    std::string onDisk;
    // Extraction stops at whitespace, so a trailing newline in the file does not affect the
    // comparison.
    std::ifstream(root_ / "one/device-id") >> onDisk;
    EXPECT_EQ(onDisk, id);

    // The id belongs to the data folder: pointing at another folder in the same process must yield
    // another id.
    Settings::SetRaw(Settings::Layer::Override, "data-dir", (root_ / "two").string());
    EXPECT_NE(Device::Id(), id);

    // A damaged file gives way to a fresh, valid id that then stays.
    std::ofstream(root_ / "two/device-id", std::ios::trunc) << "not-an-id\n";
    engine::LogCapture log;
    std::string replaced = Device::Id();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, "not-an-id");
    EXPECT_EQ(Device::Id(), replaced);
    // The capture spans both calls above, so a count of one also shows that the second call found
    // a valid file.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no valid device id"), 1u);
}

}  // namespace
