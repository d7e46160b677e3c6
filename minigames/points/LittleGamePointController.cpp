/*
 * Pops the mini-game buttons up over spawn points and hides them again when their time runs out.
 * Start makes the buttons hidden under the HUD; LateUpdate then steps game 1, game 2 and the
 * festival pair, each with its own countdown, visible time and target point. Events can change the
 * countdown scales or start a guided popup, which writes the same fields the frame step reads.
 * Load turns the saved countdowns into current ones in Awake, and Save stores them on disable and
 * on focus, pause and quit.
 */
#include "minigames/points/LittleGamePointController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/widgets/RelativeTrans.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/ModTime.h"
#include "game/lands/LandMod.h"
#include "minigames/points/LittleGameBtn.h"
#include "minigames/points/LittleGameHooks.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

namespace UI {

using Plume::Security::PlayerPrefsAES;

ENGINE_REGISTER_COMPONENT(LittleGamePointController, "LittleGamePointController");

namespace {

// Where a button waits while the world buttons are switched off.
const engine::Vector3 kAway1(999999, 9999999, 999999);
// Used for the insect button and the festival pair; the flip-card button waits at kAway1.
const engine::Vector3 kAway(100000000, 100000000, 0);

// The list must not be empty, since the clamp would then have an upper bound of -1 below its lower
// bound of 0. Callers test for that first.
engine::Transform* Pick(const std::vector<engine::Transform*>& points) {
    const int i = engine::Random::Default().Range(0, static_cast<int>(points.size()));
    return points[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(points.size()) - 1))];
}

// Null is accepted because a button whose template failed to load leaves its reference empty.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Active(const engine::GameObject* object) { return object && object->activeSelf(); }

}  // namespace

void LittleGamePointController::Serialize(engine::Fields& f) {
    f("game1Points", game1Points);
    f("game2Points", game2Points);
}

// Tested afresh at each popup, because the related objects can be shown or hidden between popups.
// The result can be empty, and its raw pointers are used at once and not kept.
std::vector<engine::Transform*> LittleGamePointController::Eligible(
    const std::vector<engine::Ref<engine::Transform>>& points) {
    std::vector<engine::Transform*> usable;
    for (const auto& point : points) {
        engine::Transform* t = point.get();
        if (!t) continue;
        const RelativeTrans* relative = t->gameObject()->GetComponent<RelativeTrans>();
        // A point tied to nothing is always usable; one tied to an object only while it is shown.
        if (relative && !(relative->relative && relative->relative->activeInHierarchy())) continue;
        usable.push_back(t);
    }
    return usable;
}

void LittleGamePointController::Awake() {
    ::Singleton<LittleGamePointController>::Awake();
    Load();
    CollectPoints();
}

// Takes the seconds since the save off each countdown: 120 saved 50 seconds ago becomes 70. The
// result may go far below zero, also when nothing was ever saved, and then the first step fires
// once and starts a full interval; missed popups are not made up for.
void LittleGamePointController::Load() {
    const int64_t now = ModTime::Ins() ? ModTime::Ins()->TimeStamp() : 0;
    // The order must match kTimeKeys, kLastTimeKeys and the array in Save, or the countdowns would
    // swap between games.
    float* times[3] = {&time, &time2, &time3};
    for (int k = 0; k < 3; ++k) {
        float saved = 0;
        int64_t savedAt = 0;
        try {
            saved = PlayerPrefsAES::GetFloat(kTimeKeys[k], 0);
            savedAt = PlayerPrefsAES::GetLong(kLastTimeKeys[k], 0);
        } catch (const std::exception& error) {
            // Only the unreadable countdown is reset, as the try sits inside the loop; the others
            // still load.
            engine::Log::Error(std::string("[LittleGamePointController] saved countdown is unreadable; it fires now: ") +
                               error.what());
            saved = 0;
            savedAt = 0;
        }
        *times[k] = saved - static_cast<float>(std::max<int64_t>(0, now - savedAt));
    }
}

// The children of the two parent objects are the spawn points, and a missing parent gives an empty
// list. The festival has no points of its own and draws from both lists joined.
void LittleGamePointController::CollectPoints() {
    auto children = [](const engine::GameObject* parent) {
        std::vector<engine::Ref<engine::Transform>> points;
        if (!parent) return points;
        const engine::Transform* t = parent->transform();
        for (size_t i = 0; i < t->childCount(); ++i) points.emplace_back(t->GetChild(i));
        return points;
    };
    game1Trans = children(game1Points.get());
    game2Trans = children(game2Points.get());
    game3Trans = game1Trans;
    game3Trans.insert(game3Trans.end(), game2Trans.begin(), game2Trans.end());
}

