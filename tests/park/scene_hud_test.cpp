// The overlay over the park: name labels and the animal-name switch, labels scaled with the zoom,
// widgets placed over their animals, at most three play-place signs, one play sign per animal and
// only while the centre land is active, floaters, and the board's hold of the interaction switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "game/settings/SettingItems.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/AnimalPlayCountDownSign.h"
#include "world/animals/AnimalPlaySignBtn.h"
#include "world/animals/AnimalPlayTimeProBar.h"
#include "world/animals/PlayLikabilityGetBtn.h"
#include "world/animals/PlaySignBtn.h"
#include "world/animals/PlayTimeGetBtn.h"
#include "world/scene/AnimalNameText.h"
#include "world/scene/InteractionSwitch.h"
#include "world/scene/UIHUD.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

using TestAnimal = UI::AnimalInfoMono;

// Builds an overlay by hand, with its label and floater templates, on widget templates and a
// player store in a folder of the test's own. Tests call the overlay directly and then look at its
// lists, its child objects and the saved values.
class SceneHud : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("park-hud-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name, so a test starts with an empty store and no
        // earlier choices.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "resources" / "UI");
        // Each widget carries its behaviour of the same name (the play-place button has none yet).
        for (const char* widget : {"AnimalPlayTimeProBar", "PlaySignBtn", "AnimalPlaySignBtn", "PlayTimeGetBtn",
                                   "PlayLikabilityGetBtn", "AnimalPlayCountDownSign"})
            std::ofstream(dir_ / "resources" / "UI" / (std::string(widget) + ".template.json"))
                << R"({"components": [{"type": ")" << widget << R"("}]})";
        std::ofstream(dir_ / "resources" / "UI" / "AnimalPlayPosButton.template.json") << "{}";
        Set("data-dir", (dir_ / "data").string());
        Set("resources-dir", (dir_ / "resources").string());
        // Both folders are set before the reset, and the storage is created after it, so the
        // storage belongs to the new scene and opens on this test's data.
        engine::Application::Reset();
        storage_ = GameObject::Create("Storage")->AddComponent<UI::DataStorage>();

        GameObject* overlay = GameObject::Create<engine::RectTransform>("UIHUD");
        hud_ = overlay->AddComponent<UIHUD>();
        // The label's text sits on a child named "Name", so tests search the children for it. The
        // template is a child of the overlay as well and therefore counts in
        // Widgets("AnimalName").
        GameObject* label = GameObject::Create<engine::RectTransform>("AnimalName", overlay->transform());
        label->AddComponent<AnimalNameText>();
        GameObject::Create<engine::RectTransform>("Name", label->transform())->AddComponent<engine::Text>();
        // Templates are switched off so that only their copies can show; the overlay decides when
        // a copy becomes active.
        label->SetActive(false);
        hud_->nameTemplate = label;
        GameObject* floater = GameObject::Create<engine::RectTransform>("Floater", overlay->transform());
        // Unlike the label, the floater carries its text on the object itself.
        floater->AddComponent<engine::Text>();
        floater->SetActive(false);
        hud_->floaterTemplate = floater;
    }
    void TearDown() override {
        // The order matters: the components go first, then the store is closed, and only then is
        // the folder holding its file removed.
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        fs::remove_all(dir_);
    }
    // Writes to the override layer, which TearDown clears as a whole, so a test may set further
    // values without undoing them.
    static void Set(std::string_view name, std::string_view value) {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, name, value);
    }

    static TestAnimal* Animal(int32_t id, const std::string& name, Vector3 place = {}) {
        // Kept inactive, so the animal does not ask for its own label: the tests ask the overlay.
        GameObject* go = GameObject::Create("Animal_" + std::to_string(id));
        // Must come before the component is added, or the animal would be live for a moment in an
        // active object.
        go->SetActive(false);
        go->transform()->SetPosition(place);
        auto* animal = go->AddComponent<TestAnimal>();
        animal->_OwnAnimalInfo = std::make_shared<UI::OwnAnimalInfo>();
        animal->_OwnAnimalInfo->unique_id = id;
        animal->_OwnAnimalInfo->animal_name = name;
        return animal;
    }
    // Looks the id up with find and not with the index operator, which would insert an empty entry
    // and change the dictionary under test. An id without a label gives null.
    GameObject* Label(int32_t id) const {
        auto found = hud_->animalNameDict.find(id);
        return found == hud_->animalNameDict.end() ? nullptr : found->second.get();
    }
    static std::string TextOf(GameObject* widget) {
        // The true argument includes inactive objects, since labels are often read while the name
        // switch has them hidden.
        engine::Text* text = widget ? widget->GetComponentInChildren<engine::Text>(true) : nullptr;
        // A marker and not an empty string, so a missing text component cannot pass for a blank
        // name.
        return text ? text->text() : "<none>";
    }
    // Counts the overlay's direct children by exact name, active or not, templates included. Tests
    // run a frame after a removal before they count, so that destroyed widgets have left the
    // hierarchy.
    int Widgets(const std::string& name) const {
        int n = 0;
        for (size_t i = 0; i < hud_->transform()->childCount(); ++i)
            n += hud_->transform()->GetChild(i)->gameObject()->name() == name;
        return n;
    }

    fs::path dir_;
    UI::DataStorage* storage_ = nullptr;
    UIHUD* hud_ = nullptr;
};

