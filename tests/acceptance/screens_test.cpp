// Every built screen as a player meets it, drawn by the software renderer: the loading screen, the
// board with each tab and the land board, the unlock, unlock-done and earning-up dialogs, the income
// of the time away, the technologies, the shop, the welfare, the gift box, the settings, the graphics
// check, the lucky reels with a win, the world mini-games, the park of a long game, the animal tab's collection page and
// the animal keeper's dialogs. No frame may draw a placeholder (a
// sprite without a picture), and no shown image that is meant to show a picture may be left without
// one (a white box). Each frame is written as a PNG under the test's build folder (screens/), for a
// person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/core/Clock.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "minigames/lucky/LuckyGameInACDialog.h"
#include "minigames/points/ShengdanlaotouDialog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "game/hud/QualityDialog.h"
#include "game/lands/LandMod.h"
#include "game/shop/ShopDialog.h"
#include "foundation/ui/ModMenu.h"
#include "host/PhoneHost.h"
#include "support/SavedGame.h"
#include "world/animals/AiXinChuDialog.h"
#include "world/animals/FragmentGetDialog.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/MagicalAnimalPopupDialog.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"
#include "world/animals/OwnAnimalsDialog.h"
#include "world/animals/PowerNotEnoughDialog.h"
#include "world/animals/ReplacementChooseDialog.h"

namespace fs = std::filesystem;

namespace {

// The effective opacity of a node: its own colour's times every canvas group above it.
float GroupAlpha(const engine::GameObject& node) {
    float alpha = 1.0f;
    for (const engine::Transform* t = node.transform(); t; t = t->parent()) {
        for (const engine::CanvasGroup* group : t->gameObject()->GetComponents<engine::CanvasGroup>())
            alpha *= group->alpha();
    }
    return alpha;
}

// Shown images without a sprite drawn as an opaque near-white box: an icon that never got its
// picture. Tinted or translucent images without a sprite (dimmers, a toast's background) are
// colours on purpose, and a mask's own graphic is not drawn unless the mask shows it.
void WhiteBoxes(const engine::GameObject& node, std::vector<std::string>& out) {
    if (!node.activeInHierarchy()) return;
    const engine::Mask* mask = node.GetComponent<engine::Mask>();
    const bool hiddenMask = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
    for (const engine::Image* image : node.GetComponents<engine::Image>()) {
        if (hiddenMask) break;
        if (!image->isActiveAndEnabled() || image->sprite()) continue;
        const engine::Color& c = image->color();
        const engine::RectTransform* rt = image->rectTransform();
        const bool seen = rt && rt->rect().width > 1 && rt->rect().height > 1;
        if (seen && c.a * GroupAlpha(node) > 0.9f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
            out.push_back(engine::render::NodePath(node));
    }
    for (size_t i = 0; i < node.transform()->childCount(); ++i) WhiteBoxes(*node.transform()->GetChild(i)->gameObject(), out);
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("park-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        shots_ = fs::current_path() / "screens";
        fs::create_directories(shots_);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", data().string());
    }
    void TearDown() override {
        if (session_) session_->Quit();
        session_.reset();
        renderer_.reset();
        host::PhoneHost::Uninstall();
        engine::Application::Reset();
        engine::EventSystem::Reset();
        engine::PlayerPrefs::Close();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
        fs::remove_all(dir_);
    }

    // Starts the game on the data folder, `secondsLater` after the saved game was last played.
    void Start(int64_t secondsLater = 0) {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "script.start-time",
                                 std::to_string(engine::Clock::kDefaultStartUnixMilliseconds + secondsLater * 1000));
        engine::Application::Reset();
        session_ = std::make_unique<app::GameSession>(app::GameSession::Mode::Simulated);
        session_->Boot();
        renderer_ = engine::render::Renderer::Offscreen(540, 960);
        ASSERT_TRUE(renderer_);
    }
    // Quits the game (it saves) and starts it again `secondsLater`.
    void Restart(int64_t secondsLater) {
        session_->Quit();
        session_.reset();
        renderer_.reset();
        host::PhoneHost::Uninstall();
        engine::Application::Reset();
        engine::EventSystem::Reset();
        Start(secondsLater);
    }
    // Runs script lines and returns what they printed.
    std::string Play(const std::string& lines) {
        std::ostringstream out, err;
        app::ScriptRunner runner(out);
        session_->RegisterCommands(runner);
        std::istringstream in(lines);
        const int status = runner.Run(in, err);
        EXPECT_TRUE(status == 0 || status == 2) << lines << "\n" << err.str() << out.str();
        return out.str();
    }
    // Draws the frame, writes it as screens/<name>.png, and checks it; `shown` names a node the
    // screen shows.
    void Look(const std::string& name, const std::string& shown) {
        SCOPED_TRACE(name);
        const engine::GameObject* node = engine::UIScript::FindNode(shown);
        EXPECT_TRUE(node && node->activeInHierarchy()) << shown << " is not shown:\n" << engine::UIScript::Dump();
        renderer_->DrawFrame();
        EXPECT_EQ(renderer_->painter().placeholders(), 0)
            << "sprites without a picture: " << Missing() << " (see the log for the nodes)";
        std::string error;
        EXPECT_TRUE(renderer_->SavePng(shots_ / (name + ".png"), &error)) << error;
        std::vector<std::string> boxes;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) WhiteBoxes(*root, boxes);
        for (engine::GameObject* root : engine::SceneManager::PersistentScene().GetRootGameObjects())
            WhiteBoxes(*root, boxes);
        std::string list;
        for (const std::string& b : boxes) list += "\n  " + b;
        EXPECT_TRUE(boxes.empty()) << "images shown as white boxes:" << list;
        ++looked_;
    }
    std::string Missing() const {
        std::string out;
        for (const std::string& key : renderer_->pictures().missing()) out += (out.empty() ? "" : ", ") + key;
        return out;
    }
    fs::path data() const { return dir_ / "data"; }

