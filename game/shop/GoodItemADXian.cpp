/*
 * Gives fishing times or animal power for a video, up to a daily number of uses. UsesOf links the
 * tile's type to its counter in DataStorage, and Init, AdClick and Reward all start from it. A tap
 * plays the video, Reward pays and takes one use, and Init redraws the tile. A new-day event also
 * redraws it while it is enabled.
 */
#include "game/shop/GoodItemADXian.h"

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/Utils.h"
#include "game/shop/GoodItemAD.h"
#include "minigames/fishing/FishMod.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using GameClient::StatEvent;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(GoodItemADXian, "GoodItemADXian");

namespace {
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGreyLabel{0.33f, 0.33f, 0.33f, 1};

// The day's uses left and the daily limit of a tile's type; null uses for another type.
struct Uses {
    // Points into DataStorage itself, so Reward's decrement changes the stored counter and not a
    // copy.
    int32_t* left = nullptr;
    int32_t limit = 0;
};
// Any other type, or a missing DataStorage, gives a null `left`; callers must test it before
// reading the count.
Uses UsesOf(ItemType id) {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return {};
    if (id == ItemType::FishTimes) return {&storage->shopAdFishingTimes, DataConfig::ShopAdFishingTimes()};
    if (id == ItemType::AnimalIntPower) return {&storage->shopAdAnimalIntPower, DataConfig::ShopAdAnimalIntPower()};
    return {};
}
}  // namespace

void GoodItemADXian::Serialize(engine::Fields& f) {
    f("id", id);
    f("Count", Count);
    f("xgCount", xgCount);
    f("AD", AD);
}

void GoodItemADXian::Awake() {
    // Must come before the Init call below, which uses this text as the format of the daily count.
    strXiangou = LocalizedUtil::T("GOODITEMADXIAN");
    if (AD) {
        engine::Ref<GoodItemADXian> self(this);
        AD->onClick.AddListener([self] {
            if (GoodItemADXian* tile = self.get()) tile->AdClick();
        });
    }
    // Built once and kept as a member, because OnEnable and OnDisable must register and remove the
    // same listener.
    newDay_ = GameClient::EventListener(
        [self = engine::Ref<GoodItemADXian>(this)](const GameClient::ClientEvent& e,
                                                   const std::optional<GameClient::EventArgs>& a) {
            if (GoodItemADXian* tile = self.get()) tile->NewDay(e, a);
        });
    Init();
}

void GoodItemADXian::OnEnable() { EventManage::NewDay.Register(newDay_); }
void GoodItemADXian::OnDisable() { EventManage::NewDay.Remove(newDay_); }

void GoodItemADXian::NewDay(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { Init(); }

// Leaves the tile untouched when its type has no counter. Otherwise it draws the reward's size,
// the uses left and the matching look.
void GoodItemADXian::Init() {
    const Uses uses = UsesOf(id);
    if (!uses.left) return;
    if (Count) Count->SetText(std::to_string(id == ItemType::FishTimes ? DataConfig::ShopFishingTimes
                                                                        : DataConfig::ShopAnimalIntPower));
    // Fills the format with the uses left first, then the limit: 3 and 5 when two of five are
    // spent.
    if (xgCount) xgCount->SetText(StringFormat::Format(strXiangou, {*uses.left, uses.limit}));
    if (*uses.left <= 0) {
        MingTianZaiLai();
    } else {
        MianFeiHuoDe();
    }
}

// The ready look. Child 0 is switched on again because the exhausted look hides it, and a new day
// can bring the tile back.
void GoodItemADXian::MianFeiHuoDe() {
    AdButtonLook::Set(AD.get(), true);
    if (engine::GameObject* label = AdButtonLook::Child(AD.get(), 0)) label->SetActive(true);
    if (engine::Text* label = AdButtonLook::Label(AD.get(), 0)) {
        label->SetText(LocalizedUtil::T("GOODITEMAD_INIT"));
        label->SetColor(kWhite);
    }
}

void GoodItemADXian::MingTianZaiLai() {
    AdButtonLook::Set(AD.get(), false);
    if (engine::Text* label = AdButtonLook::Label(AD.get(), 0)) {
        label->SetText(LocalizedUtil::T("GOODITEMADXIAN_MINGTIANZAILAI"));
        label->SetColor(kGreyLabel);
    }
    // The exhausted tile shows no label.
    if (engine::GameObject* label = AdButtonLook::Child(AD.get(), 0)) label->SetActive(false);
}

void GoodItemADXian::AdClick() {
    const Uses uses = UsesOf(id);
    if (!uses.left) return;
    // Power can be won only while the play area is active. This comes before the check of the
    // uses, so the hint appears even when none are left.
    if (id == ItemType::AnimalIntPower) {
        AnimalPlayController* play = AnimalPlayController::Ins();
        if (!play || !play->centerland || !play->centerland->activeInHierarchy()) {
            CommonTip::Show(LocalizedUtil::T("hudongwanfa"));
            return;
        }
    }
    // The exhausted look changes just colour and label, so the tap itself has to be refused here.
    if (*uses.left <= 0) return;
    engine::Ref<GoodItemADXian> self(this);
    Utils::ShowVideoFor(engine::Ref<engine::Object>(this), [self] {
        GoodItemADXian* tile = self.get();
        return tile && tile->Reward();
    });
}

// Runs when the video is answered, so it looks up the counter and the managers again. Each `return
// false` comes before the use is taken and the video counted, so an unpaid video costs no daily
// use.
bool GoodItemADXian::Reward() {
    const Uses uses = UsesOf(id);
    DataStorage* storage = DataStorage::Ins();
    if (!uses.left || !storage) return false;
    // Chosen together with the reward and triggered at the end, so the statistic counts paid
    // videos alone.
    const StatEvent* counter = nullptr;
    if (id == ItemType::FishTimes) {
        FishMod* fish = FishMod::Ins();
        if (!fish) return false;
        fish->AddFishTimes(DataConfig::ShopFishingTimes);
        counter = &StatEvent::ShopOpenADFishTimesTimes;
    } else {
        ModAnimals* animals = ModAnimals::Ins();
        if (!animals) return false;
        // Power may have filled up since the tap; at the maximum nothing is added and the use is
        // kept.
        if (animals->PowerValue() >= ModAnimals::kMaxPower) {
            CommonTip::Show(LocalizedUtil::T("CurPowerIsFull"));
            return false;
        }
        animals->AddPower(DataConfig::ShopAnimalIntPower);
        counter = &StatEvent::ShopOpenADPowerTimes;
    }
    *uses.left -= 1;
    // Follows the decrement, so the tile shows the new count, and the exhausted look as soon as it
    // reaches 0.
    Init();
    // Raised before WatchAD, whose listener in ShopDialog draws this counter.
    storage->_watchCount += 1;
    EventManage::WatchAD.Trigger();
    counter->Trigger(counter->Times());
    return true;
}

}  // namespace UI