TEST_F(SceneHud, LabelsFollowTheNameSwitchAndTheMagicalOnesShowWhenTheirAnimalsStart) {
    // Switched off before the label is made: the label must still be created, registered and
    // named, only not shown.
    storage_->isDongwuOn = false;
    TestAnimal* bought = Animal(1, "Momo");
    hud_->GenAnimalNameText(bought);
    ASSERT_NE(Label(1), nullptr);
    EXPECT_EQ(TextOf(Label(1)), "Momo");
    EXPECT_FALSE(Label(1)->activeSelf());
    // Labels take no taps.
    EXPECT_FALSE(Label(1)->GetComponentInChildren<engine::Text>(true)->raycastTarget());
    // A magical animal names and shows its own label whatever the switch says.
    GameObject* magical = hud_->GenMagicalAnimalNameText();
    ASSERT_NE(magical, nullptr);
    // The test plays the part of the magical animal here, showing the label itself while the name
    // switch is off.
    magical->SetActive(true);
    EXPECT_TRUE(magical->activeSelf());

    // The flag decides how labels made later start, and the call reaches those that already exist.
    // Label 1 is turned on by the call, label 2 starts on because of the flag.
    storage_->isDongwuOn = true;
    hud_->EnableAnimalName();
    EXPECT_TRUE(Label(1)->activeSelf());
    hud_->GenAnimalNameText(Animal(2, "Bobo"));
    EXPECT_TRUE(Label(2)->activeSelf());

    // Animal 1 is replaced: its label goes, and the switch still reaches every other label.
    hud_->DeleteAnimalName(1);
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(Label(1), nullptr);
    const struct {
        bool on;
    } steps[] = {{false}, {true}, {false}};
    // The flag stays true through these steps, so it is the calls alone that show and hide the
    // labels. The magical label has no animal id here, yet it must follow as well.
    for (const auto& s : steps) {
        if (s.on) hud_->EnableAnimalName();
        else hud_->DisableAnimalName();
        EXPECT_EQ(Label(2)->activeSelf(), s.on);
        EXPECT_EQ(magical->activeSelf(), s.on);
    }
    hud_->ModifyAnimalName(2, "Coco");
    EXPECT_EQ(TextOf(Label(2)), "Coco");
    // No animal has id 9. Renaming or deleting an unknown label must simply return, as an animal
    // may never have been given one.
    hud_->ModifyAnimalName(9, "Nobody");
    hud_->DeleteAnimalName(9);
}

TEST_F(SceneHud, ASecondLabelForAnIdIsMadeButTheFirstKeepsFollowing) {
    TestAnimal* animal = Animal(5, "Pip", {10, 0, 20});
    hud_->GenAnimalNameText(animal);
    GameObject* first = Label(5);
    hud_->GenAnimalNameText(animal);
    // The dictionary keeps the first label for an id, so the second exists as a widget but cannot
    // be reached through the id.
    EXPECT_EQ(Label(5), first);
    EXPECT_EQ(Widgets("AnimalName"), 3);  // the template and two labels
    // The label is placed 3 units above the animal: (10, 0, 20) becomes (10, 3, 20).
    hud_->AnimalNameFollow(animal, 5);
    // Without a world camera the overlay point is the world point.
    EXPECT_EQ(first->transform()->position(), Vector3(10, 3, 20));
}

