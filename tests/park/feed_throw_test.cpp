// The feeding game over the close-up board of a booted park: which swipes throw, a throw from the
// scene's pose reaching the animal, the gain and the rating by the aim circle's size, hits, misses
// and the 5-s timeout, cans and fruit used up, buying cans, the interstitial every few throws,
// short power at the swipe and at the end, and closing the game by the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/tweeners/TweenScale.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/FeedDialog.h"
#include "world/animals/FingerPosition.h"
#include "world/animals/GoodsBtn.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ShowWin.h"
#include "world/animals/Throw.h"
#include "world/camera/PhotoDialog.h"

namespace {

using engine::GameObject;
using engine::UIScript;
using engine::Vector2;
using Plume::Localization::LocalizedUtil;
using UI::GoodsBtn;
using UI::InteractiveBoard;
using UI::ModAnimals;

TEST(FeedSwipe, OnlyALongEnoughUpwardSwipeEndingHighAndQuickThrows) {
    const struct {
        Vector2 from, to;
        float seconds;
        bool throws;
    } cases[] = {
        {{540, 600}, {540, 619}, 0.3f, false},   // 19 pixels
        {{540, 600}, {540, 620}, 0.3f, true},    // 20
        {{540, 1200}, {540, 700}, 0.3f, false},  // downward
        {{540, 100}, {540, 399}, 0.3f, false},   // released below 400
        {{540, 100}, {540, 400}, 0.3f, true},
        {{540, 600}, {540, 1200}, 3.5f, false},  // held too long
        {{540, 600}, {540, 1200}, 3.0f, true},
        {{300, 900}, {800, 900}, 0.3f, true},    // sideways counts as not downward
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::FingerPosition::IsThrow(c.from, c.to, c.seconds), c.throws)
            << c.from.y << " -> " << c.to.y << " in " << c.seconds;
}

TEST(FeedGain, TheShrunkCircleTimesTheFoodsStrengthInWholePoints) {
    const struct {
        float scale;
        int favorability, gain;
        UI::ThrowGrade grade;
    } cases[] = {
        {0.25f, 10, 7, UI::ThrowGrade::Best},   {0.5f, 10, 5, UI::ThrowGrade::Middle},
        {0.75f, 10, 2, UI::ThrowGrade::Lowest}, {0.1f, 40, 36, UI::ThrowGrade::Best},
        {0.0f, 20, 20, UI::ThrowGrade::Best},   {1.0f, 40, 0, UI::ThrowGrade::Lowest},
        // Outside 0..1 the circle counts as its nearer end: never a loss, never more than all.
        {1.3f, 40, 0, UI::ThrowGrade::Lowest},  {-0.2f, 10, 10, UI::ThrowGrade::Best},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GoodsBtn::Gain(c.scale, c.favorability), c.gain) << c.scale;
        EXPECT_EQ(UI::ShowWin::GradeOf(c.scale), c.grade) << c.scale;
    }
}

