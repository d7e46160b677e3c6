/*
 * Exercises JsonMapper in both directions: C++ values to JSON text, and JSON text back to typed
 * values. The sample types near the top describe themselves through a static JsonMembers function,
 * and the table-driven tests pass them through Written and Read, which turn a thrown exception
 * into its message so that successes and failures share one table. Custom importers and exporters
 * live in state shared by the whole process, so a test that registers some must unregister them
 * before it ends, or later tests would see them. The last tests round-trip a record with many
 * member kinds and map fresh types from eight threads at once.
 */
#include "json/JsonMapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <thread>

namespace Plume::Data::Json {
namespace {

using namespace std::chrono;

// The negative enumerator shows that the sign of the underlying type survives: Low is written as
// -1, not as a large unsigned number.
enum class Level : int64_t { Low = -1, High = 1 };
// Top is the largest uint64_t value, so writing it through a signed 64-bit integer would give -1
// instead of 18446744073709551615.
enum class Wide : uint64_t { Top = 18446744073709551615ull };
// Only 1 has a name, yet the reading test accepts 200: a number is checked against the range of
// uint8_t, not against the declared enumerators. 256 is out of that range and is rejected.
enum class Tiny : uint8_t { A = 1 };
enum class Colour { Red = 0, Green = 1 };

}  // namespace

// The unnamed namespace is closed around this specialization because a template can only be
// specialized in a namespace that encloses it. It must also come before the first use of Colour as
// a dictionary key.
template <>
struct JsonEnumNames<Colour> {
    // Dictionary keys use these names when there is one and fall back to the number otherwise. Red
    // is written as "Red", while the unnamed value 7 becomes "7"; when reading, both "Green" and
    // "0" are accepted.
    static constexpr std::pair<Colour, std::string_view> names[] = {{Colour::Red, "Red"}, {Colour::Green, "Green"}};
};

namespace {

// A property, a field and an ignored member.
struct Car {
    float Speed() const { return speed; }
    void SetSpeed(float v) { speed = v; }
    int32_t level = 0;
    std::string secret;
    float speed = 0;
    // The level field is registered before the Speed property, but the expected text is
    // {"Speed":2.0,"level":3}: properties are listed ahead of fields whatever the order of
    // registration.
    static void JsonMembers(JsonMemberList<Car>& m) {
        m.Field("level", &Car::level);
        m.Property("Speed", &Car::Speed, &Car::SetSpeed);
        // An ignored member is left out of the written text, and a value for it in the input is
        // skipped without an error.
        m.Field("secret", &Car::secret, JsonIgnoreAttribute{});
    }
};

// A property that can only be read, one that can only be written, and one named "Item".
struct Gauge {
    // Stays 0 when text holds {"Value": 3}, because Value has no setter. The input value must
    // still convert to int, so {"Value": "x"} fails.
    int32_t value = 0;
    // Never shows up in written text, so the reading test has to look at this field directly to
    // see that the setter ran.
    int32_t written = 0;
    int32_t Value() const { return value; }
    void SetWritten(int32_t v) { written = v; }
    int32_t Item() const { return 99; }
    static void JsonMembers(JsonMemberList<Gauge>& m) {
        m.Property("Value", &Gauge::Value, nullptr);
        m.Property("Written", nullptr, &Gauge::SetWritten);
        m.Property("Item", &Gauge::Item, nullptr);
    }
};

// Wraps a value of type T in an object with the single member f. Scalars need this because a bare
// one can't be written at the top level, as Written(5) shows.
template <class T>
struct Holder {
    T f{};
    static void JsonMembers(JsonMemberList<Holder>& m) { m.Field("f", &Holder::f); }
};

// Refers to itself through a pointer, which lets a test build objects nested to any chosen depth.
struct Chain {
    std::shared_ptr<Chain> next;
    static void JsonMembers(JsonMemberList<Chain>& m) { m.Field("next", &Chain::next); }
};

// Converts implicitly from a JSON int, explicitly from a string.
struct Meters {
    Meters() = default;
    Meters(int32_t v) : value(v) {}  // NOLINT: the implicit conversion is the point
    // Must not be picked by the mapper: reading "7" into a Meters has to fail. If this constructor
    // were used, the result would be a Meters of -1 instead of an error.
    explicit Meters(const std::string&) : value(-1) {}
    int32_t value = 0;
    static void JsonMembers(JsonMemberList<Meters>& m) { m.Field("value", &Meters::value); }
};

struct Point {
    int32_t x = 0, y = 0;
    static void JsonMembers(JsonMemberList<Point>& m) {
        m.Field("x", &Point::x);
        m.Field("y", &Point::y);
    }
};

// Builds the chain from its tail: each new node points at the previous head, so the last node made
// is returned as the first. With 0 nodes the result is a null pointer.
std::shared_ptr<Chain> MakeChain(int nodes) {
    std::shared_ptr<Chain> head;
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<Chain>();
        node->next = head;
        head = node;
    }
    return head;
}

// Gives the JSON text, or the message if writing throws. A test can then compare both outcomes as
// plain strings.
template <class T>
std::string Written(const T& value) {
    try {
        return JsonMapper::ToJson(value);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(JsonMapperTest, WritesValuesByTheirTypes) {
    Car car;
    car.level = 3;
    car.speed = 2;
    car.secret = "hidden";
    Gauge gauge;
    gauge.value = 5;
    // 31 January 2020, 13:45:00, expected in the text as month, day, year and a 24-hour time.
    const auto date = sys_days{year{2020} / 1 / 31} + hours{13} + minutes{45};
    struct Case {
        std::string written;
        std::string expected;
    };
    // Each chain node but the last adds 9 characters, the 8 of {"next": and a closing brace, and
    // the last is the 13 characters of {"next":null}, hence 99 * 9 + 13. Depth 100 is the deepest
    // allowed. With 101 nodes the final null pointer is at depth 101, so the message names
    // shared_ptr; with 102 nodes an actual node is there, so it names Chain.
    const Case cases[] = {
        {Written(car), R"({"Speed":2.0,"level":3})"},
        {Written(gauge), R"({"Value":5})"},
        {Written(std::vector<int32_t>{1, 2, 3}), "[1,2,3]"},
        {Written(std::list<std::string>{"a", "b"}), R"(["a","b"])"},
        {Written(std::map<int32_t, std::string>{{1, "a"}, {2, "b"}}), R"({"1":"a","2":"b"})"},
        {Written(std::map<Colour, int32_t>{{Colour::Red, 1}, {static_cast<Colour>(7), 2}}), R"({"Red":1,"7":2})"},
        {Written(std::map<bool, int32_t>{{true, 1}}), R"({"true":1})"},
        {Written(std::vector<Level>{Level::Low, Level::High}), "[-1,1]"},
        {Written(std::vector<Wide>{Wide::Top}), "[18446744073709551615]"},
        {Written(std::vector<Tiny>{Tiny::A}), "[1]"},
        {Written(std::vector<uint8_t>{255}), "[255]"},
        {Written(std::vector<int16_t>{-300}), "[-300]"},
        {Written(std::vector<uint64_t>{18446744073709551615ull}), "[18446744073709551615]"},
        {Written(std::vector<char32_t>{U'\u00e9'}), R"(["\u00E9"])"},
        {Written(std::vector<sys_seconds>{date}), R"(["01/31/2020 13:45:00"])"},
        {Written(std::vector<std::optional<int32_t>>{std::nullopt, 4}), "[null,4]"},
        {Written(std::vector<std::unique_ptr<Point>>{}), "[]"},
        {Written(Holder<std::shared_ptr<Point>>{}), R"({"f":null})"},
        {Written(Holder<std::vector<bool>>{{true, false}}), R"({"f":[true,false]})"},
        {Written(5), "Can't add a value here"},
        {Written(std::shared_ptr<Point>{}), "obj"},
        // The top-level chain node is at depth 0, its last null 'next' at the number of nodes.
        {std::to_string(Written(MakeChain(100)).size()), std::to_string(99 * 9 + 13)},
        {Written(MakeChain(101)), "Max allowed object depth reached while trying to export from type shared_ptr<" +
                                      Detail::DemangledName(typeid(Chain)) + ">"},
        {Written(MakeChain(102)), "Max allowed object depth reached while trying to export from type " +
                                      Detail::DemangledName(typeid(Chain))},
    };
    // The strings were all computed while the table was built, so a failed comparison doesn't keep
    // the other cases from being checked.
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(JsonMapperTest, PrettyTextAndCallersWriter) {
    Point p{1, 2};
    EXPECT_EQ(JsonMapper::ToJson(p, true), "{\n\t\"x\": 1,\n\t\"y\": 2\n}");
    EXPECT_EQ(JsonMapper::ToJson(p), R"({"x":1,"y":2})");  // the shared writer starts over after a pretty text
    std::string out;
    // This writer belongs to the caller, and ToJson must add to it without resetting it. The two
    // points therefore become elements of the array opened here, with the comma between them
    // supplied by the writer.
    JsonWriter writer(&out);
    writer.WriteArrayStart();
    JsonMapper::ToJson(p, writer);
    JsonMapper::ToJson(Point{3, 4}, writer);
    writer.WriteArrayEnd();
    EXPECT_EQ(out, R"([{"x":1,"y":2},{"x":3,"y":4}])");
}

TEST(JsonMapperTest, AFailedWriteLeavesTheSharedWriterUsable) {
    // Writing 150 nodes throws partway, when many objects have been opened and none closed. The
    // next call must discard that state, or its text would begin with the leftovers.
    EXPECT_THROW(JsonMapper::ToJson(MakeChain(150)), JsonException);
    EXPECT_EQ(JsonMapper::ToJson(Point{1, 1}), R"({"x":1,"y":1})");
}

// The value read from text, written back inside an array (so bare values can be shown), or the
// error message.
template <class T>
std::string Read(std::string_view text) {
    try {
        std::vector<T> one;
        // The extra vector adds one pair of brackets to each expected text, so a vector read from
        // [1, 2] shows up as [[1,2]].
        one.push_back(JsonMapper::ToObject<T>(text));
        return JsonMapper::ToJson(one);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(JsonMapperTest, ReadsValuesOfTheRequestedTypes) {
    // Names of user types in messages come from typeid and differ between compilers, so the
    // expected text is built with the same helper instead of being spelled out.
    const std::string holderInt = Detail::DemangledName(typeid(Holder<int32_t>));
    struct Case {
        std::string got;
        std::string expected;
    };
    // What a member accepts depends on the token the reader produces. 1.5 arrives as a float,
    // which has no conversion to double, while 2 arrives as an int and 1e300 as a double, and both
    // of these fill a double. Likewise 5000000000 arrives as a long and can't fill an int. Null
    // resets or empties strings, pointers, optionals, containers and objects, but is an error for
    // numbers and enums.
    const Case cases[] = {
        {Read<std::vector<int32_t>>("[1, 2]"), "[[1,2]]"},
        {Read<std::deque<int32_t>>("[1, 2]"), "[[1,2]]"},
        {Read<std::list<int32_t>>("[]"), "[[]]"},
        {Read<Holder<float>>(R"({"f": 1.5})"), R"([{"f":1.5}])"},
        {Read<Holder<double>>(R"({"f": 1.5})"), "Can't assign value '1.5' (type float) to type double"},
        {Read<Holder<double>>(R"({"f": 2})"), R"([{"f":2.0}])"},
        {Read<Holder<double>>(R"({"f": 1e300})"), R"([{"f":1E+300}])"},
        {Read<Holder<int64_t>>(R"({"f": 2})"), R"([{"f":2}])"},
        {Read<Holder<int32_t>>(R"({"f": 5000000000})"), "Can't assign value '5000000000' (type long) to type int"},
        {Read<Holder<int32_t>>(R"({"x": {"a": [1, {"b": [2]}]}, "f": 3, "y": [[], {}]})"), R"([{"f":3}])"},
        {Read<Holder<int32_t>>(R"({"f": null})"), "Can't assign null to an Instance of type int"},
        {Read<Holder<std::optional<int32_t>>>(R"({"f": null})"), R"([{"f":null}])"},
        {Read<Holder<std::optional<int32_t>>>(R"({"f": 4})"), R"([{"f":4}])"},
        {Read<Holder<std::string>>(R"({"f": null})"), R"([{"f":""}])"},
        {Read<Holder<Point>>(R"({"f": null})"), R"([{"f":{"x":0,"y":0}}])"},
        {Read<Holder<std::vector<int32_t>>>(R"({"f": null})"), R"([{"f":[]}])"},
        {Read<Holder<std::shared_ptr<Point>>>(R"({"f": {"y": 2}})"), R"([{"f":{"x":0,"y":2}}])"},
        {Read<Holder<std::vector<std::string>>>(R"({"f": ["a", null]})"), R"([{"f":["a",""]}])"},
        {Read<Holder<std::vector<std::optional<int32_t>>>>(R"({"f": [null, 1]})"), R"([{"f":[null,1]}])"},
        {Read<Holder<std::vector<int32_t>>>(R"({"f": [1, null]})"), "Can't assign null to an Instance of type int"},
        {Read<Holder<bool>>(R"({"f": 1})"), "Can't assign value '1' (type int) to type bool"},
        {Read<Holder<std::string>>(R"({"f": 1})"), "Can't assign value '1' (type int) to type string"},
        {Read<Holder<int32_t>>(R"({"f": "1"})"), "Can't assign value '1' (type string) to type int"},
        // Narrowing conversions check the range.
        {Read<Holder<uint8_t>>(R"({"f": 255})"), R"([{"f":255}])"},
        {Read<Holder<uint8_t>>(R"({"f": 256})"), "Value was either too large or too small for a byte."},
        {Read<Holder<int8_t>>(R"({"f": -129})"), "Value was either too large or too small for a sbyte."},
        {Read<Holder<uint16_t>>(R"({"f": -1})"), "Value was either too large or too small for a ushort."},
        {Read<Holder<uint32_t>>(R"({"f": 4294967295})"), R"([{"f":4294967295}])"},
        {Read<Holder<uint32_t>>(R"({"f": 4294967296})"), "Value was either too large or too small for a uint."},
        {Read<Holder<uint64_t>>(R"({"f": -1})"), "Value was either too large or too small for a ulong."},
        {Read<Holder<uint64_t>>(R"({"f": 4611686018427387904})"), R"([{"f":4611686018427387904}])"},
        {Read<Holder<uint64_t>>(R"({"f": -4611686018427387904})"), "Value was either too large or too small for a ulong."},
        {Read<Holder<Tiny>>(R"({"f": 200})"), R"([{"f":200}])"},
        {Read<Holder<Tiny>>(R"({"f": 256})"),
         "Value was either too large or too small for a " + Detail::DemangledName(typeid(Tiny)) + "."},
        {Read<Holder<Level>>(R"({"f": -1})"), R"([{"f":-1}])"},
        {Read<Holder<Colour>>(R"({"f": null})"),
         "Can't assign null to an Instance of type " + Detail::DemangledName(typeid(Colour))},
        {Read<Holder<char32_t>>(R"({"f": "\u00e9"})"), R"([{"f":"\u00E9"}])"},
        {Read<Holder<char32_t>>(R"({"f": "ab"})"), "String must be exactly one character long."},
        {Read<Holder<sys_seconds>>(R"({"f": "01/31/2020 13:45:00"})"), R"([{"f":"01/31/2020 13:45:00"}])"},
        {Read<Holder<sys_seconds>>(R"({"f": "02/30/2020 13:45:00"})"),
         "String '02/30/2020 13:45:00' was not recognized as a valid DateTime."},
        {Read<Holder<Meters>>(R"({"f": 7})"), R"([{"f":{"value":7}}])"},
        {Read<Holder<Meters>>(R"({"f": "7"})"),
         "Can't assign value '7' (type string) to type " + Detail::DemangledName(typeid(Meters))},
        {Read<Holder<int32_t>>("[1]"), "Type " + holderInt + " can't act as an array"},
        {Read<std::string>("[1]"), "Type string can't act as an array"},
        {Read<Holder<int32_t>>(""), R"([{"f":0}])"},
        {Read<Holder<int32_t>>(R"({"f": 1)"), "Input doesn't evaluate to proper JSON text"},
        // Dictionaries: keys in their invariant form.
        {Read<std::map<int32_t, std::string>>(R"({"2": "b", "1": "a"})"), R"([{"1":"a","2":"b"}])"},
        {Read<OrderedDictionary<int32_t, int32_t>>(R"({"2": 1, "1": 2})"), R"([{"2":1,"1":2}])"},
        {Read<std::map<Colour, int32_t>>(R"({"Green": 1, "0": 2})"), R"([{"Red":2,"Green":1}])"},
        {Read<std::map<int32_t, int32_t>>(R"({"1": 1, "1": 2})"),
         "An item with the same key has already been added. Key: 1"},
        {Read<std::map<int32_t, int32_t>>(R"({"x": 1})"), "The key 'x' is not a valid int"},
        {Read<std::map<uint8_t, int32_t>>(R"({"300": 1})"), "Value was either too large or too small for a byte."},
        {Read<std::unordered_map<std::string, std::vector<int32_t>>>(R"({"a": [1]})"), R"([{"a":[1]}])"},
        {Read<Gauge>(R"({"Value": 3, "Written": 4, "Item": 5})"), R"([{"Value":0}])"},
        {Read<Gauge>(R"({"Value": "x"})"), "Can't assign value 'x' (type string) to type int"},
        {Read<Car>(R"({"secret": "s", "level": 2, "Speed": 1.5})"), R"([{"Speed":1.5,"level":2}])"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Written has no getter, so its effect can't be seen in the text and is checked on the object.
    EXPECT_EQ(JsonMapper::ToObject<Gauge>(R"({"Written": 4})").written, 4);
}

TEST(JsonMapperTest, NonMembersFailWhenTheReaderDoesNotSkipThem) {
    JsonReader reader(R"({"x": 1, "zz": 2})");
    // Has to be set before mapping starts. With it off, x is still accepted as a member of Point,
    // and zz raises the error that is otherwise suppressed by skipping the value.
    reader.SkipNonMembers = false;
    try {
        JsonMapper::ToObject<Point>(reader);
        // Reached only if no exception was thrown; without it the test would pass silently in that
        // case.
        FAIL();
    } catch (const JsonException& e) {
        EXPECT_EQ(std::string(e.what()), "The type " + Detail::DemangledName(typeid(Point)) + " doesn't have the property 'zz'");
    }
}

TEST(JsonMapperTest, CustomImportersAndExporters) {
    // Has no JsonMembers, so the mapper can handle it only through a registered importer or
    // exporter.
    struct Tag {
        std::string name;
        bool operator==(const Tag&) const = default;
    };
    // An importer is chosen by the pair of JSON value type and target type. Registering the same
    // pair again replaces the earlier function, so "a" gives "#a" first and "@a" after the second
    // registration.
    JsonMapper::RegisterImporter<std::string, Tag>([](const std::string& s) { return Tag{"#" + s}; });
    EXPECT_EQ(JsonMapper::ToObject<Holder<Tag>>(R"({"f": "a"})").f, Tag{"#a"});
    JsonMapper::RegisterImporter<std::string, Tag>([](const std::string& s) { return Tag{"@" + s}; });
    EXPECT_EQ(JsonMapper::ToObject<Holder<Tag>>(R"({"f": "a"})").f, Tag{"@a"});
    // An importer from int to float replaces the base one.
    JsonMapper::RegisterImporter<int32_t, float>([](int32_t v) { return v * 10.0f; });
    // The text 2 is an int token, so the custom importer runs and gives 2 * 10 = 20. Once the
    // importers are removed, the built-in conversion is back and gives 2.
    EXPECT_EQ(JsonMapper::ToObject<Holder<float>>(R"({"f": 2})").f, 20.0f);
    JsonMapper::UnregisterImporters();
    EXPECT_EQ(JsonMapper::ToObject<Holder<float>>(R"({"f": 2})").f, 2.0f);
    // Removing the importers leaves no way from a string to Tag, so the same text that worked
    // above must now throw.
    EXPECT_THROW(JsonMapper::ToObject<Holder<Tag>>(R"({"f": "a"})"), JsonException);

    JsonMapper::RegisterExporter<Tag>([](const Tag& t, JsonWriter& w) { w.Write(t.name); });
    // Point has members of its own, yet the exporter takes precedence: {1, 2} is written as the
    // single number 3 until the exporters are unregistered.
    JsonMapper::RegisterExporter<Point>([](const Point& p, JsonWriter& w) { w.Write(p.x + p.y); });
    EXPECT_EQ(JsonMapper::ToJson(Holder<Tag>{{"x"}}), R"({"f":"x"})");
    EXPECT_EQ(JsonMapper::ToJson(std::vector<Point>{{1, 2}}), "[3]");
    // JSON's own types and containers are written before any exporter is asked.
    JsonMapper::RegisterExporter<int32_t>([](int32_t, JsonWriter& w) { w.Write("never"); });
    // Still 1, not "never", although an exporter for int32_t is registered.
    EXPECT_EQ(JsonMapper::ToJson(std::vector<int32_t>{1}), "[1]");
    // Drops all three exporters. Point goes back to its members, while Tag, having none, can no
    // longer be written.
    JsonMapper::UnregisterExporters();
    EXPECT_EQ(JsonMapper::ToJson(std::vector<Point>{{1, 2}}), R"([{"x":1,"y":2}])");
    EXPECT_EQ(Written(Holder<Tag>{{"x"}}),
              "The type " + Detail::DemangledName(typeid(Tag)) + " has no members to write and no exporter");
}

TEST(JsonMapperTest, MetadataFollowsTheDeclaration) {
    const auto object = JsonMapper::GetObjectMetadata<Gauge>();
    EXPECT_FALSE(object->IsDictionary);
    EXPECT_EQ(object->Properties.size(), 2u);  // "Item" is skipped
    // One-way properties are still listed in the metadata; CanRead and CanWrite tell which
    // direction works.
    EXPECT_FALSE(object->Properties.at("Value").Info->CanWrite);
    EXPECT_FALSE(object->Properties.at("Written").Info->CanRead);
    const auto dictionary = JsonMapper::GetObjectMetadata<std::map<std::string, double>>();
    EXPECT_TRUE(dictionary->IsDictionary);
    EXPECT_EQ(dictionary->ElementType, std::type_index(typeid(double)));
    const auto properties = JsonMapper::GetTypeProperties<Car>();
    // Stops the test on a wrong size, since the checks after it index the first two entries. The
    // ignored secret field isn't counted.
    ASSERT_EQ(properties->size(), 2u);
    // The property comes first even though the level field was declared before it, the same order
    // the written text has.
    EXPECT_EQ((*properties)[0].Info->Name, "Speed");
    EXPECT_FALSE((*properties)[0].IsField);
    EXPECT_EQ((*properties)[1].Type, std::type_index(typeid(int32_t)));
    const ArrayMetadata vector = JsonMapper::GetArrayMetadata<std::vector<Point>>();
    EXPECT_TRUE(vector.IsArray);
    // IsList separates std::list from std::vector; a vector counts as an array but not as a list.
    EXPECT_FALSE(vector.IsList);
    EXPECT_EQ(vector.ElementType, std::type_index(typeid(Point)));
    EXPECT_TRUE(JsonMapper::GetArrayMetadata<std::list<int32_t>>().IsList);
    EXPECT_FALSE(JsonMapper::GetArrayMetadata<Point>().IsArray);
}

// Every kind of member there is.
struct Everything {
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    bool b = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    char32_t c = 0;
    sys_seconds date{};
    std::vector<Point> points;
    std::deque<std::string> names;
    std::list<double> values;
    std::map<int32_t, std::string> byId;
    // The iteration order of an unordered_map is unspecified. The round-trip test compares texts,
    // so it stores a single entry here.
    std::unordered_map<std::string, int64_t> counts;
    // Keeps insertion order, unlike the std::map members, which sort by key.
    OrderedDictionary<Colour, bool> flags;
    std::optional<int32_t> maybe;
    std::shared_ptr<Point> shared;
    // Makes the whole record move-only, so reading it must work without copying it.
    std::unique_ptr<Point> unique;
    Level level = Level::High;
    Holder<Meters> nested;
    std::string ignored;
    int32_t prop = 0;
    int32_t Prop() const { return prop; }
    // Takes a const reference while the getter returns by value, so registration has to accept a
    // setter and a getter whose types differ in this way.
    void SetProp(const int32_t& v) { prop = v; }

    // The written text begins with Prop, the only property; the fields follow in the order given
    // here.
    static void JsonMembers(JsonMemberList<Everything>& m) {
        m.Property("Prop", &Everything::Prop, &Everything::SetProp);
        m.Field("i", &Everything::i);
        m.Field("l", &Everything::l);
        m.Field("f", &Everything::f);
        m.Field("d", &Everything::d);
        m.Field("s", &Everything::s);
        m.Field("b", &Everything::b);
        m.Field("u8", &Everything::u8);
        m.Field("i8", &Everything::i8);
        m.Field("i16", &Everything::i16);
        m.Field("u16", &Everything::u16);
        m.Field("u32", &Everything::u32);
        m.Field("u64", &Everything::u64);
        m.Field("c", &Everything::c);
        m.Field("date", &Everything::date);
        m.Field("points", &Everything::points);
        m.Field("names", &Everything::names);
        m.Field("values", &Everything::values);
        m.Field("byId", &Everything::byId);
        m.Field("counts", &Everything::counts);
        m.Field("flags", &Everything::flags);
        m.Field("maybe", &Everything::maybe);
        m.Field("shared", &Everything::shared);
        m.Field("unique", &Everything::unique);
        m.Field("level", &Everything::level);
        m.Field("nested", &Everything::nested);
        m.Field("ignored", &Everything::ignored, JsonIgnoreAttribute{});
    }
};

TEST(JsonMapperTest, ARecordOfEveryMemberKindRoundTrips) {
    Everything e;
    e.prop = 9;
    e.i = -7;
    // 2 to the power 40 doesn't fit 32 bits, so it comes back through the reader's long token.
    e.l = 1ll << 40;
    e.f = 0.25f;
    e.d = 1e300;  // a fraction that fits a float reads as a float, which fills float members only
    e.s = "héllo \"q\"";
    e.b = true;
    e.u8 = 250;
    e.i8 = -100;
    e.i16 = -30000;
    e.u16 = 60000;
    // Above the int32_t maximum of 2147483647, so it is read as a long and then narrowed with a
    // range check.
    e.u32 = 4000000000u;
    // Kept below 2 to the power 63: the reader gives integers past the int64_t range as doubles,
    // which wouldn't restore an exact uint64_t.
    e.u64 = 1ull << 62;
    e.c = U'\u732b';
    e.date = sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{58};
    e.points = {{1, 2}, {3, 4}};
    e.names = {"a", "b"};
    // Both are outside the range of a float, so they are read as doubles, as the element type
    // requires.
    e.values = {-1e200, 1e300};
    e.byId = {{3, "c"}, {-1, "m"}};
    e.counts = {{"x", -5}};
    // Green goes in before Red, against the enumerator order, so the comparison of flags also
    // shows that insertion order survives.
    e.flags.Add(Colour::Green, true);
    e.flags.Add(Colour::Red, false);
    // Zero is a present value. It must come back as an optional holding 0, not as an empty one.
    e.maybe = 0;
    e.shared = std::make_shared<Point>(Point{5, 6});
    e.unique = std::make_unique<Point>(Point{7, 8});
    e.level = Level::Low;
    e.nested.f = Meters(12);
    e.ignored = "x";

    const std::string text = JsonMapper::ToJson(e);
    const Everything back = JsonMapper::ToObject<Everything>(text);
    // Comparing the second text with the first covers every written member, including those not
    // checked one by one below.
    EXPECT_EQ(JsonMapper::ToJson(back), text);
    EXPECT_EQ(back.prop, 9);
    EXPECT_EQ(back.d, e.d);
    EXPECT_EQ(back.s, e.s);
    EXPECT_EQ(back.u32, e.u32);
    EXPECT_EQ(back.u64, e.u64);
    EXPECT_EQ(back.c, e.c);
    EXPECT_EQ(back.date, e.date);
    EXPECT_EQ(back.points[1].y, 4);
    EXPECT_EQ(back.flags, e.flags);
    EXPECT_EQ(back.maybe, std::optional<int32_t>(0));
    // Must hold before the pointer is followed in the next check.
    ASSERT_TRUE(back.unique);
    EXPECT_EQ(back.unique->x, 7);
    EXPECT_EQ(back.level, Level::Low);
    EXPECT_EQ(back.nested.f.value, 12);
    // Empty because the member was never written, so reading left its default.
    EXPECT_EQ(back.ignored, "");
    EXPECT_EQ(text.find("ignored"), std::string::npos);
    // The first nine characters are {"Prop":9, which pins the property ahead of the fields.
    EXPECT_EQ(text.substr(0, 9), R"({"Prop":9)");

    // Read from a stream too.
    std::istringstream stream(text);
    EXPECT_EQ(JsonMapper::ToObject<Everything>(stream).u16, 60000);
}

// Every N makes a separate type with its own members to register, which gives the threaded test a
// supply of types not mapped before. The values derive from N: for 3 they are a = 3, b = ["3"] and
// c = {3: 1.5}.
template <int N>
struct Probe {
    int32_t a = N;
    std::vector<std::string> b{std::to_string(N)};
    std::map<int32_t, Holder<float>> c{{N, Holder<float>{N * 0.5f}}};
    static void JsonMembers(JsonMemberList<Probe>& m) {
        m.Field("a", &Probe::a);
        m.Field("b", &Probe::b);
        m.Field("c", &Probe::c);
    }
};

// Round-trips Probe<N> for each N, starting at offset and wrapping around. With 40 types and
// offset 5, it maps 5 to 39 and then 0 to 4. The second round meets types this thread has already
// used. Returns false if any result differed.
template <int... N>
bool MapProbes(std::integer_sequence<int, N...>, int offset) {
    bool ok = true;
    auto one = [&](auto probe) {
        using P = decltype(probe);
        const std::string text = JsonMapper::ToJson(probe);
        const P back = JsonMapper::ToObject<P>(text);
        // Once ok is false the comparisons are skipped, but the text and object above are still
        // produced, so later types keep being mapped.
        ok = ok && back.a == probe.a && back.b == probe.b && back.c.begin()->second.f == probe.c.begin()->second.f &&
             JsonMapper::ToJson(back) == text;
    };
    // Each thread starts at another type, so first uses of a type meet on several threads.
    for (int round = 0; round < 2; ++round) {
        // Counts positions as the fold expression walks the pack. It is set back to 0 before the
        // second fold, which takes the types the first one passed over.
        int i = 0;
        ((i++ >= offset ? one(Probe<N>{}) : void()), ...);
        i = 0;
        ((i++ < offset ? one(Probe<N>{}) : void()), ...);
    }
    return ok;
}

TEST(JsonMapperTest, EightThreadsMapNewTypesAtOnce) {
    // Atomic because the threads may increment it at the same time.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Captures t by value, since the loop changes it while the thread may still be starting.
        // The offsets run from 0 to 35 in steps of 5.
        threads.emplace_back([t, &failures] {
            if (!MapProbes(std::make_integer_sequence<int, 40>{}, t * 5)) ++failures;
            // Registrations meanwhile.
            JsonMapper::RegisterImporter<std::string, Meters>([](const std::string& s) { return Meters(int32_t(s.size())); });
        });
    }
    // All threads must finish before the counter is read and before the importers are used and
    // removed below.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // All eight threads registered an equivalent importer, so it doesn't matter whose came last:
    // "abc" has three characters and gives 3.
    EXPECT_EQ(JsonMapper::ToObject<Holder<Meters>>(R"({"f": "abc"})").f.value, 3);
    JsonMapper::UnregisterImporters();
}

}  // namespace
}  // namespace Plume::Data::Json