TEST_F(SceneHud, ALabelScalesWithTheZoomAndKeepsItsLastScaleCloserThan41Point7) {
    GameObject* cameraObj = GameObject::Create("Main Camera");
    // The tag is what marks this camera as the main one, which the overlay reads the zoom from.
    cameraObj->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObj->AddComponent<engine::Camera>();
    hud_->GenAnimalNameText(Animal(1, "Momo"));
    engine::Transform* label = Label(1)->transform();
    // The scale is 50 divided by the field of view: 80 gives 0.625 and 60 gives 0.833. The order
    // of the steps matters, because below 41.7 the previous scale stays: 41.6 and 30 keep the
    // 0.625 from 80, and 41 keeps the 1.199 from 41.7.
    const struct {
        float fov;
        float scale;
    } steps[] = {{50, 1.0f}, {80, 0.625f}, {41.6f, 0.625f}, {30, 0.625f}, {60, 50.0f / 60}, {41.7f, 50.0f / 41.7f},
                 {41.0f, 50.0f / 41.7f}};
    for (const auto& s : steps) {
        camera->SetFieldOfView(s.fov);
        // The scale is brought up to date by the frame, not by setting the field of view.
        engine::Application::Frame(1.0 / 60);
        EXPECT_NEAR(label->localScale().x, s.scale, 1e-4) << s.fov;
        EXPECT_NEAR(label->localScale().y, s.scale, 1e-4) << s.fov;
        EXPECT_FLOAT_EQ(label->localScale().z, 1.0f) << s.fov;
    }
}