// The buttons are made first, so they exist even if the storage or the lands are not there and the
// unlock checks are skipped.
void LittleGamePointController::Start() {
    MakeButtons();
    DataStorage* storage = DataStorage::Ins();
    LandMod* lands = LandMod::Ins();
    if (!storage || !lands) return;
    const LandInfo* land0 = lands->Find(0);
    // Land 0 above evolve level 2 unlocks the flip-card button, and land 1 below does the same for
    // insects. StepGame reads these flags before it lets a countdown show a button; a flag already
    // set skips the block.
    if (land0 && land0->EvolveLevel > 2 && !storage->CanShowFruit) {
        storage->CanShowFruit = true;
        DataStorage::SetIsNewPlayer(false);
    }
    const LandInfo* land1 = lands->Find(1);
    if (land1 && land1->EvolveLevel > 2 && !storage->CanShowkunchong) {
        storage->CanShowkunchong = true;
        DataStorage::SetIsNewPlayer(false);
    }
}

void LittleGamePointController::MakeButtons() {
    UIHUD* hud = UIHUD::Ins();
    if (!hud) {
        engine::Log::Error("LittleGamePointController: no overlay for the mini-game buttons");
        return;
    }
    engine::Ref<engine::GameObject>* buttons[4] = {&littleGame1Btn, &littleGame2Btn, &littleGame3Btn, &littleGame4Btn};
    for (int i = 0; i < 4; ++i) {
        auto tmpl = engine::Resources::LoadTemplate(kTemplates[i]);
        if (!tmpl) {
            engine::Log::Error(std::string("LittleGamePointController: no template \"") + kTemplates[i] + "\"");
            // One missing template costs only its own button; the rest are still made.
            continue;
        }
        engine::GameObject* made = engine::Instantiate(*tmpl, hud->transform());
        // Hidden until a countdown or a guide shows it, otherwise it would appear at the
        // template's position.
        made->SetActive(false);
        *buttons[i] = made;
    }
}

void LittleGamePointController::OnEnable() { Listen(true); }

void LittleGamePointController::OnDisable() {
    Listen(false);
    Save();
}

void LittleGamePointController::OnDestroy() {
    Listen(false);
    // The buttons hang under the HUD and not under this object, so they have to be destroyed
    // explicitly.
    for (auto* button : {&littleGame1Btn, &littleGame2Btn, &littleGame3Btn, &littleGame4Btn})
        if (engine::GameObject* object = button->get()) engine::Object::Destroy(object);
    ::Singleton<LittleGamePointController>::OnDestroy();
}

void LittleGamePointController::Save() {
    ModTime* clock = ModTime::Ins();
    // A countdown without its save time would count the time away again at the next start.
    if (!clock) return;
    const int64_t now = clock->TimeStamp();
    const float times[3] = {time, time2, time3};
    for (int k = 0; k < 3; ++k) {
        PlayerPrefsAES::SetFloat(kTimeKeys[k], times[k]);
        PlayerPrefsAES::SetLong(kLastTimeKeys[k], now);
    }
}

void LittleGamePointController::Listen(bool on) {
    // Makes repeated calls harmless: OnDestroy switches off again after OnDisable without removing
    // the listeners twice.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        // The callbacks hold a reference and check it on each call, so an event that arrives after
        // this object is gone does nothing.
        engine::Ref<LittleGamePointController> self(this);
        scaleListener_ = GameClient::EventListener(
            [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
                LittleGamePointController* c = self.get();
                if (!c || !args || args->size() < 2) return;
                const auto* a = std::any_cast<int>(&(*args)[0]);
                const auto* b = std::any_cast<int>(&(*args)[1]);
                // A negative number, or an argument that is not an int, leaves that scale alone:
                // (0, -1) stops the flip-card countdown and does not touch the insect one.
                if (a && *a >= 0) c->time1scale = *a;
                if (b && *b >= 0) c->time2scale = *b;
            });
        fanpaiListener_ = GameClient::EventListener(
            [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
                if (LittleGamePointController* c = self.get()) c->StartRoutine(c->Guide(1), "guide1");
            });
        buchongListener_ = GameClient::EventListener(
            [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
                if (LittleGamePointController* c = self.get()) c->StartRoutine(c->Guide(2), "guide2");
            });
        EventManage::LittleGameTimeScale.Register(scaleListener_);
        EventManage::Yindaodianjifanpai.Register(fanpaiListener_);
        EventManage::Yindaodianjibuchong.Register(buchongListener_);
    } else {
        EventManage::LittleGameTimeScale.Remove(scaleListener_);
        EventManage::Yindaodianjifanpai.Remove(fanpaiListener_);
        EventManage::Yindaodianjibuchong.Remove(buchongListener_);
    }
}