    fs::path dir_, shots_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    int looked_ = 0;
};

// The start as every script does it: the bar fills in about 100 frames, then the button shows.
constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\ntap LoadingPanel/StartBtn\nwait 1\n";

TEST_F(Screens, ANewPlayersScreensHaveEveryPicture) {
    Start();
    Play("wait 0.5\n");
    Look("loading", "LoadingPanel");
    Play(kStart);
    Look("board-new-player", "MainBoard/Tab/SimpleLandItem");
    // The tutorial's first pointer shows over the unlock button after a moment.
    Play("wait 1\n");
    Look("guide-first-step", "1UnlockLand/Pointer/Tip");
    Play("tap LandUnlockBtn\nwait 1\n");
    Look("unlock-dialog", "UnlockDialog/Content");
    Play("tap UnlockDialog/Content/UnlockBtn\nwait 4\n");
    Look("unlock-done", "UnlockDone/Content");
    Play("tap UnlockDone/Content/OkBtn\nwait 2\n");
    Look("board-first-land", "MainBoard/Top/CoinBar");
}

TEST_F(Screens, ALongGamesScreensHaveEveryPicture) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().Coins("123456789012345").Love("98765432109");
        game.LandAnimals(0, 1001, 2).LandAnimals(0, 1006, 1).LandAnimals(3, 1012, 1);
    }
    // A first session, then three hours away: the income of the time away shows first.
    Start();
    Play(kStart);
    Restart(3 * 3600);
    Play(kStart);
    Play("wait 1\n");
    Look("offline", "OfflineDialog/Content");
    Play("tap OfflineDialog/Content/NormalButton\nwait 2\n");
    Look("park", "MainBoard/LeftBtns");
    Play("tap MainBoard/Tab/TabBtns/LandBtn\nwait 1\n");
    Look("land-board", "MainBoard/TabContent/LandPage");
    Play("tap MainBoard/TabContent/TabBottom/Animal\nwait 1\n");
    Look("board-animal-tab", "MainBoard/TabContent/AnimalPage");
    // The tab's collection page: magical animals at every stage (unlocked, ready, collecting) and a
    // rare kind owned beside the locked ones.
    {
        UI::ModAnimals& animals = *UI::ModAnimals::Ins();
        animals.AddMagicalAnimalFragment(2001, 12);
        animals.SetCurMagicAnimalUnlock(2001);
        animals.AddMagicalAnimalFragment(2002, 10);
        animals.AddMagicalAnimalFragment(2005, 4);
        UI::AnimalInfo* panda = nullptr;
        for (UI::AnimalInfo& kind : UI::LandMod::Ins()->animalData[-1])
            if (kind.Data.AnimalID == 1045) panda = &kind;
        ASSERT_NE(panda, nullptr);
        animals.AddOwnRareAnimalList(animals.GenOwnAnimalInfo(*panda));
    }
    Play("tap AnimalPage/Toggle/HandbookBtn\nwait 1\n");
    Look("animal-magical-page", "MainBoard/TabContent/AnimalPage/TuJian/Body/MagicalPage/Grid");
    Play("tap TuJian/Bar/RareBtn\nwait 1\n");
    Look("animal-rare-page", "MainBoard/TabContent/AnimalPage/TuJian/Body/RarePage/Cell0");
    Play("tap AnimalPage/Toggle/RowsBtn\nwait 1\n");
    Play("tap MainBoard/TabContent/TabBottom/Produce\nwait 1\n");
    Look("board-produce-tab", "MainBoard/TabContent");
    Play("tap MainBoard/TabContent/TabBottom/Land\nwait 1\ntap LandItem[0]/Unlocked/UpBtn\nwait 1\n"
         "tap LandItem[0]/Unlocked/EvolveBtn\nwait 4\n");
    Look("earning-up", "EarningUpDialog/Content");
    Play("tap EarningUpDialog/Content/OkBtn\nwait 1\ntap MainBoard/TabContent/CloseBtn\nwait 1\n");
    Play("tap MainBoard/LeftBtns/TechnologyBtn\nwait 1\n");
    Look("technology", "TechnologyDialog/List");
    Play("back\nwait 1\ntap MainBoard/LeftBtns/ShopBtn\nwait 1\n");
    Look("welfare", "WelfareDialog");
    Play("tap WelfareDialog/CloseBtn\nwait 1\ntap MainBoard/LeftBtns/SettingBtn\nwait 1\n");
    Look("settings", "SettingDialog/Panel");
    // The gift button on the board, as the settings can choose.
    Play("tap SettingDialog/AdModeItem[1]\ntap SettingDialog/CloseBtn\nwait 1\ntap MainBoard/AdBtn\nwait 1\n");
    Look("gift-box", "GiftBoxDialog");
    Play("tap GiftBoxDialog/CloseBtn\nwait 1\n");
    UI::ShopDialog::Show();
    Play("wait 1\n");
    Look("shop", "ShopDialog");
    Play("back\nwait 1\n");
    UI::QualityDialog::Show(UI::QualityGrade::Low);
    Play("wait 1\n");
    Look("quality", "QualityDialog");
    Play("back\nwait 1\n");
    UI::LuckyGameInACDialog::Show();
    Play("wait 1\n");
    Look("lucky", "LuckyGameInACDialog");
    Play("tap LuckyGameInACDialog/BtnStart\nwait 5\n");
    Look("lucky-reward", "LuckyGameRewardDialog");
    EXPECT_EQ(looked_, 16);
}

