/*
 * Keeps pages_ as the record of what is open and turns each call into hook messages, pool traffic
 * and canvas ordering. Opening pauses what lies below, builds a group, puts it on its page, orders
 * the canvases and only then sends the show hooks. Closing takes the group off its page, sends the
 * close hooks, returns the instances to the pool and may then resume what was uncovered. Since
 * hooks can re-enter these calls, groups and pages in use are held by shared pointers while hooks
 * run.
 */
#include "foundation/ui/UIStack.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"

namespace PlumeUI {

namespace {

// An object already marked for destruction counts as gone, so it gets no hooks, activation or
// canvas order.
bool Alive(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* go = ref.get();
    return go && !go->destroyPending();
}

// Calls fn on every recorded hook of the group whose instance and component still exist, items in
// order and within an item in component order.
void ForEachHook(const UIGroup& group, const std::function<void(IUIStackBehaviour&)>& fn) {
    // A hook may open dialogs into this very group's page; the group's own items do not change.
    for (size_t i = 0; i < group.Items.size(); ++i) {
        const UIItem& item = group.Items[i];
        if (!Alive(item.Instance)) continue;
        for (const UIItem::Hook& hook : item.UiStackBehaviours) {
            // Tested again before each call, since an earlier hook may have destroyed the instance
            // or this component. The raw behaviour pointer is usable only while the component
            // exists.
            if (hook.component && Alive(item.Instance)) fn(*hook.behaviour);
        }
    }
}

void SetGroupActive(const UIGroup& group, bool active) {
    for (const UIItem& item : group.Items) {
        if (Alive(item.Instance)) item.Instance->SetActive(active);
    }
}

void SendEnterStack(const UIGroup& group, const UIArgs& args) {
    ForEachHook(group, [&](IUIStackBehaviour& b) {
        b.OnUIShow(args);
        b.DispatchShowArgs(args);
    });
}

// Runs before any hook or page is touched. Spawn rejects a null template too, but only after the
// group below was paused and part of the new one built.
void CheckTemplates(const TemplateList& templates) {
    for (const auto& t : templates) {
        if (!t) throw std::invalid_argument("UIStack: a dialog template is missing");
    }
}

}  // namespace

void UIStack::Awake() {
    UIPool::Awake();
    // May be null; UpdateCanvasOrder then counts from 0 on the "Default" layer.
    ThisCanvas = GetComponent<engine::Canvas>();
}

void UIStack::Serialize(engine::Fields& f) {
    f("CreateGroupObject", CreateGroupObject);
    f("CreateCanvasPerObject", CreateCanvasPerObject);
    f("CanvasSortOffset", CanvasSortOffset);
}

int UIStack::TopPageGroupCount() const {
    return pages_.empty() ? 0 : static_cast<int>(pages_.back()->Groups.size());
}

std::shared_ptr<UIGroup> UIStack::TopGroup() const {
    if (pages_.empty() || pages_.back()->Groups.empty()) return nullptr;
    return pages_.back()->Groups.back();
}

// Searches from the oldest page up, covered pages included, and returns the first match.
std::shared_ptr<UIGroup> UIStack::GroupOf(const engine::GameObject* object) const {
    if (!object) return nullptr;
    for (const auto& page : pages_) {
        for (const auto& group : page->Groups) {
            for (const UIItem& item : group->Items) {
                const engine::GameObject* instance = item.Instance.get();
                if (instance && object->transform()->IsChildOf(instance->transform())) return group;
            }
        }
    }
    return nullptr;
}

// Builds the group without putting it on a page; the caller does that afterwards. During
// OnUISpawned and OnUIGroupCreated, TopGroup therefore does not return this group yet.
std::shared_ptr<UIGroup> UIStack::MakeGroup(const TemplateList& templates) {
    auto group = std::make_shared<UIGroup>();
    group->Stack = this;
    if (CreateGroupObject) {
        engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Group");
        auto* rect = static_cast<engine::RectTransform*>(holder->transform());
        // Anchors from 0 to 1 with zero offsets stretch the holder over its parent, so under a
        // 1920 by 1080 parent it is 1920 by 1080.
        rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
        rect->SetPivot(engine::Vector2(0.5f, 0.5f));
        rect->SetOffsetMin(engine::Vector2(0, 0));
        rect->SetOffsetMax(engine::Vector2(0, 0));
        holder->transform()->SetParent(transform(), false);
        group->GroupObject = holder;
    }
    for (const auto& source : templates) {
        engine::GameObject* instance = Spawn(source);
        // Placed afresh in the group, which fills the stack as the pool does: keeping the world
        // position would keep one read before the layout placed the instance (off the screen).
        if (engine::GameObject* holder = group->GroupObject.get()) instance->transform()->SetParent(holder->transform(), false);
        UIItem item;
        item.Template = source;
        item.Instance = instance;
        if (CreateCanvasPerObject) {
            // The event system hit-tests every canvas, so a canvas needs no touch receiver of its own.
            engine::Canvas* canvas = instance->GetComponent<engine::Canvas>();
            // A reused instance still carries the canvas from its earlier use, so one is added
            // only when none is found.
            if (!canvas) canvas = instance->AddComponent<engine::Canvas>();
            item.InstanceCanvas = canvas;
        }
        // Looks at the instance's own components, not at those of its children. The component
        // reference is stored beside the interface pointer because only the reference can tell
        // that the component is gone.
        for (size_t i = 0; i < instance->componentCount(); ++i) {
            engine::Component* component = instance->GetComponentAt(i);
            if (auto* behaviour = dynamic_cast<IUIStackBehaviour*>(component)) {
                item.UiStackBehaviours.push_back(UIItem::Hook{component, behaviour});
            }
        }
        group->Items.push_back(std::move(item));
    }
    OnUIGroupCreated(*group);
    return group;
}

std::shared_ptr<UIGroup> UIStack::Overlay(const TemplateList& templates, const UIArgs& args) {
    CheckTemplates(templates);
    if (pages_.empty()) pages_.push_back(std::make_shared<UIPage>());
    std::shared_ptr<UIPage> page = pages_.back();
    if (!page->Groups.empty()) {
        std::shared_ptr<UIGroup> below = page->Groups.back();
        // False means the group stays visible under the new one. Groups further down got this call
        // when the one above them opened.
        ForEachHook(*below, [](IUIStackBehaviour& b) { b.OnUIPause(false); });
    }
    std::shared_ptr<UIGroup> group = MakeGroup(templates);
    page->Groups.push_back(group);
    // Sort orders are set before the show hooks run; a dialog opened by such a hook orders the
    // page again itself.
    UpdateCanvasOrder();
    SendEnterStack(*group, args);
    return group;
}

std::shared_ptr<UIGroup> UIStack::Cover(const TemplateList& templates, bool /*destroyBefore*/, const UIArgs& args) {
    CheckTemplates(templates);
    if (!pages_.empty()) {
        // A copy, because a pause hook may open or close groups on this page during the loop.
        const std::vector<std::shared_ptr<UIGroup>> covered = pages_.back()->Groups;
        for (const auto& g : covered) ForEachHook(*g, [](IUIStackBehaviour& b) { b.OnUIPause(true); });
        // Hidden in a second pass, so the pause hooks run before the stack deactivates any dialog
        // of the page.
        for (const auto& g : covered) SetGroupActive(*g, false);
    }
    auto page = std::make_shared<UIPage>();
    // The page goes on empty, so TopGroup is null while the group is being made.
    pages_.push_back(page);
    std::shared_ptr<UIGroup> group = MakeGroup(templates);
    page->Groups.push_back(group);
    UpdateCanvasOrder();
    SendEnterStack(*group, args);
    return group;
}

// Expects the group to be off its page already. An instance that no longer exists reaches Despawn
// as null and is ignored.
void UIStack::CloseGroup(UIGroup& group, bool destroy) {
    ForEachHook(group, [](IUIStackBehaviour& b) { b.OnUIClose(); });
    for (const UIItem& item : group.Items) Despawn(item.Instance.get(), destroy);
    // Comes last because Despawn has by then moved the kept instances under the pool's object;
    // destroying the holder earlier would take them with it.
    engine::Object::Destroy(group.GroupObject);
}

void UIStack::ResumeCoveredPage(const std::shared_ptr<UIPage>& page) {
    const std::vector<std::shared_ptr<UIGroup>> groups = page->Groups;
    // All groups are activated before the first resume hook, so a hook finds the whole page back.
    for (const auto& g : groups) SetGroupActive(*g, true);
    for (const auto& g : groups) ForEachHook(*g, [](IUIStackBehaviour& b) { b.OnUIResume(true); });
}

void UIStack::ErasePage(const std::shared_ptr<UIPage>& page) {
    // Searched by identity instead of popping the back, because a hook may have added or removed
    // pages meanwhile. A page already gone is ignored.
    auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found != pages_.end()) pages_.erase(found);
}

