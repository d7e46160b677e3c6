// Booting through the loading scene: the language choice, the loading bar and its start button, the
// one loading-done event per boot, and a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/Localization.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "game/boot/LoadingPanel.h"
#include "game/boot/ModMenuBoot.h"
#include "game/boot/TextFontReassign.h"
#include "support/GameTest.h"

namespace {

using Plume::Localization::LanguageEnum;
using Plume::Localization::Localization;
using UI::LoadingPanel;
using UI::ModMenuBoot;

// Follows a boot from the choice of language to the main board and on through a restart. The first
// tests call the language rules directly; the fixture tests then run whole boots, polling for the
// panel, waiting for its button and tapping it to raise LoadingDone. Listeners have to be added
// before that tap, because the event isn't replayed for late ones. IsLoadDone is shared by the
// whole process and survives a restart, so a second boot has to be followed by other signs, such
// as the board's node.
TEST(BootLanguage, TheStoredChoiceCountsOnlyForTheOfferedLanguages) {
    struct Case {
        const char* stored;
        LanguageEnum device;
        LanguageEnum chosen;
    } cases[] = {
        {"EN", LanguageEnum::zh, LanguageEnum::en},    {"Zht", LanguageEnum::en, LanguageEnum::zht},
        {"zh", LanguageEnum::en, LanguageEnum::zh},    {"fr", LanguageEnum::zh, LanguageEnum::zh},
        {"fr", LanguageEnum::fr, LanguageEnum::en},    {"5", LanguageEnum::zht, LanguageEnum::zht},
        {"1000", LanguageEnum::en, LanguageEnum::en},  {"", LanguageEnum::fr, LanguageEnum::en},
        {"", LanguageEnum::zht, LanguageEnum::zht},    {" en ", LanguageEnum::zh, LanguageEnum::zh},
        {"", LanguageEnum::unkonwn, LanguageEnum::en},
    };
    for (const Case& c : cases) {
        // A stored code counts in either case, so "EN" beats a zh device. Otherwise the device
        // decides, and English is the last resort: "fr" on a zh device gives zh, on a fr device
        // en. Spaces aren't trimmed, so " en " falls through to the device's zh.
        EXPECT_EQ(ModMenuBoot::ChooseLanguage(c.stored, c.device), c.chosen)
            << "stored \"" << c.stored << "\", device " << Plume::Localization::ToString(c.device);
    }
}

TEST(BootLanguage, TraditionalChineseShowsTheDisplayFontInTheBuiltInOne) {
    EXPECT_EQ(ModMenuBoot::ResolveZhtFont("Font/GameFont"), "Arial.ttf");
    // A font other than the display font has to pass through unchanged.
    EXPECT_EQ(ModMenuBoot::ResolveZhtFont("Font/Other"), "Font/Other");
}

class BootLoading : public testing_support::GameTest {
protected:
    // The loading panel's component once the client has shown it.
    static LoadingPanel* Panel() {
        engine::GameObject* node = engine::UIScript::FindNode("LoadingPanel");
        // Null until the node exists, which lets RunUntil poll this from the first frame of a
        // boot.
        return node ? node->GetComponent<LoadingPanel>() : nullptr;
    }
};

TEST_F(BootLoading, TheLanguageComesFromTheStoreOrTheDevice) {
    struct Case {
        const char* stored;  // null: none stored
        const char* device;
        LanguageEnum language;
        bool builtinFont;
    } cases[] = {
        {"EN", "zh-CN", LanguageEnum::en, false}, {"Zht", "en-US", LanguageEnum::zht, true},
        {"fr", "fr-FR", LanguageEnum::en, false}, {"5", "zh-TW", LanguageEnum::zht, true},
        {nullptr, "fr-FR", LanguageEnum::en, false}, {nullptr, "zh-TW", LanguageEnum::zht, true},
        {nullptr, "zh-CN", LanguageEnum::zh, false},
    };
    for (const Case& c : cases) {
        ResetProcess();
        // Both the device language and the stored choice must be in place before Boot, which picks
        // the language from them.
        Set("language", c.device);
        // The cases share one store: an empty text is what a player who never chose has.
        Plume::Security::PlayerPrefsAES::SetString(ModMenuBoot::kLangKey, c.stored ? c.stored : "");
        Boot();
        EXPECT_EQ(Localization::Language(), c.language) << (c.stored ? c.stored : "none") << " on " << c.device;
        // The resolver counts as true once a function is installed, which is expected for
        // Traditional Chinese and for no other language in the table.
        EXPECT_EQ(static_cast<bool>(Plume::UI::TextFontReassign::FontResolver), c.builtinFont);
        host::PhoneHost::Uninstall();
    }
}

TEST_F(BootLoading, TheBarRisesAPercentAFrameAndTheButtonShowsAtTheEnd) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; })) << "the client's start shows the panel";
    LoadingPanel* panel = Panel();
    auto* bar = engine::UIScript::FindNode("LoadingPanel/Progress/Bar")->GetComponent<engine::Image>();
    EXPECT_FALSE(engine::UIScript::FindNode("LoadingPanel/StartBtn")->activeSelf());
    // The scene load reports 0.9 at once; the bar still climbs one percent a frame.
    int frames = 0;
    float last = bar->fillAmount();
    // The cap of 200 frames turns a stuck bar into a failed range check below instead of an
    // endless loop.
    while (!panel->buttonShown() && frames < 200) {
        Frames(1);
        ++frames;
        // One percent is 0.01; the extra 0.0001 absorbs float rounding in the difference.
        EXPECT_LE(bar->fillAmount() - last, 0.0101f) << "frame " << frames;
        last = bar->fillAmount();
        if (!panel->buttonShown()) {
            EXPECT_FALSE(engine::UIScript::FindNode("LoadingPanel/StartBtn")->activeSelf()) << "frame " << frames;
        }
    }
    // A hundred steps of one percent, with a little room at both ends for where the count starts
    // and when the button appears.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 102);
    EXPECT_EQ(panel->percent(), 100u);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(engine::UIScript::FindNode("LoadingPanel/StartBtn")->activeInHierarchy());
    EXPECT_FALSE(engine::UIScript::FindNode("LoadingPanel/Progress")->activeSelf());

    // Nothing happens before the tap; the second tap adds nothing.
    Frames(30);
    // A full bar alone doesn't finish loading, even after 30 more frames; the player has to tap.
    EXPECT_FALSE(LoadingPanel::IsLoadDone());
    int raised = 0;
    const int id = LoadingPanel::LoadingDone.AddListener([&] { ++raised; });
    EXPECT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
    // Calling the handler directly reaches the panel even if the button can no longer be hit by a
    // tap.
    panel->BtnClick();
    ASSERT_TRUE(RunUntil([] { return LoadingPanel::IsLoadDone(); }));
    // These extra frames give a second event the time to show up in the count.
    Frames(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(engine::UIScript::FindNode("LoadingPanel"), nullptr) << "the panel closed itself";
    ASSERT_NE(engine::UIScript::FindNode("MainBoard"), nullptr);
    EXPECT_EQ(UI::ModMenu::Ins()->Pages().size(), 1u) << "the board is the only page";
    // The listener holds a reference to the local counter, so it must go before the test returns.
    LoadingPanel::LoadingDone.RemoveListener(id);
}

