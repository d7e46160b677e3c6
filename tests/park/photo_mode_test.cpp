// Photo mode in a booted park: opening it from the board (orbit, the world's widgets told to hide),
// the shutter freezing the world while the flash and the buttons still move, back while frozen, the
// save taking the picture only once the bar is out of sight and handing it to the phone once, the
// phone's answers, and every way out leaving the world running and the camera out of its orbit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/lands/LandHooks.h"
#include "host/PhoneHost.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"

namespace {

using engine::GameObject;
using engine::UIScript;
using UI::PhotoDialog;

class PhotoMode : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testing_support::SavedGame(dataDir()).GuideDone();
    }
    void TearDown() override {
        engine::render::FrameCapture::SetSource(nullptr);
        UI::LandHooks::Reset();
        PhotoDialog::IsPhoto = false;
        engine::Time::SetTimeScale(1);
        GameTest::TearDown();
    }

    // The board, then photo mode opened from its button.
    void Open() {
        BootToBoard();
        // The picture the phone gets: a frame of 4 x 2 pixels, and where the bar stood then.
        engine::render::FrameCapture::SetSource([this](std::string*) -> std::optional<engine::render::FramePixels> {
            barYAtCapture_.push_back(Bar() ? Bar()->transform()->localPosition().y : 0);
            return engine::render::FramePixels{4, 2, std::vector<uint8_t>(4 * 2 * 4, 200)};
        });
        UI::LandHooks::DailyTaskAddProgress = [this](std::string_view kind) { tasks_.emplace_back(kind); };
        ASSERT_TRUE(UIScript::Tap("LeftBtns/PhotoBtn").clicked);
        Frames(30);
        ASSERT_NE(Dialog(), nullptr);
    }
    static PhotoDialog* Dialog() {
        GameObject* node = UIScript::FindNode("PhotoDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<PhotoDialog>() : nullptr;
    }
    static GameObject* Bar() { return UIScript::FindNode("PhotoDialog/Bottom"); }
    static bool Shown(const char* path) {
        GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static bool Tap(const char* path) { return UIScript::Tap(path).clicked; }
    static bool Orbiting() { return ::CameraController::Ins() && ::CameraController::Ins()->CameraMode(); }
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    static size_t Saves() { return host::PhoneHost::Current()->CallsOf("savePhoto").size(); }
    static std::vector<std::filesystem::path> Photos() {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(host::PhoneHost::PhotoDir(), ec))
            files.push_back(entry.path());
        return files;
    }

    std::vector<float> barYAtCapture_;
    std::vector<std::string> tasks_;
};

TEST_F(PhotoMode, OpeningOrbitsTheCameraHidesTheBoardAndSlidesTheBarIn) {
    Open();
    EXPECT_TRUE(PhotoDialog::IsPhoto);
    EXPECT_TRUE(Orbiting());
    EXPECT_FALSE(Shown("MainBoard"));
    EXPECT_TRUE(Shown("PhotoDialog/Bottom/ShutterBtn"));
    EXPECT_FALSE(Shown("PhotoDialog/Bottom/SaveBtn"));
    EXPECT_FALSE(Shown("PhotoDialog/Flush"));
    // The bar is back at its place after its 0.3 s.
    EXPECT_GT(Bar()->transform()->localPosition().y, PhotoDialog::HideBottomY + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PhotoMode, TheShutterFreezesTheWorldWhileTheFlashAndTheButtonsStillMove) {
    Open();
    const float saveRestY = UIScript::FindNode("PhotoDialog/Bottom/SaveBtn")->transform()->localPosition().y;
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/ShutterBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Dialog()->isSave());
    EXPECT_FALSE(Shown("PhotoDialog/Bottom/ShutterBtn"));
    EXPECT_TRUE(Shown("PhotoDialog/Bottom/SaveBtn"));
    EXPECT_TRUE(Shown("PhotoDialog/Flush"));
    GameObject* save = UIScript::FindNode("PhotoDialog/Bottom/SaveBtn");
    EXPECT_FLOAT_EQ(save->transform()->localPosition().y, PhotoDialog::kButtonStartY);
    Frames(20);
    // Frozen, yet the flash went out and the save button reached its place.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Shown("PhotoDialog/Flush"));
    EXPECT_FLOAT_EQ(save->transform()->localPosition().y, saveRestY);
    EXPECT_FLOAT_EQ(UIScript::FindNode("PhotoDialog/Flush")->GetComponent<engine::Image>()->color().a, 0.0f);
}