void UIStack::Back(bool destroy) {
    if (pages_.empty()) {
        engine::Log::Error("没有任何界面可以回退");
        return;
    }
    std::shared_ptr<UIPage> page = pages_.back();
    if (page->Groups.empty()) {
        // Only a hook that closed the page's last group while it was being opened leaves this.
        ErasePage(page);
        return;
    }
    std::shared_ptr<UIGroup> group = page->Groups.back();
    // Removed before the close hooks run, so a hook that calls Back closes the next group and not
    // this one again.
    page->Groups.pop_back();
    CloseGroup(*group, destroy);
    // With pages [A, B] and [C], Back closes C, drops its page and resumes A and B with true. A
    // second Back closes B and resumes only A, with false.
    if (page->Groups.empty()) {
        ErasePage(page);
        if (pages_.empty()) return;
        ResumeCoveredPage(pages_.back());
    } else {
        std::shared_ptr<UIGroup> below = page->Groups.back();
        ForEachHook(*below, [](IUIStackBehaviour& b) { b.OnUIResume(false); });
    }
    UpdateCanvasOrder();
}

// With pages [A, B] and [C], BackTo(A) closes C and drops its page, then closes B while it is
// still hidden. A is activated and gets OnUIResume(true) for the dropped page, then
// OnUIResume(false) for the closed B. If the group is already on top, no hook is called.
void UIStack::BackTo(const UIGroup* group, bool destroy) {
    if (pages_.empty()) {
        engine::Log::Error("fail");
        return;
    }
    bool poppedPage = false;
    bool leftPageNotEmpty = false;
    while (!pages_.empty()) {
        std::shared_ptr<UIPage> page = pages_.back();
        if (page->Groups.empty()) {
            ErasePage(page);
            poppedPage = true;
            continue;
        }
        if (page->Groups.back().get() == group) break;
        std::shared_ptr<UIGroup> top = page->Groups.back();
        page->Groups.pop_back();
        CloseGroup(*top, destroy);
        if (page->Groups.empty()) {
            ErasePage(page);
            poppedPage = true;
            // Closures on a page that is now gone do not count; the flag is about the page that
            // ends up on top.
            leftPageNotEmpty = false;
        } else {
            leftPageNotEmpty = true;
        }
    }
    if (pages_.empty()) return;
    if (poppedPage) ResumeCoveredPage(pages_.back());
    if (leftPageNotEmpty) {
        if (std::shared_ptr<UIGroup> top = TopGroup()) {
            ForEachHook(*top, [](IUIStackBehaviour& b) { b.OnUIResume(false); });
        }
    }
    UpdateCanvasOrder();
}

