/*
 * Turns state numbers and amounts into what the cells display: sprites, colours, texts and which
 * child objects are active. The pages and tabs work out the state and call ChangeState or
 * StateSet; KeepAcExchangeInit instead looks up its own offer in DataStorage and DataConfig. The
 * state setters first put back shared defaults and then apply the state, so a cell can be redrawn
 * when its state changes. The small helpers at the top skip empty references.
 */
#include "activities/keep/KeepCells.h"

#include "activities/keep/KeepRules.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(MuBuSprites, "MuBuSprites");
ENGINE_REGISTER_COMPONENT(AcSet, "AcSet");
ENGINE_REGISTER_COMPONENT(Ac2Set, "Ac2Set");
ENGINE_REGISTER_COMPONENT(KeepActivityTaskInit, "KeepActivityTaskInit");
ENGINE_REGISTER_COMPONENT(KeepAcExchangeInit, "KeepAcExchangeInit");

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Colour(const engine::Ref<engine::Text>& text, const engine::Color& colour) {
    if (text) text->SetColor(colour);
}

std::string Times(int64_t n) { return "\u00d7" + std::to_string(n); }

}  // namespace

void MuBuSprites::Serialize(engine::Fields& f) {
    f("di1", di1);
    f("di2", di2);
    f("di3", di3);
    f("zuzi1", zuzi1);
    f("zuzi2", zuzi2);
    f("goon", goon);
    f("fin", fin);
}

void AcSet::Serialize(engine::Fields& f) {
    f("Sprites", Sprites);
    f("di", di);
    f("zuzi", zuzi);
    f("frame", frame);
    f("day", day);
    f("num", num);
}

void AcSet::ChangeState(int32_t newState, int32_t count) {
    state = newState;
    Write(num, Times(count));
    // Frame and day are reset first because the cases below change only what differs: without this
    // a cell going from Today to Signed would keep its frame.
    Show(frame, false);
    Show(day, true);
    engine::Text* dayText = day ? day->GetComponent<engine::Text>() : nullptr;
    // A sprite missing from the set leaves the image as it was instead of blanking it.
    auto sprites = [&](const engine::SpriteRef& bg, const engine::SpriteRef& icon) {
        if (di && bg) di->SetSprite(bg);
        if (zuzi && icon) zuzi->SetSprite(icon);
    };
    MuBuSprites* s = Sprites.get();
    switch (newState) {
        case Signed:
            if (s) sprites(s->di3, s->zuzi2);
            Show(day, false);
            break;
        case Today:
            if (s) sprites(s->di2, s->zuzi1);
            Show(frame, true);
            if (dayText) dayText->SetColor({1, 0.996f, 0.866f, 1});
            break;
        case Other:
            if (s) sprites(s->di1, s->zuzi1);
            if (dayText) dayText->SetColor({0.53f, 0.33f, 0.13f, 1});
            break;
        default: break;
    }
}

void Ac2Set::Serialize(engine::Fields& f) {
    f("huizuzi1", huizuzi1);
    f("huizuzi2", huizuzi2);
    f("lvzuzi1", lvzuzi1);
    f("lvzuzi2", lvzuzi2);
    f("cando", cando);
    f("day", day);
    f("zuo1", zuo1);
    f("zuo2", zuo2);
    f("you1", you1);
    f("you2", you2);
    f("renwu1", renwu1);
    f("renwu2", renwu2);
    f("Bg", Bg);
    f("Sprites", Sprites);
}

void Ac2Set::StateSet(int32_t newState, int32_t num1, int32_t num2, const std::string& rw1, const std::string& rw2) {
    state = newState;
    // goon is the normal background and is put back before the state is applied, since state 5
    // swaps in fin; a cell leaving state 5 would otherwise keep that one.
    if (Bg && Sprites && Sprites->goon) Bg->SetSprite(Sprites->goon);
    Colour(day, {0.53f, 0.33f, 0.13f, 1});
    // num1 is written to both zuo texts and num2 to both you texts, whichever objects the state
    // then shows.
    Write(zuo1, Times(num1));
    Write(zuo2, Times(num1));
    Write(you1, Times(num2));
    Write(you2, Times(num2));
    Write(renwu1, rw1);
    Write(renwu2, rw2);
    // huizuzi1, huizuzi2, lvzuzi1, lvzuzi2, cando per state.
    static constexpr bool kShown[9][5] = {
        {},
        {false, false, true, true, true},    // 1 ahead
        {false, false, true, true, false},   // 2 today, none claimed
        {true, false, false, true, false},   // 3 today, first claimed
        {false, true, true, false, false},   // 4 today, second claimed
        {true, true, false, false, false},   // 5 both claimed
        {false, false, true, true, false},   // 6 past, none claimed
        {true, false, false, true, false},   // 7 past, first claimed
        {false, true, true, false, false},   // 8 past, second claimed
    };
    // Row 0 of the table is a filler so that the state can be the index. A state outside 1 to 8
    // leaves the five objects as they were, though texts and background are already set.
    if (newState < 1 || newState > 8) return;
    // In rows 1 to 8 huizuzi1 and lvzuzi1 exclude each other, as do huizuzi2 and lvzuzi2. State 7
    // shows huizuzi1 for the claimed first task and lvzuzi2 for the unclaimed second one.
    const bool* shown = kShown[newState];
    Show(huizuzi1, shown[0]);
    Show(huizuzi2, shown[1]);
    Show(lvzuzi1, shown[2]);
    Show(lvzuzi2, shown[3]);
    Show(cando, shown[4]);
    // Rows 6 to 8 of the table equal rows 2 to 4, so the white day text is what sets today apart
    // from a past day.
    if (newState >= 2 && newState <= 4) Colour(day, {1, 1, 1, 1});
    if (newState == 5) {
        Colour(day, {0.8f, 0.7f, 0.55f, 1});
        if (Bg && Sprites && Sprites->fin) Bg->SetSprite(Sprites->fin);
    }
}

