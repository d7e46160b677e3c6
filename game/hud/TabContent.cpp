/*
 * Slides the menu panel in and out by its local height, shows one of three pages and fills that
 * page's list. Button taps arrive in OnEventDelegate as a method name with text parameters. A
 * page's click handler opens the panel and deals with the tutorial when given true; given false it
 * only refreshes the list, which is how SwitchTabClick uses it. Land rows are built once and then
 * refreshed, while the owned animals are collected anew for each fill.
 */
#include "game/hud/TabContent.h"

#include <memory>

#include "activities/guide/GuideMod.h"
#include "activities/guide/WaitEvolveLand.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/ModRedpoint.h"
#include "game/hud/MainBoard.h"
#include "game/lands/LandMod.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TabContent, "TabContent");

namespace {

// Without a guide module this answers UnlockLand, which is not an evolve step, so LandMoreClick
// then ignores an opening tap during the tutorial.
GuideStep CurrentStep() {
    GuideMod* guide = GuideMod::Ins();
    return guide ? guide->CurrentGuide : GuideStep::UnlockLand;
}

void HideGuide(GuideStep step, float next) {
    if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(step, next);
}

// The list's scroll that puts the second row (land 1, which the tutorial's second evolve asks for)
// at the top: one row and the spacing of the list's layout.
float SecondRowTop(engine::ScrollRect* scroll, ILandItem* rowTemplate) {
    // A row 180 high with spacing 20 gives 200; without a row template the result is 0, the top of
    // the list. The scroll and its content must exist, which the caller checks.
    auto* row = rowTemplate ? dynamic_cast<engine::RectTransform*>(rowTemplate->transform()) : nullptr;
    if (!row) return 0;
    float spacing = 0;
    if (auto* layout = scroll->content()->GetComponent<engine::VerticalLayoutGroup>()) spacing = layout->spacing();
    return row->sizeDelta().y + spacing;
}

}  // namespace

void TabContent::Serialize(engine::Fields& f) {
    f("tabBtnObj", tabBtnObj);
    f("landObj", landObj);
    f("animalObj", animalObj);
    f("produceObj", produceObj);
    f("tabBottom", tabBottom);
    f("landTemplate", landTemplate);
    f("animalLandTemplate", animalLandTemplate);
    f("landScroll", landScroll);
    f("animalScroll", animalScroll);
    f("ownAnimalScroller", ownAnimalScroller);
}

bool TabContent::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    // The first parameter is read in two ways. As a flag, everything but "false" counts as true, a
    // missing one included. As a page number, "2" means Produce, and a missing or non-numeric text
    // gives 0, Animal.
    const bool flag = parameters.empty() || parameters[0] != "false";
    const int type = parameters.empty() ? 0 : std::atoi(parameters[0].c_str());
    if (method == "AnimalClick") {
        AnimalClick(flag);
    } else if (method == "LandMoreClick") {
        LandMoreClick(flag);
    } else if (method == "ProduceClick") {
        ProduceClick(flag);
    } else if (method == "SwitchTabClick") {
        SwitchTabClick(static_cast<TabType>(type));
    } else if (method == "CloseTab") {
        CloseTab(parameters.empty() ? 0.3f : static_cast<float>(std::atof(parameters[0].c_str())));
    } else {
        return false;
    }
    return true;
}

void TabContent::Awake() {
    ::Singleton<TabContent>::Awake();
    // Must be read before CloseTab moves the panel: OpenTab slides back to this height, and a
    // later reading could yield kClosedY instead.
    _originPosY = transform()->localPosition().y;
    gameObject()->SetActive(false);
    CloseTab(0);
}

void TabContent::OnEnable() {
    engine::Ref<TabContent> self(this);
    // Kept in a member because OnDisable has to hand the same listener to Remove.
    closeListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (self) self->guanbizhucaidan(e, a);
        });
    EventManage::guanbizhucaidan.Register(closeListener_);
}

void TabContent::OnDisable() { EventManage::guanbizhucaidan.Remove(closeListener_); }

void TabContent::guanbizhucaidan(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    CloseTab(0.2f);
}

void TabContent::OpenTab(TabType type) {
    if (tabBtnObj) tabBtnObj->SetActive(false);
    gameObject()->SetActive(true);
    // Set before the slide starts, so that the completion of an earlier close, which checks this
    // flag, does not hide the reopened panel.
    open_ = true;
    SetActive(type);
    engine::Tweens::Kill(transform());
    engine::Tweens::LocalMoveY(transform(), _originPosY, 0.3f).SetEase(engine::Ease::OutCubic);
    if (tabBottom) tabBottom->SetCurrent(type);
}

void TabContent::CloseTab(float time) {
    if (tabBtnObj) tabBtnObj->SetActive(true);
    if (ModRedpoint* points = ModRedpoint::Ins()) points->RefreshOnePoint(PointType::AnimalTuJian);
    open_ = false;
    engine::Ref<TabContent> self(this);
    engine::Tweens::Kill(transform());
    engine::Tweens::LocalMoveY(transform(), kClosedY, time).OnComplete([self] {
        if (!self) return;
        // The strip turns plain only when the slide has ended, so the highlight stays while the
        // panel moves down.
        if (self->tabBottom) self->tabBottom->SetOrigin();
        // Opened again meanwhile: stay.
        if (!self->open_) self->gameObject()->SetActive(false);
    });
    if (!GameData::IsGuideDone) {
        HideGuide(GuideStep::CloseProduce, 0.3f);
        if (Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins()) hint->SwitchTip(true);
    }
}

