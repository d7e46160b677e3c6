#pragma once
// The animal tab's handbook page: the magical animals and the rare kinds, one at a time behind a
// toggle bar. While the page shows, its `mutual` object (the tab's rows) is hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class AnimalTuJianContent : public engine::Behaviour, public IEventReceiver {
public:
    enum class SubPage { Magical = 0, Rare = 1 };

    engine::Ref<engine::GameObject> mutual;
    engine::Ref<engine::GameObject> magicalPage;
    engine::Ref<engine::GameObject> rarePage;
    // The toggle bar's "selected" looks of its two buttons.
    engine::Ref<engine::GameObject> magicalOn;
    engine::Ref<engine::GameObject> rareOn;
    // The tab's own toggle between the rows and this page: the "selected" look of each.
    engine::Ref<engine::GameObject> rowsOn;
    engine::Ref<engine::GameObject> pageOn;

    // Shows the page (over the rows) or hides it (the rows show again).
    void Open(bool open);
    void ShowSubPage(SubPage page);
    SubPage subPage() const { return subPage_; }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void ShowToggles(bool open);
    SubPage subPage_ = SubPage::Magical;
};

}  // namespace UI
