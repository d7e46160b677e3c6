/*
 * Turns JSON text back into dictionaries keyed by integers, and cuts integer lists into chunks.
 * The public readers differ only in the property names and in the function that reads one value:
 * each parses the text with ParseArray and lets ReadPairs build the dictionary in the order of the
 * array. The two splitting methods share the walk in Split and differ in whether they keep the
 * position it reports.
 */
#include "json/ExtensionMethods.h"

namespace Plume::Data::Json {

namespace {

// JArray::Parse gives a null pointer for valid JSON that is no array, so the null is turned into
// an exception here and the callers can dereference the result at once.
JArrayPtr ParseArray(std::string_view text) {
    JArrayPtr array = JArray::Parse(text);
    if (!array) throw JsonException("The text holds no JSON array");
    return array;
}

// A missing property comes back as a None token, on which AsInt throws, so a bad element ends the
// whole read and no partial dictionary is returned. The token passed to read lives only until the
// end of that statement, so read must return a value of its own and no reference into it.
template <class V, class Read>
OrderedDictionary<int32_t, V> ReadPairs(const JArray& array, const char* keyName, const char* valueName, Read read) {
    OrderedDictionary<int32_t, V> dictionary;
    for (const JToken& element : array) {
        int32_t key = element[keyName]->AsInt();
        dictionary.Add(key, read(*element[valueName]));
    }
    return dictionary;
}

std::vector<int32_t> ReadIntArray(const JToken& token) {
    JArrayPtr array = token.AsArray();
    std::vector<int32_t> values;
    values.reserve(static_cast<std::size_t>(array->Count()));
    for (const JToken& item : *array) values.push_back(item.AsInt());
    return values;
}

OrderedDictionary<int32_t, int32_t> ReadIntPairs(const JArray& array) {
    return ReadPairs<int32_t>(array, "dict_key", "dict_value", [](const JToken& value) { return value.AsInt(); });
}

// Walks the list and hands each finished chunk, with the position of its last element, to take.
template <class Take>
void Split(const std::vector<int32_t>& list, int32_t num, Take take) {
    std::vector<int32_t> chunk;
    const std::size_t size = list.size();
    for (std::size_t i = 0; i < size; ++i) {
        chunk.push_back(list[i]);
        // With 7 elements and num = 3, chunks end at positions 2, 5 and 6. With 6 elements the
        // last chunk is both full and final, yet is handed over once. An empty list never calls
        // take.
        bool full = num > 0 && (i + 1) % static_cast<std::size_t>(num) == 0;
        if (full || i + 1 == size) {
            take(static_cast<int32_t>(i), std::move(chunk));
            chunk = {};
        }
    }
}

}  // namespace

OrderedDictionary<int32_t, int32_t> ExtensionMethods::DictFromJson_Int_Int(std::string_view text) {
    return ReadIntPairs(*ParseArray(text));
}

OrderedDictionary<int32_t, bool> ExtensionMethods::DictFromJson_Int_Bool(std::string_view text) {
    return ReadPairs<bool>(*ParseArray(text), kKey, kValue, [](const JToken& value) { return value.AsBool(); });
}

OrderedDictionary<int32_t, std::string> ExtensionMethods::DictFromJson_Int_String(std::string_view text) {
    return ReadPairs<std::string>(*ParseArray(text), kKey, kValue,
                                  [](const JToken& value) { return value.AsString(); });
}

OrderedDictionary<int32_t, OrderedDictionary<int32_t, int32_t>> ExtensionMethods::FromJsonDict_Dict_Int_Int(
    std::string_view text) {
    return ReadPairs<OrderedDictionary<int32_t, int32_t>>(*ParseArray(text), "dict_dict_key", "dict_dict_value",
                                                          [](const JToken& value) { return ReadIntPairs(*value.AsArray()); });
}

OrderedDictionary<int32_t, std::vector<int32_t>> ExtensionMethods::DictFromJson(std::string_view text) {
    return ReadPairs<std::vector<int32_t>>(*ParseArray(text), kKey, kValue, ReadIntArray);
}

OrderedDictionary<int32_t, std::vector<int32_t>> ExtensionMethods::SplitList(const std::vector<int32_t>& list,
                                                                             int32_t num) {
    OrderedDictionary<int32_t, std::vector<int32_t>> chunks;
    Split(list, num, [&chunks](int32_t last, std::vector<int32_t> chunk) { chunks.Add(last, std::move(chunk)); });
    return chunks;
}

std::vector<std::vector<int32_t>> ExtensionMethods::SplitListToList(const std::vector<int32_t>& list, int32_t num) {
    std::vector<std::vector<int32_t>> chunks;
    Split(list, num, [&chunks](int32_t, std::vector<int32_t> chunk) { chunks.push_back(std::move(chunk)); });
    return chunks;
}

}  // namespace Plume::Data::Json