// The world mini-games: their buttons over the park, the pairs game with its rules and two turned
// cards, its time-out, the insect game with a stirring tile, and the Santa surprise.
TEST_F(Screens, TheMiniGamesScreensHaveEveryPicture) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().LandEvolve(0, 3).LandEvolve(1, 3);
    }
    Start();
    Play(kStart);
    Play("wait 2\n");
    Look("minigame-buttons", "LittleGameBtn");
    // The festival's candy stands over the pairs button here: taken first, as a player would.
    Play("tap CandyBtn\nwait 1\ntap LittleGameBtn\nwait 1\n");
    Look("flipcard-tip", "FanPaiGameDialog/Tip");
    Play("tap FanPaiGameDialog/Tip/TipOk\nwait 1\ntap FanPaiGameDialog/Board/Card0\ntap FanPaiGameDialog/Board/Card5\nwait 0.4\n");
    Look("flipcard", "FanPaiGameDialog/Board");
    Play("wait 31\n");
    Look("flipcard-timeout", "FanPaiFailDialog");
    Play("tap FanPaiFailDialog/OkBtn\nwait 1\ntap LittleGame2Btn\nwait 0.3\ntap BuChongGameDialog/Tip/TipOk\nwait 1.5\n");
    Look("insects", "BuChongGameDialog/PGrass");
    Play("tap BuChongGameDialog/BackBtn\nwait 1\n");
    UI::ShengdanlaotouDialog::Show();
    Play("wait 1\n");
    Look("santa", "ShengdanlaotouDialog");
    EXPECT_EQ(looked_, 6);
}

