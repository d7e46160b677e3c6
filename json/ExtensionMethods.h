#pragma once

// Converters between collections and JSON tokens. Dictionaries keyed by integers are stored as
// arrays of small objects holding the key and the value under fixed property names, in the
// dictionary's enumeration order; sets, lists of records, a colour and an integer vector become
// arrays; an integer list can be cut into chunks.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/JToken.h"

namespace Plume::Data::Json {

// A dictionary that enumerates its entries in insertion order.
template <class K, class V>
class OrderedDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (index_.count(key)) throw std::invalid_argument("An item with the same key has already been added.");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Adds or replaces.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            Add(key, std::move(value));
        } else {
            entries_[it->second].second = std::move(value);
        }
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    // Throws std::out_of_range when the key is missing.
    const V& At(const K& key) const {
        const V* value = Find(key);
        if (!value) throw std::out_of_range("The given key was not present in the dictionary.");
        return *value;
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};

namespace Detail {

template <class M>
concept IntKeyedMap = std::ranges::range<M> && requires { typename M::mapped_type; } &&
                      std::is_same_v<std::remove_cv_t<typename M::key_type>, int32_t>;

template <class M, class V>
concept IntMapOf = IntKeyedMap<M> && std::is_same_v<typename M::mapped_type, V>;

template <class M>
concept IntMapOfIntList = IntKeyedMap<M> && std::ranges::range<typename M::mapped_type> &&
                          std::is_same_v<std::ranges::range_value_t<typename M::mapped_type>, int32_t>;

template <class S, class V>
concept SequenceOf = std::ranges::range<S> && !requires { typename S::mapped_type; } &&
                     std::is_same_v<std::remove_cv_t<std::ranges::range_value_t<S>>, V>;

template <class C>
concept Colour = requires(const C& c) {
    { c.r } -> std::convertible_to<float>;
    { c.g } -> std::convertible_to<float>;
    { c.b } -> std::convertible_to<float>;
    { c.a } -> std::convertible_to<float>;
};

template <class P>
concept IntVector2 = requires(const P& p) {
    { p.x } -> std::same_as<const int32_t&>;
    { p.y } -> std::same_as<const int32_t&>;
};

}  // namespace Detail

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // A set (or any sequence) of strings or ints: an array in its order.
    template <class S>
        requires Detail::SequenceOf<S, std::string> || Detail::SequenceOf<S, int32_t>
    static JTokenPtr ToJson(const S& set) {
        JArrayPtr array = JArray::New();
        for (const auto& item : set) array->Add(JTokenPtr(item));
        return array;
    }

    // A colour: [r, g, b] as floats; the alpha is not stored.
    template <Detail::Colour C>
    static JTokenPtr ToJson(const C& colour) {
        JArrayPtr array = JArray::New();
        array->Add(JTokenPtr(static_cast<float>(colour.r)));
        array->Add(JTokenPtr(static_cast<float>(colour.g)));
        array->Add(JTokenPtr(static_cast<float>(colour.b)));
        return array;
    }

    // An integer vector: [x, y].
    template <Detail::IntVector2 P>
    static JTokenPtr ToJson(const P& vector) {
        JArrayPtr array = JArray::New();
        array->Add(JTokenPtr(vector.x));
        array->Add(JTokenPtr(vector.y));
        return array;
    }

    // Level locks: [{"levelId", "isLocked"}].
    template <Detail::IntMapOf<bool> M>
    static JTokenPtr ToJson(const M& locks) {
        return Pairs(locks, "levelId", "isLocked", [](bool value) { return JTokenPtr(value); });
    }

    // Levels per difficulty: [{"gameDiff", "levelList": [ints]}].
    template <Detail::IntMapOfIntList M>
    static JTokenPtr ToJson(const M& levels) {
        return Pairs(levels, "gameDiff", "levelList", [](const auto& list) { return IntArray(list); });
    }

    // Maximum level per difficulty: [{"gameDiff", "maxLevel"}].
    template <Detail::IntMapOf<int32_t> M>
    static JTokenPtr ToJson(const M& maxLevels) {
        return Pairs(maxLevels, "gameDiff", "maxLevel", [](int32_t value) { return JTokenPtr(value); });
    }

    // A list of records: an array of each record's ToJson() object.
    template <class L>
    static JTokenPtr ListToJson(const L& list) {
        return JArray::From(list);
    }

    // [{"dict_key", "dict_value"}] of ints.
    template <Detail::IntMapOf<int32_t> M>
    static JTokenPtr ToJsonDic(const M& dictionary) {
        return DictToJson_Int_Int(dictionary);
    }
    template <Detail::IntMapOf<int32_t> M>
    static JTokenPtr DictToJson_Int_Int(const M& dictionary) {
        return Pairs(dictionary, kKey, kValue, [](int32_t value) { return JTokenPtr(value); });
    }
    template <Detail::IntMapOf<bool> M>
    static JTokenPtr DictToJson_Int_Bool(const M& dictionary) {
        return Pairs(dictionary, kKey, kValue, [](bool value) { return JTokenPtr(value); });
    }
    template <Detail::IntMapOf<std::string> M>
    static JTokenPtr DictToJson_Int_String(const M& dictionary) {
        return Pairs(dictionary, kKey, kValue, [](const std::string& value) { return JTokenPtr(value); });
    }
    // [{"dict_dict_key", "dict_dict_value": [{"dict_key", "dict_value"}]}].
    template <Detail::IntKeyedMap M>
    static JTokenPtr ToJsonDict_Dict_Int_Int(const M& dictionary) {
        return Pairs(dictionary, "dict_dict_key", "dict_dict_value",
                     [](const auto& inner) { return DictToJson_Int_Int(inner); });
    }
    // [{"dict_key", "dict_value": [ints]}].
    template <Detail::IntMapOfIntList M>
    static JTokenPtr DictIntToIntArr(const M& dictionary) {
        return Pairs(dictionary, kKey, kValue, [](const auto& list) { return IntArray(list); });
    }

    // Readers of the "dict_key"/"dict_value" arrays. They throw when the text is no array, an
    // element is no object, a key or value is missing or of the wrong kind (JsonException and its
    // subclasses), or a key repeats (std::invalid_argument).
    static OrderedDictionary<int32_t, int32_t> DictFromJson_Int_Int(std::string_view text);
    static OrderedDictionary<int32_t, bool> DictFromJson_Int_Bool(std::string_view text);
    static OrderedDictionary<int32_t, std::string> DictFromJson_Int_String(std::string_view text);
    static OrderedDictionary<int32_t, OrderedDictionary<int32_t, int32_t>> FromJsonDict_Dict_Int_Int(
        std::string_view text);
    static OrderedDictionary<int32_t, std::vector<int32_t>> DictFromJson(std::string_view text);

    // Cuts the list into chunks of num elements (the last one shorter), each keyed by the position
    // of its last element. A num of 0 or less gives the whole list as one chunk.
    static OrderedDictionary<int32_t, std::vector<int32_t>> SplitList(const std::vector<int32_t>& list, int32_t num);
    static std::vector<std::vector<int32_t>> SplitListToList(const std::vector<int32_t>& list, int32_t num);

private:
    static constexpr const char* kKey = "dict_key";
    static constexpr const char* kValue = "dict_value";

    template <class M, class F>
    static JTokenPtr Pairs(const M& dictionary, const char* keyName, const char* valueName, F valueOf) {
        JArrayPtr array = JArray::New();
        for (const auto& [key, value] : dictionary) {
            JObjectPtr pair = JObject::New();
            pair->Set(keyName, JTokenPtr(static_cast<int32_t>(key)));
            pair->Set(valueName, valueOf(value));
            array->Add(pair);
        }
        return array;
    }

    template <class L>
    static JTokenPtr IntArray(const L& list) {
        JArrayPtr array = JArray::New();
        for (int32_t item : list) array->Add(JTokenPtr(item));
        return array;
    }
};

}  // namespace Plume::Data::Json
