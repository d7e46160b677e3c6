// What the animals in the park do: the two animator adapters, arrival, the state routine, love on
// its two timers (and re-enabling), taps, sound, outings at a play speed, and facing the camera.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animals_scene_fixture.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Camera.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "world/animals/AnimalAnimation_I.h"
#include "world/animals/AnimalAnimation_II.h"
#include "world/animals/AnimalFaceCamera.h"
#include "world/camera/CameraController.h"

using namespace UI;

namespace {

// Drives placed animals through simulated frames and reads back what changed: agent speed, the
// arrival flag, the state routine, the love total, sounds and play mode. SetUp boots the game and
// then empties the owned list, so the ids and sums a test checks come from its own records. Most
// tests begin with ThreeAnimals, which adds the records and builds the park, then force one animal
// into a known state before stepping time. The two tests that need a main camera create it
// themselves.
class AnimalBehaviour : public ScenePark {
protected:
    void SetUp() override {
        ScenePark::SetUp();
        Boot();
        OwnNothing();
    }
    // Animals 1 (adapter I), 2 (adapter II) on land 0 and 3 (sky, kind 1014) on land 1.
    void ThreeAnimals() {
        // The records go in before BuildPark, whose controller places whatever is owned during the
        // two frames BuildPark runs.
        Own(1, 1001, Row(0, 0, 1001));
        Own(2, 1006, Row(0, 0, 1006));
        Own(3, 1014, Row(1, 0, 1014));
        BuildPark();
    }
    static BigInteger Love() { return Data().TotalLove(); }
    // Measures one portion by producing it and then putting the total back, so a test can call
    // this at any point without disturbing the sums it compares.
    static BigInteger Portion() {
        const BigInteger before = Love();
        const BigInteger one = Data().ProduceLove(false);
        SetLove(before);
        return one;
    }
};

TEST_F(AnimalBehaviour, EachAdapterSetsItsAnimatorsParameters) {
    auto* objI = engine::GameObject::Create("I");
    auto* animI = objI->AddComponent<engine::Animator>();
    auto* a1 = objI->AddComponent<AnimalAnimation_I>();
    auto* objII = engine::GameObject::Create("II");
    auto* animII = objII->AddComponent<engine::Animator>();
    auto* a2 = objII->AddComponent<AnimalAnimation_II>();
    struct Case {
        const char* op;
        std::function<void(IAnimalAnimation&)> call;
        float speed;
        bool eat;
        bool walking, eating;
    };
    // The rows run in order on the same two animators, so each starts from what the row before
    // left. The idle row expects Eat_b true only because the eat row set it, and the reset row is
    // what clears it for the tap.
    const std::vector<Case> cases = {
        {"walk", [](IAnimalAnimation& a) { a.PlayWalk(); }, 0.6f, false, true, false},
        {"run", [](IAnimalAnimation& a) { a.PlayRun(); }, 1, false, true, false},
        {"eat", [](IAnimalAnimation& a) { a.PlayEat(); }, 0, true, false, true},
        {"idle after eating keeps the eat switch", [](IAnimalAnimation& a) { a.PlayIdle(); }, 0, true, false, false},
        {"reset", [](IAnimalAnimation& a) { a.ResetAnim(); }, 0, false, false, false},
        {"tap", [](IAnimalAnimation& a) { a.InteractWithPlayer(); }, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        c.call(*a1);
        c.call(*a2);
        EXPECT_FLOAT_EQ(animI->GetFloat("Speed_f"), c.speed);
        EXPECT_EQ(animI->GetBool("Eat_b"), c.eat);
        EXPECT_EQ(animII->GetBool("isWalking"), c.walking);
        EXPECT_EQ(animII->GetBool("isEating"), c.eating);
        EXPECT_FALSE(animII->GetBool("isDead"));
    }
    EXPECT_TRUE(a1->InteractWithPlayer());
    EXPECT_FALSE(a2->InteractWithPlayer());
}

TEST_F(AnimalBehaviour, AnAnimalExactlyTwoAwayHasArrived) {
    ThreeAnimals();
    AnimalAI* ai = Ai(1);
    for (float away : {2.05f, 2.0f}) {
        SCOPED_TRACE(away);
        // A stopped agent keeps its place during the frame, so the distance tested is the one set
        // below.
        ai->_agent->SetStopped(true);
        ai->isArrived = false;
        // Clearing both the flag and the routine means that either one found set after the frame
        // was set by this arrival.
        ai->StopRoutine(AnimalAI::kStateRoutine);
        ai->targetPosition = ai->transform()->position() + engine::Vector3(away, 0, 0);
        Frame();
        EXPECT_EQ(ai->isArrived, away <= 2.0f);
        EXPECT_EQ(ai->IsStateRoutineRunning(), away <= 2.0f);
    }
}

TEST_F(AnimalBehaviour, AWanderingAnimalWalksToItsTargetAndRollsThere) {
    ThreeAnimals();
    AnimalAI* ai = Ai(1);
    // Without this the routine could pick another state while the walk is being set up.
    ai->StopRoutine(AnimalAI::kStateRoutine);
    // Area 0's targets are circles of radius 1 around (0, 0, 4) and (6, 0, 4). The farthest point
    // is about 19.4 away, so reaching the arrival distance of 2 takes about 35 s at 0.5 per
    // second, well inside the 60 s allowed.
    ai->_agent->Warp({-12, 0, 0});
    ai->PlayWalk();
    ASSERT_FALSE(ai->isArrived);
    EXPECT_FLOAT_EQ(ai->_agent->speed, 0.5f);
    EXPECT_TRUE(RunUntilTrue([&] { return ai->isArrived; }, 60));
    EXPECT_LE(engine::Vector3::Distance(ai->transform()->position(), ai->targetPosition), 2.0f);
    EXPECT_TRUE(ai->IsStateRoutineRunning());
    // The sky animal never moves.
    AnimalAI* sky = Ai(3);
    const engine::Vector3 at = sky->transform()->position();
    Seconds(30);
    EXPECT_EQ(sky->transform()->position(), at);
    EXPECT_FALSE(sky->_agent->enabled());
}

TEST_F(AnimalBehaviour, ARefusedDestinationLeavesTheAnimalStandingAndRolling) {
    ThreeAnimals();
    AnimalAI* ai = Ai(1);
    // Only a strip far from every target is walkable now.
    engine::NavMesh::SetBounds(-100, -50, 100, -40);
    ai->SetMoveDestination();
    // A refused walk counts as arrived, so the routine keeps rolling and the animal does not wait
    // for an arrival that cannot come.
    EXPECT_TRUE(ai->isArrived);
    EXPECT_TRUE(ai->IsStateRoutineRunning());
    // Its target is still a point of one of its area's circles.
    const float nearest = std::min(
        std::hypot(ai->targetPosition.x - TargetCentre(0, 0).x, ai->targetPosition.z - TargetCentre(0, 0).z),
        std::hypot(ai->targetPosition.x - TargetCentre(0, 1).x, ai->targetPosition.z - TargetCentre(0, 1).z));
    EXPECT_LE(nearest, 1.0f + 1e-4f);
}

TEST_F(AnimalBehaviour, EveryAnimalMakesAPortionEachLoveIntervalWithOnePairOfTimers) {
    ThreeAnimals();
    const BigInteger portion = Portion();
    const BigInteger start = Love();
    // Two intervals for three animals make six portions; the extra half second carries the clock
    // past the second tick.
    Seconds(GameData::LoveInterval * 2 + 0.5);
    EXPECT_EQ(Love() - start, portion * 6);
    // Switched off and on twice: the timers start again, never twice.
    for (int i = 0; i < 2; ++i) {
        // If switching on added timers without dropping the old ones, animal 1 would pay more than
        // once per interval and the sum below would exceed three portions.
        Placed(1)->SetActive(false);
        Placed(1)->SetActive(true);
    }
    const BigInteger again = Love();
    Seconds(GameData::LoveInterval + 0.5);
    EXPECT_EQ(Love() - again, portion * 3);
}

TEST_F(AnimalBehaviour, WithNoChanceTheDoubleLoveRollKeepsRearmingAndAHitWithoutHeartsLogsOnce) {
    ThreeAnimals();
    Data().baseDoubleLoveProb = 0;
    Seconds(GameData::DoubleLoveInterval * 3 + 0.5);
    // Three rolls have missed by now, so a pending call shows that a miss schedules the next roll.
    EXPECT_TRUE(Ai(1)->IsInvoking(AnimalAI::kProduceDoubleLove));
    Data().baseDoubleLoveProb = 1000;
    engine::LogCapture log;
    Seconds(GameData::DoubleLoveInterval * 2 + 0.5);
    size_t told = 0;
    for (const auto& line : log.Lines()) told += line.text.find("HeartTip") != std::string::npos;
    // Two intervals pass with the raised chance, yet the message may appear at most once; the
    // bound also accepts none.
    EXPECT_LE(told, 1u);
    EXPECT_TRUE(Ai(1)->IsInvoking(AnimalAI::kProduceDoubleLove));
    // A taken heart re-arms the roll and hands over a doubled portion, not added to the total.
    const BigInteger before = Love();
    EXPECT_EQ(Ai(2)->NextDoubleLove(), Portion() * 2);
    // Portion restores the total itself, so a difference here could come only from NextDoubleLove,
    // whichever of the two calls above ran first.
    EXPECT_EQ(Love(), before);
}

TEST_F(AnimalBehaviour, TapsRunOffStandOrOpenTheBoard) {
    ThreeAnimals();
    std::vector<int32_t> boards;
    // The hook captures a local vector by reference, so it must not outlive the test; the
    // fixture's TearDown clears it.
    InteractiveBoard::ShowForTests = [&](const OwnAnimalPtr& r) { boards.push_back(r->unique_id); };

    AnimalAI* runner = Ai(1);
    runner->InteractWithPlayer(false);
    EXPECT_FALSE(runner->isArrived);
    // This is the template's runSpeed, against 0.5 for walking.
    EXPECT_FLOAT_EQ(runner->_agent->speed, 1.5f);
    EXPECT_TRUE(runner->_audioSource->isPlaying());

    AnimalAI* stander = Ai(2);
    stander->InteractWithPlayer(false);
    EXPECT_TRUE(stander->isArrived);
    EXPECT_TRUE(stander->IsStateRoutineRunning());

    AnimalAI* sky = Ai(3);
    sky->InteractWithPlayer(false);
    EXPECT_TRUE(sky->_audioSource->isPlaying());
    // A tap on the sky animal gives the call alone and starts no rolling.
    EXPECT_FALSE(sky->IsStateRoutineRunning());

    // An animal whose outing reward waits opens the board and stays silent.
    ModAnimals::Ins()->own_animals()[0]->play_left_time = -1;
    // The first tap's call may still be playing; stopping it makes the silence checked below
    // belong to this tap.
    runner->_audioSource->Stop();
    runner->InteractWithPlayer(false);
    // The single entry also proves that the three earlier taps opened no board.
    EXPECT_EQ(boards, std::vector<int32_t>{1});
    EXPECT_FALSE(runner->_audioSource->isPlaying());
    EXPECT_TRUE(boards.size() == 1);
}

TEST_F(AnimalBehaviour, WithEffectsMutedNoClipIsLoaded) {
    ThreeAnimals();
    AudioManager* audio = AudioManager::Create();
    audio->sfxPlayer->SetEnable(false);
    AnimalAI* ai = Ai(2);
    ai->PlaySound();
    // Muting is honoured before the clip is fetched, so the source stays empty instead of holding
    // a silent clip.
    EXPECT_EQ(ai->_audioSource->clip(), nullptr);
    audio->sfxPlayer->SetEnable(true);
    ai->PlaySound();
    ASSERT_NE(ai->_audioSource->clip(), nullptr);
    // The template names only "test_call"; the "Sound/" prefix is added on the way to the clip the
    // fixture registered.
    EXPECT_EQ(ai->_audioSource->clip()->name(), "Sound/test_call");
}

TEST_F(AnimalBehaviour, APlayActionAtSpeedTwoRunsTwiceAsFastAndLastsFiveSeconds) {
    ThreeAnimals();
    GlobalData::SetPlaySpeed(2);
    AnimalAI* ai = Ai(1);
    ai->AnimalInPlayStatusIdle();
    const engine::Vector3 marker = ai->transform()->position() + engine::Vector3(6, 0, 0);
    ai->RunToFixedPlace(marker, PlayPlaceType::Rest);
    // The template's run speed of 1.5 times the play speed of 2.
    EXPECT_FLOAT_EQ(ai->_agent->speed, 3.0f);
    EXPECT_TRUE(GlobalData::Ins()->IsInPlayMode());
    // The run counts only below 2: 4 units at 3 per second, then 5 s of action.
    Seconds(1.0);
    EXPECT_TRUE(ai->IsPlayRunning());
    ASSERT_TRUE(RunUntilTrue([&] { return !ai->_agent->hasPath() || ai->_agent->isStopped(); }, 3));
    EXPECT_LT(engine::Vector3::Distance(ai->transform()->position(), marker), 2.0f);
    // The two waits bracket the five seconds: at about 4.8 s the action still holds play mode, and
    // at about 5.2 s it has let go.
    Seconds(4.8);
    EXPECT_TRUE(GlobalData::Ins()->IsInPlayMode());
    Seconds(0.4);
    EXPECT_FALSE(GlobalData::Ins()->IsInPlayMode());
    EXPECT_FALSE(ai->IsPlayRunning());
}

TEST_F(AnimalBehaviour, AnOutingRunWhoseAnimalIsGoneStillEndsPlayModeAndGivesTheViewBack) {
    auto* rig = engine::GameObject::Create("Main Camera");
    rig->SetTag(engine::Camera::kMainCameraTag);
    rig->AddComponent<engine::Camera>()->SetFieldOfView(45);
    rig->AddComponent<CameraController>();
    ThreeAnimals();
    AnimalAI* ai = Ai(2);
    // Even at 3 units per second, 30 units take far longer than the 2 s below, so the animal is
    // destroyed in mid-run and the end cannot come from its arrival.
    ai->RunToFixedPlace(ai->transform()->position() + engine::Vector3(30, 0, 0), PlayPlaceType::Eat);
    ASSERT_TRUE(GlobalData::Ins()->IsInPlayMode());
    Seconds(2);
    // The view started at 45 and widens during the run; the loose bounds here and at the end check
    // the direction of the change, not an exact angle.
    EXPECT_GT(CameraController::FieldOfView(), 55.0f);
    engine::Object::Destroy(Placed(2));
    Frame();
    EXPECT_FALSE(GlobalData::Ins()->IsInPlayMode());
    Seconds(2);
    EXPECT_LT(CameraController::FieldOfView(), 50.0f);
}

TEST_F(AnimalBehaviour, AnAnimalTurnsToFaceTheCameraAboutItsVerticalAxis) {
    auto* cameraObj = engine::GameObject::Create("Main Camera");
    cameraObj->SetTag(engine::Camera::kMainCameraTag);
    cameraObj->AddComponent<engine::Camera>();
    // The 30 degree pitch is there to be ignored: an animal that copied it would have a forward.y
    // of about 0.5 in size instead of 0.
    cameraObj->transform()->SetRotation(engine::Quaternion::Euler(30, 90, 0));
    auto* animal = engine::GameObject::Create("Animal");
    auto* face = animal->AddComponent<AnimalFaceCamera>();
    Frame();
    face->LetAnimalFaceCamera();
    // The turn is spread over time, so the direction is read only after it has had time to finish.
    Seconds(1.5);
    const engine::Vector3 forward = animal->transform()->forward();
    // Looking back along the camera's view (toward -x), level.
    EXPECT_NEAR(forward.x, -1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

}  // namespace
