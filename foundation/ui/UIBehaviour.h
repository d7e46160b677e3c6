#pragma once
// The dialog side of the dialog stack: the hooks a dialog's components receive from the pool and the
// stack, the dialog base with empty hooks, the base of boards shown once at a time, and the typed
// opening arguments.
//
// Arguments are handed to the stack as one list of values (UIArgs). Every stack component gets the
// list as it is in OnUIShow; a component that declares a typed handler also gets the values spread
// over its parameters:
//
//     class EarningUpDialog : public PlumeUI::UIBehaviour {
//         void OnUIShowArgs(LandInfo* info, float delay);
//         PLUMEUI_SHOW_ARGS(EarningUpDialog)
//     };
//
// Values must match the handler's parameters exactly, in number and type (a double is not a float);
// otherwise UIArgsMismatch is thrown out of the call that opened the dialog.
#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace PlumeUI {

using UIArgs = std::vector<std::any>;

// Opening arguments that do not fit a dialog's typed handler.
class UIArgsMismatch : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Sent by the pool when an instance is handed out and when it is given back.
class IUIPoolBehaviour {
public:
    virtual ~IUIPoolBehaviour() = default;
    virtual void OnUISpawned() = 0;
    virtual void OnUIDespawn() = 0;
};

// Sent by the stack as the dialog is shown, covered, uncovered and closed.
class IUIStackBehaviour {
public:
    virtual ~IUIStackBehaviour() = default;
    virtual void OnUIShow(const UIArgs& args) = 0;
    virtual void OnUIClose() = 0;
    virtual void OnUIPause(bool cover) = 0;
    virtual void OnUIResume(bool fromCover) = 0;
    // Calls the component's typed OnUIShowArgs with `args` and returns true; false when it declares
    // none. Throws UIArgsMismatch when the arguments do not fit. PLUMEUI_SHOW_ARGS declares it.
    virtual bool DispatchShowArgs(const UIArgs& /*args*/) { return false; }
};

namespace detail {

std::string ArgTypeName(const std::type_info& type);

template <class C, class... P, size_t... I>
void CallShowArgs(C& self, void (C::*handler)(P...), const UIArgs& args, std::string_view dialog,
                  std::index_sequence<I...>) {
    // Every value is checked before the handler runs, so a mismatch changes nothing in the dialog.
    auto check = [&](size_t index, const std::type_info& wanted) {
        const std::type_info& got = args[index].has_value() ? args[index].type() : typeid(void);
        if (got != wanted) {
            throw UIArgsMismatch(std::string(dialog) + ".OnUIShowArgs: argument " + std::to_string(index + 1) +
                                 " is " + ArgTypeName(got) + ", the handler takes " + ArgTypeName(wanted));
        }
    };
    (check(I, typeid(std::decay_t<P>)), ...);
    (self.*handler)(*std::any_cast<std::decay_t<P>>(&args[I])...);
}

}  // namespace detail

// Spreads `args` over the parameters of `handler` (by value or by const reference).
template <class C, class... P>
bool CallShowArgs(C& self, void (C::*handler)(P...), const UIArgs& args, std::string_view dialog) {
    static_assert(((!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>) && ...),
                  "OnUIShowArgs takes its values by value or by const reference");
    if (args.size() != sizeof...(P)) {
        throw UIArgsMismatch(std::string(dialog) + ".OnUIShowArgs takes " + std::to_string(sizeof...(P)) +
                             " arguments, the dialog was opened with " + std::to_string(args.size()));
    }
    detail::CallShowArgs(self, handler, args, dialog, std::index_sequence_for<P...>{});
    return true;
}

// The dialog base: every hook does nothing.
class UIBehaviour : public engine::Behaviour, public IUIPoolBehaviour, public IUIStackBehaviour {
public:
    void OnUISpawned() override {}
    void OnUIDespawn() override {}
    void OnUIShow(const UIArgs& /*args*/) override {}
    void OnUIClose() override {}
    void OnUIPause(bool /*cover*/) override {}
    void OnUIResume(bool /*fromCover*/) override {}
};

// A board shown once at a time: Ins is the shown instance, from its OnUIShow to its OnUIClose (null
// once that instance is destroyed).
template <class T>
class SingleUiBehaviour : public UIBehaviour {
public:
    static T* Ins() { return ins_.get(); }

    void OnUIShow(const UIArgs& args) override {
        ins_ = static_cast<T*>(this);
        UIBehaviour::OnUIShow(args);
    }
    void OnUIClose() override {
        UIBehaviour::OnUIClose();
        if (ins_.get() == static_cast<T*>(this)) ins_ = nullptr;
    }

private:
    inline static engine::Ref<T> ins_;
};

}  // namespace PlumeUI

// Declares the class's OnUIShowArgs as its typed handler (once, inside the class).
#define PLUMEUI_SHOW_ARGS(Class)                                                            \
    bool DispatchShowArgs(const ::PlumeUI::UIArgs& showArgs) override {                       \
        return ::PlumeUI::CallShowArgs(*this, &Class::OnUIShowArgs, showArgs, #Class);        \
    }
