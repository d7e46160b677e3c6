#pragma once

// Internal: builds a token tree from the reader's tokens with an explicit stack. Children are
// gathered on one shared stack and each container is sized exactly when it ends; keys are stored
// once per parse and shared by every object that uses them (and by the children's names).

#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "json/JsonReader.h"
#include "json/NodePool.h"

namespace Plume::Data::Json::Detail {

class TreeBuilder {
public:
    TreeBuilder() = default;
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    ~TreeBuilder() {
        for (Entry& entry : entries_) ReleaseToken(entry.value);
        for (TextRep* key : keys_) {
            if (key) ReleaseText(key);
        }
        if (root_) ReleaseToken(root_);
    }

    // The reader's tokens, one call each; true once the top-level value is complete.
    bool OnOpen(const JsonReader&) {
        frames_.push_back({static_cast<uint32_t>(entries_.size()), pendingKey_});
        pendingKey_ = nullptr;
        return false;
    }

    bool OnKey(const JsonReader& reader) {
        const Frame& frame = frames_.back();
        pendingKey_ = Key(reader.StringValue(), frames_.size(), entries_.size() - frame.start);
        return false;
    }

    bool OnValue(const JsonReader& reader) {
        JToken* value;
        switch (reader.Token()) {
            case JsonToken::Int: value = NewInt(reader.IntValue()); break;
            case JsonToken::Long: value = NewLong(reader.LongValue()); break;
            case JsonToken::Float: value = NewFloat(reader.FloatValue()); break;
            case JsonToken::Double: value = NewDouble(reader.DoubleValue()); break;
            case JsonToken::String: value = NewString(reader.StringValue()); break;
            case JsonToken::Boolean: value = NewBool(reader.BoolValue()); break;
            default: value = NewNull(); break;
        }
        return Deliver(value);
    }

    bool OnClose(const JsonReader& reader) {
        const Frame frame = frames_.back();
        frames_.pop_back();
        JToken* value = reader.Token() == JsonToken::ObjectEnd ? FinishObject(frame.start) : FinishArray(frame.start);
        pendingKey_ = frame.key;
        return Deliver(value);
    }

    JTokenPtr TakeRoot() {
        JToken* root = root_;
        root_ = nullptr;
        return JTokenPtr::Adopt(root);
    }

    // The same tree from a reader that follows the grammar itself: values are made with the New
    // functions, stored in their container with Add (or kept as the root with SetRoot) as soon as
    // they are made, and a container's values are gathered into it by FinishObject or FinishArray
    // from the Mark taken when it opened.

    // The interned key of the position-th pair of an object that lies depth containers deep
    // (the top-level value is at depth 1).
    TextRep* Key(std::string_view text, std::size_t depth, std::size_t position) {
        // Rows of a table repeat their keys: try the key last seen at this position first (at this
        // depth, so that nested objects of other shapes do not push it out).
        const std::size_t slot = RecentSlot(depth, position);
        TextRep*& recent = recent_[slot];
        if (!recent || !SameText(recent, text)) {
            recent = Intern(text);
            recentPlain_[slot] = IsPlain(text);
        }
        return recent;
    }

    // The key Key would give at this position when the text from text (just after an opening
    // double quote) is that key as it stands, with no escape or byte that reading it would change,
    // followed by the closing quote; else null.
    TextRep* RecentKeyAt(const char* text, const char* end, std::size_t depth, std::size_t position) const {
        const std::size_t slot = RecentSlot(depth, position);
        TextRep* recent = recent_[slot];
        if (!recent || !recentPlain_[slot]) return nullptr;
        const std::size_t size = recent->size;
        if (static_cast<std::size_t>(end - text) <= size || text[size] != '"' ||
            !SameText(recent, std::string_view(text, size))) {
            return nullptr;
        }
        return recent;
    }

    uint32_t Mark() const { return static_cast<uint32_t>(entries_.size()); }

    // Stores a value (one reference, taken over) with its key (null in arrays).
    void Add(TextRep* key, JToken* value) {
        try {
            entries_.push_back({key, value});
        } catch (...) {
            ReleaseToken(value);
            throw;
        }
    }

    void SetRoot(JToken* value) { root_ = value; }

