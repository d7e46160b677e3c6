#pragma once
// The main board's slide-up menu panel with its three pages (animals, lands, production) and the
// strip of tab buttons inside it.
#include <optional>
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/modules/Singleton.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/hud/TabBottom.h"
#include "game/hud/TabType.h"
#include "game/lands/ILandItem.h"

namespace UI {

class TabContent : public ::Singleton<TabContent>, public IEventReceiver {
public:
    static constexpr float kClosedY = -1700.0f;

    using LandItems = std::optional<std::vector<engine::Ref<ILandItem>>>;

    // --- template references ---
    engine::Ref<engine::GameObject> tabBtnObj;
    engine::Ref<engine::GameObject> landObj;
    engine::Ref<engine::GameObject> animalObj;
    engine::Ref<engine::GameObject> produceObj;
    engine::Ref<TabBottom> tabBottom;
    engine::Ref<ILandItem> landTemplate;
    engine::Ref<ILandItem> animalLandTemplate;
    engine::Ref<engine::ScrollRect> landScroll;
    engine::Ref<engine::ScrollRect> animalScroll;
    engine::Ref<SimpleScroller> ownAnimalScroller;

    void OpenTab(TabType type);
    void CloseTab(float time);
    void AnimalClick(bool open);
    void LandMoreClick(bool open);
    void ProduceClick(bool open);
    void SwitchTabClick(TabType type);
    void SetActive(TabType type);
    // Fills a row list on first use (one row per land, in table order), else refreshes its rows and
    // scrolls back to the start.
    static void GenerateLandItem(LandItems& items, ILandItem* rowTemplate, engine::ScrollRect* scroll);
    void OnRefreshOwnAnimalInfo();
    void guanbizhucaidan(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    bool isOpen() const { return open_; }
    const LandItems& landItems() const { return _landItems; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void FillOwnAnimals();

    LandItems _landItems;
    LandItems _animalLandItems;
    float _originPosY = 0;
    bool open_ = false;
    GameClient::EventListener closeListener_;
};

}  // namespace UI
