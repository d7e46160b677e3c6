/*
 * Pins down how JSON tokens behave in memory: lookup, conversion, merging, copying, equality,
 * writing and release. The early tests work on small trees and compare exact texts and error
 * messages, so a changed message or key order shows at once. The later ones build very deep or
 * very large trees, where stack use and the block pool matter, and some compare the pool's byte
 * count before and after. Tokens are held through shared pointers, so several tests keep a part
 * alive after its tree is gone, or put one token in two objects.
 */
#include "json/JToken.h"

#include <gtest/gtest.h>

#include "json/NodePool.h"
#include "json/TestRecord.h"

#include <cmath>
#include <functional>
#include <limits>
#include <list>
#include <unordered_set>

namespace Plume::Data::Json {
namespace {

// Returns the message of the JsonException the action throws, or an empty text if it throws
// nothing. Any other exception type passes through and fails the test, so the type and index
// errors compared this way have to derive from JsonException.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

TEST(JTokenTest, MissingKeyGivesNamedNone) {
    JObjectPtr object = JObject::New();
    // Looking up an absent key gives a None token that carries the key, which is how the later
    // error can name it. The lookup must not store that token: the count stays 0.
    JTokenPtr missing = (*object)["speed"];
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsNone());
    EXPECT_EQ(missing->Name(), "speed");
    EXPECT_EQ(object->Count(), 0);
    EXPECT_EQ(missing->OptInt(3), 3);
    EXPECT_EQ(MessageOf([&] { missing->AsInt(); }), "Try to do AsInt() on None token! (name=\"speed\")");
}

TEST(JTokenTest, AbsentValueIsStoredAsNull) {
    JObjectPtr object = JObject::New();
    object->Set("a", JTokenPtr());
    // The cast makes this a null text pointer; stored under a key it becomes a Null token, not an
    // empty string.
    object->Set("b", static_cast<const char*>(nullptr));
    EXPECT_TRUE((*object)["a"]->IsNull());
    EXPECT_EQ(object->ToString(), "{\"a\":null,\"b\":null}");
}

TEST(JTokenTest, ObjectWritesItsOwnKeyWhenTheNameChanged) {
    JTokenPtr token = 5;
    JObjectPtr first = JObject::New();
    JObjectPtr second = JObject::New();
    first->Set("a", token);
    // One token now sits in two objects but has a single name, so neither object may rely on that
    // name when it writes, copies or merges. Each has to use the key it stored.
    second->Set("b", token);
    EXPECT_EQ(token->Name(), "b");  // last store wins
    EXPECT_EQ(first->ToString(), "{\"a\":5}");
    token->SetName("renamed");
    EXPECT_EQ(first->Copy()->ToString(), "{\"a\":5}");
    JObjectPtr target = JObject::New();
    target->Merge(*first);
    EXPECT_EQ(target->ToString(), "{\"a\":5}");
}

TEST(JTokenTest, IntIndexerOnObjectUsesTheDecimalKey) {
    JObjectPtr object = JObject::Parse("{\"3\":\"three\"}");
    EXPECT_EQ((*object)[3]->AsString(), "three");
    // The integer 7 is stored under the text key "7", so both forms reach the same entry.
    object->Set(7, true);
    EXPECT_TRUE((*object)["7"]->AsBool());
}

TEST(JTokenTest, ArrayIndexers) {
    JArrayPtr array = JArray::Parse("[10,20,30]");
    array->SetName("list");
    // An array takes a text index if it is a decimal number; "x" is not one and throws.
    EXPECT_EQ((*array)["2"]->AsInt(), 30);
    EXPECT_EQ(MessageOf([&] { (*array)["x"]; }), "Try to do Get[string]() on Array token! (name=\"list\")");
    EXPECT_EQ(MessageOf([&] { (*array)[-1]; }), "Index -1 out of array range! (count=3,name=\"list\")");
    EXPECT_EQ(MessageOf([&] { (*array)[3]; }), "Index 3 out of array range! (count=3,name=\"list\")");
    EXPECT_THROW((*array)[3], JIndexOutOfRangeException);
    array->Set(0, JTokenPtr());
    EXPECT_TRUE((*array)[0]->IsNull());
    EXPECT_EQ(array->First()->Kind(), JKind::Null);
    EXPECT_EQ(array->Last()->AsInt(), 30);
    // An empty array has no first element and gives a null pointer instead of throwing.
    EXPECT_FALSE(JArray::New()->First());
}

TEST(JTokenTest, BaseIndexersAndCountThrow) {
    JTokenPtr number = 1;
    EXPECT_EQ(MessageOf([&] { number->Count(); }), "Try to do Count() on Number token! (name=\"\")");
    EXPECT_EQ(MessageOf([&] { (*number)[0]; }), "Try to do Get[int]() on Number token! (name=\"\")");
    EXPECT_EQ(MessageOf([&] { number->Set("k", 1); }), "Try to do Set[string]() on Number token! (name=\"\")");
    EXPECT_THROW((*number)["k"], JInvalidTypeException);
}

TEST(JTokenTest, Paths) {
    struct Case {
        const char* json;
        JKind kind;
        // Name expected on the None token when the path cannot be followed. With {} the step "top"
        // is missing and the name is the following step, "mid"; with only the last step missing it
        // is "leaf".
        const char* noneName;
    };
    const Case cases[] = {
        {"{\"top\":{\"mid\":{\"leaf\":1}}}", JKind::Int, ""},
        {"{}", JKind::None, "mid"},
        {"{\"top\":{\"mid\":{}}}", JKind::None, "leaf"},
        {"{\"top\":5}", JKind::None, "mid"},
    };
    for (const auto& c : cases) {
        JTokenPtr result = JObject::Parse(c.json)->Get("top.mid.leaf");
        EXPECT_EQ(result->Kind(), c.kind) << c.json;
        if (c.kind == JKind::None) {
            EXPECT_EQ(result->Name(), c.noneName) << c.json;
        }
    }
    EXPECT_EQ(JObject::Parse("{\"top\":{\"mid\":{\"leaf\":1}}}")->Get("top.mid.leaf")->AsInt(), 1);
    // Starting from a plain number no step can be taken, so the name is the whole path.
    EXPECT_EQ(JTokenPtr(1)->Get("a.b")->Name(), "a.b");
    // An array on the way is different: it cannot look up "x", and that is an error, not a None
    // token.
    EXPECT_THROW(JObject::Parse("{\"a\":[1]}")->Get("a.x"), JInvalidTypeException);
}

TEST(JTokenTest, ParseResults) {
    EXPECT_FALSE(JToken::Parse(""));
    EXPECT_FALSE(JToken::Parse("   "));
    EXPECT_FALSE(JToken::Parse("// nothing"));
    EXPECT_EQ(JObject::OptParse("")->Count(), 0);
    JObjectPtr def = JObject::New();
    // The caller's default comes back as the same object, not as a copy.
    EXPECT_EQ(JObject::OptParse("", def).get(), def.get());
    // For text without a document the general OptParse gives a null pointer even when a default is
    // passed; the default serves only text that fails to parse, as below.
    EXPECT_FALSE(JToken::OptParse("", JTokenPtr(1)));
    // A plain value is no valid document, so Parse throws and OptParse gives 7, never the value in
    // the text.
    for (const char* text : {"5", "\"s\"", "true", "5\n"}) {
        EXPECT_THROW(JToken::Parse(text), JsonException) << text;
        EXPECT_EQ(JToken::OptParse(text, JTokenPtr(7))->AsInt(), 7) << text;
    }
    // A second document after the first is ignored, but a stray character there is an error,
    // because parsing looks ahead past the end of the first.
    EXPECT_EQ(JToken::Parse("{\"a\":1} {\"b\":2}")->ToString(), "{\"a\":1}");
    EXPECT_EQ(MessageOf([] { JToken::Parse("{\"a\":1} x"); }), "Invalid character 'x' in input string");
    // A valid document of the other collection kind gives a null pointer, not an exception.
    EXPECT_FALSE(JObject::Parse("[1]"));
    EXPECT_FALSE(JObject::Parse(""));
    EXPECT_FALSE(JArray::Parse(" "));
    EXPECT_EQ(JArray::OptParse("{}")->Count(), 0);
    EXPECT_EQ(JArray::OptParse("[1,2]")->Count(), 2);
}

TEST(JTokenTest, NumberClassesFromText) {
    // One value for each class: 1e40 is beyond float and becomes a double, 4294967296 is 2^32 and
    // needs a long, and 9223372036854775808 is one more than the largest long.
    JArrayPtr array = JArray::Parse("[1.5, 1e40, 2, 4294967296, 9223372036854775808]");
    EXPECT_EQ((*array)[0]->Kind(), JKind::Float);
    EXPECT_EQ((*array)[1]->Kind(), JKind::Double);
    EXPECT_EQ((*array)[2]->Kind(), JKind::Int);
    EXPECT_EQ((*array)[3]->Kind(), JKind::Long);
    // Beyond the 64-bit range: the nearest double, as the reader gives it.
    EXPECT_EQ((*array)[4]->Kind(), JKind::Double);
    EXPECT_EQ((*array)[4]->AsDouble(), 9223372036854775808.0);
}

TEST(JTokenTest, StringAndNumberConversions) {
    JTokenPtr text = "12";
    // The three families differ on text that holds a number: Opt converts it, As throws and Get
    // gives an empty result.
    EXPECT_EQ(text->OptInt(5), 12);
    EXPECT_EQ(text->OptFloat(1.0f), 12.0f);
    EXPECT_THROW(text->AsInt(), JInvalidTypeException);
    EXPECT_FALSE(text->GetInt());
    EXPECT_EQ(JTokenPtr("x")->OptInt(5), 5);
    EXPECT_EQ(JTokenPtr(" -3 ")->OptLong(0), -3);

    JTokenPtr number = 12;
    EXPECT_EQ(number->OptString("def"), "12");
    EXPECT_THROW(number->AsString(), JInvalidTypeException);
    EXPECT_FALSE(number->GetString());
    EXPECT_EQ(number->OptInt(99), 12);  // Opt of a number ignores the default

    EXPECT_TRUE(JTokenPtr(" TRUE ")->OptBool(false));
    EXPECT_FALSE(JTokenPtr("false")->OptBool(true));
    // "yes" is not a truth value, so the default decides.
    EXPECT_TRUE(JTokenPtr("yes")->OptBool(true));
    EXPECT_EQ(JTokenPtr(true)->OptString(""), "True");
    EXPECT_EQ(JTokenPtr(1.5f)->OptString(""), "1.5");
}

TEST(JTokenTest, NumericNarrowing) {
    struct Case {
        JTokenPtr token;
        int32_t asInt;
        int64_t asLong;
    };
    // Fractions are cut toward zero, and floating values out of range stop at the nearest limit. A
    // long read as int keeps its low 32 bits instead: 4294967297 is 2^32 + 1 and gives 1. NaN
    // gives 0.
    const Case cases[] = {
        {2.9f, 2, 2},
        {-2.9f, -2, -2},
        {1e20, 2147483647, 9223372036854775807},
        {-1e20, -2147483647 - 1, -9223372036854775807 - 1},
        {int64_t{4294967297}, 1, 4294967297},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.token->AsInt(), c.asInt) << c.token->ToString();
        EXPECT_EQ(c.token->AsLong(), c.asLong) << c.token->ToString();
    }
    EXPECT_EQ(JTokenPtr(1e300)->AsFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(JTokenPtr(0.1)->AsFloat(), 0.1f);
    // Widening keeps the float's exact value, which is not the double 0.1.
    EXPECT_EQ(JTokenPtr(0.1f)->AsDouble(), static_cast<double>(0.1f));
}

TEST(JTokenTest, AccessorFamiliesOnOtherKinds) {
    JTokenPtr object = JObject::New();
    EXPECT_EQ(MessageOf([&] { object->AsBool(); }), "Try to do AsBool() on Object token! (name=\"\")");
    EXPECT_FALSE(object->GetBool());
    EXPECT_TRUE(object->OptBool(true));
    EXPECT_TRUE(object->AsObject());
    EXPECT_TRUE(object->AsCollection());
    EXPECT_FALSE(object->GetArray());
    // Without a default the collection forms of Opt give a new empty collection, so the caller
    // need not test for null.
    EXPECT_EQ(object->OptArray()->Count(), 0);
    EXPECT_EQ(MessageOf([&] { object->AsArray(); }), "Try to do AsArray() on Object token! (name=\"\")");
    JTokenPtr none = JNone::New("k");
    EXPECT_EQ(none->OptString(), "");
    EXPECT_EQ(none->OptString("d"), "d");
    EXPECT_EQ(none->OptObject()->Count(), 0);
    EXPECT_FALSE(none->GetValue());
    EXPECT_EQ(std::get<int32_t>(JTokenPtr(4)->AsValue()), 4);
    EXPECT_EQ(std::get<std::string>(JTokenPtr("s")->OptValue(JValueVariant())), "s");
    enum class Colour { Red = 1, Blue = 2 };
    EXPECT_EQ(JTokenPtr(2)->AsEnum<Colour>(), Colour::Blue);
    EXPECT_EQ(none->OptEnum(Colour::Red), Colour::Red);
}

TEST(JTokenTest, SlotReuseAfterRemoval) {
    JObjectPtr object = JObject::New();
    for (const char* key : {"a", "b", "c", "d"}) object->Set(key, 1);
    EXPECT_TRUE(object->Remove("b"));
    EXPECT_TRUE(object->Remove("d"));
    // Removing an unknown key reports false and must not free a place, or the insertions below
    // would land elsewhere.
    EXPECT_FALSE(object->Remove("zz"));
    object->Set("e", 2);  // takes d's place, the most recently freed
    object->Set("f", 3);  // then b's
    object->Set("g", 4);  // then the end
    std::string keys;
    for (std::string_view key : object->Keys()) keys += std::string(key) + ",";
    // Keys come in the order of the places, not of insertion: b and d left the second and fourth
    // place open, e took the fourth, f the second, and g was appended.
    EXPECT_EQ(keys, "a,f,c,e,g,");
    EXPECT_EQ(object->Count(), 5);
    object->Set("a", 9);  // replacing keeps the place
    EXPECT_EQ(object->ToString(), "{\"a\":9,\"f\":3,\"c\":1,\"e\":2,\"g\":4}");
}

TEST(JTokenTest, LargeObjectLookupAndRemoval) {
    JObjectPtr object = JObject::New();
    for (int i = 0; i < 200; ++i) object->Set("k" + std::to_string(i), i);
    for (int i = 0; i < 200; i += 2) object->Remove("k" + std::to_string(i));
    for (int i = 0; i < 200; ++i) {
        // All 200 keys are looked up, the 100 removed ones too: those must give a null pointer,
        // while the odd ones stay reachable between the gaps.
        JToken* found = object->Find("k" + std::to_string(i));
        if (i % 2) {
            ASSERT_TRUE(found) << i;
            EXPECT_EQ(found->AsInt(), i);
        } else {
            EXPECT_FALSE(found) << i;
        }
    }
    EXPECT_EQ(object->Count(), 100);
    JTokenPtr parsed = JToken::Parse(object->ToString());
    EXPECT_EQ((*parsed)["k199"]->AsInt(), 199);
}

TEST(JTokenTest, RepeatedKeyInTextReplacesInFirstPosition) {
    JObjectPtr object = JObject::Parse("{\"a\":1,\"b\":2,\"a\":3}");
    EXPECT_EQ(object->ToString(), "{\"a\":3,\"b\":2}");
}

TEST(JTokenTest, MergeObjectsAndArrays) {
    JObjectPtr target = JObject::Parse("{\"p\":{\"x\":1},\"q\":[1,2,3]}");
    JObjectPtr source = JObject::Parse("{\"p\":{\"y\":2},\"q\":[9],\"r\":true}");
    // Objects merge key by key and arrays index by index, so [9] over [1,2,3] replaces only the
    // first element and keeps 2 and 3.
    target->Merge(*source);
    EXPECT_EQ(target->ToString(), "{\"p\":{\"x\":1,\"y\":2},\"q\":[9,2,3],\"r\":true}");
    // Merged values are copies.
    (*source)["p"]->Set("y", 5);
    EXPECT_EQ(target->Get("p.y")->AsInt(), 2);
    // Merging an object into itself must end and change nothing, although source and target are
    // the same entries.
    target->Merge(*target);
    EXPECT_EQ(target->ToString(), "{\"p\":{\"x\":1,\"y\":2},\"q\":[9,2,3],\"r\":true}");

    JArrayPtr array = JArray::Parse("[{\"a\":1},[1],5]");
    array->Merge(*JArray::Parse("[{\"b\":2},[7,8],\"s\",null]"));
    // Index 0 holds two objects, which merge. At index 1, 7 replaces 1 and 8 is appended. The 5
    // gives way to "s", and the null, past the old end, is added like any other value.
    EXPECT_EQ(array->ToString(), "[{\"a\":1,\"b\":2},[7,8],\"s\",null]");
}

TEST(JTokenTest, CopyDropsTheNameAndKeepsKeys) {
    JObjectPtr root = JObject::Parse("{\"inner\":{\"k\":[1,{\"z\":\"s\"}]}}");
    JTokenPtr inner = (*root)["inner"];
    EXPECT_EQ(inner->Name(), "inner");
    JTokenPtr copy = inner->Copy();
    // The copy belongs to no object yet, so it has no name; the tokens inside it keep theirs.
    EXPECT_FALSE(copy->HasName());
    EXPECT_EQ(copy->ToString(), "{\"k\":[1,{\"z\":\"s\"}]}");
    EXPECT_EQ((*copy)["k"]->Name(), "k");
    EXPECT_NE(copy.get(), inner.get());
    (*copy)["k"]->AsArray()->Add(2);
    EXPECT_EQ(inner->ToString(), "{\"k\":[1,{\"z\":\"s\"}]}");
}

TEST(JTokenTest, EqualityAndHashing) {
    EXPECT_TRUE(JTokenPtr(5) == JTokenPtr(5));
    // The number class is part of equality, so an int and a long of the same value differ.
    // Collections compare by identity: two empty objects are not equal. None tokens are equal
    // whatever their names.
    EXPECT_FALSE(JTokenPtr(5) == JTokenPtr(int64_t{5}));
    EXPECT_FALSE(JTokenPtr(JObject::New()) == JTokenPtr(JObject::New()));
    EXPECT_TRUE(JTokenPtr(JNone::New()) == JTokenPtr(JNone::New("x")));
    EXPECT_TRUE(JTokenPtr(JNull::New()) == JTokenPtr(JNull::New()));
    EXPECT_TRUE(JTokenPtr() == JTokenPtr());
    EXPECT_FALSE(JTokenPtr() == JTokenPtr(1));
    EXPECT_TRUE(JTokenPtr(0.0f) == JTokenPtr(-0.0f));
    // Equal tokens must hash alike, so the two zeros need one hash code although their bits
    // differ.
    EXPECT_EQ(JTokenPtr(0.0f)->GetHashCode(), JTokenPtr(-0.0f)->GetHashCode());
    EXPECT_EQ(JTokenPtr("ab")->GetHashCode(), JTokenPtr("ab")->GetHashCode());
    // The set hashes and compares the tokens' values, not the pointers: the two 1s fall together
    // and the text "1" stays apart.
    std::unordered_set<JTokenPtr> set = {JTokenPtr(1), JTokenPtr(1), JTokenPtr("1")};
    EXPECT_EQ(set.size(), 2u);
    JArrayPtr array = JArray::Parse("[1,\"a\",2]");
    EXPECT_EQ(array->IndexOf(JTokenPtr("a")), 1);
    EXPECT_TRUE(array->Remove(JTokenPtr(2)));
    EXPECT_FALSE(array->Contains(JTokenPtr(2)));
}

TEST(JTokenTest, ValueTextsAndQuotedStrings) {
    EXPECT_EQ(JTokenPtr(true)->ToString(), "True");
    // A string token on its own gives its raw text; quotes and escapes appear only when it is
    // written inside a collection.
    EXPECT_EQ(JTokenPtr("say \"hi\"\n")->ToString(), "say \"hi\"\n");
    JObjectPtr object = JObject::New();
    object->Set("s", "say \"hi\"\n");
    EXPECT_EQ(object->ToString(), "{\"s\":\"say \\\"hi\\\"\\n\"}");
    EXPECT_EQ(JTokenPtr(JNone::New())->ToString(), "null");
    EXPECT_EQ(JTokenPtr(100.0f)->ToString(), "100");
    // A string token without text reads as empty on its own but is written as null inside an
    // array.
    EXPECT_EQ(JString::NewAbsent()->ToString(), "");
    JArrayPtr array = JArray::New();
    array->Add(JString::NewAbsent());
    EXPECT_EQ(array->ToString(), "[null]");
    // The formatted text goes through a writer that takes no plain value at the top level, so this
    // throws.
    EXPECT_EQ(MessageOf([] { JTokenPtr(1)->ToFormatString(); }), "Can't add a value here");
    EXPECT_EQ(JObject::Parse("{\"a\":1}")->ToFormatString(), "{\n\t\"a\": 1\n}");
}

// Texts are copied in pieces by length: every length around the pieces' widths, as a value, a key
// and a name, from a small and from a large parse.
TEST(JTokenTest, TextsOfEveryShortLength) {
    std::string large = "[";
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string text;
        // The letters depend on both position and length, so a piece copied to the wrong place
        // shows. For n = 3 the text is "dkr".
        for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + (i * 7 + n) % 26);
        EXPECT_EQ(JString::New(text)->Value(), text);
        JTokenPtr parsed = JToken::Parse("{\"" + text + "\":\"" + text + "\"}");
        ASSERT_EQ(parsed->AsObject()->Count(), 1);
        EXPECT_EQ((*parsed)[text]->AsString(), text);
        EXPECT_EQ((*parsed)[text]->Name(), text);
        // Each length adds 100 objects of 2n + 8 characters, which makes 196800 over all 41
        // lengths, 196803 with the brackets and the final 0.
        for (int copy = 0; copy < 100; ++copy) large += "{\"" + text + "\":\"" + text + "\"},";
    }
    // The 0 gives the last comma an element to follow; without it the array would be invalid.
    large += "0]";
    JTokenPtr parsed = JToken::Parse(large);
    // Makes sure the text is long enough for the large parse; otherwise the second half would
    // repeat the small case.
    ASSERT_GE(large.size(), Detail::kRegionMinText);
    EXPECT_EQ(parsed->ToString(), large);
}

