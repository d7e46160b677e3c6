// Large parsed trees live in region chunks that go as a whole once their last block is freed, and
// a tree's blocks are freed in batches per chunk. These tests keep random parts of many large
// random documents, change the documents after their parse, release them in random order and
// check that every kept part still reads as it did and that no block is left held at the end (where
// the pool gives way to the global allocator, the same steps run on its blocks). The reader is also
// run on texts that end right before an unreadable page, so that a read past the end of the text
// stops the test.

#include "json/JToken.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "json/JsonException.h"
#include "json/NodePool.h"
#include "json/TreeBuilder.h"

namespace Plume::Data::Json {
namespace {

// ---- Random documents

// Keys of the rows: plain ones (taken again by comparison with the key last seen at their place),
// one with an escape, one in Chinese.
const char* const kRowKeys[] = {"id", "name", "gain", "levels", "pos", "kind", "a\\u0062c", "熊猫", "t", "flag"};

class DocumentMaker {
public:
    explicit DocumentMaker(uint32_t seed) : random_(seed) {}

    // A document of rows of at least minBytes, with a few extra parts at the top level.
    std::string Document(std::size_t minBytes) {
        std::string text = "{\"rows\":[";
        for (int row = 0; text.size() < minBytes; ++row) {
            if (row) text += Gap() + ",";
            Row(text);
        }
        text += "]," + Gap() + "\"tail\":";
        Value(text, 2);
        text += ",\"tail\":{\"k\":\"v\",\"list\":[1,2,3]}}";  // a repeated key at the top level
        return text;
    }

    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
    std::mt19937& Random() { return random_; }

private:
    // White space or a comment between tokens, mostly nothing.
    std::string Gap() {
        switch (Below(12)) {
            case 0: return " ";
            case 1: return "\n  ";
            case 2: return "/* c */";
            case 3: return "// line\n";
            default: return "";
        }
    }

    void Row(std::string& text) {
        text += '{';
        // Mostly the same keys in the same order; some rows of more than 32 keys; some with a key
        // that repeats, whose first (large) value is dropped during the parse.
        const uint32_t shape = Below(20);
        uint32_t keys = shape == 0 ? 33 + Below(8) : 4 + Below(6);
        for (uint32_t i = 0; i < keys; ++i) {
            if (i) text += ',';
            text += Gap() + '"';
            text += i < std::size(kRowKeys) ? std::string(kRowKeys[i]) : "extra" + std::to_string(i);
            text += "\":" + Gap();
            Value(text, 3);
        }
        if (shape == 1) {
            text += ",\"id\":[";
            for (int i = 0; i < 40; ++i) text += std::string(i ? "," : "") + "{\"x\":\"dropped" + std::to_string(i) + "\"}";
            text += "],\"id\":\"kept\"";
        }
        text += '}';
    }

    void Value(std::string& text, int depth) {
        switch (Below(depth > 0 ? 10 : 7)) {
            case 0: text += std::to_string(static_cast<int32_t>(random_())); break;
            case 1: text += std::to_string(static_cast<int64_t>(random_()) << 20); break;
            case 2: text += std::to_string(Below(1000)) + "." + std::to_string(Below(1000)) + "e" + std::to_string(Below(5)); break;
            case 3: text += Below(2) ? "true" : "false"; break;
            case 4: text += "null"; break;
            case 5:
            case 6: String(text); break;
            case 7:
            case 8: {
                text += '[';
                const uint32_t n = Below(5);
                for (uint32_t i = 0; i < n; ++i) {
                    if (i) text += ',';
                    Value(text, depth - 1);
                }
                text += ']';
                break;
            }
            default: {
                text += '{';
                const uint32_t n = Below(4);
                for (uint32_t i = 0; i < n; ++i) {
                    if (i) text += ',';
                    text += "\"n" + std::to_string(Below(6)) + "\":";  // may repeat
                    Value(text, depth - 1);
                }
                text += '}';
                break;
            }
        }
    }

