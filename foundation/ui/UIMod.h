#pragma once
// Dialog stacks that load their templates by resource path, through the language-aware loader: the
// current language's folder, then "en/", then the bare path.
//
//   UIMod<>    the stack with paths (Overlay, Cover, Spawn by path)
//   UIMod<T>   the same with a static Ins: the last created stack of class T, null once it is gone
//
//   UI::ModMenu::Ins()->Overlay({"UI/AlphaBG", "UI/ShopDialog"}, {std::any(3)});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ui/UIStack.h"

namespace PlumeUI {

template <class T = void>
class UIMod;

template <>
class UIMod<void> : public UIStack {
public:
    // The template forms stay reachable as UIStack::Overlay, UIStack::Cover and UIPool::Spawn.

    // The template at `path`; throws std::invalid_argument when no folder holds one.
    static std::shared_ptr<const engine::Template> LoadTemplate(std::string_view path);
    static TemplateList LoadTemplates(const std::vector<std::string>& paths);

    // Every path is loaded before the stack changes, so a missing one changes nothing.
    virtual engine::GameObject* Spawn(std::string_view path);
    virtual std::shared_ptr<UIGroup> Cover(const std::vector<std::string>& paths, bool destroyBefore = false,
                                           const UIArgs& args = {});
    virtual std::shared_ptr<UIGroup> Overlay(const std::vector<std::string>& paths, const UIArgs& args = {});
};

template <class T>
class UIMod : public UIMod<void> {
public:
    static T* Ins() { return ins_; }

    void Awake() override {
        UIMod<void>::Awake();
        ins_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        UIMod<void>::OnDestroy();
        if (ins_ == static_cast<T*>(this)) ins_ = nullptr;
    }

private:
    inline static T* ins_ = nullptr;
};

}  // namespace PlumeUI