// A module of the boot root that listens for the end of loading while it lives.
struct DoneListener : engine::Behaviour {
    // Shared by all listeners and used without a null check, so it must point to a living vector
    // whenever the event can be raised.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "module";
    int id = 0;
    void Awake() override {
        // The label is read when the event fires, not here, so a test may set it after
        // AddComponent has returned.
        id = LoadingPanel::LoadingDone.AddListener([this] { journal->push_back(label); });
    }
    // The callback holds this pointer; left registered, it would run on a destroyed module after a
    // restart.
    void OnDestroy() override { LoadingPanel::LoadingDone.RemoveListener(id); }
};

TEST_F(BootLoading, LoadingDoneRunsItsListenersInOrderOncePerBootAndARestartRaisesItAgain) {
    std::vector<std::string> journal;
    DoneListener::journal = &journal;
    Boot();
    engine::GameObject* root = engine::UIScript::FindNode("ModMenu");
    ASSERT_NE(root, nullptr);
    root->AddComponent<DoneListener>()->label = "first";
    root->AddComponent<DoneListener>()->label = "second";
    ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->buttonShown(); }));
    ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
    ASSERT_TRUE(RunUntil([] { return LoadingPanel::IsLoadDone(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

    // Added after the event: never called.
    root->AddComponent<DoneListener>()->label = "late";
    Seconds(2);
    EXPECT_EQ(journal.size(), 2u);

    // The restart destroys the boot root with its modules; the new boot raises the event once more
    // to the new listeners only, and IsLoadDone stays set throughout.
    journal.clear();
    GameClient::Client::Ins()->RestartGame();
    EXPECT_TRUE(LoadingPanel::IsLoadDone());
    // The restart needs a frame before the search finds the new root; the old root pointer must
    // not be used from here on.
    Frames(1);
    engine::GameObject* newRoot = engine::UIScript::FindNode("ModMenu");
    ASSERT_NE(newRoot, nullptr);
    newRoot->AddComponent<DoneListener>()->label = "new";
    ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->buttonShown(); }));
    EXPECT_TRUE(LoadingPanel::IsLoadDone());
    // The new module has been listening since before the button appeared, so an event raised ahead
    // of the tap would be recorded here.
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
    // IsLoadDone is still true from the first boot and would end this wait at once, so the board's
    // node is the sign to wait for.
    ASSERT_TRUE(RunUntil([] { return engine::UIScript::FindNode("MainBoard") != nullptr; }));
    Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"new"}));
    // The vector dies with this test, and the static pointer would outlive it.
    DoneListener::journal = nullptr;
}

TEST_F(BootLoading, AnOfflineStartSaysSoOnceAndWarnsOfNothing) {
    // The capture has to start before the boot to see the lines the boot writes.
    engine::LogCapture logs;
    BootToBoard();
    Seconds(120);
    // Going to the background and coming back is a second chance for the offline message to
    // repeat; the count below covers that too.
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    Seconds(5);
    for (const auto& line : logs.Lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << "offline is a normal way to play: " << line.text;
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "the game plays offline"), 1u);
}

TEST_F(BootLoading, ARestartAfterALanguageChangeBootsInTheNewLanguage) {
    Set("language", "en-US");
    BootToBoard();
    EXPECT_EQ(Localization::Language(), LanguageEnum::en);
    // The lower-case spelling is accepted like "Zht" above, and the stored choice outweighs the
    // device, which is still set to en-US.
    Plume::Security::PlayerPrefsAES::SetString(ModMenuBoot::kLangKey, "zht");
    GameClient::Client::Ins()->RestartGame();
    ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->buttonShown(); }));
    EXPECT_EQ(Localization::Language(), LanguageEnum::zht);
    auto* label = engine::UIScript::FindNode("LoadingPanel/StartBtn/Text")->GetComponent<engine::Text>();
    // Checking the visible text proves that the panel was built with the new language, not just
    // that the language value changed.
    EXPECT_EQ(label->text(), "開始遊戲");
}

}  // namespace
