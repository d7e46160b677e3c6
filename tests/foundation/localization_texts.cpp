// Text tables, lookups, the language state and the language choice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "json/JToken.h"
#include "foundation/localization/CultureInfo.h"
#include "foundation/localization/LResources.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/resources/ResManager.h"

using engine::LogCapture;
using engine::LogLevel;
using namespace Plume::Localization;

namespace {

// Checks how a key becomes display text: JSON tables are loaded into one shared dictionary, a
// lookup formats the entry with its arguments, and line-break markers are replaced last. The
// current language steers both ends of this, since it picks the resource folder a table comes from
// and the culture that writes numbers. Dictionary and language are static state, so cases that
// load tables set the language first and unload where leftovers would count as duplicates. The
// remaining cases cover how the starting language is chosen from a file or the device, and whether
// the real tables agree on their keys.
class Texts : public park_test::TempResources {
protected:
    // Paths start with the language folder and land under root / "res", which is where the cases
    // below delete files again.
    void Table(std::string_view relative, std::string_view json) { Shipped(relative, json); }
};

// Formatting is skipped when the argument list is empty, so a text with placeholders can be
// fetched raw. Markers are replaced after formatting, which means a $$$ inside an argument becomes
// a line break as well.
TEST_F(Texts, LookupFormatsOnlyWithArgumentsAndBreaksLinesAfterwards) {
    LocalizedDict::LoadText("ScriptText", R"({
        "OFFLINE": "Away {0} min, at most {1} min",
        "BRACES": "{0} stays {{as}} is",
        "TWO_LINES": "first$$$second",
        "BEYOND": "needs {0} and {1}$$$!",
        "EMPTY": ""
    })");
    // Created after the table is loaded, so the error counts below cover lookups alone.
    LogCapture log;
    struct Case {
        const char* key;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // BRACES shows the difference formatting makes: without arguments the doubled braces come back
    // untouched, with one argument {0} is filled in and {{as}} collapses to {as}.
    const Case cases[] = {
        {"OFFLINE", {}, "Away {0} min, at most {1} min"},
        {"OFFLINE", {12, 120}, "Away 12 min, at most 120 min"},
        {"BRACES", {}, "{0} stays {{as}} is"},
        {"BRACES", {"it"}, "it stays {as} is"},
        {"TWO_LINES", {}, "first\r\nsecond"},
        {"OFFLINE", {"1$$$2", 3}, "Away 1\r\n2 min, at most 3 min"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizedUtil::T(c.key, c.args), c.expected) << c.key;
    // Passing the arguments directly must give the same result as passing them in a vector.
    EXPECT_EQ(LocalizedUtil::T("OFFLINE", 1, 2), "Away 1 min, at most 2 min");
    EXPECT_EQ(LocalizedUtil::ToLocalized("TWO_LINES"), "first\r\nsecond");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A text asking for more arguments than the code gives is shown unformatted, not thrown.
    EXPECT_EQ(LocalizedUtil::T("BEYOND", 1), "needs {0} and {1}\r\n!");
    // One argument fills index 0, so {1} has nothing to take. The error names the key, and the
    // line break is still recovered in the unformatted text.
    EXPECT_EQ(log.Count(LogLevel::Error, "BEYOND"), 1u);

    // Missing and empty texts give the key back, after an error.
    log.Clear();
    EXPECT_EQ(LocalizedUtil::T("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // An empty entry counts as missing even though its key is in the table, and the argument
    // passed here plays no part.
    EXPECT_EQ(LocalizedUtil::T("EMPTY", 1), "EMPTY");
    EXPECT_EQ(log.Count(LogLevel::Error, "没有找到相应的本地化字符串:NO_SUCH_KEY"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "没有找到相应的本地化字符串:EMPTY"), 1u);
}

// All three tables share one dictionary, so the load order decides who owns a repeated key: SHARED
// is first "from vesk", then replaced when ScriptText loads after it.
TEST_F(Texts, TheThreeTablesLoadInOrderAndALaterDuplicateWins) {
    Table("en/VeskText.json", R"({"A": "vesk", "SHARED": "from vesk"})");
    Table("en/ScriptText.json", R"({"B": "script", "SHARED": "from script"})");
    Table("en/UIPrefabText.json", R"({"C": "prefab"})");
    // The language has to be set before the loads, because each table is looked for in the folder
    // of the current language.
    Localization::Init(LanguageEnum::en);
    LogCapture log;
    LString::Load_VeskText();
    LString::Load_ScriptText();
    LString::Load_UIPrefabText();
    EXPECT_EQ(LocalizedUtil::T("A"), "vesk");
    EXPECT_EQ(LocalizedUtil::T("B"), "script");
    EXPECT_EQ(LocalizedUtil::T("C"), "prefab");
    EXPECT_EQ(LocalizedUtil::T("SHARED"), "from script");
    // A, B and C are unique across the tables, so the single error must be the one for SHARED.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "发现重复的keySHARED,将替换该key对应的值"), 1u);

    // After unloading, the lookup of A takes the missing-key path and returns the key itself.
    LocalizedDict::UnLoad();
    EXPECT_EQ(LocalizedUtil::T("A"), "A");
}

// A table is accepted whole or not at all. Three of the bad texts begin with a valid new value for
// KEPT, so a loader that stored entries while still reading would leave "changed" behind.
TEST_F(Texts, BadTablesChangeNothing) {
    LocalizedDict::LoadText("ScriptText", R"({"KEPT": "kept"})");
    LogCapture log;
    // A table that can't be found is logged and does not throw, unlike malformed text, which
    // raises TextTableError below.
    LocalizedDict::Load("NoSuchTable");
    EXPECT_EQ(log.Count(LogLevel::Error, "没有找到当前语言对应的资源NoSuchTable"), 1u);

    // In order: a root that is no object, a number as value, a nested object as value, a text cut
    // off after a comma, and plain non-JSON.
    const char* malformed[] = {
        R"(["not", "an object"])",
        R"({"KEPT": "changed", "NUMBER": 5})",
        R"({"KEPT": "changed", "NESTED": {"a": "b"}})",
        R"({"KEPT": "changed", )",
        "not json",
    };
    for (const char* text : malformed) {
        EXPECT_THROW(LocalizedDict::LoadText("ScriptText", text), TextTableError) << text;
    }
    EXPECT_EQ(LocalizedUtil::T("KEPT"), "kept");
    // One entry means that neither NUMBER nor NESTED slipped in.
    EXPECT_EQ(LocalizedDict::Ins().Dict.size(), 1u);
}

TEST_F(Texts, ResourcesAreTriedInTheLanguageFolderThenEnglishThenBare) {
    Localization::Init(LanguageEnum::zht);
    EXPECT_EQ(LResources::Candidates("UI/MainBoard"),
              (std::vector<std::string>{"zht/UI/MainBoard", "en/UI/MainBoard", "UI/MainBoard"}));
    Table("zht/Words.json", R"({"W": "zht"})");
    Table("en/Words.json", R"({"W": "en"})");
    Table("Words.json", R"({"W": "bare"})");
    // Unloading first keeps an asset fetched by the previous call from answering for a file that
    // has since been deleted.
    auto text = [] {
        engine::Resources::UnloadAll();
        auto asset = LResources::Load<engine::TextAsset>("Words");
        return asset ? asset->text() : std::string("none");
    };
    EXPECT_EQ(text(), R"({"W": "zht"})");
    // Each removal takes away the copy that just answered, so the next call has to fall one step
    // further: zht, en, bare, then nothing.
    std::filesystem::remove(root / "res/zht/Words.json");
    EXPECT_EQ(text(), R"({"W": "en"})");
    std::filesystem::remove(root / "res/en/Words.json");
    EXPECT_EQ(text(), R"({"W": "bare"})");
    std::filesystem::remove(root / "res/Words.json");
    EXPECT_EQ(text(), "none");

    // With no language the folder is empty: the first try is the bare path itself.
    Localization::Init(LanguageEnum::unkonwn);
    EXPECT_EQ(Localization::CurrentPath(), "");
    // Two candidates instead of three: the empty folder adds no leading slash, and the bare path
    // is not repeated after the English one.
    EXPECT_EQ(LResources::Candidates("UI/MainBoard"), (std::vector<std::string>{"UI/MainBoard", "en/UI/MainBoard"}));
    // A value that names no language has no folder of its own.
    EXPECT_EQ(Localization::PathOf(static_cast<LanguageEnum>(1234)), "");
}

// Each assignment raises the event with the old and the new language, even when both are the same.
// The culture follows the language, except that unkonwn leaves the previous culture in place.
TEST_F(Texts, SettingTheLanguageSetsTheCultureAndRaisesItsEvent) {
    std::vector<std::pair<LanguageEnum, LanguageEnum>> changes;
    // The returned id is the handle for removing the listener later.
    size_t id = Localization::OnLanguageChanged.Add([&](LanguageEnum o, LanguageEnum n) { changes.emplace_back(o, n); });
    LogCapture log;
    Localization::Init(LanguageEnum::de);
    EXPECT_EQ(CultureInfo::Current().Name, "de-DE");
    // The German culture writes a decimal comma, so 1.5 shows that formatting reads the culture
    // set by Init.
    EXPECT_EQ(StringFormat::Format("{0}", {1.5}), "1,5");
    Localization::SetLanguage(LanguageEnum::en);
    EXPECT_EQ(CultureInfo::Current().Name, "en-US");
    EXPECT_EQ(StringFormat::Format("{0}", {1.5}), "1.5");
    Localization::SetLanguage(LanguageEnum::en);
    Localization::SetLanguage(LanguageEnum::unkonwn);
    EXPECT_EQ(CultureInfo::Current().Name, "en-US");
    using L = LanguageEnum;
    // Init raises the event too, here as a change from unkonwn to de. Setting en twice gives the
    // pair en, en.
    EXPECT_EQ(changes, (std::vector<std::pair<L, L>>{{L::unkonwn, L::de}, {L::de, L::en}, {L::en, L::en}, {L::en, L::unkonwn}}));
    EXPECT_EQ(log.Count(LogLevel::Info, "设置语言:de"), 1u);
    EXPECT_TRUE(Localization::OnLanguageChanged.Remove(id));
    Localization::SetLanguage(LanguageEnum::zh);
    // The count stays at four although zh was set, because the listener was removed before that.
    EXPECT_EQ(changes.size(), 4u);
}

// A usable language file beats the device language. A file with unusable content logs an error and
// falls through to the device, while an absent file falls through silently.
TEST_F(Texts, SystemLanguageComesFromTheLanguageFileThenTheDevice) {
    struct Case {
        const char* file;  // nullptr: no language file
        const char* device;
        LanguageEnum expected;
        // An unknown device language such as sw-KE yields unkonwn but is not counted as an error.
        size_t errors;
    };
    // The second and third rows show what is tolerated around the value: surrounding blanks and
    // line ends, and a leading UTF-8 byte order mark. An empty file is treated as bad content, not
    // as an absent file.
    const Case cases[] = {
        {"zht", "en-US", LanguageEnum::zht, 0},
        {" 2000 \r\n", "zh-CN", LanguageEnum::en, 0},
        {"\xEF\xBB\xBF" "fr", "zh-CN", LanguageEnum::fr, 0},
        {"ZH", "en-US", LanguageEnum::en, 1},           // letter case counts
        {"12345", "zh-TW", LanguageEnum::zht, 1},       // a number that names no language
        {"../../etc", "ja-JP", LanguageEnum::jp, 1},
        {"", "ko-KR", LanguageEnum::kr, 1},
        {nullptr, "zh-CN", LanguageEnum::zh, 0},
        {nullptr, "zh", LanguageEnum::zh, 0},
        {nullptr, "zh-TW", LanguageEnum::zht, 0},
        {nullptr, "de-DE", LanguageEnum::de, 0},
        {nullptr, "th-TH", LanguageEnum::th, 0},
        {nullptr, "sw-KE", LanguageEnum::unkonwn, 0},
    };
    for (const Case& c : cases) {
        // Without this, the rows with no file would read the one left by the row before.
        std::filesystem::remove(root / "res/language.txt");
        if (c.file) Shipped("language.txt", c.file);
        // The override layer stands in for the device's own language, so the result does not
        // depend on the machine running the test.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "language", c.device);
        LogCapture log;
        EXPECT_EQ(Localization::SystemLang(), c.expected) << (c.file ? c.file : "(no file)") << " / " << c.device;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << (c.file ? c.file : "(no file)");
    }
}

// Both copies exist from the start. The shipped zh wins until patches are switched on, after which
// the downloaded en takes its place.
TEST_F(Texts, ADownloadedLanguageFileCountsOnlyWithPatchesOn) {
    Shipped("language.txt", "zh");
    Downloaded("language.txt", "en");
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::zh);
    Plume::Update::ResManager::Ins().SetPatchesEnabled(true);
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::en);
}

TEST(LanguageNames, ParseNamesAndNumbersOfDefinedLanguagesOnly) {
    EXPECT_EQ(ParseLanguage("zht"), LanguageEnum::zht);
    EXPECT_EQ(ParseLanguage("1001"), LanguageEnum::zht);
    // Names are case-sensitive unless the second argument is true.
    EXPECT_EQ(ParseLanguage("EN"), std::nullopt);
    EXPECT_EQ(ParseLanguage("EN", true), LanguageEnum::en);
    // 0 is the defined value unkonwn, so it parses successfully. That differs from std::nullopt,
    // which means the text names no language.
    EXPECT_EQ(ParseLanguage("0"), LanguageEnum::unkonwn);
    // Case is ignored here so that rejection can't be blamed on letter case. 1002 has number form
    // but no language, and 99999999999 does not fit in 32 bits.
    for (const char* bad : {"", "  ", "1002", "-1", "zh/", "zh, en", "1e3", "99999999999"}) {
        EXPECT_EQ(ParseLanguage(bad, true), std::nullopt) << bad;
    }
    // ToString and ParseLanguage must stay inverse for each defined language, including newly
    // added ones.
    for (LanguageEnum language : AllLanguages()) EXPECT_EQ(ParseLanguage(ToString(language)), language);
}

TEST(TextHelpers, LineBreaksAndScripts) {
    // Markers are matched from the left, so four dollar signs give one line break and one dollar
    // sign left over.
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("a$$$b$$$$"), "a\r\nb\r\n$");
    // "\r\n" counts as one break, but "\n\r" is two separate ones and therefore yields six dollar
    // signs at the end.
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd\n\r"), "a$$$b$$$c$$$d$$$$$$");
    // Only "\r\n" survives the round trip unchanged; a lone "\r" or "\n" would come back as
    // "\r\n".
    EXPECT_EQ(LocalizedUtil::RecoverNewLine(LocalizedUtil::ReplaceNewLine("x\r\ny")), "x\r\ny");
    struct Case {
        const char* text;
        bool chinese;
        bool chineseOrEnglish;
    };
    // Digits, punctuation and bytes that are not valid UTF-8 belong to neither script, and one
    // Chinese character among others is enough.
    const Case cases[] = {
        {"公园", true, true},   {"abc", false, true},   {"123 !?", false, false},
        {"ＡＢ", false, false},  // full-width letters are neither
        {"1一", true, true},    {"\xE9\xBE\xA5", true, true},  // U+9FA5, the last one counted
        {"\xE9\xBE\xA6", false, false},                            // U+9FA6
        {"", false, false},     {"\xFF\xFE", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizedUtil::ContainChinese(c.text), c.chinese) << c.text;
        EXPECT_EQ(LocalizedUtil::ContainChineseOrEnglish(c.text), c.chineseOrEnglish) << c.text;
    }
}

// The tables that ship with the game: every language has the same keys, each with a text.
TEST(ShippedTables, EveryLanguageHasTheSameKeysWithTexts) {
    namespace Json = Plume::Data::Json;
    // Read from the source tree, not from a temporary folder, so the real tables are checked.
    const std::filesystem::path resources = std::filesystem::path(PARK_SOURCE_DIR) / "resources";
    for (const char* table : {"VeskText", "ScriptText", "UIPrefabText"}) {
        // Holds the zh keys of the current table, the reference for the other two languages.
        std::set<std::string> first;
        for (const char* language : {"zh", "zht", "en"}) {
            std::filesystem::path file = resources / language / (std::string(table) + ".json");
            std::ifstream in(file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Keys left from the previous language would stay in the dictionary and hide one that
            // is missing from this file.
            LocalizedDict::UnLoad();
            ASSERT_NO_THROW(LocalizedDict::LoadText(table, text)) << file;
            std::set<std::string> keys;
            for (const auto& [key, value] : LocalizedDict::Ins().Dict) {
                EXPECT_FALSE(value.empty()) << file << " " << key;
                keys.insert(key);
            }
            // This relies on zh being first in the language list; otherwise the others would be
            // compared with an empty set.
            if (std::string(language) == "zh") first = keys;
            else EXPECT_EQ(keys, first) << file;
        }
    }
    LocalizedDict::UnLoad();
}

TEST_F(Texts, ShippedTextsResolveInEachLanguage) {
    // Points the lookups at the real resources instead of the temporary folder.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir",
                             (std::filesystem::path(PARK_SOURCE_DIR) / "resources").string());
    std::set<std::string> texts;
    for (LanguageEnum language : {LanguageEnum::zh, LanguageEnum::zht, LanguageEnum::en}) {
        // Without unloading, each key of the next language would be logged as a duplicate and the
        // zero-error check would fail.
        LocalizedDict::UnLoad();
        Localization::Init(language);
        LogCapture log;
        LString::Load_VeskText();
        LString::Load_ScriptText();
        LString::Load_UIPrefabText();
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ToString(language);
        std::string text = LocalizedUtil::T(LString::baohanweiguizifu);
        // A failed lookup returns the key, so a result that differs from it proves a text was
        // found.
        EXPECT_NE(text, LString::baohanweiguizifu);
        texts.insert(text);
    }
    // Three distinct strings mean that no language fell back to the text of another.
    EXPECT_EQ(texts.size(), 3u);
    // The set is sorted by bytes, not by language. At most one of its two ends can be the English
    // text, so the other end has to contain Chinese.
    EXPECT_TRUE(LocalizedUtil::ContainChinese(*texts.begin()) || LocalizedUtil::ContainChinese(*texts.rbegin()));
}

}  // namespace