TEST(JTokenTest, ValueConversions) {
    JValuePtr number = 5;
    EXPECT_EQ(number->Kind(), JKind::Int);
    // A null text pointer depends on the handle's type: JValuePtr makes a string token without
    // text, JTokenPtr a Null token.
    JValuePtr absent = static_cast<const char*>(nullptr);
    ASSERT_TRUE(absent->IsString());
    EXPECT_FALSE(static_cast<const JString&>(*absent).HasText());
    EXPECT_TRUE(JTokenPtr(static_cast<const char*>(nullptr))->IsNull());
    EXPECT_TRUE(JTokenPtr(std::optional<bool>())->IsNull());
    EXPECT_EQ(JTokenPtr(std::optional<int64_t>(7))->Kind(), JKind::Long);
}

TEST(JTokenTest, CreateAndSequences) {
    EXPECT_EQ(JToken::Create(std::vector<int32_t>{1, 2})->ToString(), "[1,2]");
    EXPECT_EQ(JToken::Create(std::list<std::string>{"a"})->ToString(), "[\"a\"]");
    EXPECT_TRUE(JToken::Create(nullptr)->IsNull());
    EXPECT_TRUE(JToken::Create(std::optional<int32_t>())->IsNull());
    EXPECT_EQ(JToken::Create(std::optional<double>(2.5))->Kind(), JKind::Double);
    JTokenPtr same = 3;
    // A token passed to Create comes back as itself, without a copy.
    EXPECT_EQ(JToken::Create(same).get(), same.get());
    struct Opaque {};
    // The unsupported type compiles and is refused only at run time.
    EXPECT_THROW(JToken::Create(Opaque{}), JInvalidTypeException);
    JArrayPtr nested = JArray::New(std::vector<std::vector<int32_t>>{{1}, {}});
    EXPECT_EQ(nested->ToString(), "[[1],[]]");
    std::vector<int32_t> doubled = JArray::Parse("[1,2]")->ToArray<int32_t>([](JTokenPtr t) { return t->AsInt() * 2; });
    EXPECT_EQ(doubled, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(JArray::Parse("[1,2]")->ToArray<int32_t>().size(), 2u);
    EXPECT_TRUE(JArray::Parse("[1,2]")->ToList<int32_t>().empty());
    std::vector<JTokenPtr> slots(3);
    // Copying starts at slot 1, so 7 and 8 fill slots 1 and 2, and three slots are just enough.
    JArray::Parse("[7,8]")->CopyTo(slots, 1);
    EXPECT_EQ(slots[2]->AsInt(), 8);
}

TEST(JTokenTest, ArrayListOperations) {
    JArrayPtr array = JArray::New();
    array->Add(1);
    array->Insert(0, "first");
    // Insert accepts an index equal to the count and appends; one further throws. RemoveAt already
    // throws at the count.
    array->Insert(2, JTokenPtr());
    EXPECT_EQ(array->ToString(), "[\"first\",1,null]");
    EXPECT_THROW(array->Insert(4, 1), std::out_of_range);
    array->RemoveAt(1);
    EXPECT_EQ(array->ToString(), "[\"first\",null]");
    EXPECT_THROW(array->RemoveAt(2), std::out_of_range);
    array->Clear();
    EXPECT_EQ(array->Count(), 0);
    EXPECT_FALSE(array->IsReadOnly());
}

using Testing::Record;

TEST(JTokenTest, FromRecords) {
    std::vector<Record> records = {Record(1), Record(2)};
    EXPECT_EQ(JArray::From(records)->ToString(), "[{\"id\":1},{\"id\":2}]");
    // A function passed to From replaces the record's own conversion, here giving bare numbers.
    EXPECT_EQ(JArray::From(records, [](const Record& r) { return JTokenPtr(r.id); })->ToString(), "[1,2]");
    JObjectPtr object = JObject::New();
    EXPECT_EQ(object->ToJson().get(), object.get());
}

// A tree held by a static object is released during the program's exit, after the thread's own
// objects are gone (run under AddressSanitizer to see a fault).
JTokenPtr& StaticTree() {
    static JTokenPtr tree;
    return tree;
}

TEST(JTokenTest, StaticTokensAreReleasedAtExit) {
    StaticTree() = JToken::Parse("{\"a\":[1,{\"b\":\"text\"}],\"c\":{}}");
    EXPECT_EQ(StaticTree()->Count(), 2);
}

// Deep trees made by code (the reader refuses them) are copied, merged and destroyed without
// recursion; the writer refuses to write what the reader could not read back.
// A collection's compact text comes from the tree's own writer; it must be the streaming writer's
// text, across freed object slots, strings without text, numbers JSON cannot hold and texts long
// enough to be escaped in several pieces.
TEST(JTokenTest, CompactTextIsTheStreamingWritersText) {
    std::string longText;
    // Mixes plain runs, characters that need an escape, three-byte characters and one above
    // U+FFFF, so pieces can end beside any of them. Multiples of both 7 and 5 take the first form.
    for (int i = 0; i < 3000; ++i) longText += i % 7 == 0 ? "熊猫\"" : i % 5 == 0 ? "😀\n" : "abcdefghij";
    JObjectPtr holes = JObject::New();
    for (const char* key : {"a", "b", "c", "d"}) holes->Set(key, key);
    // The first and third places are now free, so the writer has to skip a gap before its first
    // entry and one between entries without a wrong comma.
    holes->Remove("a");
    holes->Remove("c");
    JArrayPtr values = JArray::New();
    values->Add(JString::NewAbsent());
    values->Add(std::numeric_limits<float>::quiet_NaN());
    values->Add(-std::numeric_limits<double>::infinity());
    values->Add(1234567.5f);
    values->Add(int64_t{-9223372036854775807 - 1});
    values->Add(JNone::New());
    JObjectPtr nested = JObject::New();
    nested->Set("holes", holes);
    nested->Set("values", values);
    nested->Set("long", longText);
    nested->Set("empty", JObject::New());
    // Keys need escaping as much as values do: this one holds a control character and a quote.
    nested->Set("\u0001key\"", JArray::New());
    const JTokenPtr trees[] = {nested, holes, values, JArray::New(),
                               JToken::Parse("[[[{\"k\":[1,2.5,\"\\u00e9\"]}]],{},[]]")};
    for (const JTokenPtr& tree : trees) {
        std::string streamed;
        {
            // The writer lives only in this block, so its text is complete before the comparison.
            JsonWriter writer(&streamed);
            tree->Write(writer);
        }
        EXPECT_EQ(tree->ToString(), streamed);
    }
}

TEST(JTokenTest, DeepTreesWithoutRecursion) {
    JArrayPtr root = JArray::New();
    JArrayPtr current = root;
    // With 200000 levels, one stack frame per level would risk overflowing the stack in copying,
    // merging or destroying.
    for (int i = 0; i < 200000; ++i) {
        JArrayPtr next = JArray::New();
        current->Add(next);
        current = next;
    }
    // This handle still holds the innermost array, and would keep it alive when the root is
    // released.
    current = JArrayPtr();
    JTokenPtr copy = root->Copy();
    JArrayPtr other = JArray::New();
    other->Merge(*copy->AsArray());
    EXPECT_THROW(root->ToString(), JsonException);
    // Each of these three releases is the last one of its chain, so each must take down all the
    // levels at once.
    root = JArrayPtr();
    copy = JTokenPtr();
    other = JArrayPtr();

    // Nesting exactly at the limit can still be read and written back.
    std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    JTokenPtr parsed = JToken::Parse(text);
    EXPECT_EQ(parsed->ToString(), text);
}

// A large text's tree lies in chunks of its own that go as a whole: parts of it kept past the tree,
// and trees changed after the parse, must stay intact through the next large parses, and nothing is
// left held once every part is gone (an error halfway through included).
TEST(JTokenTest, PartsOfALargeParsedTreeOutliveIt) {
    // The seed shifts the ids so that successive texts differ. The gain text has i % 40 digits,
    // which varies the block sizes; row 2999 gets 39, as the expected text below relies on.
    auto largeText = [](int seed) {
        std::string text = "{\"rows\":[";
        for (int i = 0; i < 3000; ++i) {
            if (i) text += ',';
            text += "{\"id\":" + std::to_string(seed + i) + ",\"name\":\"熊猫" + std::to_string(i) +
                    "\",\"gain\":\"" + std::string(static_cast<std::size_t>(i % 40), '7') +
                    "\",\"levels\":[1,2.5,true,null]}";
        }
        return text + "],\"tail\":{\"k\":\"v\"}}";
    };
    // Taken before the first parse, since the last check expects the pool to return to exactly
    // this count.
    const int64_t poolBefore = Detail::PoolBytes();
    // These handles outlive the root in the block below, and with it the rest of the tree.
    JTokenPtr keptRow;
    JTokenPtr keptName;
    JObjectPtr grown;
    {
        JTokenPtr root = JToken::Parse(largeText(0));
        ASSERT_GE(root->ToString().size(), Detail::kRegionMinText);
        keptRow = root->Get("rows")->AsArray()->Last();
        keptName = (*root->Get("rows")->AsArray()->First())["name"];
        grown = root->Get("tail")->AsObject();
        // Forty new keys force the parsed object to grow after its parse, so it mixes storage from
        // the parse with storage taken later. Removing "k" leaves exactly 40.
        for (int i = 0; i < 40; ++i) grown->Set("added" + std::to_string(i), i);
        grown->Remove("k");
        (*root->Get("rows")->AsArray()->First()->AsObject()).Set("id", "replaced");
    }
    for (int round = 1; round <= 3; ++round) {
        JTokenPtr next = JToken::Parse(largeText(round * 10000));
        EXPECT_EQ((*next->Get("rows")->AsArray()->Last())["id"]->AsInt(), round * 10000 + 2999);
        // The text is cut inside the rows, so the parse throws with a large part already built,
        // and that part has to be released too.
        EXPECT_THROW(JToken::Parse(largeText(round).substr(0, 100000)), JsonException);
    }
    EXPECT_EQ(keptRow->ToString(),
              "{\"id\":2999,\"name\":\"\\u718A\\u732B2999\",\"gain\":\"" + std::string(39, '7') +
                  "\",\"levels\":[1,2.5,true,null]}");
    // An array element has no name; the kept name value and tail object still have theirs, though
    // the objects that held them are gone.
    EXPECT_EQ(keptRow->Name(), "");
    EXPECT_EQ(keptName->AsString(), "熊猫0");
    EXPECT_EQ(keptName->Name(), "name");
    EXPECT_EQ(grown->Count(), 40);
    EXPECT_EQ((*grown)["added39"]->AsInt(), 39);
    EXPECT_EQ(grown->Name(), "tail");
    // Nothing else holds the first tree now, so the pool must fall back to its starting count.
    keptRow = JTokenPtr();
    keptName = JTokenPtr();
    grown = JObjectPtr();
    EXPECT_EQ(Detail::PoolBytes(), poolBefore);
}

// A repeated key drops its first large value while the text is still being parsed: the blocks
// freed then (whole chunks among them, which the rest of the parse takes again) must not take any
// block of the tree being built with them.
TEST(JTokenTest, ALargeValueDroppedDuringItsParse) {
    std::string rows = "[";
    for (int i = 0; i < 4000; ++i) {
        if (i) rows += ',';
        rows += "{\"id\":" + std::to_string(i) + ",\"nick\":\"panda" + std::to_string(i % 97) + "\",\"gain\":\"" +
                std::string(static_cast<std::size_t>(i % 50), '7') + "\",\"ok\":" + (i % 3 ? "true" : "null") + "}";
    }
    rows += ']';
    // The expected text has "rows" once, in its first position, with the second value.
    const std::string kept = "{\"rows\":" + rows + ",\"more\":" + rows + ",\"last\":[1,2]}";
    const int64_t poolBefore = Detail::PoolBytes();
    {
        // The second "rows" replaces the first while "more" is still to come, so the freed blocks
        // are open for reuse during the same parse.
        JTokenPtr root = JToken::Parse("{\"rows\":" + rows + ",\"rows\":" + rows + ",\"more\":" + rows + ",\"last\":[1,2]}");
        EXPECT_EQ(root->ToString(), kept);
        EXPECT_EQ((*root)["more"]->Name(), "more");
    }
    EXPECT_EQ(Detail::PoolBytes(), poolBefore);
}

}  // namespace
}  // namespace Plume::Data::Json