class Feeding : public testing_support::GameTest {
protected:
    void TearDown() override {
        UI::PhotoDialog::IsPhoto = false;
        testing_support::GameTest::TearDown();
    }
    // The close-up board of the first animal with the feeding game open.
    void Play() {
        testing_support::SavedGame(dataDir()).GuideDone().LandAnimals(0, 1001, 1).Commit();
        BootToBoard();
        Seconds(3);
        InteractiveBoard::Show(ModAnimals::Ins()->own_animals().at(0));
        Seconds(2);
        board_ = InteractiveBoard::Ins();
        ASSERT_NE(board_, nullptr);
        // The first feeding's explanation has been read.
        engine::PlayerPrefs::SetString(InteractiveBoard::kFeedTipKey, "ThrowBallBack");
        board_->OnAnimalPlayBallBtnClick();
        Seconds(1);
        ASSERT_NE(Goods(), nullptr);
        ASSERT_NE(Food(), nullptr);
        ModAnimals::Ins()->SetPowerValue(100);
        nice_ = 0;
        thrown_ = 0;
        niceListener_ = GameClient::EventListener([this](const auto&, const auto&) { ++nice_; });
        thrownListener_ = GameClient::EventListener([this](const auto&, const auto&) { ++thrown_; });
        UI::EventManage::NiceThrow.Register(niceListener_);
        UI::EventManage::AlreadyThrow.Register(thrownListener_);
    }
    static GoodsBtn* Goods() {
        GameObject* node = UIScript::FindNode("FeedDialog/Goods");
        return node && node->activeInHierarchy() ? node->GetComponent<GoodsBtn>() : nullptr;
    }
    static UI::Throw* Food() { return Goods() ? Goods()->Throw.get() : nullptr; }
    static UI::DataStorage& Storage() { return *UI::DataStorage::Ins(); }
    static float Power() { return ModAnimals::Ins()->PowerValue(); }
    float Likability() const { return board_->cur_info->likability; }
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    // Holds the aim circle at one size.
    static void AimAt(float scale) {
        GameObject* circle = UIScript::FindNode("FeedDialog/Circle");
        circle->GetComponent<::TweenScale>()->SetEnabled(false);
        circle->transform()->SetLocalScale({scale, scale, 1});
    }
    static void Swipe(Vector2 by = {0, 600}) {
        ASSERT_TRUE(UIScript::Drag("FeedDialog/SwipeArea", by).ToString().find("not") == std::string::npos);
        Frames(1);
    }
    static void ExpectAtRest(UI::Throw* food) {
        const engine::Vector3 p = food->transform()->localPosition();
        EXPECT_NEAR(p.x, UI::Throw::kRestPosition.x, 1e-3);
        EXPECT_NEAR(p.y, UI::Throw::kRestPosition.y, 1e-3);
        EXPECT_NEAR(p.z, UI::Throw::kRestPosition.z, 1e-3);
    }
    static void SetDiamonds(int32_t n) { UI::GameData::Ins()->ChangeDiamond(n - UI::GameData::Ins()->TotalDiamond()); }
    // A throw at a marker of our own, so that it can be made to miss or to fly on.
    GameObject* ThrowAt(const engine::Vector3& offset) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(Food()->transform()->position() + offset);
        Goods()->isthrow = true;
        Food()->ThrowFood({}, target);
        return target;
    }

    InteractiveBoard* board_ = nullptr;
    int nice_ = 0, thrown_ = 0;
    GameClient::EventListener niceListener_, thrownListener_;
};

TEST_F(Feeding, ASwipeThrowsFromTheCloseUpAndHitsTheAnimal) {
    Play();
    EXPECT_TRUE(Food()->gameObject()->activeInHierarchy());
    ExpectAtRest(Food());
    AimAt(0.25f);
    Swipe();
    EXPECT_TRUE(Food()->isout);
    EXPECT_TRUE(Goods()->isthrow);
    Seconds(2);
    EXPECT_EQ(nice_, 1) << "the throw missed the animal";
    EXPECT_EQ(thrown_, 1);
    // Plain food: 5 power, 10 favorability at the circle's 0.25.
    EXPECT_FLOAT_EQ(Likability(), 7);
    EXPECT_FLOAT_EQ(Power(), 95);
    EXPECT_EQ(Storage().FeedTime, 1);
    EXPECT_FALSE(Goods()->isthrow);
    EXPECT_FALSE(Food()->isout);
    ExpectAtRest(Food());
}

