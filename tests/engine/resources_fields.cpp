/*
 * Carries plain values, small structs and lists of both through Fields in each direction, using
 * one Serialize method for writing and reading. A writer fills a Value from the members; a reader
 * takes a Value, sets the members it finds and collects errors and unasked names instead of
 * stopping. The tests build a source Value by hand or by dumping a filled struct, run Serialize on
 * a fresh one and compare. Errors and unused names are complete only after Serialize has returned,
 * so they are looked at last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Fields.h"

using engine::Color;
using engine::Fields;
using engine::Rect;
using engine::Value;
using engine::Vector2;
using engine::Vector3;

namespace {

// The underlying type sets the range a read accepts: 300 does not fit int8_t and is refused as out
// of range.
enum class Mood : int8_t { Calm = 0, Happy = 2 };

// Having its own Serialize is what lets this struct be a field and a list element. It has no
// constructor, so the tests can fill it with braces, as in {"gem", 5}.
struct Reward {
    std::string item = "coin";
    int count = 1;
    void Serialize(Fields& f) {
        f("item", item);
        f("count", count);
    }
};

// Holds a member for each form of value under test. The initial values matter, since a read that
// fails or finds nothing must leave them standing.
struct Everything {
    bool flag = false;
    int count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string label;
    Mood mood = Mood::Calm;
    Vector2 size;
    Vector3 offset;
    Color tint = Color::white;
    Rect area;
    std::vector<int> levels;
    // The elements of a std::vector<bool> are proxies and not bool references, so this list cannot
    // be read element by element in the way of the other vectors.
    std::vector<bool> flags;
    std::vector<Vector2> points;
    Reward reward;
    std::vector<Reward> extras;

    void Serialize(Fields& f) {
        f("flag", flag);
        f("count", count);
        f("small", small);
        f("big", big);
        f("ratio", ratio);
        f("precise", precise);
        f("label", label);
        f("mood", mood);
        f("size", size);
        f("offset", offset);
        f("tint", tint);
        f("area", area);
        f("levels", levels);
        f("flags", flags);
        f("points", points);
        f("reward", reward);
        f("extras", extras);
    }
};

// The argument is not const because the Serialize that writes is the same one that reads into the
// members.
Value Dump(Everything& e) {
    Value out;
    Fields f = Fields::Writer(out);
    e.Serialize(f);
    return out;
}

}  // namespace

TEST(ResourcesFields, DumpThenReadGivesTheSameValues) {
    Everything a;
    a.flag = true;
    a.count = -7;
    a.small = 200;
    // The cast comes before the shift, as 1 << 40 would overflow an int. The value needs more than
    // 32 bits, so a reader that went through int would lose it.
    a.big = int64_t(1) << 40;
    a.ratio = 0.1f;
    a.precise = 1.0 / 3.0;
    a.label = "Tab\t\"quoted\" 中文";
    a.mood = Mood::Happy;
    a.size = {10.5f, -2.0f};
    a.offset = {1, 2, 3};
    a.tint = Color(0.25f, 0.5f, 0.75f, 0.125f);
    a.area = Rect(1, 2, 3, 4);
    a.levels = {1, 2, 3};
    a.flags = {true, false, true};
    a.points = {{1, 1}, {2, 3}};
    a.reward = {"gem", 5};
    a.extras = {{"ticket", 2}, {"star", 9}};
    Value dumped = Dump(a);
    // A float is written in its short form; widened to double it would show as 0.10000000149.
    EXPECT_EQ(dumped.Find("ratio")->ToText(), "0.1");
    EXPECT_EQ(dumped.Find("reward")->ToText(), R"({"item":"gem","count":5})");

    Everything b;
    Fields reader = Fields::Reader(dumped);
    b.Serialize(reader);
    EXPECT_TRUE(reader.errors().empty());
    // Comparing the dumps covers all the members named in Serialize at once; the checks after it
    // pin single values, so a fault shared by both dumps still shows.
    EXPECT_EQ(Dump(b), dumped);
    EXPECT_EQ(b.ratio, 0.1f);
    EXPECT_EQ(b.precise, 1.0 / 3.0);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.mood, Mood::Happy);
    EXPECT_EQ(b.extras.size(), 2u);
    EXPECT_EQ(b.extras[1].item, "star");
}

TEST(ResourcesFields, MissingFieldsKeepTheCodeDefaults) {
    Value source = Value::Object();
    source.Set("count", Value::Int(4));
    Everything e;
    e.label = "default";
    // The source has no "reward" at all, so this shows that a missing object leaves the nested
    // members alone too.
    e.reward.count = 3;
    Fields f = Fields::Reader(source);
    e.Serialize(f);
    EXPECT_TRUE(f.errors().empty());
    EXPECT_EQ(e.count, 4);
    EXPECT_EQ(e.label, "default");
    EXPECT_EQ(e.reward.count, 3);
    EXPECT_EQ(e.tint, Color::white);
}

TEST(ResourcesFields, FieldsNoCallAskedForAreListed) {
    Value source = Value::Object();
    source.Set("count", Value::Int(1));
    source.Set("colour", Value::String("red"));
    Value reward = Value::Object();
    reward.Set("item", Value::String("gem"));
    reward.Set("cnt", Value::Int(2));
    source.Set("reward", reward);
    Everything e;
    Fields f = Fields::Reader(source);
    e.Serialize(f);
    // Names inside an object carry its path. The nested one comes first although "colour" was set
    // before "reward", so the order here is part of what is checked.
    EXPECT_EQ(f.unused(), (std::vector<std::string>{"reward.cnt", "colour"}));
    EXPECT_EQ(e.reward.item, "gem");
}

TEST(ResourcesFields, ColoursReadFromHexText) {
    Value source = Value::Object();
    source.Set("tint", Value::String("#FF000080"));
    Everything e;
    Fields f = Fields::Reader(source);
    e.Serialize(f);
    EXPECT_TRUE(f.errors().empty());
    // The last two digits are alpha: hex 80 is 128.
    EXPECT_EQ(e.tint, Color::FromBytes(255, 0, 0, 128));
}

// Each bad value is reported with its field path and leaves the field as it was.
TEST(ResourcesFields, WrongFormsAreReportedAndLeaveTheField) {
    struct Case {
        const char* field;
        Value value;
        const char* error;
    };
    auto pair = [](double x, double y) {
        Value v = Value::Array();
        v.Push(Value::Double(x));
        v.Push(Value::Double(y));
        return v;
    };
    // The list and its element have the right form; only a field inside is wrong, so the error
    // must name the path down to it, extras[0].count.
    Value badItem = Value::Array();
    badItem.Push(Value::Object());
    badItem.items()[0].Set("count", Value::String("many"));
    // Numbers such as 1e40 and -1e19 do not fit int64_t either (its lowest value is about
    // -9.2e18), so the range has to be tested on the double before any conversion.
    const Case cases[] = {
        {"flag", Value::Int(1), "flag: expected true or false, found a number"},
        {"count", Value::Double(1.5), "count: expected an integer, found 1.5"},
        {"count", Value::Double(1e40), "count: integer 1e+40 out of range"},
        {"count", Value::Double(-1e19), "count: integer -1e+19 out of range"},
        {"count", Value::String("3"), "count: expected an integer, found a string"},
        {"small", Value::Int(256), "small: integer 256 out of range"},
        {"small", Value::Int(-1), "small: integer -1 out of range"},
        {"mood", Value::Int(300), "mood: integer 300 out of range"},
        {"label", Value::Int(3), "label: expected a string, found a number"},
        {"offset", pair(1, 2), "offset: expected [x, y, z], found an array"},
        {"tint", Value::String("#12"), "tint: not a colour: \"#12\""},
        {"levels", Value::Object(), "levels: expected an array, found an object"},
        {"reward", Value::Int(2), "reward: expected an object, found a number"},
        {"extras", badItem, "extras[0].count: expected an integer, found a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Everything before;
        // A list that is not empty shows whether a failed read has cleared it. The same value goes
        // into the struct that is read below.
        before.levels = {9};
        Value expected = Dump(before);
        Value source = Value::Object();
        source.Set(c.field, c.value);
        Everything e;
        e.levels = {9};
        Fields f = Fields::Reader(source);
        e.Serialize(f);
        ASSERT_EQ(f.errors().size(), 1u);
        EXPECT_EQ(f.errors()[0], c.error);
        // The bad value lies inside an element here, so the list itself is a valid array and is
        // not held to stay unchanged.
        if (std::string(c.field) != "extras") {
            EXPECT_EQ(Dump(e), expected);
        }
    }
}
