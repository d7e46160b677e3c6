// The word filter: words found with a character slipped between their letters, the shipped list,
// and the name check that runs through it, also after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/core/WordFilterModule.h"
#include "engine/resources/Resources.h"
#include "foundation/tools/Tools.h"
#include "json/JToken.h"
#include "support/GameTest.h"

namespace {

using GameClient::WordFilterModule;

// One row of the table: masked is the whole text expected back, so for a row where nothing is
// found it repeats the input. The mask comes last with a default, so only rows that try another
// mask name one.
struct FilterCase {
    const char* list;  // the list's text, lines split at CR LF
    const char* text;
    const char* masked;
    bool found;
    const char* mask = "*";
};

// Each UTF-16 unit of a found range, slipped characters included, is replaced by the whole mask
// string. With the mask "AB" the two units of "ab" become "ABAB", so the text can grow. As case is
// ignored, that replacement matches the word again, and the search only ends because it resumes
// behind it.
TEST(WordFilter, FindsWordsWithOneCharacterBetweenLettersAndMasksTheirWholeRange) {
    const FilterCase cases[] = {
        {"xyz", "aXyZa", "a***a", true},
        {"xyz", "x-y-z", "*****", true},
        {"xyz", "x--yz", "x--yz", false},
        {"xy", "x--xy", "x--xy", false},  // only the first x is tried
        {"xy", "xyxy", "****", true},     // searched again after each mask
        {"x*y", "a-x-y", "a-***", true},  // the mask is taken out of a listed word
        {"x*y\r\nxy", "xy", "**", true},
        {"\r\nxy\r\n", "", "", false},    // empty lines are skipped; empty input
        {"\r\nxy\r\n", "zxy", "z**", true},
        {"xy", "XY", "**", true},
        {"ÄB", "äb", "**", true},         // case ignored beyond ASCII
        {"傻瓜", "你傻x瓜", "你***", true},  // one UTF-16 unit each
        // A mask holding a word's letters: the search goes on after the masked range and ends.
        {"ab", "ab-ab", "ABAB-ABAB", true, "AB"},
        {"ab", "xaby", "x--y", true, "-"},
    };
    // A new filter per row keeps one row's list from leaking into the next.
    for (const FilterCase& c : cases) {
        WordFilterModule filter;
        filter.SetWords(c.list);
        std::string result;
        // The 1 is the allowed gap: "x-y-z" has one character between letters and is masked over
        // all five units, while "x--yz" has two and comes back untouched.
        EXPECT_EQ(filter.Filter(c.text, result, 1, false, false, c.mask), c.found) << c.list << " in " << c.text;
        EXPECT_EQ(result, c.masked) << c.list << " in " << c.text;
    }
}

TEST(WordFilter, CheckOnlyAndTrimAndNoListLeaveTheTextUnmasked) {
    WordFilterModule filter;
    std::string result;
    // The result is filled in even without a match, so a caller can use it whatever the return
    // value.
    EXPECT_FALSE(filter.Filter("xyz", result)) << "no list loaded: every text passes";
    EXPECT_EQ(result, "xyz");

    filter.SetWords("xyz");
    // With the fourth argument true the match is still reported, but the text comes back as given.
    EXPECT_TRUE(filter.Filter("axyz", result, 1, true));
    EXPECT_EQ(result, "axyz");
    // Trimming goes before masking: "  xyz " shrinks to "xyz" and gives three stars, not six.
    EXPECT_TRUE(filter.Filter("  xyz ", result, 1, false, true));
    EXPECT_EQ(result, "***");
    EXPECT_FALSE(filter.Filter(" ab ", result, 1, false, true));
    EXPECT_EQ(result, "ab");
}

TEST(WordFilter, AWiderAllowedGapFindsMore) {
    WordFilterModule filter;
    filter.SetWords("xyz");
    std::string result;
    EXPECT_TRUE(filter.Filter("x--yz", result, 2));
    EXPECT_EQ(result, "*****");
    // A gap of 0 demands adjacent letters, so a single dash is enough to let the word pass.
    EXPECT_FALSE(filter.Filter("x-yz", result, 0));
}

// Names a player would give an animal, in the three languages.
constexpr const char* kOrdinaryNames[] = {
    "Lion",     "Tiger",    "Panda",   "Koala",   "Penguin",  "Peacock",  "Flamingo", "Giraffe", "Elephant",
    "Zebra",    "Hippo",    "Kangaroo", "Sloth",  "Otter",    "Beaver",   "Squirrel", "Hamster", "Rabbit",
    "Bunny",    "Kitty",    "Puppy",   "Snowball", "Whiskers", "Mittens", "Biscuit",  "Pumpkin", "Cookie",
    "Shadow",   "Bella",    "Charlie", "Lucy",    "Buddy",    "Daisy",    "Luna",     "Oliver",  "Sunny",
    "Count",    "Salute",   "Popcorn", "Shih Tzu", "Dickens", "Basset",   "Cocoa",    "Whopper", "Pussycat",
    "小白",     "团团",     "圆圆",    "熊猫",    "妈妈的猫", "长颈鹿",   "大象",     "小老虎",  "毛毛",
    "圓圓",     "長頸鹿",   "小老虎",  "媽媽的貓", "生日快乐",
};

TEST(WordFilter, TheShippedListSplitsIntoWordsAndPassesOrdinaryAndShippedAnimalNames) {
    auto list = engine::Resources::LoadText(WordFilterModule::kResource);
    ASSERT_TRUE(list);
    const std::string& text = list->text();
    // The list is split at CR LF, so a lone LF would glue two words into one entry that hardly
    // matches anything. The test at > 0 keeps a leading LF from reading before the text.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "every line ends in CR LF";
    WordFilterModule filter;
    filter.SetWords(text);
    // A list that failed to split would show up here as a handful of words.
    ASSERT_GE(filter.filterWords()->size(), 30u);
    for (const std::u16string& word : *filter.filterWords()) {
        EXPECT_FALSE(word.empty()) << "no empty line";
        // Only the first unit decides. Words starting outside ASCII may be shorter than four
        // units.
        bool latin = word[0] < 0x80;
        if (latin) {
            EXPECT_GE(word.size(), 4u) << "short Latin words catch ordinary names";
        }
    }
    std::string result;
    EXPECT_TRUE(filter.Filter("Fuck", result));
    EXPECT_TRUE(filter.Filter("傻x逼", result));

    std::vector<std::string> names(std::begin(kOrdinaryNames), std::end(kOrdinaryNames));
    for (const char* language : {"zh", "zht", "en"}) {
        auto table = engine::Resources::LoadText(std::string(language) + "/ScriptText");
        ASSERT_TRUE(table);
        auto object = Plume::Data::Json::JObject::Parse(table->text());
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test on the key.
        for (const auto& entry : object->Entries())
            if (entry.Key.rfind("AnimalName_", 0) == 0) names.push_back(entry.Value.OptString(""));
    }
    // The masked result in the message shows which letters of the name were caught.
    for (const std::string& name : names) EXPECT_FALSE(filter.Filter(name, result)) << name << " -> " << result;
}

class WordFilterInGame : public testing_support::GameTest {};

TEST_F(WordFilterInGame, NamesAreCheckedOnceTheListLoadsAndStillAfterARestart) {
    BootToBoard();
    // The hook is set some time after boot. Without this wait the names below could be checked
    // before any list is there.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Tools::FilterWords); }));
    EXPECT_FALSE(Tools::CheckName("bastard", 12));
    EXPECT_TRUE(Tools::CheckName("Peacock", 12));

    GameClient::Client::Ins()->RestartGame();
    Frames(1);
    // This also makes the next wait meaningful: a leftover hook would end it at once, and the old
    // filter would be tested again.
    EXPECT_FALSE(Tools::FilterWords) << "the old client's filter went with it";
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Tools::FilterWords); }));
    EXPECT_FALSE(Tools::CheckName("Bastard", 12));
    EXPECT_TRUE(Tools::CheckName("Peacock", 12));
}

}  // namespace