// Forces a popup for a new player after the delay, without asking whether the game is unlocked and
// without restarting its countdown. StepGame then places the button and hides it when its time is
// over.
engine::Routine LittleGamePointController::Guide(int game) {
    co_await engine::Wait(kGuideDelay);
    DataStorage* storage = DataStorage::Ins();
    if (!storage) co_return;
    // Set before the points are checked, so it stays on even when no point is usable. StepGame
    // then shows this game's button even while isHudongOn is off.
    if (game == 1) storage->showgame1 = true;
    else storage->showgame2 = true;
    const std::vector<engine::Transform*> points = Eligible(game == 1 ? game1Trans : game2Trans);
    if (points.empty()) co_return;
    // The flip-card guide takes a random point, the insect guide the first usable one in list
    // order.
    engine::Transform* point = game == 1 ? Pick(points) : points.front();
    if (game == 1) {
        isbtnshow = true;
        // Freezes the countdown while the guided button is up; StepGame sets it back to 1 when the
        // visible time ends.
        time1scale = 0;
        target = point->position();
        showtime = DataConfig::LittleGameBtnlifeTime;
        SetShown(littleGame1Btn.get(), true);
    } else {
        isbtnshow2 = true;
        time2scale = 0;
        target2 = point->position();
        showtime2 = DataConfig::LittleGame2BtnlifeTime;
        SetShown(littleGame2Btn.get(), true);
    }
}

void LittleGamePointController::Place(engine::GameObject* button, const engine::Vector3& point, bool shown,
                                      const engine::Vector3& away) {
    // A button that has hidden itself after a click is left alone, though its visible time keeps
    // running in the step.
    if (!Active(button)) return;
    // Converted again on every frame, since the target is a world point and the button lives on
    // the overlay.
    button->transform()->SetPosition(shown ? CameraController::ToUIPosition(point) : away);
}

// The references below bind to one game's fields, so both games share the same steps. A popup set
// up here falls through to the placing block, so the button is already at its point in the frame
// it appears.
bool LittleGamePointController::StepGame(int game, float dt) {
    DataStorage* storage = DataStorage::Ins();
    const bool first = game == 1;
    float& countdown = first ? time : time2;
    float& visible = first ? showtime : showtime2;
    bool& up = first ? isbtnshow : isbtnshow2;
    int& scale = first ? time1scale : time2scale;
    engine::Vector3& where = first ? target : target2;
    engine::GameObject* button = (first ? littleGame1Btn : littleGame2Btn).get();
    const bool unlocked = storage && (first ? storage->CanShowFruit : storage->CanShowkunchong);

    if (countdown <= 0) {
        // Restarted before the unlock and point checks, so a locked game or one with no usable
        // point waits a full interval before it tries again, not just a frame.
        countdown = first ? DataConfig::LittleGameBtnTime : DataConfig::LittleGame2BtnTime;
        if (unlocked) {
            const std::vector<engine::Transform*> points = Eligible(first ? game1Trans : game2Trans);
            if (points.empty()) return false;
            SetShown(button, true);
            up = true;
            // The countdown stays at its full interval while the button is up. With an interval of
            // 300 and a visible time of 60, popups start about 360 seconds apart.
            scale = 0;
            where = Pick(points)->position();
            visible = first ? DataConfig::LittleGameBtnlifeTime : DataConfig::LittleGame2BtnlifeTime;
        }
    }
    if (up) {
        if (visible > 0) {
            // When neither flag is set the button is parked far away but stays active, and its
            // visible time runs on.
            const bool shown = storage && (storage->isHudongOn || (first ? storage->showgame1 : storage->showgame2));
            Place(button, where, shown, first ? kAway1 : kAway);
            visible -= dt;
        } else {
            up = false;
            SetShown(button, false);
            scale = 1;
        }
    }
    // The scale is 0 while the button is up, and an event can set another value, so 2 would count
    // twice as fast.
    countdown -= dt * static_cast<float>(scale);
    return true;
}

bool LittleGamePointController::StepFestival(float dt) {
    // Outside the festival the pair's countdown does not move either.
    if (!LittleGameHooks::ChristmasStarted()) return true;
    DataStorage* storage = DataStorage::Ins();
    if (time3 <= 0) {
        time3 = DataConfig::LittleGame3BtnTime;
        const std::vector<engine::Transform*> points = Eligible(game3Trans);
        if (points.empty()) return false;
        SetShown(littleGame3Btn.get(), true);
        SetShown(littleGame4Btn.get(), true);
        isbtnshow3 = true;
        // Two separate picks, so the candy and Santa may land on the same point.
        target3 = Pick(points)->position();
        target4 = Pick(points)->position();
        showtime3 = DataConfig::LittleGame3BtnlifeTime;
    }
    if (isbtnshow3) {
        if (showtime3 > 0) {
            const bool shown = storage && storage->isHudongOn;
            Place(littleGame3Btn.get(), target3, shown, kAway);
            Place(littleGame4Btn.get(), target4, shown, kAway);
            showtime3 -= dt;
        } else {
            SetShown(littleGame3Btn.get(), false);
            SetShown(littleGame4Btn.get(), false);
            isbtnshow3 = false;
        }
    }
    // Unlike games 1 and 2, this runs on while the pair is up, so the interval counts from one
    // popup to the next.
    time3 -= dt;
    return true;
}

// A step that returns false skips the steps after it for this frame only; their countdowns lose
// that frame's time. The festival comes last, so its result is not needed.
void LittleGamePointController::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!StepGame(1, dt)) return;
    if (!StepGame(2, dt)) return;
    StepFestival(dt);
}

}  // namespace UI
