#pragma once
// A class as a run-time value: its full name (namespaces joined by "."), its identity and, for a
// state class of a state machine, the owner class its states belong to. An empty TypeRef is "no
// type"; the kits check for it where a caller may pass one.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Halden {

class TypeRef {
public:
    TypeRef() = default;

    template <class C>
    static TypeRef Of() {
        static const Info info{Demangle(typeid(C)), std::type_index(typeid(C)), &OwnerOf<C>};
        return TypeRef(&info);
    }

    bool IsNone() const { return info_ == nullptr; }
    explicit operator bool() const { return info_ != nullptr; }
    // Empty for no type.
    const std::string& FullName() const;
    // The owner class when this is a state class (FsmState<T> or a class derived from it), else none.
    TypeRef StateOwner() const { return info_ ? info_->owner() : TypeRef(); }

    friend bool operator==(const TypeRef& a, const TypeRef& b) {
        if (a.info_ == b.info_) return true;
        return a.info_ && b.info_ && a.info_->id == b.info_->id;
    }

    // "ns::Outer<int>" as "ns.Outer<int>".
    static std::string Demangle(const std::type_info& type);

private:
    struct Info {
        std::string fullName;
        std::type_index id;
        TypeRef (*owner)();
    };
    explicit TypeRef(const Info* info) : info_(info) {}

    // A state class names its owner class as HaldenStateOwner (FsmState<T> declares it).
    template <class C>
    static TypeRef OwnerOf() {
        if constexpr (requires { typename C::HaldenStateOwner; }) {
            return Of<typename C::HaldenStateOwner>();
        } else {
            return TypeRef();
        }
    }

    const Info* info_ = nullptr;
};

}  // namespace Halden