// The animal keeper's screens: the close-up board and its outing modes, the power dialog, the
// naming and replacement dialogs, the owned list, the love jar's dialog, the magical pop-up and a
// fragment box.
TEST_F(Screens, AnAnimalKeepersScreensHaveEveryPicture) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().Coins("123456789012345").Love("98765432109");
        game.LandAnimals(0, 1001, 2).LandAnimals(0, 1006, 1).LandAnimals(2, 1012, 1);
    }
    Start();
    Play(kStart);
    Play("wait 3\n");
    UI::ModAnimals& animals = *UI::ModAnimals::Ins();
    const UI::OwnAnimalPtr rabbit = animals.own_animals().at(0);
    rabbit->likability = 420;
    UI::InteractiveBoard::Show(rabbit);
    Play("wait 3\n");
    Look("animal-board", "InteractiveBoard");
    UI::PowerNotEnoughDialog::Show();
    Play("wait 1\n");
    Look("animal-power", "PowerNotEnoughNewDialog");
    // The dialogs without a back button of their own are closed as their buttons close them.
    auto close = [this] {
        UI::ModMenu::Ins()->Back(true);
        Play("wait 1\n");
    };
    close();
    Play("tap PlayBtn\nwait 3\ntap PlayTourTip/Panel/OkBtn\nwait 2\ntap AnimalPlayPosButton\nwait 1\n");
    Look("animal-outing-modes", "ChooseAnimalPlayPosDialog");
    close();
    UI::ReplacementChooseDialog::Show(rabbit->animal_id);
    Play("wait 1\n");
    Look("animal-replace-choose", "ReplacementChooseDialog");
    while (UI::ModMenu::Ins()->Pages().size() > 1) close();
    UI::ModifyNamePlayModeDialog::Show(rabbit);
    Play("wait 1\n");
    Look("animal-rename", "ModifyNamePlayModeDialog");
    close();
    UI::OwnAnimalsDialog::Show();
    Play("wait 1\n");
    Look("animal-owned-list", "OwnAnimalsDialog");
    close();
    UI::AiXinChuDialog::Show(0.5f);
    Play("wait 1\n");
    Look("animal-love-jar", "AiXinChuDialog");
    close();
    animals.AddMagicalAnimalFragment(2003, 10);
    animals.BuildMagicAnimal();
    for (const UI::MagicalAnimalInfo& info : animals.Mag_Animals)
        if (info.animal_id == 2003) UI::MagicalAnimalPopupDialog::Show(info);
    Play("wait 1\n");
    Look("animal-magical-popup", "MagicalAnimalPopupDialog");
    close();
    UI::FragmentGetDialog::Show(UI::FDialogType::Sign, 3, 2004);
    Play("wait 4\n");
    Look("animal-fragments", "FragmentGetDialog");
    EXPECT_EQ(looked_, 9);
}

}  // namespace