void KeepActivityTaskInit::Serialize(engine::Fields& f) {
    f("cando", cando);
    f("zhuziReward1", zhuziReward1);
    f("zhuziReward2", zhuziReward2);
    f("sit1", sit1);
    f("sit2", sit2);
    f("task1", task1);
    f("task2", task2);
    f("getImage1", getImage1);
    f("getImage2", getImage2);
}

void KeepActivityTaskInit::StateSet(int32_t s1, int32_t s2, int32_t num1, int32_t num2, const std::string& rw1,
                                    const std::string& rw2) {
    state1 = s1;
    state2 = s2;
    static constexpr const char* kNotDone = "IllustrationDialog_Content_Pannel2_ToggleGroup_Tog1_Text";
    static constexpr const char* kClaimable = "IllustrationDialog_Content_Pannel2_ToggleGroup_Tog2_Text";
    static constexpr const char* kClaimed = "DailySignDialog_Content_GridItems_SignItem_AlreadyGet_Text";
    const engine::Color darkGrey{0.6627f, 0.6627f, 0.6627f, 1};
    Show(cando, false);
    Write(zhuziReward1, Times(num1));
    Write(zhuziReward2, Times(num2));
    Write(task1, rw1);
    Write(task2, rw2);
    auto clickable = [](const engine::Ref<engine::Image>& image, bool on) {
        if (!image) return;
        image->SetRaycastTarget(on);
        // The button is looked for on the image's own object; without one only the raycast target
        // changes.
        if (auto* button = image->GetComponent<engine::Button>()) button->SetInteractable(on);
    };
    // Both buttons start switched off and only state 3 switches one on again, so a task that was
    // claimable before this call does not stay clickable once claimed.
    clickable(getImage1, false);
    clickable(getImage2, false);
    // State 1 stands for the whole day, so one of the two is enough to lock the cell: both images
    // turn grey, both lines read not done, and the other task's state is not looked at.
    if (s1 == 1 || s2 == 1) {
        Show(cando, true);
        for (const auto* image : {&getImage1, &getImage2})
            if (*image) (*image)->SetColor(darkGrey);
        Write(sit1, LocalizedUtil::T(kNotDone));
        Write(sit2, LocalizedUtil::T(kNotDone));
        return;
    }
    // Handles one task by itself: with s1 3 and s2 2 the first gets the claimable text and a live
    // button while the second stays grey and off. Another number leaves text and tint untouched.
    auto one = [&](int32_t s, const engine::Ref<engine::Text>& sit, const engine::Ref<engine::Image>& image) {
        if (s == 4) {
            Write(sit, LocalizedUtil::T(kClaimed));
            if (image) image->SetColor({0.8117f, 0.8117f, 0.8117f, 1});
        } else if (s == 3) {
            Write(sit, LocalizedUtil::T(kClaimable));
            if (image) image->SetColor({1, 0.447f, 0.447f, 1});
            clickable(image, true);
        } else if (s == 2) {
            Write(sit, LocalizedUtil::T(kNotDone));
            if (image) image->SetColor(darkGrey);
        }
    };
    one(s1, sit1, getImage1);
    one(s2, sit2, getImage2);
}

void KeepAcExchangeInit::Serialize(engine::Fields& f) {
    f("getNum", getNum);
    f("zhuziNeed", zhuziNeed);
    f("Exchange", Exchange);
}

void KeepAcExchangeInit::ChangeAllDataInBoard(int32_t index) {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    if (!storage || !table) return;
    // The number of purchases so far selects the offer: its left is the reward and its right the
    // price. Without storage or table this point is not reached and the cell keeps its earlier
    // texts.
    const AcExchangeData::Offer* offer = table->Find(index, storage->KeepACRewardGet.Get(index));
    if (offer) {
        Write(Exchange, LocalizedUtil::T("KEEPACPANNEL3SET_INIT"));
        Write(zhuziNeed, Times(offer->right));
    } else {
        Write(Exchange, LocalizedUtil::T("KEEPACPANNEL3SET_INIT_1"));
        Write(zhuziNeed, Times(99));
    }
    Write(getNum, "\u00d7" + Utils::FormatBigInt(offer ? offer->left : BigInteger(1)));
}

}  // namespace UI
