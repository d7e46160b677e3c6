#pragma once
// The dialog stack: a stack of pages, each page a list of groups, each group the dialogs one call
// opened (a modal dialog is two: its dim background and the dialog). Overlay opens a group above the
// page's top group and pauses that one; Cover opens a group on a new page and hides the page below;
// Back closes the top group and resumes what lies below; BackTo closes down to a given group.
//
// Hooks run synchronously inside the call that causes them, and a hook may open or close dialogs
// itself (it then finds its own group already on the page). Each dialog gets a canvas of its own,
// and the canvases of the top page are ordered so that the newest dialog is drawn on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIPool.h"

namespace PlumeUI {

class UIStack;

using TemplateList = std::vector<std::shared_ptr<const engine::Template>>;

struct UIItem {
    std::shared_ptr<const engine::Template> Template;
    engine::Ref<engine::GameObject> Instance;
    // Null when the stack gives no canvas per dialog.
    engine::Ref<engine::Canvas> InstanceCanvas;
    // The stack hooks of the instance's object, in component order, taken when the item was made.
    struct Hook {
        engine::Ref<engine::Component> component;
        IUIStackBehaviour* behaviour;
    };
    std::vector<Hook> UiStackBehaviours;
};

struct UIGroup {
    std::vector<UIItem> Items;
    // The "Group" object holding the dialogs; null when the stack makes none.
    engine::Ref<engine::GameObject> GroupObject;
    engine::Ref<UIStack> Stack;
};

struct UIPage {
    // Oldest first; the last is the page's top group.
    std::vector<std::shared_ptr<UIGroup>> Groups;
};

class UIStack : public UIPool {
public:
    // Scene values (a template or the scene may set them per stack).
    bool CreateGroupObject = true;
    bool CreateCanvasPerObject = true;
    int CanvasSortOffset = 20;
    // The canvas on the stack's object, taken when the stack is created: base of the sort order and
    // of the sorting layer.
    engine::Ref<engine::Canvas> ThisCanvas;

    // The pages, top page last.
    const std::vector<std::shared_ptr<UIPage>>& Pages() const { return pages_; }
    // Groups on the top page; 0 without a page.
    int TopPageGroupCount() const;
    // The top group of the top page; null when the stack is empty.
    std::shared_ptr<UIGroup> TopGroup() const;
    // The group holding `object` (a dialog's object or anything below it); null when none does.
    std::shared_ptr<UIGroup> GroupOf(const engine::GameObject* object) const;

    // Opens a group of the templates' instances above the top group of the top page (a first page is
    // made when there is none). Throws std::invalid_argument for a missing template, before anything
    // changes, and UIArgsMismatch from a dialog whose typed handler does not fit `args` (the group is
    // open by then, and the dialogs after that one in the group got no OnUIShow).
    std::shared_ptr<UIGroup> Overlay(const TemplateList& templates, const UIArgs& args = {});
    // Opens a group on a new page; the page below is paused and hidden. `destroyBefore` has no effect.
    std::shared_ptr<UIGroup> Cover(const TemplateList& templates, bool destroyBefore = false,
                                           const UIArgs& args = {});
    // Closes the top group (its instances destroyed with `destroy`, else pooled) and resumes what lies
    // below. On an empty stack: an error log and nothing else.
    virtual void Back(bool destroy);
    // Closes groups until `group` is the top group; a group that is not in the stack closes them all.
    void BackTo(const UIGroup* group, bool destroy);
    // Closes `group` wherever it lies: as Back when it is the top group; otherwise it leaves its page
    // quietly (the groups above it stay as they are). A group no longer in the stack is ignored.
    void Close(const UIGroup* group, bool destroy);

    void Awake() override;
    void Serialize(engine::Fields& f) override;

protected:
    virtual void OnUIGroupCreated(UIGroup& /*group*/) {}
    void UpdateCanvasOrder();

private:
    std::shared_ptr<UIGroup> MakeGroup(const TemplateList& templates);
    // Sends OnUIClose, gives the instances back to the pool and destroys the "Group" object.
    void CloseGroup(UIGroup& group, bool destroy);
    void ResumeCoveredPage(const std::shared_ptr<UIPage>& page);
    void ErasePage(const std::shared_ptr<UIPage>& page);

    std::vector<std::shared_ptr<UIPage>> pages_;
};

}  // namespace PlumeUI