TEST_F(SceneHud, AFourthPlayPlaceSignIsNotMadeWhileThreeAreShown) {
    GameObject* place = GameObject::Create("Place");
    place->transform()->SetPosition({1, 2, 3});
    // Four requests for three places: the last must be dropped without an error.
    for (int i = 0; i < 4; ++i) hud_->GenPlayPlaceSignIcon(place);
    EXPECT_EQ(hud_->animal_play_pos_list_least.size(), 3u);
    // Checks the children as well as the list, so a fourth sign that was made but not listed would
    // be noticed.
    EXPECT_EQ(Widgets("AnimalPlaySignBtn"), 3);
    EXPECT_EQ(hud_->animal_play_pos_list_least[0]->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(hud_->animal_play_pos_list_least[0]->GetComponent<UI::AnimalPlaySignBtn>()->playPosInfo.get(), place);
    hud_->ClearAllLeastPlayPos();
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(Widgets("AnimalPlaySignBtn"), 0);
    // Clearing also frees the limit, so a new sign can be made again.
    hud_->GenPlayPlaceSignIcon(place);
    EXPECT_EQ(hud_->animal_play_pos_list_least.size(), 1u);

    // This list does not merge repeated requests: the same place asked for twice gives two
    // buttons. The second argument may be null.
    hud_->ShowAnimalPlayPos(place, nullptr);
    hud_->ShowAnimalPlayPos(place, nullptr);
    EXPECT_EQ(hud_->animal_play_pos_list.size(), 2u);
    hud_->ClearAllAnimalPlayPos();
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(Widgets("AnimalPlayPosButton"), 0);
}

TEST_F(SceneHud, ATappedAnimalGetsOnePlaySignAndOnlyWhileTheCentreLandIsActive) {
    TestAnimal* animal = Animal(3, "Tom", {4, 0, 4});
    // The sign needs an outing controller and an active centre land. The test adds these one at a
    // time and expects no sign until both are there.
    hud_->StartGenAnimalPlaySign(animal);  // no outing controller
    EXPECT_FALSE(animal->_play_enter_icon);
    GameObject* land = GameObject::Create("CenterLand");
    land->SetActive(false);
    GameObject::Create("Play")->AddComponent<UI::AnimalPlayController>()->centerland = land;
    hud_->StartGenAnimalPlaySign(animal);
    EXPECT_FALSE(animal->_play_enter_icon);
    land->SetActive(true);
    hud_->StartGenAnimalPlaySign(animal);
    ASSERT_TRUE(animal->_play_enter_icon);
    // The sign stands 4 units above the animal, which is at height 0.
    EXPECT_EQ(animal->_play_enter_icon->transform()->position(), Vector3(4, 4, 4));
    EXPECT_EQ(animal->_play_enter_icon->GetComponent<UI::PlaySignBtn>()->cur_info.get(), animal);
    // The animal already holds its sign, so another tap must not make a second one.
    hud_->StartGenAnimalPlaySign(animal);
    EXPECT_EQ(Widgets("PlaySignBtn"), 1);
}

TEST_F(SceneHud, OutingWidgetsArePlacedOverTheirAnimalsAndOneBarIsKeptPerId) {
    TestAnimal* animal = Animal(8, "Lulu", {2, 0, 6});
    hud_->GenAnimalPlayTimeProBar(animal);
    // The second call makes another bar, but the dictionary keeps one entry per id; the last check
    // of this test finds the extra bar still there.
    hud_->GenAnimalPlayTimeProBar(animal);
    ASSERT_EQ(hud_->animalPlayTopBar.size(), 1u);
    hud_->GenAnimalPlayLikabilityGetBtn(animal);
    hud_->GenAnimalPlayTimeGetBtn(animal->gameObject());
    auto placeOf = [this](const std::string& name) {
        // Finds the first child of that name. The fallback point equals none of the expected
        // places, so a missing widget fails the check and does not crash.
        engine::Transform* t = hud_->transform()->Find(name);
        return t ? t->position() : Vector3(-1, -1, -1);
    };
    hud_->GenAnimalTimerCircle(animal->gameObject());
    // Both buttons stand 4 units above the animal: (2, 0, 6) becomes (2, 4, 6).
    EXPECT_EQ(placeOf("PlayLikabilityGetBtn"), Vector3(2, 4, 6));
    EXPECT_EQ(placeOf("PlayTimeGetBtn"), Vector3(2, 4, 6));
    // Each is handed what it follows.
    auto* reward = hud_->transform()->Find("PlayLikabilityGetBtn")->gameObject()->GetComponent<UI::PlayLikabilityGetBtn>();
    // The button shares the animal's own record and does not hold a copy, so the two pointers must
    // be equal.
    EXPECT_EQ(reward->cur_info, animal->_OwnAnimalInfo);
    EXPECT_EQ(reward->component.get(), animal);
    EXPECT_EQ(hud_->animalPlayTopBar[8]->GetComponent<UI::AnimalPlayTimeProBar>()->infoMono.get(), animal);
    EXPECT_EQ(hud_->transform()->Find("PlayTimeGetBtn")->gameObject()->GetComponent<UI::PlayTimeGetBtn>()->followTarget.get(),
              animal->gameObject());
    EXPECT_EQ(hud_->transform()->Find("AnimalPlayCountDownSign")->gameObject()->GetComponent<UI::AnimalPlayCountDownSign>()->infoMono.get(),
              animal->gameObject());
    hud_->DestroyAnimalPlayTopBar(8);
    // The entry is already gone by now, so the repeated call must do nothing.
    hud_->DestroyAnimalPlayTopBar(8);
    engine::Application::Frame(1.0 / 60);
    EXPECT_TRUE(hud_->animalPlayTopBar.empty());
    EXPECT_EQ(Widgets("AnimalPlayTimeProBar"), 1);  // the unregistered second bar stays
}

TEST_F(SceneHud, AFloaterShowsThePlusValueRisesAndFadesOutInTwoSeconds) {
    // Whole values are shown without a decimal part: 30 gives "+30", not "+30.0".
    const struct {
        float value;
        const char* text;
    } cases[] = {{30, "+30"}, {2.5f, "+2.5"}};
    TestAnimal* animal = Animal(1, "Momo", {0, 5, 0});
    for (const auto& c : cases) {
        hud_->GenLikabilityAddValueText(c.value, animal);
        // A new floater is added as the overlay's last child. The template has the same text
        // component, so the copy is picked by position.
        engine::Transform* floater = hud_->transform()->GetChild(hud_->transform()->childCount() - 1);
        // A reference that turns false once the object is destroyed. The plain pointer cannot
        // tell, so the floater is not touched again after the second run.
        engine::Ref<GameObject> handle(floater->gameObject());
        EXPECT_EQ(TextOf(floater->gameObject()), c.text);
        EXPECT_FALSE(floater->gameObject()->GetComponent<engine::Text>()->raycastTarget());
        EXPECT_TRUE(floater->gameObject()->activeSelf());
        const float y0 = floater->localPosition().y;
        // The floater starts one unit above the animal, which stands at height 5.
        EXPECT_FLOAT_EQ(floater->position().y, 6.0f);
        // Just before the end it must still exist, nearly transparent and more than 90 local units
        // higher. Another 0.2 seconds brings it to 2.1, past its two seconds, and it must be gone.
        engine::Application::RunSeconds(1.9);
        ASSERT_TRUE(handle);
        EXPECT_GT(floater->localPosition().y, y0 + 90);
        EXPECT_LT(floater->gameObject()->GetComponent<engine::Text>()->color().a, 0.2f);
        engine::Application::RunSeconds(0.2);
        EXPECT_FALSE(handle);
    }
}

TEST_F(SceneHud, TheBoardLeavesTheInteractionSwitchAsThePlayerSetIt) {
    for (bool choice : {false, true}) {
        SCOPED_TRACE(choice);
        storage_->isHudongOn = choice;
        hud_->HideAllChildren();
        // While the board is open the live switch is off whatever the player chose; is_inter_open
        // carries the choice meanwhile.
        EXPECT_FALSE(storage_->isHudongOn);
        EXPECT_EQ(hud_->is_inter_open, choice);
        // A save while the board is open must write the player's choice and not the temporary off,
        // or a restart at that moment would lose it.
        storage_->Save();
        // The default is the opposite of the expected value, so a key that was never written fails
        // the check.
        EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetBool(UI::DataStorage::strHudong, !choice), choice);
        hud_->EnableAllChildren();
        EXPECT_EQ(storage_->isHudongOn, choice);
        // A close without an open changes nothing.
        hud_->EnableAllChildren();
        EXPECT_EQ(storage_->isHudongOn, choice);
    }
    // The board opening during a reveal and closing before it ends: off until the reveal ends.
    storage_->isHudongOn = true;
    // Holds add up. The reveal takes one and the board a second; closing the board gives back only
    // its own, so the switch stays off until the reveal releases the last.
    InteractionSwitch::Hold();
    hud_->HideAllChildren();
    // The live switch was already off when the board opened, so this must be the player's choice
    // and not a reading of the current value.
    EXPECT_TRUE(hud_->is_inter_open);
    hud_->EnableAllChildren();
    EXPECT_FALSE(storage_->isHudongOn);
    InteractionSwitch::Release();
    EXPECT_TRUE(storage_->isHudongOn);
}

TEST_F(SceneHud, WhileTheSwitchIsHeldTheSettingsRowShowsAndChangesThePlayersChoice) {
    storage_->isHudongOn = true;
    hud_->HideAllChildren();
    auto* row = GameObject::Create("HudongItem")->AddComponent<UI::HudongItem>();
    engine::Application::Frame(1.0 / 60);
    // The live switch is off at this point, so the row must be reading the held choice.
    EXPECT_TRUE(row->isOpen());
    // The click changes the choice from on to off and leaves the live switch off. The choice is
    // what gets saved, and what the switch takes when the board closes.
    row->OnClick();
    EXPECT_FALSE(row->isOpen());
    EXPECT_FALSE(storage_->isHudongOn);
    storage_->Save();
    // With true as the default, only a stored false can pass.
    EXPECT_FALSE(Plume::Security::PlayerPrefsAES::GetBool(UI::DataStorage::strHudong, true));
    hud_->EnableAllChildren();
    EXPECT_FALSE(storage_->isHudongOn);
}

}  // namespace