TEST_F(PhotoMode, BackWhileFrozenDiscardsThePictureAndStaysOpen) {
    Open();
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/ShutterBtn"));
    Frames(20);
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/BackBtn"));
    Frames(20);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->isSave());
    EXPECT_TRUE(Shown("PhotoDialog/Bottom/ShutterBtn"));
    EXPECT_FALSE(Shown("PhotoDialog/Bottom/SaveBtn"));
    EXPECT_TRUE(PhotoDialog::IsPhoto);
    EXPECT_TRUE(Orbiting());
    EXPECT_EQ(Saves(), 0u);
    EXPECT_TRUE(barYAtCapture_.empty());
    EXPECT_TRUE(tasks_.empty());
}

TEST_F(PhotoMode, SavingCapturesOnceWithoutTheBarAndThePhoneKeepsEveryPicture) {
    Open();
    const float barRestY = Bar()->transform()->localPosition().y;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Tap("PhotoDialog/Bottom/ShutterBtn"));
        Frames(20);
        ASSERT_TRUE(Tap("PhotoDialog/Bottom/SaveBtn"));
        // A second press and a back while the bar slides away do nothing.
        Frames(2);
        Dialog()->SaveClick();
        Dialog()->CloseClick();
        Frames(40);
    }
    ASSERT_EQ(barYAtCapture_.size(), 2u);
    for (float y : barYAtCapture_) EXPECT_FLOAT_EQ(y, PhotoDialog::HideBottomY);
    EXPECT_EQ(tasks_, (std::vector<std::string>{"Photo", "Photo"}));
    // Named by the game clock's seconds; two in one second keep both files.
    const auto calls = host::PhoneHost::Current()->CallsOf("savePhoto");
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) EXPECT_TRUE(std::regex_search(call.arguments, std::regex("\"[0-9]{10}\\.png\"")))
        << call.arguments;
    const auto photos = Photos();
    ASSERT_EQ(photos.size(), 2u);
    for (const auto& photo : photos) {
        std::ifstream in(photo, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << photo;
    }
    EXPECT_EQ(Toast(), Plume::Localization::LocalizedUtil::T("UI_PHOTODIALOG_SAVECLICK"));
    // The world runs again, the shutter is back, the bar stands where it did.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("PhotoDialog/Bottom/ShutterBtn"));
    EXPECT_FLOAT_EQ(Bar()->transform()->localPosition().y, barRestY);
    EXPECT_TRUE(PhotoDialog::IsPhoto);
}

TEST_F(PhotoMode, APhoneThatCannotSaveShowsTheFailureAndPhotoModeGoesOn) {
    Set("host.photo-save", "false");
    Open();
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/ShutterBtn"));
    Frames(20);
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/SaveBtn"));
    Frames(40);
    EXPECT_EQ(Saves(), 1u);
    EXPECT_EQ(Toast(), "save fail!!");
    EXPECT_TRUE(Photos().empty());
    // The save press still counts for the day's task.
    EXPECT_EQ(tasks_, (std::vector<std::string>{"Photo"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(PhotoMode, BackLeavesPhotoModeAndTheOrbit) {
    Open();
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/BackBtn"));
    // A second back while the bar slides away closes nothing more.
    Dialog()->CloseClick();
    Frames(30);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(PhotoDialog::IsPhoto);
    EXPECT_FALSE(Orbiting());
    EXPECT_TRUE(Shown("MainBoard"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Opened again, it starts from rest.
    ASSERT_TRUE(Tap("LeftBtns/PhotoBtn"));
    Frames(30);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Orbiting());
    EXPECT_TRUE(Shown("PhotoDialog/Bottom/ShutterBtn"));
}

TEST_F(PhotoMode, ClosedByTheStackWhileFrozenTheWorldRunsAgain) {
    Open();
    ASSERT_TRUE(Tap("PhotoDialog/Bottom/ShutterBtn"));
    Frames(5);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    UI::ModMenu::Ins()->Back(true);
    Frames(5);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PhotoDialog::IsPhoto);
    EXPECT_FALSE(Orbiting());
    EXPECT_EQ(Saves(), 0u);
}

}  // namespace