TEST_F(Feeding, SwipesThatDoNotThrowCostNothing) {
    Play();
    // A finger on the swipe area, pressed and lifted after `seconds`.
    auto swipe = [](Vector2 from, Vector2 to, double seconds) {
        engine::EventSystem::Press(7, from);
        Seconds(seconds);
        engine::EventSystem::Release(7, to);
        engine::EventSystem::ForgetPointer(7);
        Seconds(1);
    };
    const struct {
        Vector2 from, to;
        double seconds;
    } refused[] = {
        {{540, 900}, {540, 919}, 0.2},   // 19 pixels
        {{540, 1500}, {540, 900}, 0.2},  // downward
        {{540, 100}, {540, 390}, 0.2},   // released below 400
        {{540, 900}, {540, 1500}, 3.5},  // held too long
    };
    for (const auto& c : refused) {
        swipe(c.from, c.to, c.seconds);
        EXPECT_FALSE(Goods()->isthrow) << c.from.y << " -> " << c.to.y;
    }
    EXPECT_EQ(thrown_, 0);
    EXPECT_EQ(Storage().FeedTime, 0);
    EXPECT_FLOAT_EQ(Power(), 100);
    // The same finger, quick, long enough and high enough, throws.
    swipe({540, 900}, {540, 1500}, 0.2);
    EXPECT_EQ(thrown_, 1);
}

TEST_F(Feeding, TheRatingFollowsTheCirclesSize) {
    Play();
    auto alpha = [](const char* name) {
        return UIScript::FindNode((std::string("FeedDialog/Win/") + name).c_str())->GetComponent<engine::Image>()->color().a;
    };
    const struct {
        float scale;
        std::string shown;  // of q w e r z x
    } cases[] = {{0.25f, "qwer"}, {0.5f, "qzx"}, {0.75f, "qe"}};
    float likability = 0;
    for (const auto& c : cases) {
        AimAt(c.scale);
        UI::EventManage::NiceThrow.Trigger();
        Seconds(0.6);
        for (const char* name : {"Q", "W", "E", "R", "Z", "X"}) {
            const bool shown = c.shown.find(static_cast<char>(name[0] - 'A' + 'a')) != std::string::npos;
            EXPECT_FLOAT_EQ(alpha(name), shown ? 1.0f : 0.0f) << c.scale << " " << name;
        }
        likability += static_cast<float>(GoodsBtn::Gain(c.scale, 10));
        EXPECT_FLOAT_EQ(Likability(), likability) << c.scale;
    }
}

TEST_F(Feeding, AMissSplashesAndATimeoutEndsTheThrowWithThePlainPicture) {
    Play();
    // Far to the side at the food's height: it falls below it without coming near.
    ThrowAt({60, 0, 0});
    Seconds(1);
    EXPECT_EQ(nice_, 0);
    EXPECT_EQ(thrown_, 1);
    EXPECT_NE(GameObject::Find("WaterBoiling"), nullptr) << "no splash";
    EXPECT_EQ(Storage().FeedTime, 1);
    EXPECT_FLOAT_EQ(Power(), 95) << "a miss costs as a hit does";
    // Far below: neither a hit nor a miss, so after 5 s the throw is abandoned.
    Food()->SetSprite(UIScript::FindNode("FeedDialog/Goods/Goods3/Icon")->GetComponent<engine::Image>()->sprite());
    ThrowAt({60, -2000, 0});
    Seconds(4.9);
    EXPECT_EQ(thrown_, 1);
    EXPECT_TRUE(Food()->isout);
    Seconds(0.2);
    EXPECT_EQ(thrown_, 2);
    EXPECT_FALSE(Food()->isout);
    EXPECT_EQ(Food()->GetComponent<engine::SpriteRenderer>()->sprite, Food()->Spritedef);
    EXPECT_EQ(Storage().FeedTime, 2);
}