void UIStack::Close(const UIGroup* group, bool destroy) {
    // On an empty stack TopGroup is null too, so without this test a null group would match and
    // reach Back, which logs an error.
    if (!group) return;
    if (TopGroup().get() == group) {
        Back(destroy);
        return;
    }
    for (const auto& page : pages_) {
        auto found = std::find_if(page->Groups.begin(), page->Groups.end(),
                                  [group](const std::shared_ptr<UIGroup>& g) { return g.get() == group; });
        if (found == page->Groups.end()) continue;
        // The group and its page are copied because the erase invalidates found and ErasePage may
        // remove the element that page refers to. The return below ends the loop before it steps
        // through pages_ again.
        std::shared_ptr<UIGroup> closing = *found;
        std::shared_ptr<UIPage> keep = page;
        page->Groups.erase(found);
        CloseGroup(*closing, destroy);
        // A covered page can lose its only group this way. It is dropped without a resume, since
        // the page on top still hides what lies below.
        if (keep->Groups.empty()) ErasePage(keep);
        UpdateCanvasOrder();
        return;
    }
}

// Numbers the live, active dialogs of the top page from the bottom up: a base order of 100 and an
// offset of 20 give 100, 120, 140. Covered pages keep their old numbers until they are on top
// again.
void UIStack::UpdateCanvasOrder() {
    if (!CreateCanvasPerObject || pages_.empty()) return;
    const engine::Canvas* base = ThisCanvas.get();
    const int baseOrder = base ? base->sortingOrder() : 0;
    const std::string layer = base ? base->sortingLayerName() : std::string("Default");
    int shown = 0;
    for (const auto& group : pages_.back()->Groups) {
        for (const UIItem& item : group->Items) {
            if (!Alive(item.Instance) || !item.Instance->activeSelf()) continue;
            if (engine::Canvas* canvas = item.InstanceCanvas.get()) {
                canvas->SetOverrideSorting(true);
                canvas->SetSortingLayerName(layer);
                canvas->SetSortingOrder(baseOrder + CanvasSortOffset * shown);
            }
            // Counts a dialog whose canvas is gone as well, so its step in the order stays empty.
            ++shown;
        }
    }
}

}  // namespace PlumeUI
