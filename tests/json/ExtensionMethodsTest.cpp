/*
 * Checks the JSON that ExtensionMethods makes from dictionaries, lists, sets and small structs,
 * and reads the dictionary forms back. The round trips build a container, turn it into text and
 * parse that text again, so the written field names have to be the ones the readers look for.
 * Literal texts are compared as well, since a name changed on both sides would still pass a round
 * trip. The later tests cover input the readers must refuse and the cutting of a list into chunks.
 */
#include "json/ExtensionMethods.h"

#include <gtest/gtest.h>

#include "json/TestRecord.h"

#include <map>
#include <set>

namespace Plume::Data::Json {
namespace {

using E = ExtensionMethods;

TEST(ExtensionMethodsTest, IntStringDictionaryRoundTrip) {
    OrderedDictionary<int32_t, std::string> names;
    names.Add(5, "x");
    names.Add(2, "y");
    JTokenPtr array = E::DictToJson_Int_String(names);
    EXPECT_EQ(array->ToString(), "[{\"dict_key\":5,\"dict_value\":\"x\"},{\"dict_key\":2,\"dict_value\":\"y\"}]");
    auto back = E::DictFromJson_Int_String(array->ToString());
    EXPECT_EQ(back, names);
    // Insertion order has to survive the trip: 5 was added before 2, so a sorted container would
    // put 2 first here.
    EXPECT_EQ(back.begin()->first, 5);
}

TEST(ExtensionMethodsTest, OtherDictionaryRoundTrips) {
    OrderedDictionary<int32_t, int32_t> ints;
    ints.Add(3, 30);
    ints.Add(1, 10);
    // Two writers share one reader, so both must keep to the form DictFromJson_Int_Int accepts.
    EXPECT_EQ(E::DictFromJson_Int_Int(E::ToJsonDic(ints)->ToString()), ints);
    EXPECT_EQ(E::DictFromJson_Int_Int(E::DictToJson_Int_Int(ints)->ToString()), ints);

    std::map<int32_t, bool> flags = {{1, true}, {2, false}};
    auto flagsBack = E::DictFromJson_Int_Bool(E::DictToJson_Int_Bool(flags)->ToString());
    EXPECT_EQ(flagsBack.size(), 2u);
    EXPECT_TRUE(flagsBack.At(1));
    EXPECT_FALSE(flagsBack.At(2));

    OrderedDictionary<int32_t, OrderedDictionary<int32_t, int32_t>> nested;
    nested.Add(7, ints);
    // The empty inner dictionary must come back as an entry with an empty value, not disappear.
    nested.Add(8, {});
    JTokenPtr nestedJson = E::ToJsonDict_Dict_Int_Int(nested);
    EXPECT_EQ(nestedJson->ToString(),
              "[{\"dict_dict_key\":7,\"dict_dict_value\":[{\"dict_key\":3,\"dict_value\":30},"
              "{\"dict_key\":1,\"dict_value\":10}]},{\"dict_dict_key\":8,\"dict_dict_value\":[]}]");
    EXPECT_EQ(E::FromJsonDict_Dict_Int_Int(nestedJson->ToString()), nested);

    OrderedDictionary<int32_t, std::vector<int32_t>> lists;
    lists.Add(4, {1, 2});
    lists.Add(9, {});
    JTokenPtr listJson = E::DictIntToIntArr(lists);
    EXPECT_EQ(listJson->ToString(), "[{\"dict_key\":4,\"dict_value\":[1,2]},{\"dict_key\":9,\"dict_value\":[]}]");
    EXPECT_EQ(E::DictFromJson(listJson->ToString()), lists);

    EXPECT_TRUE(E::DictFromJson_Int_Int(E::ToJsonDic(OrderedDictionary<int32_t, int32_t>())->ToString()).empty());
}

TEST(ExtensionMethodsTest, FixedNameForms) {
    std::map<int32_t, bool> locks = {{1, true}};
    // The map's value type picks the field names: bool gives levelId and isLocked, a vector gives
    // gameDiff and levelList, an int gives gameDiff and maxLevel.
    EXPECT_EQ(E::ToJson(locks)->ToString(), "[{\"levelId\":1,\"isLocked\":true}]");
    std::map<int32_t, std::vector<int32_t>> levels = {{2, {5, 6}}};
    EXPECT_EQ(E::ToJson(levels)->ToString(), "[{\"gameDiff\":2,\"levelList\":[5,6]}]");
    std::map<int32_t, int32_t> maxLevels = {{3, 40}};
    EXPECT_EQ(E::ToJson(maxLevels)->ToString(), "[{\"gameDiff\":3,\"maxLevel\":40}]");
    EXPECT_EQ(E::ToJson(std::set<std::string>{"a", "b"})->ToString(), "[\"a\",\"b\"]");
    EXPECT_EQ(E::ToJson(std::vector<int32_t>{3, 1})->ToString(), "[3,1]");
    struct Colour {
        float r, g, b, a;
    };
    // Only r, g and b are written; the fourth member is left out.
    EXPECT_EQ(E::ToJson(Colour{1.0f, 0.5f, 0.25f, 0.5f})->ToString(), "[1.0,0.5,0.25]");
    struct Cell {
        int32_t x, y;
    };
    EXPECT_EQ(E::ToJson(Cell{3, -4})->ToString(), "[3,-4]");
}

using Testing::Record;

TEST(ExtensionMethodsTest, ListOfRecords) {
    std::vector<Record> animals = {Record(1), Record(2)};
    EXPECT_EQ(E::ListToJson(animals)->ToString(), "[{\"id\":1},{\"id\":2}]");
}

TEST(ExtensionMethodsTest, ReadErrors) {
    const char* texts[] = {
        "",                                                          // no array
        "{\"dict_key\":1}",                                          // not an array
        "[1]",                                                       // element not an object
        "[{\"dict_value\":1}]",                                      // key missing
        "[{\"dict_key\":\"1\",\"dict_value\":1}]",                   // key of the wrong kind
        "[{\"dict_key\":1,\"dict_value\":true}]",                    // value of the wrong kind
        "[{\"dict_key\":1,\"dict_value\":1",                         // unfinished text
    };
    for (const char* text : texts) EXPECT_THROW(E::DictFromJson_Int_Int(text), JsonException) << text;
    // The text is well formed but repeats key 1, which surfaces as std::invalid_argument.
    EXPECT_THROW(E::DictFromJson_Int_Int("[{\"dict_key\":1,\"dict_value\":1},{\"dict_key\":1,\"dict_value\":2}]"),
                 std::invalid_argument);
    // A null is no string value: it is refused, not read as empty text.
    EXPECT_THROW(E::DictFromJson_Int_String("[{\"dict_key\":1,\"dict_value\":null}]"), JsonException);
}

TEST(ExtensionMethodsTest, SplitList) {
    struct Case {
        std::vector<int32_t> list;
        int32_t num;
        // Expected keys: the index in the source list of each chunk's last element. Seven elements
        // cut by 3 end at indexes 2, 5 and 6, the last chunk being short.
        std::vector<int32_t> keys;
        std::vector<std::vector<int32_t>> chunks;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 3, {2, 5, 6}, {{1, 2, 3}, {4, 5, 6}, {7}}},
        {{1, 2, 3, 4}, 2, {1, 3}, {{1, 2}, {3, 4}}},
        {{9}, 5, {0}, {{9}}},
        {{}, 3, {}, {}},
        // A size of zero or less keeps the whole list as one chunk.
        {{1, 2, 3}, 0, {2}, {{1, 2, 3}}},
        {{1, 2}, -1, {1}, {{1, 2}}},
    };
    for (const auto& c : cases) {
        auto split = E::SplitList(c.list, c.num);
        std::vector<int32_t> keys;
        std::vector<std::vector<int32_t>> chunks;
        // Keys and chunks are gathered in iteration order, so the chunks must also come out in
        // list order.
        for (const auto& [key, chunk] : split) {
            keys.push_back(key);
            chunks.push_back(chunk);
        }
        EXPECT_EQ(keys, c.keys) << c.num;
        EXPECT_EQ(chunks, c.chunks) << c.num;
        EXPECT_EQ(E::SplitListToList(c.list, c.num), c.chunks) << c.num;
    }
}

}  // namespace
}  // namespace Plume::Data::Json