void TabContent::SetActive(TabType type) {
    if (animalObj) animalObj->SetActive(type == TabType::Animal);
    if (landObj) landObj->SetActive(type == TabType::Land);
    if (produceObj) produceObj->SetActive(type == TabType::Produce);
}

void TabContent::AnimalClick(bool open) {
    if (open) {
        OpenTab(TabType::Animal);
        if (!GameData::IsGuideDone) {
            HideGuide(GuideStep::BuyAnimal, 0.2f);
            HideGuide(GuideStep::BuyAnimal2, 0.2f);
            if (Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins()) hint->HideTip(true);
        }
    }
    GenerateLandItem(_animalLandItems, animalLandTemplate.get(), animalScroll.get());
    GameClient::StatEvent::MainBoard.Trigger(GameClient::StatParams{{"按钮", std::string("动物按钮")}});
}

void TabContent::LandMoreClick(bool open) {
    if (open && !GameData::IsGuideDone) {
        const GuideStep step = CurrentStep();
        // During the tutorial a tap outside the two evolve steps ends here: no page opens, no rows
        // are built and no event is counted.
        if (step != GuideStep::EvolveLand2 && step != GuideStep::EvolveLand) return;
        HideGuide(GuideStep::EvolveLand, 0.2f);
        if (Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins()) {
            if (landScroll && landScroll->content())
                engine::Tweens::LocalMoveY(landScroll->content(), SecondRowTop(landScroll.get(), landTemplate.get()), 0.5f);
            hint->SwitchTip(false);
        }
    }
    if (open) OpenTab(TabType::Land);
    GenerateLandItem(_landItems, landTemplate.get(), landScroll.get());
    GameClient::StatEvent::MainBoard.Trigger(GameClient::StatParams{{"按钮", std::string("更多按钮")}});
}

void TabContent::ProduceClick(bool open) {
    if (open) {
        OpenTab(TabType::Produce);
        if (!GameData::IsGuideDone) HideGuide(GuideStep::OpenProduce, 0.2f);
    }
    // Has to follow OpenTab or SetActive, since FillOwnAnimals skips a scroller that is not active
    // and enabled.
    FillOwnAnimals();
}

void TabContent::SwitchTabClick(TabType type) {
    // Pages cannot be switched during the tutorial; the handlers called below with false would
    // pass over its steps.
    if (!GameData::IsGuideDone) return;
    SetActive(type);
    if (tabBottom) {
        // All items go plain first, which also stops their fades; in the reverse order the new
        // highlight would be wiped out. DoSetCurrent is used because the panel is already up and
        // needs no slide-in.
        tabBottom->SetOrigin();
        tabBottom->DoSetCurrent(type);
    }
    switch (type) {
        case TabType::Animal: AnimalClick(false); break;
        case TabType::Land: LandMoreClick(false); break;
        case TabType::Produce: ProduceClick(false); break;
    }
}

void TabContent::GenerateLandItem(LandItems& items, ILandItem* rowTemplate, engine::ScrollRect* scroll) {
    // An engaged optional means the rows were built, even if there were none. Lands added to the
    // table afterwards therefore get no row here.
    if (items) {
        for (const auto& row : *items) {
            if (row) row->RefreshInfo();
        }
        if (scroll && scroll->content()) scroll->content()->SetLocalPosition({0, 0, 0});
        return;
    }
    LandMod* lands = LandMod::Ins();
    // Leaving before emplace keeps the list unset, so the next call tries again once the template
    // and the land module are there.
    if (!rowTemplate || !lands) return;
    items.emplace();
    engine::GameObject* original = rowTemplate->gameObject();
    engine::Transform* parent = original->transform()->parent();
    for (const auto& [id, info] : lands->LandInfos) {
        engine::GameObject* clone = engine::Instantiate(*original, parent);
        // Activated explicitly, so a row shows even if its template is inactive.
        if (clone) clone->SetActive(true);
        auto* row = clone ? clone->GetComponent<ILandItem>() : nullptr;
        if (!row) continue;
        // The row receives a bare pointer; the entry stays owned by LandInfos.
        row->SetInfo(info.get());
        items->push_back(row);
    }
    // Hidden after the cloning, so that only rows with a land behind them remain visible.
    original->SetActive(false);
}

void TabContent::OnRefreshOwnAnimalInfo() {
    // A change while the production page is hidden can be dropped, because ProduceClick fills the
    // list again when the page is shown.
    if (!ownAnimalScroller || !ownAnimalScroller->isActiveAndEnabled()) return;
    FillOwnAnimals();
}

void TabContent::FillOwnAnimals() {
    if (!ownAnimalScroller || !ownAnimalScroller->isActiveAndEnabled()) return;
    // A new list is made for each fill. Without the animal module it stays empty and still goes to
    // the scroller, replacing the earlier entries.
    auto list = std::make_shared<SimpleDataList>();
    if (ModAnimals* animals = ModAnimals::Ins()) {
        for (const auto& animal : animals->Own_Animals()) list->push_back(animal);
    }
    ownAnimalScroller->SetDatas(list);
}

}  // namespace UI
