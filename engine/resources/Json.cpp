/*
 * Builds a Value tree from JSON text by pulling tokens from a reader, without recursion.
 * Containers still being filled wait on a stack; a finished value goes into the innermost one, or
 * becomes the result when the stack is empty. Reader exceptions of type JsonException and the two
 * local checks all end as nullopt plus an optional message.
 */
#include "engine/resources/Json.h"

#include <vector>

#include "json/JsonException.h"
#include "json/JsonReader.h"

namespace engine {

namespace Json = Plume::Data::Json;

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Value> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    try {
        Json::JsonReader reader(text);
        // Open containers, each with the key its next member goes under.
        struct Open {
            Value value;
            std::string key;
        };
        std::vector<Open> stack;
        std::optional<Value> result;
        // For {"a": [1, 2]}, 1 and 2 are pushed to the array; at its end the array is set under
        // "a" in the object, whose own end then fills result.
        auto add = [&](Value v) {
            if (stack.empty()) {
                result = std::move(v);
            } else if (stack.back().value.isArray()) {
                stack.back().value.Push(std::move(v));
            } else {
                stack.back().value.Set(stack.back().key, std::move(v));
            }
        };
        // result is tested first, so no token past the finished value is consumed here; the check
        // after the loop relies on that.
        while (!result && reader.Read()) {
            switch (reader.Token()) {
                case Json::JsonToken::ObjectStart: stack.push_back({Value::Object(), {}}); break;
                case Json::JsonToken::ArrayStart: stack.push_back({Value::Array(), {}}); break;
                case Json::JsonToken::ObjectEnd:
                case Json::JsonToken::ArrayEnd: {
                    // Move the container out before popping destroys its slot, and pop before add
                    // so that it lands in its parent rather than itself.
                    Value done = std::move(stack.back().value);
                    stack.pop_back();
                    add(std::move(done));
                    break;
                }
                // Each open object keeps its own key, so a nested object's keys don't overwrite
                // the one its parent is waiting to use.
                case Json::JsonToken::PropertyName: stack.back().key = std::string(reader.StringValue()); break;
                case Json::JsonToken::Int: add(Value::Int(reader.IntValue())); break;
                case Json::JsonToken::Long: add(Value::Int(reader.LongValue())); break;
                case Json::JsonToken::Float: add(Value::Single(reader.FloatValue())); break;
                case Json::JsonToken::Double: add(Value::Double(reader.DoubleValue())); break;
                case Json::JsonToken::String: add(Value::String(std::string(reader.StringValue()))); break;
                case Json::JsonToken::Boolean: add(Value::Bool(reader.BoolValue())); break;
                case Json::JsonToken::Null: add(Value()); break;
                case Json::JsonToken::None: break;
            }
        }
        if (!result) return fail("no JSON value");
        // Anything but white space and comments after the value is an error.
        if (reader.Read()) return fail("text after the JSON value");
        return result;
    } catch (const Json::JsonException& e) {
        return fail(e.what());
    }
}

}  // namespace engine
