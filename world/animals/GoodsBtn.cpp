/*
 * Lets the player choose a food and settles each throw. Clicks arrive by name in OnEventDelegate
 * and end in Click, which slides the chosen button out of the row and sets index and last
 * together. The two throw events then read index through FoodRow: a hit turns the aim circle's
 * scale into likability, and a finished throw takes power and stock, falling back to goods1 when
 * the stock is gone. The listeners are built once in Awake and are registered only between
 * OnEnable and OnDisable.
 */
#include "world/animals/GoodsBtn.h"

#include <algorithm>
#include <cmath>

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/Throw.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(GoodsBtn, "GoodsBtn");

namespace {

// The target is counted from where the button is now, so a slide still under way has to be
// finished first; Click does that before it calls this.
void Slide(engine::GameObject* button, float by) {
    if (!button) return;
    engine::Transform* t = button->transform();
    engine::Tweens::LocalMoveX(t, t->localPosition().x + by, GoodsBtn::kSlideTime);
}

void StopSlide(engine::GameObject* button) {
    if (button) engine::Tweens::Kill(button->transform());
}

}  // namespace

int GoodsBtn::Gain(float scale, int favorability) {
    // A scale of 0.25 with a favorability of 10 gives 0.75 * 10 = 7.5, cut to 7; a scale of 1
    // gives 0.
    const float shrunk = 1 - std::clamp(scale, 0.0f, 1.0f);
    return static_cast<int>(std::trunc(shrunk * static_cast<float>(favorability)));
}

void GoodsBtn::Serialize(engine::Fields& f) {
    f("goods1", goods1);
    f("goods2", goods2);
    f("goods3", goods3);
    f("go", go);
    f("guideAnim", guideAnim);
    f("fruit", fruit);
    f("guantou", guantou);
    f("circle", circle);
}

void GoodsBtn::Awake() {
    // Matches the starting index of 1: goods1 counts as the button already out, so the first other
    // choice slides it back.
    last = goods1;
    // Inside the class the plain name Throw means the field, so the type needs its UI:: prefix.
    Throw = engine::Ref<UI::Throw>(UI::Throw::OnCamera());
    engine::Ref<GoodsBtn> self(this);
    niceListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (GoodsBtn* goods = self.get()) goods->OnNiceThrow();
    });
    throwListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (GoodsBtn* goods = self.get()) goods->OnAlreadyThrow();
    });
}

void GoodsBtn::OnEnable() {
    // Kept as members because OnDisable has to remove the same listeners that were registered
    // here.
    EventManage::AlreadyThrow.Register(throwListener_);
    EventManage::NiceThrow.Register(niceListener_);
}

void GoodsBtn::OnDisable() {
    EventManage::AlreadyThrow.Remove(throwListener_);
    EventManage::NiceThrow.Remove(niceListener_);
}

void GoodsBtn::ShowCount(engine::Text* text, int32_t count) {
    if (text) text->SetText(std::to_string(count));
}

void GoodsBtn::PictureOf(engine::GameObject* button) {
    if (!button || !Throw) return;
    engine::Transform* t = button->transform();
    if (t->childCount() == 0) return;
    if (auto* image = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) Throw->SetSprite(image->sprite());
}

void GoodsBtn::Click(engine::GameObject* button) {
    // Choosing the current button again would slide it out a second time, so it is ignored, as is
    // any click while isthrow is set.
    if (isthrow || !button || button == last.get()) return;
    engine::GameObject* before = last.get();
    // A slide still running ends at its place first, so the row never drifts.
    if (button) engine::Tweens::Kill(button->transform(), true);
    if (before) engine::Tweens::Kill(before->transform(), true);
    Slide(button, -kSlide);
    Slide(before, kSlide);
    if (Throw) Throw->ResetPos();
    DataStorage* storage = DataStorage::Ins();
    if (button == goods1.get()) {
        PictureOf(button);
        index = 1;
        last = engine::Ref<engine::GameObject>(button);
    } else if (button == goods2.get()) {
        const int32_t count = storage ? storage->fruitcount : 0;
        ShowCount(fruit.get(), count);
        // A refused food returns before index and last change, so the earlier food stays chosen
        // and both slides are dropped.
        if (count <= 0) {
            StopSlide(button);
            StopSlide(before);
            CommonTip::Show(LocalizedUtil::T("GOODSBTN_CLICK"));
            return;
        }
        // A missing storage counted as 0 and has returned above, so storage needs no test here.
        if (Throw) Throw->SetSprite(storage->GetFruitRandom(no));
        index = 2;
        last = engine::Ref<engine::GameObject>(button);
    } else if (button == goods3.get()) {
        const int32_t count = storage ? storage->guantou : 0;
        ShowCount(guantou.get(), count);
        // Without cans the offer in go opens instead of a tip; GetGuantou and Back are what close
        // it.
        if (count <= 0) {
            if (go) go->SetActive(true);
            GameClient::StatEvent::FeedCanDialogIn.Trigger(GameClient::StatEvent::FeedCanDialogIn.Times());
            StopSlide(button);
            StopSlide(before);
            return;
        }
        PictureOf(button);
        index = 3;
        last = engine::Ref<engine::GameObject>(button);
    }
}