    // Leaf tokens (one reference) are built in blocks taken straight from the token pool (the
    // class's own operator new takes the same blocks, one call away); their constructors cannot
    // throw.
    static JToken* NewInt(int32_t value) { return Leaf(::new (Allocate(sizeof(JInt))) JInt(value)); }
    static JToken* NewLong(int64_t value) { return Leaf(::new (Allocate(sizeof(JLong))) JLong(value)); }
    static JToken* NewFloat(float value) { return Leaf(::new (Allocate(sizeof(JFloat))) JFloat(value)); }
    static JToken* NewDouble(double value) { return Leaf(::new (Allocate(sizeof(JDouble))) JDouble(value)); }
    static JToken* NewBool(bool value) { return Leaf(::new (Allocate(sizeof(JBool))) JBool(value)); }
    static JToken* NewNull() { return JNull::New().release(); }
    static JToken* NewString(std::string_view text) {
        // The text first: should its allocation fail, no token is left behind.
        SharedText shared(text);
        return Leaf(::new (Allocate(sizeof(JString))) JString(std::move(shared)));
    }

    // The object or array (one reference) of the values stored since start, which leave the stack.
    JToken* FinishObject(uint32_t start) {
        const uint32_t count = static_cast<uint32_t>(entries_.size()) - start;
        auto* object = NewContainer<JObject>(count);
        if (count) {
            Entry* entries = entries_.data() + start;
            if (count <= kPointerDedupLimit) {
                // Every key of this parse is interned: equal keys are the same pointer. One bit
                // of the pointer's value per key seen tells most new keys without a search.
                uint64_t seen = 0;
                for (uint32_t i = 0; i < count; ++i) {
                    TextRep* key = entries[i].key;
                    JToken* value = entries[i].value;
                    // A value of this parse has no name yet: the key's reference is stored over
                    // the empty one, and the slot's taken with it below.
                    key->refs += 2;
                    ::new (static_cast<void*>(&value->name_)) SharedText(SharedText::Adopt(key));
                    const uint64_t bit = uint64_t{1} << ((reinterpret_cast<uintptr_t>(key) >> 3) & 63);
                    uint32_t at = object->size_;
                    if (seen & bit) {
                        at = 0;
                        while (at < object->size_ && object->slots_[at].key != key) ++at;
                    }
                    seen |= bit;
                    if (at < object->size_) {
                        JToken* old = object->slots_[at].value;
                        object->slots_[at].value = value;
                        ReleaseToken(old);
                        --key->refs;  // the slot keeps its own key reference
                        continue;
                    }
                    object->slots_[object->size_].key = key;
                    object->slots_[object->size_].value = value;
                    ++object->size_;
                }
                object->count_ = object->size_;
            } else {
                uint32_t i = 0;
                try {
                    for (; i < count; ++i) object->StoreRep(entries[i].key, entries[i].value);
                } catch (...) {
                    // The object holds (or has released) the values up to the one that failed;
                    // the rest are still the stack's. All go with the object.
                    for (uint32_t j = i + 1; j < count; ++j) ReleaseToken(entries[j].value);
                    entries_.resize(start);
                    ReleaseToken(object);
                    throw;
                }
            }
            entries_.resize(start);
        }
        return object;
    }

    JToken* FinishArray(uint32_t start) {
        const uint32_t count = static_cast<uint32_t>(entries_.size()) - start;
        auto* array = NewContainer<JArray>(count);
        if (count) {
            for (uint32_t i = 0; i < count; ++i) array->items_[i] = entries_[start + i].value;
            array->size_ = count;
            entries_.resize(start);
        }
        return array;
    }

private:
    struct Entry {
        TextRep* key;   // not owned (the intern table holds it); null in arrays
        JToken* value;  // one reference
    };
    struct Frame {
        uint32_t start;
        TextRep* key;
    };
    // Objects up to this size find repeated keys by comparing the shared key pointers.
    static constexpr uint32_t kPointerDedupLimit = 32;
    static constexpr std::size_t kRecentPositions = 16;
    static constexpr std::size_t kRecentDepths = 16;

    // Stores a finished value in its container, or keeps it as the root.
    bool Deliver(JToken* value) {
        if (frames_.empty()) {
            root_ = value;
            return true;
        }
        Add(pendingKey_, value);
        pendingKey_ = nullptr;
        return false;
    }

    static std::size_t RecentSlot(std::size_t depth, std::size_t position) {
        return (depth % kRecentDepths) * kRecentPositions + position % kRecentPositions;
    }