TEST_F(Feeding, CansAreBoughtForMoreThanTenDiamondsAndTheLastOneSwitchesBack) {
    Play();
    GoodsBtn* goods = Goods();
    // No can: the purchase panel opens, the selection stays.
    goods->Click(goods->goods3.get());
    EXPECT_TRUE(goods->go->activeInHierarchy());
    EXPECT_EQ(goods->index, 1);
    SetDiamonds(10);
    goods->GetGuantou();
    EXPECT_EQ(Toast(), LocalizedUtil::T("GOODSBTN_GETGUANTOU"));
    EXPECT_EQ(Storage().guantou, 0);
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), 10);
    SetDiamonds(11);
    goods->GetGuantou();
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), 1);
    EXPECT_EQ(Storage().guantou, 5);
    EXPECT_EQ(goods->index, 3);
    EXPECT_FALSE(goods->go->activeInHierarchy());
    // Down to the last can, thrown: the plain food is chosen again and the counter reads 0.
    Storage().guantou = 1;
    ThrowAt({60, 0, 0});
    Seconds(2);
    EXPECT_EQ(Storage().guantou, 0);
    EXPECT_EQ(goods->index, 1);
    EXPECT_EQ(goods->last.get(), goods->goods1.get());
    EXPECT_EQ(goods->guantou->text(), "0");
    EXPECT_FLOAT_EQ(Power(), 92) << "a can costs 8";
}

TEST_F(Feeding, NoFruitTipsAndKeepsTheChoice) {
    Play();
    Storage().fruitcount = 0;
    Goods()->Click(Goods()->goods2.get());
    EXPECT_EQ(Toast(), LocalizedUtil::T("GOODSBTN_CLICK"));
    EXPECT_EQ(Goods()->index, 1);
    EXPECT_EQ(Goods()->last.get(), Goods()->goods1.get());
}

TEST_F(Feeding, AnInterstitialIsAskedForEveryThirdThrowAndNeverWithZero) {
    Play();
    for (int every : {3, 0}) {
        GameClient::Client::Ins()->Config->InterAfterFeed = every;
        Storage().FeedTime = 0;
        engine::LogCapture log;
        std::vector<int> asked;
        for (int i = 1; i <= 9; ++i) {
            const size_t before = log.Count(engine::LogLevel::Info, "[FeedBack]=>ShowInter");
            UI::EventManage::AlreadyThrow.Trigger();
            if (log.Count(engine::LogLevel::Info, "[FeedBack]=>ShowInter") > before) asked.push_back(i);
        }
        EXPECT_EQ(asked, every ? std::vector<int>({3, 6, 9}) : std::vector<int>()) << every;
    }
}

TEST_F(Feeding, ShortPowerStopsTheSwipeButNotAThrowAlreadyFlying) {
    Play();
    Storage().shopAdAnimalIntPower = 0;
    // Enough to throw, not for the food: the throw counts, the food's cost is not taken.
    ModAnimals::Ins()->SetPowerValue(3);
    AimAt(0.5f);
    Swipe();
    Seconds(2);
    EXPECT_EQ(thrown_, 1);
    EXPECT_EQ(Storage().FeedTime, 1);
    EXPECT_FLOAT_EQ(Power(), 3);
    EXPECT_EQ(Toast(), LocalizedUtil::T("PowerNotEnough"));
    // Below 1: no throw at all, and the food buttons wait for a later throw.
    ModAnimals::Ins()->SetPowerValue(0.5f);
    Swipe();
    Seconds(1);
    EXPECT_FALSE(Food()->isout);
    EXPECT_EQ(thrown_, 1);
    EXPECT_TRUE(Goods()->isthrow);
    Storage().guantou = 2;
    Goods()->Click(Goods()->goods3.get());
    EXPECT_EQ(Goods()->index, 1);
}

TEST_F(Feeding, TheBackKeyClosesTheGameAndTheBoardLeavesFeeding) {
    Play();
    UI::Throw* food = Food();
    engine::Input::InjectKeyPress(engine::Input::kBackKey);
    Frames(2);
    GameObject* dialog = UIScript::FindNode("FeedDialog");
    EXPECT_TRUE(!dialog || !dialog->activeInHierarchy());
    EXPECT_FALSE(food->gameObject()->activeSelf());
    ASSERT_NE(InteractiveBoard::Ins(), nullptr);
    EXPECT_EQ(InteractiveBoard::Ins()->curBackType, UI::BackType::BaseBack);
}

}  // namespace