    // Texts of every short length (the short copies) and some long ones, with escapes and UTF-8.
    void String(std::string& text) {
        static const char* const kPieces[] = {"a", "bc", "\\n", "\\\"", "\\u718A", "猫", " ", "0123456789"};
        text += '"';
        const uint32_t pieces = Below(8) == 0 ? 20 + Below(30) : Below(7);
        for (uint32_t i = 0; i < pieces; ++i) text += kPieces[Below(std::size(kPieces))];
        text += '"';
    }

    std::mt19937 random_;
};

// ---- Kept parts

struct Kept {
    JTokenPtr token;
    std::string text;  // its ToString when taken (after any change made to it then)
    std::string name;  // its name then (a parsed child's name is its key in the parse's chunks)
};

// The kept parts that are token read their name again (after token was renamed).
void Renamed(std::vector<Kept>& kept, const JTokenPtr& token) {
    for (Kept& part : kept) {
        if (part.token.get() == token.get()) part.name = std::string(token->Name());
    }
}

// A random collection or leaf of the tree under token (by walking down a few random steps).
JTokenPtr RandomPart(const JTokenPtr& root, DocumentMaker& maker) {
    JTokenPtr at = root;
    for (int step = 0; step < 4; ++step) {
        const int32_t count = at->IsObject() || at->IsArray() ? at->Count() : 0;
        if (count == 0 || (step > 0 && maker.Below(3) == 0)) break;
        JTokenPtr next;
        if (at->IsArray()) {
            next = (*at->AsArray())[static_cast<int32_t>(maker.Below(static_cast<uint32_t>(count)))];
        } else {
            JObjectPtr object = at->AsObject();
            std::vector<std::string> keys;
            for (std::string_view key : object->Keys()) keys.emplace_back(key);
            next = (*object)[keys[maker.Below(static_cast<uint32_t>(keys.size()))]];
        }
        at = next;
    }
    return at;
}

// Changes made to a collection after its parse.
void Mutate(const JTokenPtr& part, DocumentMaker& maker, const JTokenPtr& borrowed) {
    if (part->IsObject()) {
        JObjectPtr object = part->AsObject();
        std::vector<std::string> keys;
        for (std::string_view key : object->Keys()) keys.emplace_back(key);
        const std::string some = keys.empty() ? "none" : keys[maker.Below(static_cast<uint32_t>(keys.size()))];
        switch (maker.Below(6)) {
            case 0: object->Set(some, JString::New("replaced " + some)); break;  // a parsed key, a new value
            case 1:
                for (int i = 0; i < 20; ++i) object->Set("added" + std::to_string(i), JInt::New(i));  // slots regrown
                break;
            case 2: object->Remove(some); break;
            case 3: object->Clear(); break;
            case 4: {
                JTokenPtr child = (*object)[some];
                if (child->IsValid()) child->SetName("renamed");  // the name differs from the slot's key
                break;
            }
            default: object->Set("borrowed", borrowed); break;  // a part of another document
        }
    } else if (part->IsArray()) {
        JArrayPtr array = part->AsArray();
        switch (maker.Below(4)) {
            case 0: array->Add(JString::New("appended")); break;
            case 1:
                if (array->Count()) array->RemoveAt(static_cast<int32_t>(maker.Below(static_cast<uint32_t>(array->Count()))));
                break;
            case 2: array->Insert(0, borrowed); break;
            default:
                for (int i = 0; i < 40; ++i) array->Add(JInt::New(i));  // items regrown
                break;
        }
    }
}

void ExpectIntact(const std::vector<Kept>& kept) {
    for (const Kept& part : kept) {
        ASSERT_EQ(part.token->ToString(), part.text);
        ASSERT_EQ(part.token->Name(), part.name);
    }
}

TEST(RegionStressTest, KeptPartsOutliveTheirDocumentsInAnyOrder) {
    ASSERT_GE(Detail::kRegionMinText, std::size_t{32 * 1024});
    const int64_t poolBefore = Detail::PoolBytes();
    DocumentMaker maker(20261228);
    std::vector<Kept> kept;
    std::vector<JTokenPtr> documents;
    JTokenPtr borrowed = JString::New("from nowhere");
    for (int round = 0; round < 40; ++round) {
        const std::string text = maker.Document(Detail::kRegionMinText + maker.Below(200 * 1024));
        if (round % 4 == 3) {
            // A parse that fails halfway: the builder's stack is released with the tree so far.
            const std::size_t cut = text.size() / 2 + maker.Below(static_cast<uint32_t>(text.size() / 2));
            EXPECT_THROW(JToken::Parse(text.substr(0, cut) + "#"), JsonException);
        }
        JTokenPtr document = JToken::Parse(text);
        ASSERT_TRUE(document);
        const JTokenPtr rows = document->Get("rows");
        ASSERT_TRUE(rows->IsArray());
        // Changes to the document after its parse (taken from a document that may go first).
        for (int i = 0; i < 30; ++i) Mutate(RandomPart(document, maker), maker, borrowed);
        // Parts kept past the document: rows, leaves, nested parts, copies, and parts changed once
        // taken (which may hold, or lie inside, other kept parts); their texts once all are taken.
        const std::size_t first = kept.size();
        for (int i = 0; i < 12; ++i) {
            JTokenPtr part = RandomPart(rows, maker);
            if (i % 4 == 1) part = part->Copy();
            if (i % 4 == 2) Mutate(part, maker, borrowed);
            kept.push_back({part, "", ""});
        }
        for (std::size_t i = first; i < kept.size(); ++i) {
            kept[i].text = kept[i].token->ToString();
            kept[i].name = std::string(kept[i].token->Name());
        }
        Renamed(kept, borrowed);
        // A kept part of an earlier document moves into this one too (it is renamed, its text stays).
        if (first) {
            const JTokenPtr moved = kept[maker.Below(static_cast<uint32_t>(first))].token;
            document->AsObject()->Set("moved", moved);
            Renamed(kept, moved);
        }
        // The next documents take a text of this one: a leaf, which no change reaches.
        const Kept& next = kept[first + maker.Below(12)];
        if (!next.token->IsObject() && !next.token->IsArray()) borrowed = next.token;
        documents.push_back(std::move(document));
        // Release a random document now and then, while the others and every kept part stay.
        if (documents.size() > 3 || maker.Below(2)) {
            const std::size_t at = maker.Below(static_cast<uint32_t>(documents.size()));
            documents.erase(documents.begin() + static_cast<std::ptrdiff_t>(at));
            ExpectIntact(kept);
        }
        // Drop some kept parts too, so that chunks empty while others are half used.
        while (kept.size() > 120) kept.erase(kept.begin() + maker.Below(static_cast<uint32_t>(kept.size())));
    }
    std::shuffle(documents.begin(), documents.end(), maker.Random());
    while (!documents.empty()) {
        documents.pop_back();
        ExpectIntact(kept);
    }
    borrowed = JTokenPtr();
    std::shuffle(kept.begin(), kept.end(), maker.Random());
    while (!kept.empty()) {
        ExpectIntact(kept);
        kept.pop_back();
    }
    EXPECT_EQ(Detail::PoolBytes(), poolBefore);
}

// ---- Texts at the end of readable memory

// A copy of a text that ends right before a page that cannot be read.
class GuardedText {
public:
    explicit GuardedText(std::string_view text) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        readable_ = (text.size() + page - 1) / page * page;
        if (readable_ == 0) readable_ = page;
        void* memory = mmap(nullptr, readable_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        base_ = static_cast<char*>(memory);
        mapped_ = readable_ + page;
        if (mprotect(base_ + readable_, page, PROT_NONE) != 0) return;
        char* start = base_ + readable_ - text.size();
        if (!text.empty()) std::memcpy(start, text.data(), text.size());
        view_ = std::string_view(start, text.size());
    }
    ~GuardedText() {
        if (base_) munmap(base_, mapped_);
    }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    bool Ready() const { return view_.data() != nullptr; }
    std::string_view View() const { return view_; }

private:
    char* base_ = nullptr;
    std::size_t readable_ = 0;
    std::size_t mapped_ = 0;
    std::string_view view_;
};

// The outcome of a read: the tree's text, or the error.
std::string Outcome(const std::function<JTokenPtr()>& read) {
    try {
        JTokenPtr root = read();
        return root ? "tree " + root->ToString() : "none";
    } catch (const JsonException& e) {
        return std::string("error ") + e.what();
    }
}

TEST(RegionStressTest, TextsEndingRightBeforeUnreadableMemory) {
    struct Case {
        const char* what;
        std::string text;
        bool complete;
    };
    // Rows before the end so that the key last seen at the place is tried against the end.
    const std::string rows = "[{\"abcdef\":1,\"b\":2},{\"abcdef\":3,\"b\":4},";
    std::string large = "[";
    for (int i = 0; large.size() < Detail::kRegionMinText + 100; ++i) large += "{\"abcdef\":" + std::to_string(i) + "},";
    const Case cases[] = {
        {"number", "[1", false},
        {"negative sign", "[-", false},
        {"number and point", "[12.", false},
        {"fraction", "[12.5", false},
        {"exponent mark", "[1e", false},
        {"exponent sign", "[1e+", false},
        {"exponent", "[1e5", false},
        {"zero", "[0", false},
        {"key", "{\"ab", false},
        {"key in an escape", "{\"ab\\", false},
        {"key shorter than the last at its place", rows + "{\"abc", false},
        {"key as long as the last at its place", rows + "{\"abcdef", false},
        {"key and its quote", rows + "{\"abcdef\"", false},
        {"key and colon", rows + "{\"abcdef\":", false},
        {"word", "[tru", false},
        {"word null", "{\"a\":nul", false},
        {"word false", "[f", false},
        {"string", "[\"abc", false},
        {"string of sixteen bytes and more", "[\"0123456789abcdefghij", false},
        {"escape", "[\"ab\\", false},
        {"unicode escape", "[\"\\u71", false},
        {"UTF-8 sequence", "[\"\xE7\x86", false},
        {"white space", "[1, \n\t", false},
        {"white space after a key", "{\"a\" ", false},
        {"comment start", "[1 /", false},
        {"block comment", "[1 /* x *", false},
        {"line comment", "[1 // x", false},
        {"large text in a row", large + "{\"abcdef\":12", false},
        {"large text in a key", large + "{\"abcde", false},
        {"array", "[1,2]", true},
        {"object", "{\"a\":[true,null]}", true},
        {"comment after the document", "[1]/* done */", true},
        {"large text", large + "{\"abcdef\":-1.5e3}]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedText guarded(c.text);
        ASSERT_TRUE(guarded.Ready());
        const std::string_view text = guarded.View();
        const std::string onePass = Outcome([&] { return Detail::ReadDocument(text); });
        const std::string byTokens = Outcome([&] { return Detail::ReadDocumentByTokens(text); });
        EXPECT_EQ(onePass, byTokens);
        EXPECT_EQ(onePass.rfind(c.complete ? "tree " : "error ", 0), 0u) << onePass;
        // Each prefix ends at the guard too (every place a text can stop).
        if (c.text.size() > 64) continue;
        for (std::size_t n = 0; n < c.text.size(); ++n) {
            GuardedText prefix(std::string_view(c.text).substr(0, n));
            ASSERT_TRUE(prefix.Ready());
            EXPECT_EQ(Outcome([&] { return Detail::ReadDocument(prefix.View()); }),
                      Outcome([&] { return Detail::ReadDocumentByTokens(prefix.View()); }));
        }
    }
}

}  // namespace
}  // namespace Plume::Data::Json
