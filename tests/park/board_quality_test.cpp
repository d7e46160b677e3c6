// The one-time frame-rate check after the first boot into the park, and the grade buttons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIScript.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/hud/QualityDialog.h"
#include "game/data/QualityGrade.h"
#include "support/GameTest.h"

namespace {

// Boots the game, feeds it frames of a chosen length and checks what the measurement makes of
// them: whether the dialog opens and which percentage scales the rendered picture. PlayAt sets the
// speed through the time step alone, so the speed of the machine running the tests plays no part.
// The second test starts from a slow run, then opens the dialog itself to go from one grade to
// another. Results are read from the GameData and DataStorage singletons, so the cases in the loop
// need a process reset between them.
class BoardQuality : public testing_support::GameTest {
protected:
    // Boots to the board, then plays `seconds` at `fps` simulated frames a second.
    void PlayAt(double fps, double seconds = 3) {
        BootToBoard();
        // The cast drops a part frame: 3 seconds at 25 fps are 75 steps of 0.04 s, and at 4 fps 12
        // steps of 0.25 s.
        const int frames = static_cast<int>(seconds * fps);
        for (int i = 0; i < frames; ++i) engine::Application::Frame(1.0 / fps);
    }
    static bool DialogShown() { return engine::UIScript::FindNode("QualityDialog") != nullptr; }
};

TEST_F(BoardQuality, ASlowDeviceIsOfferedALowerGradeAlreadyApplied) {
    struct Case {
        double fps;
        bool offered;
        int grade;
    } cases[] = {{60, false, 100}, {25, true, 80}, {15, true, 60}, {4, true, 60}};
    for (const Case& c : cases) {
        // Without a fresh process the tip flag and grade of the case before would still be set.
        ResetProcess();
        PlayAt(c.fps);
        UI::GameData& data = *UI::GameData::Ins();
        EXPECT_EQ(DialogShown(), c.offered) << c.fps << " fps";
        EXPECT_EQ(data.CurrentQuality, c.grade) << c.fps << " fps";
        EXPECT_EQ(data.QualityTip, c.offered) << "a device that passed is measured again next boot";
        // Integer arithmetic: grade 80 gives 1080 * 80 / 100 = 864 and grade 60 gives 648.
        EXPECT_EQ(engine::Screen::width(), 1080 * c.grade / 100) << c.fps << " fps";
        EXPECT_EQ(engine::Screen::deviceWidth(), 1080) << "the interface keeps the device's size";
        host::PhoneHost::Uninstall();
    }
}

TEST_F(BoardQuality, TheGradeButtonsSwitchTheEffectsAndCloseTheirDialogOnce) {
    PlayAt(15);
    ASSERT_TRUE(DialogShown());
    UI::DataStorage& storage = *UI::DataStorage::Ins();
    ASSERT_TRUE(engine::UIScript::Tap("QualityDialog/Content/Low").clicked);
    // This result is left unchecked on purpose, since the dialog may already be gone; what counts
    // is that the board below survives.
    engine::UIScript::Tap("QualityDialog/Content/Low");
    Frames(1);
    EXPECT_FALSE(DialogShown());
    EXPECT_NE(engine::UIScript::FindNode("MainBoard"), nullptr) << "a second tap closed nothing more";
    EXPECT_FALSE(storage.isWeatherOn);
    EXPECT_FALSE(storage.isDayNightOn);

    // Normal after Low keeps the effects off; High turns them on.
    UI::QualityDialog::Show(UI::QualityGrade::Normal);
    Frames(1);
    ASSERT_TRUE(engine::UIScript::Tap("QualityDialog/Content/Normal").clicked);
    Frames(1);
    EXPECT_EQ(UI::GameData::Ins()->CurrentQuality, 80);
    EXPECT_FALSE(storage.isWeatherOn);
    UI::QualityDialog::Show(UI::QualityGrade::Normal);
    Frames(1);
    ASSERT_TRUE(engine::UIScript::Tap("QualityDialog/Content/High").clicked);
    Frames(1);
    EXPECT_EQ(UI::GameData::Ins()->CurrentQuality, 100);
    EXPECT_TRUE(storage.isWeatherOn);
    EXPECT_TRUE(storage.isDayNightOn);
}

}  // namespace