    // Printable ASCII without the double quote and the backslash: read back as it stands.
    static bool IsPlain(std::string_view text) {
        for (unsigned char c : text) {
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
        }
        return true;
    }

    static bool SameText(const TextRep* rep, std::string_view text) {
        if (rep->size != text.size()) return false;
        const char* a = rep->Data();
        const char* b = text.data();
        std::size_t n = text.size();
        // Keys are short: compare eight bytes at a time without a library call.
        if (n >= 8) {
            for (; n > 8; n -= 8, a += 8, b += 8) {
                if (Load8(a) != Load8(b)) return false;
            }
            // The last eight bytes, overlapping those already compared.
            return Load8(a + n - 8) == Load8(b + n - 8);
        }
        if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
        for (; n; --n, ++a, ++b) {
            if (*a != *b) return false;
        }
        return true;
    }

    static uint64_t Load8(const char* p) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    }
    static uint32_t Load4(const char* p) {
        uint32_t x;
        std::memcpy(&x, p, 4);
        return x;
    }

    static JToken* Leaf(JToken* token) {
        ++token->refs_;
        return token;
    }

    TextRep* Intern(std::string_view text) {
        const uint32_t hash = HashText(text);
        if ((keyCount_ + 1) * 2 > keys_.size()) GrowKeys();
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            TextRep* key = keys_[i];
            if (!key) {
                key = TextRep::Make(text);
                key->hash = hash;
                keys_[i] = key;
                ++keyCount_;
                return key;
            }
            if (key->hash == hash && SameText(key, text)) return key;
        }
    }

    void GrowKeys() {
        // The new table first: should it fail, the keys stay listed (and are released with the
        // builder).
        std::vector<TextRep*> grown(keys_.empty() ? 64 : keys_.size() * 2, nullptr);
        const std::size_t mask = grown.size() - 1;
        for (TextRep* key : keys_) {
            if (!key) continue;
            std::size_t i = key->hash & mask;
            while (grown[i]) i = (i + 1) & mask;
            grown[i] = key;
        }
        keys_.swap(grown);
    }

    // A new container (one reference) with room for count children.
    template <class Container>
    static Container* NewContainer(uint32_t count) {
        auto* container = new Container();
        ++container->refs_;
        if (count) {
            try {
                container->Reserve(count);
            } catch (...) {
                ReleaseToken(container);
                throw;
            }
        }
        return container;
    }

    std::vector<Entry> entries_;
    std::vector<Frame> frames_;
    std::vector<TextRep*> keys_;
    std::size_t keyCount_ = 0;
    TextRep* pendingKey_ = nullptr;
    TextRep* recent_[kRecentDepths * kRecentPositions] = {};  // interned keys by depth and position
    bool recentPlain_[kRecentDepths * kRecentPositions] = {};  // whether each reads back as it stands
    JToken* root_ = nullptr;
};

// A document as JToken::Parse reads it (in one pass), with the reader's options; null for a text
// without one.
inline JTokenPtr ReadDocument(std::string_view text, bool allowComments = true, bool allowSingleQuotes = true) {
    RegionScope region(text.size());  // outlives the builder, which may free blocks
    JsonReader reader(text);
    reader.SetAllowComments(allowComments);
    reader.SetAllowSingleQuotedStrings(allowSingleQuotes);
    TreeBuilder builder;
    if (!reader.ReadInto(builder)) return {};
    return builder.TakeRoot();
}

// The same document built token by token from the pull reader: the tree and the error the one-pass
// reading must give.
inline JTokenPtr ReadDocumentByTokens(std::string_view text, bool allowComments = true,
                                      bool allowSingleQuotes = true) {
    RegionScope region(text.size());
    JsonReader reader(text);
    reader.SetAllowComments(allowComments);
    reader.SetAllowSingleQuotedStrings(allowSingleQuotes);
    TreeBuilder builder;
    while (reader.Read()) {
        bool done;
        switch (reader.Token()) {
            case JsonToken::ObjectStart:
            case JsonToken::ArrayStart: done = builder.OnOpen(reader); break;
            case JsonToken::PropertyName: done = builder.OnKey(reader); break;
            case JsonToken::ObjectEnd:
            case JsonToken::ArrayEnd: done = builder.OnClose(reader); break;
            default: done = builder.OnValue(reader); break;
        }
        if (done) return builder.TakeRoot();
    }
    return {};
}

}  // namespace Plume::Data::Json::Detail
