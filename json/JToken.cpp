/*
 * Implements the JSON token tree: typed access to values, editing of objects and arrays, parsing,
 * text output, copying, merging and freeing. The typed accessors fail by prefix: As throws, Get
 * gives an empty result, Opt falls back to a default. Objects keep their entries in slots that
 * stay in place when one is removed, with a hash index built when a large object is searched.
 * Tokens are counted by reference; the last release puts a token on a per-thread stack that Drain
 * empties, and walks over whole trees use stacks of their own instead of recursion.
 */
#include "json/JToken.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "json/JsonReader.h"
#include "json/NodePool.h"
#include "json/TreeBuilder.h"
#include "json/NumberText.h"
#include "json/TextOut.h"

namespace Plume::Data::Json {

const char* JTypeName(JType type) {
    switch (type) {
        case JType::None: return "None";
        case JType::Null: return "Null";
        case JType::Bool: return "Bool";
        case JType::Number: return "Number";
        case JType::String: return "String";
        case JType::Object: return "Object";
        case JType::Array: return "Array";
    }
    // A value that matches none of the cases reads as None.
    return "None";
}

namespace Detail {

// A stored hash of 0 means that none has been worked out yet, so a text whose hash comes out as 0
// gets 1 instead. Otherwise KeyHash would compute it again at each call.
uint32_t HashText(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

namespace {
// Copies n bytes; texts of up to 32 bytes (most keys and values) in two overlapping moves of one
// width, without a library call.
inline void CopyText(char* to, const char* from, std::size_t n) noexcept {
    // The two moves may overlap in the middle, where both write the same bytes. For n = 20 they
    // cover bytes 0 to 15 and 4 to 19; for n = 11 the next branch covers 0 to 7 and 3 to 10.
    // Nothing outside the n bytes is read or written.
    if (n >= 16) {
        if (n > 32) {
            std::memcpy(to, from, n);
            return;
        }
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n) {
        // Covers 1 to 3 bytes without a further branch: the indexes are 0, 1, 2 for n = 3, then 0,
        // 1, 1 for n = 2, and 0 three times for n = 1.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}
}  // namespace

// Puts the header and the characters into one block, with a zero byte after the text. The caller
// owns the single reference the rep starts with. The size asked for here must match the one
// computed in FreeText and TextBytes, because blocks are given back by size.
TextRep* TextRep::Make(std::string_view text) {
    void* memory = AllocateText(offsetof(TextRep, data) + text.size() + 1);
    auto* rep = static_cast<TextRep*>(memory);
    rep->refs = 1;
    rep->size = static_cast<uint32_t>(text.size());
    // Hashing is put off until an index needs the key, since small objects are searched by
    // comparing the text itself.
    rep->hash = 0;
    // The text runs past the declared array: write it through a plain pointer.
    char* data = static_cast<char*>(memory) + offsetof(TextRep, data);
    CopyText(data, text.data(), text.size());
    data[text.size()] = '\0';
    return rep;
}

// The block's size is worked out again from rep->size, so that field must not change after Make.
void FreeText(TextRep* rep) noexcept { Deallocate(rep, offsetof(TextRep, data) + rep->size + 1); }

namespace {
// Works the hash out once and keeps it in the rep, so all objects that share the key text profit.
// FindSlot compares the stored hash directly while probing, which is valid because RebuildIndex
// and IndexInsert pass each key through here before it enters the index.
inline uint32_t KeyHash(TextRep* rep) {
    if (rep->hash == 0) rep->hash = HashText(rep->View());
    return rep->hash;
}
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. When it fails,
    // the raw name of the type is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void RetainToken(const JToken* token) noexcept { ++token->refs_; }

// Operations on whole trees, all without recursion.
struct TreeOps {
    static void PushPending(JToken* token) noexcept;
    static JToken* PopPending() noexcept;
    static void Drain() noexcept;
    static void Destroy(JToken* token) noexcept;
    static void DestroyRegionObject(JObject* object, BlockFrees& frees) noexcept;
    static void DestroyRegionArray(JArray* array, BlockFrees& frees) noexcept;
    static void DeleteRegionChild(JToken* child, BlockFrees& frees) noexcept;
    static void DeleteShell(JToken* token) noexcept;
    static void DeleteLeaf(JToken* token) noexcept;
    static JTokenPtr Copy(const JToken& root);
    static JToken* CopyValue(const JToken& token);
    static void Write(const JToken& root, JsonWriter& writer);
    static void WriteValue(const JToken& token, JsonWriter& writer);
    static void WriteCompact(const JToken& root, TextOut& out);
    static void PrefetchChildren(const JToken* collection);
    static const void* SlotsOf(const JToken* object) { return static_cast<const JObject*>(object)->slots_; }
    static const void* ItemsOf(const JToken* array) { return static_cast<const JArray*>(array)->items_; }
    static void MergeInto(JCollection& target, const JCollection& source);
};

namespace {
// Tokens whose last reference went, waiting to be deleted: a stack linked through the tokens
// themselves (the storage of their name, released first), so that releasing needs no memory and
// keeps working during the program's exit, after thread-local objects are gone.
constinit thread_local JToken* pendingTop = nullptr;
// True while this thread is inside Drain. Releases made meanwhile only push their token and leave
// the rest to the running loop, so a very deep tree takes no more call stack than a flat one.
constinit thread_local bool draining = false;
}  // namespace

// The token must have no references left. Its name is released first, because the link to the next
// pending token is then written over the bytes of name_. From here until PopPending those bytes
// are not a text and must not be read as one.
void TreeOps::PushPending(JToken* token) noexcept {
    token->name_ = SharedText();
    static_assert(sizeof(SharedText) == sizeof(JToken*));
    std::memcpy(static_cast<void*>(&token->name_), &pendingTop, sizeof(JToken*));
    pendingTop = token;
}

// The stack must not be empty. Clearing the link bytes leaves the token without a name, so that
// the code that destroys it does not take the link for a text and release it.
JToken* TreeOps::PopPending() noexcept {
    JToken* token = pendingTop;
    std::memcpy(&pendingTop, static_cast<const void*>(&token->name_), sizeof(JToken*));
    JToken* none = nullptr;
    std::memcpy(static_cast<void*>(&token->name_), &none, sizeof(JToken*));
    return token;
}

void ReleaseToken(const JToken* token) noexcept {
    if (--token->refs_ != 0) return;
    TreeOps::PushPending(const_cast<JToken*>(token));
    // An outer call on this thread is already draining and will reach the token just pushed.
    if (draining) return;
    draining = true;
    TreeOps::Drain();
    draining = false;
}

namespace {

inline bool IsCollection(const JToken* token) noexcept {
    return token->Kind() == JKind::Object || token->Kind() == JKind::Array;
}

inline std::size_t TextBytes(const TextRep* rep) noexcept { return offsetof(TextRep, data) + rep->size + 1; }

// The form used for region teardown, where blocks go back through the shared BlockFrees. A null
// rep, as a token without a name has, is skipped.
inline void ReleaseText(TextRep* rep, BlockFrees& frees) noexcept {
    if (rep && --rep->refs == 0) frees.Free(rep, TextBytes(rep));
}

}  // namespace

// Deletes the pending tokens, and the tokens whose last reference goes with them. A region's
// collections are released here in one pass each; their frees are counted per chunk.
void TreeOps::Drain() noexcept {
    // Lives for the whole loop, so the frees of all the collections drained in one go are gathered
    // in it.
    BlockFrees frees;
    while (pendingTop) {
        JToken* token = PopPending();
        // Only collections in a region take the one-pass routines. A leaf in a region, and a token
        // outside one, goes through Destroy.
        if (InRegion(token)) {
            if (token->kind_ == JKind::Object) {
                DestroyRegionObject(static_cast<JObject*>(token), frees);
                continue;
            }
            if (token->kind_ == JKind::Array) {
                DestroyRegionArray(static_cast<JArray*>(token), frees);
                continue;
            }
        }
        Destroy(token);
    }
}

// Deletes the leaf children of a pool collection at once and hands the collection children to the
// pending stack, then deletes the token (any token but a region collection).
void TreeOps::Destroy(JToken* token) noexcept {
    // Blocks of the pool are freed in the reverse order of a parse's allocations, so that the next
    // parse gets them back in the same order (which keeps a tree's tokens close together in memory):
    // leaves go last one first, and collections wait on the stack to go last one first after this
    // token. The collections are handed over first: a child's kind is only read while it is alive.
    auto releaseLeaf = [&](JToken* child) {
        if (!IsCollection(child) && --child->refs_ == 0) DeleteLeaf(child);
    };
    auto releaseCollection = [&](JToken* child) {
        if (IsCollection(child) && --child->refs_ == 0) PushPending(child);
    };
    if (token->kind_ == JKind::Object) {
        auto* object = static_cast<JObject*>(token);
        JObject::Slot* slots = object->slots_;
        for (uint32_t i = 0; i < object->size_; ++i) {
            JObject::Slot& slot = slots[i];
            // A slot freed by Remove has no value, and its reference to the key is already gone,
            // so the whole slot must be skipped.
            if (!slot.value) continue;
            ReleaseText(slot.key);
            releaseCollection(slot.value);
        }
        // Collections pushed in the first pass are still allocated here, so asking for their kind
        // is valid. releaseLeaf tests the kind before it touches the count, so no child is
        // released twice for one slot.
        for (uint32_t i = object->size_; i-- > 0;) {
            if (slots[i].value) releaseLeaf(slots[i].value);
        }
        // The sizes must be 0 before DeleteShell, or the destructor would release the same keys
        // and children again. The slot storage itself is still freed there.
        object->size_ = 0;
        object->count_ = 0;
    } else if (token->kind_ == JKind::Array) {
        auto* array = static_cast<JArray*>(token);
        JToken** items = array->items_;
        for (uint32_t i = 0; i < array->size_; ++i) releaseCollection(items[i]);
        for (uint32_t i = array->size_; i-- > 0;) releaseLeaf(items[i]);
        array->size_ = 0;
    }
    DeleteShell(token);
}

// A child of a region collection whose last reference went, with its name already released (the
// caller releases it with the collection's key, which is mostly the same text): a collection waits
// on the pending stack, a leaf is freed (its destructor would do nothing else).
inline void TreeOps::DeleteRegionChild(JToken* child, BlockFrees& frees) noexcept {
    static_assert(sizeof(JNone) == sizeof(JToken) && sizeof(JNull) == sizeof(JToken));
    // Indexed by JKind, so the order must follow the enumeration from None to String. Objects and
    // arrays have left before the lookup. The table in DeleteLeaf has to be changed together with
    // this one.
    static constexpr uint8_t kSizes[] = {sizeof(JNone),  sizeof(JNull),  sizeof(JBool),  sizeof(JInt),
                                         sizeof(JLong),  sizeof(JFloat), sizeof(JDouble), sizeof(JString)};
    const JKind kind = child->kind_;
    if (kind == JKind::Object || kind == JKind::Array) {
        static_assert(sizeof(SharedText) == sizeof(JToken*));
        // Done by hand rather than with PushPending, which would release the name a second time:
        // the caller has dropped that reference already, and the stale bytes are overwritten by
        // the link.
        std::memcpy(static_cast<void*>(&child->name_), &pendingTop, sizeof(JToken*));
        pendingTop = child;
        return;
    }
    if (kind == JKind::String) ReleaseText(static_cast<JString*>(child)->text_.Rep(), frees);
    frees.Free(child, kSizes[static_cast<uint8_t>(kind)]);
}

// A region object: its entries released in one pass, then its slots, index and block freed without
// the destructor's calls (its name went when it was taken from the pending stack).
inline void TreeOps::DestroyRegionObject(JObject* object, BlockFrees& frees) noexcept {
    JObject::Slot* slots = object->slots_;
    const uint32_t size = object->size_;
    for (uint32_t i = 0; i < size; ++i) {
        const JObject::Slot& slot = slots[i];
        JToken* child = slot.value;
        if (!child) continue;
        TextRep* key = slot.key;
        // Someone else still holds the child, so only the slot's own reference to the key goes and
        // the child keeps its name.
        if (--child->refs_ != 0) {
            ReleaseText(key, frees);
            continue;
        }
        TextRep* name = child->name_.Rep();
        // With more sharers of the key, say a count of 5, it drops to 3 and the text stays. A
        // child whose name changed after it was stored takes the other branch, where each of the
        // two texts loses one reference.
        if (name == key) {
            // A parsed child's name is its key: both references at once (the key then has two).
            if ((key->refs -= 2) == 0) frees.Free(key, TextBytes(key));
        } else {
            ReleaseText(key, frees);
            ReleaseText(name, frees);
        }
        DeleteRegionChild(child, frees);
    }
    // The size must be that of the allocation, hence capacity_ and not size_.
    frees.Free(slots, sizeof(JObject::Slot) * object->capacity_);
    // The index comes from the global operator new and not from the pool, so it cannot go through
    // frees.
    object->DropIndex();
    frees.Free(object, sizeof(JObject));
}

inline void TreeOps::DestroyRegionArray(JArray* array, BlockFrees& frees) noexcept {
    JToken** items = array->items_;
    const uint32_t size = array->size_;
    for (uint32_t i = 0; i < size; ++i) {
        JToken* child = items[i];
        if (--child->refs_ != 0) continue;
        // Array items have no key, so the child's own name is all there is to release. It must go
        // before DeleteRegionChild, which may write a stack link over it and does not release it
        // itself.
        TextRep* name = child->name_.Rep();
        ReleaseText(name, frees);
        DeleteRegionChild(child, frees);
    }
    frees.Free(items, sizeof(JToken*) * array->capacity_);
    frees.Free(array, sizeof(JArray));
}

// A value, None or Null token: its texts released and its block freed, without the destructor
// call of DeleteShell (their destructors do nothing else).
inline void TreeOps::DeleteLeaf(JToken* token) noexcept {
    // Must not be given a collection: the size table ends at String, and children would not be
    // released. The caller must have brought the count to 0.
    static_assert(sizeof(JNone) == sizeof(JToken) && sizeof(JNull) == sizeof(JToken));
    static constexpr uint8_t kSizes[] = {sizeof(JNone),  sizeof(JNull),  sizeof(JBool),  sizeof(JInt),
                                         sizeof(JLong),  sizeof(JFloat), sizeof(JDouble), sizeof(JString)};
    const JKind kind = token->kind_;
    ReleaseText(token->name_.Rep());
    if (kind == JKind::String) ReleaseText(static_cast<JString*>(token)->text_.Rep());
    Deallocate(token, kSizes[static_cast<uint8_t>(kind)]);
}

// Each case names the exact class, because the size the compiler passes to the sized operator
// delete is the one Deallocate needs to find the right block.
void TreeOps::DeleteShell(JToken* token) noexcept {
    switch (token->kind_) {
        case JKind::None: delete static_cast<JNone*>(token); break;
        case JKind::Null: delete static_cast<JNull*>(token); break;
        case JKind::Bool: delete static_cast<JBool*>(token); break;
        case JKind::Int: delete static_cast<JInt*>(token); break;
        case JKind::Long: delete static_cast<JLong*>(token); break;
        case JKind::Float: delete static_cast<JFloat*>(token); break;
        case JKind::Double: delete static_cast<JDouble*>(token); break;
        case JKind::String: delete static_cast<JString*>(token); break;
        case JKind::Object: delete static_cast<JObject*>(token); break;
        case JKind::Array: delete static_cast<JArray*>(token); break;
    }
}

}  // namespace Detail

using Detail::TextOut;
using Detail::TreeOps;

// ---- Allocation

void* JToken::operator new(std::size_t size) { return Detail::Allocate(size); }
void JToken::operator delete(void* p, std::size_t size) noexcept { Detail::Deallocate(p, size); }

// ---- Errors

void JToken::ThrowInvalid(const char* operation) const {
    // Throws in all cases, which is why callers have no return after it. AsInt on an object named
    // hp gives: Try to do AsInt() on Object token! (name="hp").
    throw JInvalidTypeException(std::string("Try to do ") + operation + "() on " + JTypeName(type_) +
                                " token! (name=\"" + std::string(Name()) + "\")");
}

// ---- Number conversions

namespace {

template <class I>
I Truncate(double value) {
    // Casting NaN or a value out of range to an integer is undefined in C++, so these are settled
    // before the cast: NaN gives 0 and the rest is clamped. As int32_t, 3e9 gives 2147483647 and
    // -2.9 gives -2.
    if (std::isnan(value)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<I>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<I>::min());
    // The test is >= and not >, because the largest int64_t has no exact double: kMax rounds up to
    // 2 to the power of 63, and that value itself no longer fits the cast.
    if (value >= kMax) return std::numeric_limits<I>::max();
    if (value <= kMin) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

float NarrowToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    // A cast of a double beyond the float range is undefined in C++, so such values are sorted out
    // here and never reach the cast at the end. For example, 1e39 becomes infinity.
    if (value > static_cast<double>(std::numeric_limits<float>::max()) ||
        value < -static_cast<double>(std::numeric_limits<float>::max())) {
        // Values that round to the largest float stay finite; others become infinite.
        float rounded = std::nextafter(std::numeric_limits<float>::max(), 0.0f);
        (void)rounded;
        double limit = static_cast<double>(std::numeric_limits<float>::max()) * (1.0 + std::ldexp(1.0, -25));
        if (std::fabs(value) < limit) return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

template <class R>
std::optional<R> NumberAs(const JToken& token) {
    switch (token.Kind()) {
        case JKind::Int: {
            int32_t v = static_cast<const JInt&>(token).Value();
            if constexpr (std::is_same_v<R, float>) return static_cast<float>(v);
            else return static_cast<R>(v);
        }
        case JKind::Long: {
            int64_t v = static_cast<const JLong&>(token).Value();
            // Keeps the low 32 bits instead of clamping, unlike the floating kinds: the long
            // 4294967297 reads as 1, while the double 4294967297.0 reads as 2147483647.
            if constexpr (std::is_same_v<R, int32_t>) return static_cast<int32_t>(static_cast<uint32_t>(v));
            else return static_cast<R>(v);
        }
        case JKind::Float: {
            float v = static_cast<const JFloat&>(token).Value();
            if constexpr (std::is_integral_v<R>) return Truncate<R>(v);
            else return static_cast<R>(v);
        }
        case JKind::Double: {
            double v = static_cast<const JDouble&>(token).Value();
            if constexpr (std::is_integral_v<R>) return Truncate<R>(v);
            else if constexpr (std::is_same_v<R, float>) return NarrowToFloat(v);
            else return v;
        }
        // Bools, strings, nulls and collections have no number. The As methods turn this into an
        // exception, the Get methods pass it on, and the Opt methods go on to try a string's text.
        default: return std::nullopt;
    }
}

template <class R>
bool ParseText(std::string_view text, R& value) {
    if constexpr (std::is_same_v<R, int32_t>) return ParseInt32(text, value);
    else if constexpr (std::is_same_v<R, int64_t>) return ParseInt64(text, value);
    else if constexpr (std::is_same_v<R, float>) return ParseFloat(text, value);
    else return ParseDouble(text, value);
}

template <class R>
R NumberOpt(const JToken& token, R def) {
    // Numbers convert just as in the As methods, so text is parsed only for string tokens. A
    // string without text, or one that ParseText rejects, gives def, as do bools, nulls and
    // collections.
    if (auto value = NumberAs<R>(token)) return *value;
    if (token.Kind() == JKind::String) {
        const auto& string = static_cast<const JString&>(token);
        R parsed{};
        if (string.HasText() && ParseText(string.Value(), parsed)) return parsed;
    }
    return def;
}

std::string NumberText(const JToken& token) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room
    // and its error code needs no check.
    char buffer[32];
    switch (token.Kind()) {
        case JKind::Int: {
            auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<const JInt&>(token).Value());
            return std::string(buffer, r.ptr);
        }
        case JKind::Long: {
            auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<const JLong&>(token).Value());
            return std::string(buffer, r.ptr);
        }
        case JKind::Float: return FormatFloat(static_cast<const JFloat&>(token).Value());
        case JKind::Double: return FormatDouble(static_cast<const JDouble&>(token).Value());
        default: return {};
    }
}

bool IsCollectionKind(JKind kind) { return kind == JKind::Object || kind == JKind::Array; }

// Folds only the letters A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view TrimSpace(std::string_view text) {
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// ---- Value accessors

std::optional<JValueVariant> JToken::GetValue() const {
    switch (kind_) {
        case JKind::Bool: return JValueVariant(static_cast<const JBool*>(this)->Value());
        case JKind::Int: return JValueVariant(static_cast<const JInt*>(this)->Value());
        case JKind::Long: return JValueVariant(static_cast<const JLong*>(this)->Value());
        case JKind::Float: return JValueVariant(static_cast<const JFloat*>(this)->Value());
        case JKind::Double: return JValueVariant(static_cast<const JDouble*>(this)->Value());
        case JKind::String: {
            const auto* string = static_cast<const JString*>(this);
            // A string token without text is still a value and comes back as monostate, so AsValue
            // does not throw for it. The empty optional is kept for None, Null and collections.
            if (!string->HasText()) return JValueVariant(std::monostate{});
            return JValueVariant(std::string(string->Value()));
        }
        default: return std::nullopt;
    }
}

JValueVariant JToken::AsValue() const {
    auto value = GetValue();
    if (!value) ThrowInvalid("AsValue");
    return std::move(*value);
}

JValueVariant JToken::OptValue(JValueVariant def) const {
    auto value = GetValue();
    return value ? std::move(*value) : std::move(def);
}

bool JToken::AsBool() const {
    if (kind_ != JKind::Bool) ThrowInvalid("AsBool");
    return static_cast<const JBool*>(this)->Value();
}

std::optional<bool> JToken::GetBool() const {
    if (kind_ != JKind::Bool) return std::nullopt;
    return static_cast<const JBool*>(this)->Value();
}

bool JToken::OptBool(bool def) const {
    if (kind_ == JKind::Bool) return static_cast<const JBool*>(this)->Value();
    // Of all texts only the words true and false count, in any letter case and with space around
    // them: " TRUE " gives true, while "1" and "yes" give def. Number tokens give def as well.
    if (kind_ == JKind::String) {
        std::string_view text = TrimSpace(static_cast<const JString*>(this)->Value());
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
    }
    return def;
}

// Takes number tokens only: the string "5" throws here, while OptInt would try to parse it.
// Fractions are cut off, as Truncate does. The long, float and double accessors below follow the
// same pattern.
int32_t JToken::AsInt() const {
    auto value = NumberAs<int32_t>(*this);
    if (!value) ThrowInvalid("AsInt");
    return *value;
}
std::optional<int32_t> JToken::GetInt() const { return NumberAs<int32_t>(*this); }
int32_t JToken::OptInt(int32_t def) const { return NumberOpt<int32_t>(*this, def); }

int64_t JToken::AsLong() const {
    auto value = NumberAs<int64_t>(*this);
    if (!value) ThrowInvalid("AsLong");
    return *value;
}
std::optional<int64_t> JToken::GetLong() const { return NumberAs<int64_t>(*this); }
int64_t JToken::OptLong(int64_t def) const { return NumberOpt<int64_t>(*this, def); }

float JToken::AsFloat() const {
    auto value = NumberAs<float>(*this);
    if (!value) ThrowInvalid("AsFloat");
    return *value;
}
std::optional<float> JToken::GetFloat() const { return NumberAs<float>(*this); }
float JToken::OptFloat(float def) const { return NumberOpt<float>(*this, def); }

double JToken::AsDouble() const {
    auto value = NumberAs<double>(*this);
    if (!value) ThrowInvalid("AsDouble");
    return *value;
}
std::optional<double> JToken::GetDouble() const { return NumberAs<double>(*this); }
double JToken::OptDouble(double def) const { return NumberOpt<double>(*this, def); }

std::string JToken::AsString() const {
    if (kind_ != JKind::String) ThrowInvalid("AsString");
    return std::string(static_cast<const JString*>(this)->Value());
}

std::optional<std::string> JToken::GetString() const {
    if (kind_ != JKind::String) return std::nullopt;
    const auto* string = static_cast<const JString*>(this);
    // A string token without text counts as having no string here, while AsString checks only the
    // kind.
    if (!string->HasText()) return std::nullopt;
    return std::string(string->Value());
}

std::string JToken::OptString(std::string_view def) const {
    // Bools read as True and False with a capital, unlike in the compact JSON text, where they are
    // lower case. None, Null and collections give def.
    switch (kind_) {
        case JKind::String: return std::string(static_cast<const JString*>(this)->Value());
        case JKind::Bool: return static_cast<const JBool*>(this)->Value() ? "True" : "False";
        case JKind::Int:
        case JKind::Long:
        case JKind::Float:
        case JKind::Double: return NumberText(*this);
        default: return std::string(def);
    }
}

// ---- Collection accessors

JCollectionPtr JToken::GetCollection() const {
    // The const is cast away and no copy is made: the returned pointer shares this very token, so
    // changes made through it are seen by everyone who holds the token. The array and object
    // accessors below do the same.
    if (!IsCollectionKind(kind_)) return {};
    return JCollectionPtr(static_cast<JCollection*>(const_cast<JToken*>(this)));
}
JCollectionPtr JToken::AsCollection() const {
    if (!IsCollectionKind(kind_)) ThrowInvalid("AsCollection");
    return GetCollection();
}
JCollectionPtr JToken::OptCollection(JCollectionPtr def) const {
    return IsCollectionKind(kind_) ? GetCollection() : def;
}
JCollectionPtr JToken::OptCollection() const {
    // The fresh array is not attached to anything, so what a caller adds to it does not reach the
    // tree this token came from.
    return IsCollectionKind(kind_) ? GetCollection() : JCollectionPtr(JArray::New());
}

JArrayPtr JToken::GetArray() const {
    if (kind_ != JKind::Array) return {};
    return JArrayPtr(static_cast<JArray*>(const_cast<JToken*>(this)));
}
JArrayPtr JToken::AsArray() const {
    if (kind_ != JKind::Array) ThrowInvalid("AsArray");
    return GetArray();
}
JArrayPtr JToken::OptArray(JArrayPtr def) const { return kind_ == JKind::Array ? GetArray() : def; }
JArrayPtr JToken::OptArray() const { return kind_ == JKind::Array ? GetArray() : JArray::New(); }

JObjectPtr JToken::GetObject() const {
    if (kind_ != JKind::Object) return {};
    return JObjectPtr(static_cast<JObject*>(const_cast<JToken*>(this)));
}
JObjectPtr JToken::AsObject() const {
    if (kind_ != JKind::Object) ThrowInvalid("AsObject");
    return GetObject();
}
JObjectPtr JToken::OptObject(JObjectPtr def) const { return kind_ == JKind::Object ? GetObject() : def; }
JObjectPtr JToken::OptObject() const { return kind_ == JKind::Object ? GetObject() : JObject::New(); }

// ---- Indexers and paths

JTokenPtr JToken::operator[](int32_t index) const {
    // An object turns the index into a decimal key, so 3 looks up "3", while an array takes it as
    // a position. Value tokens throw.
    if (kind_ == JKind::Object) return (*static_cast<const JObject*>(this))[index];
    if (kind_ == JKind::Array) return (*static_cast<const JArray*>(this))[index];
    ThrowInvalid("Get[int]");
}

JTokenPtr JToken::operator[](std::string_view key) const {
    if (kind_ == JKind::Object) return (*static_cast<const JObject*>(this))[key];
    if (kind_ == JKind::Array) return (*static_cast<const JArray*>(this))[key];
    ThrowInvalid("Get[string]");
}

void JToken::Set(int32_t index, JTokenPtr value) {
    if (kind_ == JKind::Object) return static_cast<JObject*>(this)->Set(index, std::move(value));
    if (kind_ == JKind::Array) return static_cast<JArray*>(this)->Set(index, std::move(value));
    ThrowInvalid("Set[int]");
}

void JToken::Set(std::string_view key, JTokenPtr value) {
    if (kind_ == JKind::Object) return static_cast<JObject*>(this)->Set(key, std::move(value));
    if (kind_ == JKind::Array) return static_cast<JArray*>(this)->Set(key, std::move(value));
    ThrowInvalid("Set[string]");
}

int32_t JToken::Count() const {
    if (kind_ == JKind::Object) return static_cast<const JObject*>(this)->Count();
    if (kind_ == JKind::Array) return static_cast<const JArray*>(this)->Count();
    ThrowInvalid("Count");
}

JTokenPtr JToken::Get(std::string_view path) const {
    // Follows the parts between dots from left to right. With "a.b.c" on {"a":{"b":5}}, the walk
    // reaches 5, cannot enter it, and returns a None token named c. A missing key ends in None as
    // well, but a part applied to an array throws when it is no integer or is out of range. A key
    // that contains a dot cannot be reached this way.
    if (!IsCollectionKind(kind_)) return JNone::New(path);
    JTokenPtr current(const_cast<JToken*>(this));
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsCollectionKind(current->kind_)) return JNone::New(part);
        current = (*current)[part];
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return current;
}

// ---- Text, equality, hashing

JTokenPtr JToken::Copy() const { return TreeOps::Copy(*this); }

void JToken::Write(JsonWriter& writer) const { TreeOps::Write(*this, writer); }

std::string JToken::ToString() const {
    // Only collections give JSON text. A string gives its bare characters without quotes or
    // escapes, and a bool gives True or False, so the result for a value is meant for display and
    // need not parse back to the same token.
    switch (kind_) {
        case JKind::None:
        case JKind::Null: return "null";
        case JKind::Bool: return static_cast<const JBool*>(this)->Value() ? "True" : "False";
        case JKind::String: return std::string(static_cast<const JString*>(this)->Value());
        case JKind::Int:
        case JKind::Long:
        case JKind::Float:
        case JKind::Double: return NumberText(*this);
        default: {
            std::string text;
            Detail::TextOut out(text, 0);
            TreeOps::WriteCompact(*this, out);
            out.Settle();
            return text;
        }
    }
}

std::string JToken::ToFormatString() const {
    JsonWriter writer;
    writer.PrettyPrint = true;
    Write(writer);
    return writer.TakeString();
}

bool JToken::Equals(const JToken& other) const noexcept {
    // The kinds must match exactly, so Int 1 and Long 1 differ, and so do None and Null. A NaN
    // equals nothing, itself included. Collections are equal only when they are the same token;
    // their contents are not compared.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case JKind::None:
        case JKind::Null: return true;
        case JKind::Bool: return static_cast<const JBool*>(this)->Value() == static_cast<const JBool&>(other).Value();
        case JKind::Int: return static_cast<const JInt*>(this)->Value() == static_cast<const JInt&>(other).Value();
        case JKind::Long: return static_cast<const JLong*>(this)->Value() == static_cast<const JLong&>(other).Value();
        case JKind::Float:
            return static_cast<const JFloat*>(this)->Value() == static_cast<const JFloat&>(other).Value();
        case JKind::Double:
            return static_cast<const JDouble*>(this)->Value() == static_cast<const JDouble&>(other).Value();
        case JKind::String: {
            const auto* a = static_cast<const JString*>(this);
            const auto& b = static_cast<const JString&>(other);
            return a->HasText() == b.HasText() && a->Value() == b.Value();
        }
        default: return this == &other;
    }
}

std::size_t JToken::GetHashCode() const noexcept {
    switch (kind_) {
        case JKind::None:
        case JKind::Null: return 0;
        case JKind::Bool: return std::hash<bool>()(static_cast<const JBool*>(this)->Value());
        case JKind::Int: return std::hash<int32_t>()(static_cast<const JInt*>(this)->Value());
        case JKind::Long: return std::hash<int64_t>()(static_cast<const JLong*>(this)->Value());
        case JKind::Float: {
            float v = static_cast<const JFloat*>(this)->Value();
            // Equals takes -0.0 and 0.0 as equal, and equal tokens must have equal hashes, so both
            // are hashed as 0.0.
            return std::hash<float>()(v == 0.0f ? 0.0f : v);
        }
        case JKind::Double: {
            double v = static_cast<const JDouble*>(this)->Value();
            return std::hash<double>()(v == 0.0 ? 0.0 : v);
        }
        case JKind::String: return std::hash<std::string_view>()(static_cast<const JString*>(this)->Value());
        // Hashes the address, to agree with the identity test in Equals. The contents of a
        // collection may thus change without changing its hash.
        default: return std::hash<const void*>()(this);
    }
}

// ---- Tree operations

JToken* TreeOps::CopyValue(const JToken& token) {
    // Returns a token with one reference, which the caller must take over. Collections come back
    // empty, to be filled by Copy. The source's name is not carried over; StoreRep names the
    // copies that go into an object.
    switch (token.kind_) {
        case JKind::None: return JNone::New().release();
        case JKind::Null: return JNull::New().release();
        case JKind::Bool: return JBool::New(static_cast<const JBool&>(token).value_).release();
        case JKind::Int: return JInt::New(static_cast<const JInt&>(token).value_).release();
        case JKind::Long: return JLong::New(static_cast<const JLong&>(token).value_).release();
        case JKind::Float: return JFloat::New(static_cast<const JFloat&>(token).value_).release();
        case JKind::Double: return JDouble::New(static_cast<const JDouble&>(token).value_).release();
        case JKind::String: {
            // The text is immutable: the copy shares it.
            auto* copy = new JString(static_cast<const JString&>(token).text_);
            // Copy adopts the result without adding a reference, so the one it takes over is added
            // here, as the New().release() calls do for the other kinds.
            Detail::RetainToken(copy);
            return copy;
        }
        case JKind::Object: return JObject::New().release();
        case JKind::Array: return JArray::New().release();
    }
    return nullptr;
}

JTokenPtr TreeOps::Copy(const JToken& root) {
    JTokenPtr result = JTokenPtr::Adopt(CopyValue(root));
    if (!IsCollectionKind(root.kind_)) return result;
    // next is the storage position in source at which the walk goes on. The stack lies on the
    // heap, so depth costs memory but no call stack, and result owns what has been built so far if
    // something throws halfway.
    struct Frame {
        const JToken* source;
        JToken* target;
        uint32_t next;
    };
    std::vector<Frame> stack;
    stack.push_back({&root, result.get(), 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const JToken* child = nullptr;
        Detail::TextRep* key = nullptr;
        if (frame.source->kind_ == JKind::Object) {
            const auto* source = static_cast<const JObject*>(frame.source);
            while (frame.next < source->size_ && !source->slots_[frame.next].value) ++frame.next;
            // Holes left by Remove are passed over, so the copy's slots are packed while the order
            // of the entries stays the same.
            if (frame.next >= source->size_) {
                stack.pop_back();
                continue;
            }
            child = source->slots_[frame.next].value;
            key = source->slots_[frame.next].key;
        } else {
            const auto* source = static_cast<const JArray*>(frame.source);
            if (frame.next >= source->size_) {
                stack.pop_back();
                continue;
            }
            child = source->items_[frame.next];
        }
        // Moved on before a child's frame is pushed: push_back may move the vector's storage,
        // after which frame must not be used.
        ++frame.next;
        JToken* copy = CopyValue(*child);
        JToken* target = frame.target;
        if (target->kind_ == JKind::Object) {
            // Stored under the key the source object holds the child at.
            static_cast<JObject*>(target)->StoreRep(key, copy);
        } else {
            static_cast<JArray*>(target)->Add(JTokenPtr::Adopt(copy));
        }
        // The copy already hangs in its parent, which result keeps alive, so the frame can hold it
        // as a plain pointer.
        if (IsCollectionKind(child->kind_)) stack.push_back({child, copy, 0});
    }
    return result;
}

// Writes a value whole, but of a collection only its start; Write then adds the children and the
// end.
void TreeOps::WriteValue(const JToken& token, JsonWriter& writer) {
    switch (token.kind_) {
        case JKind::None:
        case JKind::Null: writer.WriteNull(); break;
        case JKind::Bool: writer.Write(static_cast<const JBool&>(token).value_); break;
        case JKind::Int: writer.Write(static_cast<const JInt&>(token).value_); break;
        case JKind::Long: writer.Write(static_cast<const JLong&>(token).value_); break;
        case JKind::Float: writer.Write(static_cast<const JFloat&>(token).value_); break;
        case JKind::Double: writer.Write(static_cast<const JDouble&>(token).value_); break;
        case JKind::String: {
            const auto& string = static_cast<const JString&>(token);
            if (string.HasText()) {
                writer.Write(string.Value());
            } else {
                writer.WriteNull();
            }
            break;
        }
        case JKind::Object: writer.WriteObjectStart(); break;
        case JKind::Array: writer.WriteArrayStart(); break;
    }
}

void TreeOps::Write(const JToken& root, JsonWriter& writer) {
    WriteValue(root, writer);
    if (!IsCollectionKind(root.kind_)) return;
    struct Frame {
        const JToken* collection;
        uint32_t next;
    };
    std::vector<Frame> stack;
    stack.push_back({&root, 0});
    // The top frame is the innermost collection still open in the writer. One turn writes a single
    // child, or the end mark when none is left, so a nested collection is finished before its
    // parent goes on.
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const JToken* child = nullptr;
        if (frame.collection->kind_ == JKind::Object) {
            const auto* object = static_cast<const JObject*>(frame.collection);
            while (frame.next < object->size_ && !object->slots_[frame.next].value) ++frame.next;
            if (frame.next >= object->size_) {
                writer.WriteObjectEnd();
                stack.pop_back();
                continue;
            }
            // The key the object stores the child at (the child's Name may have changed since).
            writer.WritePropertyName(object->slots_[frame.next].key->View());
            child = object->slots_[frame.next].value;
            // The children are separate blocks: ask for the next ones early.
            if (frame.next + 2 < object->size_ && object->slots_[frame.next + 2].value) {
                __builtin_prefetch(object->slots_[frame.next + 2].value);
            }
        } else {
            const auto* array = static_cast<const JArray*>(frame.collection);
            if (frame.next >= array->size_) {
                writer.WriteArrayEnd();
                stack.pop_back();
                continue;
            }
            child = array->items_[frame.next];
            if (frame.next + 2 < array->size_) __builtin_prefetch(array->items_[frame.next + 2]);
        }
        ++frame.next;
        WriteValue(*child, writer);
        if (IsCollectionKind(child->kind_)) stack.push_back({child, 0});
    }
}

// The tokens of a tree are separate blocks, and walking one is mostly waiting for memory: the
// compact writer asks for blocks before it needs them.
namespace {

// A token two steps ahead (asked for two steps before): a collection's child storage.
inline void PrefetchAhead(const JToken* token) {
    if (!token) return;  // a free object slot
    if (token->Kind() == JKind::Object) {
        __builtin_prefetch(TreeOps::SlotsOf(token));
    } else if (token->Kind() == JKind::Array) {
        __builtin_prefetch(TreeOps::ItemsOf(token));
    } else {
        __builtin_prefetch(token);
    }
}

}  // namespace

// The first children of a collection about to be written, all at once.
void TreeOps::PrefetchChildren(const JToken* collection) {
    constexpr uint32_t kAhead = 16;
    if (collection->kind_ == JKind::Object) {
        const auto* object = static_cast<const JObject*>(collection);
        const uint32_t n = object->size_ < kAhead ? object->size_ : kAhead;
        // The value of a free slot is null, and a prefetch of such an address does nothing
        // harmful, so holes need no test.
        for (uint32_t i = 0; i < n; ++i) __builtin_prefetch(object->slots_[i].value);
    } else {
        const auto* array = static_cast<const JArray*>(collection);
        const uint32_t n = array->size_ < kAhead ? array->size_ : kAhead;
        for (uint32_t i = 0; i < n; ++i) __builtin_prefetch(array->items_[i]);
    }
}

// The compact text of a collection, as a JsonWriter without pretty printing writes it, straight
// into the output: a tree always makes a well-formed sequence, so no call order needs checking.
void TreeOps::WriteCompact(const JToken& root, TextOut& out) {
    struct Frame {
        const JToken* collection;
        uint32_t next;
        bool wrote;  // a child is written: the next one takes a comma
    };
    std::vector<Frame> stack;
    stack.reserve(16);
    // Objects of a parsed tree share their keys: whether each needs escapes is found once.
    struct KnownKey {
        const Detail::TextRep* key;
        bool plain;
    };
    KnownKey knownKeys[64] = {};
    // The root must be a collection, as ToString makes sure: anything that is no object would be
    // walked as an array.
    out.Put(root.kind_ == JKind::Object ? '{' : '[');
    PrefetchChildren(&root);
    stack.push_back({&root, 0, false});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const JToken* child;
        if (frame.collection->kind_ == JKind::Object) {
            const auto* object = static_cast<const JObject*>(frame.collection);
            while (frame.next < object->size_ && !object->slots_[frame.next].value) ++frame.next;
            if (frame.next >= object->size_) {
                out.Put('}');
                stack.pop_back();
                continue;
            }
            // The comma goes before a child and not after it, so none is left in front of the
            // closing bracket, even when the remaining slots are holes.
            if (frame.wrote) out.Put(',');
            // The key the object stores the child at (the child's Name may have changed since).
            const Detail::TextRep* key = object->slots_[frame.next].key;
            // One place per key address, without chains: address 0x1230 shifted by 4 is 0x123,
            // whose low six bits give place 35. A key that finds another one there replaces it,
            // which costs a repeated IsPlain check but gives no wrong answer, since the full
            // address is compared and the tree keeps its keys alive meanwhile.
            KnownKey& known = knownKeys[(reinterpret_cast<uintptr_t>(key) >> 4) & 63];
            if (known.key != key) {
                known.key = key;
                known.plain = TextOut::IsPlain(key->View());
            }
            if (known.plain) {
                out.PutPlainKey(key->View());
            } else {
                out.PutString(key->View());
                out.Put(':');
            }
            child = object->slots_[frame.next].value;
            if (frame.next + 2 < object->size_) PrefetchAhead(object->slots_[frame.next + 2].value);
        } else {
            const auto* array = static_cast<const JArray*>(frame.collection);
            if (frame.next >= array->size_) {
                out.Put(']');
                stack.pop_back();
                continue;
            }
            if (frame.wrote) out.Put(',');
            child = array->items_[frame.next];
            // Long arrays of records: the record after next is on its way (asked for two steps ago);
            // ask for its children's storage too.
            if (frame.next + 4 < array->size_) __builtin_prefetch(array->items_[frame.next + 4]);
            if (frame.next + 2 < array->size_) PrefetchAhead(array->items_[frame.next + 2]);
        }
        // Both fields are set before the switch, because pushing a child's frame may move this
        // one.
        ++frame.next;
        frame.wrote = true;
        switch (child->kind_) {
            case JKind::None:
            case JKind::Null: out.Put("null", 4); break;
            case JKind::Bool:
                static_cast<const JBool*>(child)->value_ ? out.Put("true", 4) : out.Put("false", 5);
                break;
            case JKind::Int: out.PutInteger(static_cast<const JInt*>(child)->value_); break;
            case JKind::Long: out.PutInteger(static_cast<const JLong*>(child)->value_); break;
            case JKind::Float: out.PutFloat(static_cast<const JFloat*>(child)->value_); break;
            case JKind::Double: out.PutDouble(static_cast<const JDouble*>(child)->value_); break;
            case JKind::String: {
                const auto* string = static_cast<const JString*>(child);
                if (string->HasText()) {
                    out.PutString(string->Value());
                } else {
                    out.Put("null", 4);
                }
                break;
            }
            case JKind::Object:
            case JKind::Array:
                // The writer's limit: the root and 511 levels inside it.
                if (stack.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                    throw JsonException("Output nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                }
                out.Put(child->kind_ == JKind::Object ? '{' : '[');
                PrefetchChildren(child);
                stack.push_back({child, 0, false});  // frame is not used below
                break;
        }
    }
}

// Merges source into target in place. Where both sides hold a collection of the same kind, the
// walk goes inside; otherwise a copy of the source's child replaces the target's entry or is
// added. {"a":{"x":1},"b":2} merged with {"a":{"y":3},"b":[4]} gives {"a":{"x":1,"y":3},"b":[4]}.
// The target receives copies and not the source's own tokens.
void TreeOps::MergeInto(JCollection& target, const JCollection& source) {
    struct Frame {
        // The frames own references, so neither side can be freed while its frame is on the stack,
        // even if a replacement drops the other references to it.
        JCollectionPtr target;
        JCollectionPtr source;
        uint32_t next;
        // The source's size when the frame was pushed: entries appended to it during the walk are
        // not visited.
        uint32_t end;
    };
    auto sizeOf = [](const JToken& collection) -> uint32_t {
        return collection.kind_ == JKind::Object ? static_cast<const JObject&>(collection).size_
                                                 : static_cast<const JArray&>(collection).size_;
    };
    std::vector<Frame> stack;
    auto push = [&](JToken* into, const JToken* from) {
        // A collection merged into itself would only bring in what it already holds, so it is left
        // alone.
        if (into == from) return;
        stack.push_back({JCollectionPtr(static_cast<JCollection*>(into)),
                         JCollectionPtr(static_cast<JCollection*>(const_cast<JToken*>(from))), 0, sizeOf(*from)});
    };
    push(&target, &source);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        JToken* into = frame.target.get();
        const JToken* from = frame.source.get();
        uint32_t position = frame.next;
        // The source is measured again on each turn, so that a position is not read if the source
        // has become shorter during the merge.
        if (position >= frame.end || position >= sizeOf(*from)) {
            stack.pop_back();
            continue;
        }
        ++frame.next;
        const JToken* child = nullptr;
        JToken* entry = nullptr;
        Detail::TextRep* key = nullptr;
        if (from->kind_ == JKind::Object) {
            const JObject::Slot& slot = static_cast<const JObject*>(from)->slots_[position];
            if (!slot.value) continue;
            child = slot.value;
            key = slot.key;
            entry = static_cast<JObject*>(into)->Find(key->View());
        } else {
            child = static_cast<const JArray*>(from)->items_[position];
            auto* array = static_cast<JArray*>(into);
            if (position < array->size_) entry = array->items_[position];
        }
        // A Null in the source is treated as a value like others: it does not match a collection's
        // kind, so it overwrites the target's entry instead of leaving it.
        if (entry && IsCollectionKind(entry->kind_) && entry->kind_ == child->kind_) {
            push(entry, child);  // may move the frames: frame is not used below
            continue;
        }
        JTokenPtr copy = Copy(*child);
        if (into->kind_ == JKind::Object) {
            // Under the key the source object stores the child at; the source frame keeps it alive.
            static_cast<JObject*>(into)->StoreRep(key, copy.release());
        } else {
            auto* array = static_cast<JArray*>(into);
            // Positions come in rising order, so the first one past the end equals size_ and Add
            // puts the copy exactly there: [1] merged with [7, 8] sets index 0 to 7 and then
            // appends 8.
            if (position < array->size_) {
                array->Set(static_cast<int32_t>(position), std::move(copy));
            } else {
                array->Add(std::move(copy));
            }
        }
    }
}

// ---- Parsing

JTokenPtr JToken::Parse(std::string_view json) { return Detail::ReadDocument(json); }

JTokenPtr JToken::OptParse(std::string_view json, JTokenPtr def) {
    // Any standard exception leads to def, not just a syntax error, so the caller cannot tell why
    // the text was refused.
    try {
        return Parse(json);
    } catch (const std::exception&) {
        return def;
    }
}

// Malformed text throws, but valid JSON that is no object gives a null pointer, so callers have
// both outcomes to handle. JArray::Parse works the same way.
JObjectPtr JObject::Parse(std::string_view json) {
    JTokenPtr token = JToken::Parse(json);
    return token ? token->GetObject() : JObjectPtr();
}

JObjectPtr JObject::OptParse(std::string_view json) {
    // The null default marks a failure, so a new empty object is made only when it is needed.
    JObjectPtr object = OptParse(json, JObjectPtr());
    return object ? object : JObject::New();
}

JObjectPtr JObject::OptParse(std::string_view json, JObjectPtr def) {
    try {
        JTokenPtr token = JToken::Parse(json);
        if (token && token->IsObject()) return token->GetObject();
    } catch (const std::exception&) {
    }
    return def;
}

JArrayPtr JArray::Parse(std::string_view json) {
    JTokenPtr token = JToken::Parse(json);
    return token ? token->GetArray() : JArrayPtr();
}

JArrayPtr JArray::OptParse(std::string_view json) {
    JArrayPtr array = OptParse(json, JArrayPtr());
    return array ? array : JArray::New();
}

JArrayPtr JArray::OptParse(std::string_view json, JArrayPtr def) {
    try {
        JTokenPtr token = JToken::Parse(json);
        if (token && token->IsArray()) return token->GetArray();
    } catch (const std::exception&) {
    }
    return def;
}

// ---- Collections

JToken& JCollection::Iterator::operator*() const noexcept {
    // Valid only at a filled position: begin and ++ pass over the holes, and the end iterator must
    // not be dereferenced.
    if (owner_->Kind() == JKind::Object) return *static_cast<const JObject*>(owner_)->slots_[index_].value;
    return *static_cast<const JArray*>(owner_)->items_[index_];
}

void JCollection::Iterator::SkipHoles() noexcept {
    // Arrays have no holes, because RemoveAt closes the gap.
    if (owner_->Kind() != JKind::Object) return;
    const auto* object = static_cast<const JObject*>(owner_);
    while (index_ < object->size_ && !object->slots_[index_].value) ++index_;
}

JCollection::Iterator& JCollection::Iterator::operator++() noexcept {
    ++index_;
    SkipHoles();
    return *this;
}

JCollection::Iterator JCollection::begin() const noexcept {
    Iterator it(this, 0);
    it.SkipHoles();
    return it;
}

JCollection::Iterator JCollection::end() const noexcept {
    // The end is size_ and not Count(), as holes take up positions too. With an entry in slot 0
    // and holes in 1 and 2, size_ is 3 and a single ++ goes from 0 to 3.
    uint32_t size = Kind() == JKind::Object ? static_cast<const JObject*>(this)->size_
                                            : static_cast<const JArray*>(this)->size_;
    return Iterator(this, size);
}

// ---- JObject

struct JObject::Index {
    // A table with linear probing. The number of cells is a power of two and mask is that number
    // less one, so hash & mask picks the first cell to try. The cells run on past the declared
    // array within the same block.
    uint32_t mask;
    uint32_t used;
    uint32_t cells[1];  // slot position + 1; 0 is empty
};

// Destroy empties the object before deleting it, so on that path the loop finds nothing and only
// the storage and the index are left to free.
JObject::~JObject() {
    for (uint32_t i = 0; i < size_; ++i) {
        if (!slots_[i].value) continue;
        Detail::ReleaseText(slots_[i].key);
        Detail::ReleaseToken(slots_[i].value);
    }
    Detail::Deallocate(slots_, sizeof(Slot) * capacity_);
    DropIndex();
}

// Slots move as plain bytes and take the ownership of their keys and values with them, so no
// counts change. Positions stay the same, which keeps the index and the free list valid.
void JObject::Reserve(uint32_t capacity) {
    if (capacity <= capacity_) return;
    // Allocated before anything is changed, so the object is intact if this throws.
    auto* slots = static_cast<Slot*>(Detail::Allocate(sizeof(Slot) * capacity));
    if (slots_) {
        if (size_) std::memcpy(static_cast<void*>(slots), slots_, sizeof(Slot) * size_);
        Detail::Deallocate(slots_, sizeof(Slot) * capacity_);
    }
    slots_ = slots;
    capacity_ = capacity;
}

// The index only speeds up lookups and can be rebuilt from the slots at will, which is why const
// methods may create and drop it.
void JObject::DropIndex() const noexcept {
    if (!index_) return;
    ::operator delete(index_);
    index_ = nullptr;
}

void JObject::RebuildIndex() const {
    // The old index goes first, so if the allocation below throws, index_ is null and not out of
    // date.
    DropIndex();
    // Takes at least twice as many cells as slots, plus two: 7 slots get 16 cells and 8 slots get
    // 32. This leaves empty cells in the table, and the probing in FindSlot relies on meeting one
    // to stop.
    uint32_t cells = 16;
    while (cells < size_ * 2 + 2) cells *= 2;
    auto* index = static_cast<Index*>(::operator new(offsetof(Index, cells) + sizeof(uint32_t) * cells));
    index->mask = cells - 1;
    index->used = 0;
    std::memset(index->cells, 0, sizeof(uint32_t) * cells);
    for (uint32_t position = 0; position < size_; ++position) {
        if (!slots_[position].value) continue;
        uint32_t i = Detail::KeyHash(slots_[position].key) & index->mask;
        while (index->cells[i]) i = (i + 1) & index->mask;
        index->cells[i] = position + 1;
        ++index->used;
    }
    index_ = index;
}

void JObject::IndexInsert(uint32_t position) const {
    // Rebuilds once more than half of the cells would be taken: with 16 cells the eighth key still
    // fits and the ninth leads to a table of 32 or more.
    if ((index_->used + 1) * 2 > index_->mask + 1) {
        RebuildIndex();  // includes the new slot
        return;
    }
    uint32_t i = Detail::KeyHash(slots_[position].key) & index_->mask;
    while (index_->cells[i]) i = (i + 1) & index_->mask;
    index_->cells[i] = position + 1;
    ++index_->used;
}

int64_t JObject::FindSlot(std::string_view key, uint32_t hash) const noexcept {
    // The index is built at the first lookup after the slots, holes included, outnumber
    // kLinearLimit. When there is an index or the slots exceed that limit, hash must be the key's
    // real hash; otherwise callers may pass 0, which the linear search ignores.
    if (!index_ && size_ > kLinearLimit) {
        try {
            RebuildIndex();
        } catch (...) {
            index_ = nullptr;  // fall back to the linear search
        }
    }
    if (index_) {
        for (uint32_t i = hash & index_->mask;; i = (i + 1) & index_->mask) {
            uint32_t cell = index_->cells[i];
            // An empty cell proves that the key is absent. This holds because cells are never
            // cleared one by one: Remove drops the whole index instead.
            if (!cell) return -1;
            const Slot& slot = slots_[cell - 1];
            if (slot.key->hash == hash && slot.key->View() == key) return cell - 1;
        }
    }
    for (uint32_t i = 0; i < size_; ++i) {
        const Slot& slot = slots_[i];
        if (slot.value && slot.key->size == key.size() && std::memcmp(slot.key->Data(), key.data(), key.size()) == 0) {
            return i;
        }
    }
    return -1;
}

JToken* JObject::Find(std::string_view key) const noexcept {
    // The hash is computed only when FindSlot may use an index, so lookups in small objects skip
    // that work.
    uint32_t hash = (index_ || size_ > kLinearLimit) ? Detail::HashText(key) : 0;
    int64_t position = FindSlot(key, hash);
    return position < 0 ? nullptr : slots_[position].value;
}

// Takes over the caller's reference to value and adds its own to key. An existing key keeps its
// slot, and so its place in the order. A new key takes the slot freed last, or else the end: with
// a, b, c, removing b and adding d gives the order a, d, c.
void JObject::StoreRep(Detail::TextRep* key, JToken* value) {
    uint32_t hash = (index_ || size_ >= kLinearLimit) ? Detail::KeyHash(key) : 0;
    int64_t found = FindSlot(key->View(), hash);
    // The child's name shares the rep of the key passed in, which for a new entry is the slot's
    // key too; DestroyRegionObject tests for that. A token stored in two objects carries the name
    // it was given last.
    value->name_ = Detail::SharedText::Share(key);
    if (found >= 0) {
        Slot& slot = slots_[found];
        JToken* old = slot.value;
        slot.value = value;
        // Released after the slot holds the new value, so the object is consistent before a whole
        // subtree may be freed.
        Detail::ReleaseToken(old);
        return;
    }
    uint32_t position;
    // freeHead_ holds a position plus one, with 0 for an empty list, and each free slot leads to
    // the next through nextFree in the same form.
    if (freeHead_) {
        position = freeHead_ - 1;
        freeHead_ = static_cast<uint32_t>(slots_[position].nextFree);
    } else {
        if (size_ == capacity_) {
            try {
                Reserve(capacity_ < 4 ? 4 : capacity_ * 2);
            } catch (...) {
                // This method owns value from the start, so it has to release it when there is no
                // room to store it.
                Detail::ReleaseToken(value);
                throw;
            }
        }
        position = size_++;
    }
    Detail::RetainText(key);
    slots_[position].key = key;
    slots_[position].value = value;
    ++count_;
    // Comes last, because IndexInsert may rebuild the table from the slots and then needs the new
    // slot and size_ in place.
    if (index_) IndexInsert(position);
}

JTokenPtr JObject::operator[](std::string_view key) const {
    JToken* child = Find(key);
    if (child) return JTokenPtr(child);
    // The None token carries the missing key as its name, so an exception thrown by a later As
    // call can tell which key was absent. It is not added to the object.
    return JNone::New(key);
}

JTokenPtr JObject::operator[](int32_t index) const { return (*this)[std::string_view(std::to_string(index))]; }

void JObject::Set(std::string_view key, JTokenPtr value) {
    // A null pointer is stored as a Null token, since a slot without a value counts as free.
    if (!value) value = JNull::New();
    Detail::SharedText rep(key);
    // StoreRep adds a reference of its own when it keeps the key, so the one held by rep can end
    // with this call.
    StoreRep(rep.Rep(), value.release());
}

void JObject::Set(int32_t index, JTokenPtr value) { Set(std::string_view(std::to_string(index)), std::move(value)); }

bool JObject::Remove(std::string_view key) {
    uint32_t hash = (index_ || size_ > kLinearLimit) ? Detail::HashText(key) : 0;
    int64_t found = FindSlot(key, hash);
    if (found < 0) return false;
    // The slot is emptied but the others do not move up, so their positions hold and removal takes
    // no shifting. Its place goes to the front of the free list.
    Slot& slot = slots_[found];
    JToken* old = slot.value;
    Detail::ReleaseText(slot.key);
    slot.value = nullptr;
    slot.nextFree = freeHead_;
    freeHead_ = static_cast<uint32_t>(found) + 1;
    --count_;
    // Clearing a single cell would cut the probe chains that run through it and hide other keys,
    // so the whole index goes. A later lookup builds it again if the object is large enough.
    DropIndex();
    Detail::ReleaseToken(old);
    return true;
}

void JObject::Clear() noexcept {
    uint32_t size = size_;
    uint32_t capacity = capacity_;
    Slot* slots = slots_;
    // The storage is detached before the children are released, so the object already counts as
    // empty meanwhile. No capacity is kept: the next Set allocates again.
    slots_ = nullptr;
    size_ = capacity_ = count_ = freeHead_ = 0;
    DropIndex();
    for (uint32_t i = 0; i < size; ++i) {
        if (!slots[i].value) continue;
        Detail::ReleaseText(slots[i].key);
        Detail::ReleaseToken(slots[i].value);
    }
    Detail::Deallocate(slots, sizeof(Slot) * capacity);
}

// Moves to the first filled slot at or after index, so iteration starts right when the first slots
// are holes, and an iterator made at size_ stays there as the end.
JObject::EntryIterator::EntryIterator(const JObject* owner, uint32_t index) noexcept : owner_(owner), index_(index) {
    while (index_ < owner_->size_ && !owner_->slots_[index_].value) ++index_;
}

JObject::Entry JObject::EntryIterator::operator*() const noexcept {
    const Slot& slot = owner_->slots_[index_];
    // The key is a view of the text held by the slot, so it must not be used after that text is
    // gone, for instance once the entry is removed.
    return {slot.key->View(), *slot.value};
}

JObject::EntryIterator& JObject::EntryIterator::operator++() noexcept {
    ++index_;
    while (index_ < owner_->size_ && !owner_->slots_[index_].value) ++index_;
    return *this;
}

JObject& JObject::Merge(const JObject& other) {
    TreeOps::MergeInto(*this, other);
    return *this;
}

// ---- JArray

JArray::~JArray() {
    // As with objects, Destroy sets size_ to 0 before the deletion, and then only the storage is
    // left to free.
    for (uint32_t i = 0; i < size_; ++i) Detail::ReleaseToken(items_[i]);
    Detail::Deallocate(items_, sizeof(JToken*) * capacity_);
}

void JArray::Reserve(uint32_t capacity) {
    // Only ever grows. The pointers are moved without touching the counts, since the array goes on
    // owning the same references.
    if (capacity <= capacity_) return;
    auto* items = static_cast<JToken**>(Detail::Allocate(sizeof(JToken*) * capacity));
    if (items_) {
        if (size_) std::memcpy(items, items_, sizeof(JToken*) * size_);
        Detail::Deallocate(items_, sizeof(JToken*) * capacity_);
    }
    items_ = items;
    capacity_ = capacity;
}

void JArray::ThrowIndex(int64_t index) const {
    throw JIndexOutOfRangeException("Index " + std::to_string(index) + " out of array range! (count=" +
                                    std::to_string(size_) + ",name=\"" + std::string(Name()) + "\")");
}

JTokenPtr JArray::operator[](int32_t index) const {
    // A bad index throws, whereas a missing key in an object gives a None token.
    if (index < 0 || static_cast<uint32_t>(index) >= size_) ThrowIndex(index);
    return JTokenPtr(items_[index]);
}

JTokenPtr JArray::operator[](std::string_view key) const {
    int32_t index = 0;
    // A key that is no integer counts as an invalid operation, while an integer outside the array
    // raises the index error from the operator below.
    if (!ParseInt32(key, index)) ThrowInvalid("Get[string]");
    return (*this)[index];
}

void JArray::Set(int32_t index, JTokenPtr value) {
    // Replaces existing items only: an index equal to size_ throws here, so growing the array
    // takes Add or Insert.
    if (index < 0 || static_cast<uint32_t>(index) >= size_) ThrowIndex(index);
    if (!value) value = JNull::New();
    JToken* old = items_[index];
    items_[index] = value.release();
    Detail::ReleaseToken(old);
}

void JArray::Set(std::string_view key, JTokenPtr value) {
    int32_t index = 0;
    if (!ParseInt32(key, index)) ThrowInvalid("Set[string]");
    Set(index, std::move(value));
}

// An empty array gives a null pointer here and no None token, so the result must be tested before
// use.
JTokenPtr JArray::First() const { return size_ ? JTokenPtr(items_[0]) : JTokenPtr(); }
JTokenPtr JArray::Last() const { return size_ ? JTokenPtr(items_[size_ - 1]) : JTokenPtr(); }

void JArray::Add(JTokenPtr item) {
    if (!item) item = JNull::New();
    // Done while item still owns its token, so the token is freed if the allocation throws.
    // Capacity goes from 0 to 4, 8, 16 and so on, which keeps repeated adding cheap.
    if (size_ == capacity_) Reserve(capacity_ < 4 ? 4 : capacity_ * 2);
    items_[size_++] = item.release();
}

void JArray::Insert(int32_t index, JTokenPtr item) {
    // An index equal to size_ is allowed and appends.
    if (index < 0 || static_cast<uint32_t>(index) > size_) throw std::out_of_range("index");
    if (!item) item = JNull::New();
    if (size_ == capacity_) Reserve(capacity_ < 4 ? 4 : capacity_ * 2);
    // Opens a gap of one: inserting at 1 into 4 items moves the three pointers at 1 to 3 up to 2
    // to 4. With index equal to size_ nothing is moved.
    std::memmove(items_ + index + 1, items_ + index, sizeof(JToken*) * (size_ - static_cast<uint32_t>(index)));
    items_[index] = item.release();
    ++size_;
}

void JArray::RemoveAt(int32_t index) {
    if (index < 0 || static_cast<uint32_t>(index) >= size_) throw std::out_of_range("index");
    JToken* old = items_[index];
    // Closes the gap: removing index 1 of 4 items moves two pointers down. The removed token was
    // saved above and is released only once the array is consistent again.
    std::memmove(items_ + index, items_ + index + 1, sizeof(JToken*) * (size_ - static_cast<uint32_t>(index) - 1));
    --size_;
    Detail::ReleaseToken(old);
}

int32_t JArray::IndexOf(const JTokenPtr& item) const noexcept {
    for (uint32_t i = 0; i < size_; ++i) {
        // Matches by Equals, so a value finds an item of the same kind and value, and a collection
        // finds only itself. A null pointer finds nothing, although Add would store it as a Null
        // token.
        if (item ? items_[i]->Equals(*item) : false) return static_cast<int32_t>(i);
    }
    return -1;
}

bool JArray::Remove(const JTokenPtr& item) {
    // Removes the first match only; later equal items stay.
    int32_t index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void JArray::Clear() noexcept {
    uint32_t size = size_;
    uint32_t capacity = capacity_;
    JToken** items = items_;
    // Detached first for the same reason as in JObject::Clear: the array is already empty while
    // its items are released.
    items_ = nullptr;
    size_ = capacity_ = 0;
    for (uint32_t i = 0; i < size; ++i) Detail::ReleaseToken(items[i]);
    Detail::Deallocate(items, sizeof(JToken*) * capacity);
}

void JArray::CopyTo(std::vector<JTokenPtr>& array, int32_t start) const {
    // The target is not resized: 3 items copied to start 2 need at least 5 places. The check comes
    // before the first write, so the target is unchanged when it throws. The tokens are shared,
    // not copied.
    if (start < 0 || static_cast<std::size_t>(start) + size_ > array.size()) throw std::out_of_range("start");
    for (uint32_t i = 0; i < size_; ++i) array[static_cast<std::size_t>(start) + i] = JTokenPtr(items_[i]);
}

JArray& JArray::Merge(const JArray& other) {
    // Goes index by index and does not join the lists: [1, 2] merged with [3] gives [3, 2].
    TreeOps::MergeInto(*this, other);
    return *this;
}

}  // namespace Plume::Data::Json
