#pragma once
// Typed variables of a machine's data store. Variable<> is the untyped base; Variable<T> holds a T.
// Texts and handles (strings, pointers, shared pointers, std::any) may hold none, their default; other
// values default to T{}.
#include <any>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/TypeRef.h"

namespace Halden {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
constexpr bool kNullable = std::is_same_v<T, std::string> || std::is_pointer_v<T> || IsSharedPtr<T>::value ||
                           std::is_same_v<T, std::any>;
template <class T>
concept Printable = requires(std::ostream& os, const T& v) { os << v; };
}  // namespace detail

template <class T = void>
class Variable;

template <>
class Variable<void> {
public:
    virtual ~Variable() = default;
    virtual TypeRef Type() const = 0;
    // Empty when the variable holds none.
    virtual std::any GetValue() const = 0;
    // The value must be of the variable's type, or empty (none, for a type that can hold none).
    virtual void SetValue(const std::any& value) = 0;
    virtual void Reset() = 0;
    virtual std::string ToString() const = 0;
};

template <class T>
class Variable : public Variable<void> {
public:
    Variable() { Reset(); }
    explicit Variable(T value) : m_Value(std::move(value)) {}

    TypeRef Type() const override { return TypeRef::Of<T>(); }
    // T{} while the variable holds none.
    T Value() const { return m_Value ? *m_Value : T{}; }
    void SetValue(T value) { m_Value = std::move(value); }
    bool HasValue() const { return m_Value.has_value(); }

    std::any GetValue() const override { return m_Value ? std::any(*m_Value) : std::any(); }
    void SetValue(const std::any& value) override {
        if (!value.has_value()) {
            if constexpr (detail::kNullable<T>) {
                m_Value.reset();
                return;
            } else {
                throw HaldenException("Variable of type '" + Type().FullName() + "' can not hold none.");
            }
        }
        if (const T* v = std::any_cast<T>(&value)) {
            m_Value = *v;
            return;
        }
        throw HaldenException("Value of type '" + TypeRef::Demangle(value.type()) +
                              "' can not be set to a variable of type '" + Type().FullName() + "'.");
    }
    void Reset() override {
        if constexpr (detail::kNullable<T>) m_Value.reset();
        else m_Value = T{};
    }
    // The value's text, or "<Null>" when none.
    std::string ToString() const override {
        if (!m_Value) return "<Null>";
        if constexpr (std::is_same_v<T, std::string>) {
            return *m_Value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return *m_Value ? "True" : "False";
        } else if constexpr (detail::Printable<T>) {
            std::ostringstream os;
            os << *m_Value;
            return os.str();
        } else {
            return Type().FullName();
        }
    }

private:
    std::optional<T> m_Value;
};

}  // namespace Halden