void GoodsBtn::GetGuantou() {
    GameData* data = GameData::Ins();
    DataStorage* storage = DataStorage::Ins();
    // More than the price is asked for, although the price is what is taken.
    if (!data || !storage || data->TotalDiamond() < kCanPrice + 1) {
        CommonTip::Show(LocalizedUtil::T("GOODSBTN_GETGUANTOU"));
        return;
    }
    data->ChangeDiamond(-kCanPrice);
    // The stock must rise before Click, which would otherwise still find 0 cans and open the offer
    // again.
    storage->guantou += kCansBought;
    Click(goods3.get());
    if (go) go->SetActive(false);
    GameClient::StatEvent::FeedCanBuy.Trigger(GameClient::StatEvent::FeedCanBuy.Times());
}

void GoodsBtn::Back() {
    if (go) go->SetActive(false);
}

std::pair<int32_t, int32_t> GoodsBtn::FoodRow() const {
    DataConfig* config = DataConfig::Ins();
    if (!config) return {0, 0};
    const auto& rows = config->GetFeedData();
    const auto it = rows.find(index);
    if (it == rows.end()) {
        // The zeros returned here make a throw cost no power and a hit give no likability.
        engine::Log::Error("[GoodsBtn] \"FeedData\" has no row " + std::to_string(index));
        return {0, 0};
    }
    return it->second;
}

void GoodsBtn::OnNiceThrow() {
    // Without a circle the scale is 1, which makes the gain 0.
    const float scale = circle ? circle->localScale().x : 1.0f;
    const int gain = Gain(scale, FoodRow().second);
    if (InteractiveBoard* board = InteractiveBoard::Ins()) board->AddCurAnimalLikability(gain);
}

void GoodsBtn::OnAlreadyThrow() {
    if (guideAnim) guideAnim->SetActive(false);
    // The power is taken while index still names the thrown food; the Click below may set it back
    // to 1 and so change the row.
    InteractiveBoard::ReducePower(FoodRow().first);
    // Cleared before the fallback to goods1 below, since Click returns at once while it is set.
    isthrow = false;
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    if (index == 3) {
        storage->guantou -= 1;
        // The counter follows the stock to 0, so the last can thrown reads 0 too.
        ShowCount(guantou.get(), storage->guantou);
        if (storage->guantou <= 0) Click(goods1.get());
    } else if (index == 2) {
        // Uses no before GetFruitRandom is called with it again for the next fruit.
        storage->MinusLeavebyNo(no);
        storage->fruitcount -= 1;
        ShowCount(fruit.get(), storage->fruitcount);
        if (storage->fruitcount <= 0) Click(goods1.get());
        else if (Throw) Throw->SetSprite(storage->GetFruitRandom(no));
    }
    storage->FeedTime += 1;
    GameClient::Client* client = GameClient::Client::Ins();
    const int32_t every = client && client->Config ? client->Config->InterAfterFeed : 3;
    // With 3, the interstitial comes at FeedTime 3, 6, 9; a setting of 0 turns it off and also
    // keeps the remainder from dividing by zero.
    if (every != 0 && storage->FeedTime % every == 0) Utils::ShowInter("FeedBack");
}

bool GoodsBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "Click") {
        // A call without parameters becomes an empty name and ends in the error log below, yet
        // still counts as handled.
        const std::string which = parameters.empty() ? std::string() : parameters[0];
        if (which == "goods1") Click(goods1.get());
        else if (which == "goods2") Click(goods2.get());
        else if (which == "goods3") Click(goods3.get());
        else engine::Log::Error("[GoodsBtn] Click names no food button: \"" + which + "\"");
    } else if (method == "GetGuantou") {
        GetGuantou();
    } else if (method == "Back") {
        Back();
    } else {
        return false;
    }
    return true;
}

}  // namespace UI
