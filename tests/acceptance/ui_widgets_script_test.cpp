// A board of the self-running widgets played through the script runner: the question toggle opens
// its curtain, a toggle swaps its nodes, a number rolls in digit by digit and a sprite animation
// steps through its frames, as `ui` shows them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/widgets/DoubleClickButton.h"
#include "foundation/ui/widgets/NumberShake.h"
#include "support/BoardScript.h"

namespace {

int rolled = 0;

// Rolls 250 in as four digits when the board starts, as the love-multiplier dialog does.
class RollOnStart : public engine::Behaviour {
public:
    void Start() override { GetComponent<NumberShake>()->NumberShakeFunction(4, 250, [] { ++rolled; }); }
};

class WidgetScript : public testing_support::BoardScriptTest {
protected:
    void SetUp() override {
        if (!engine::ComponentRegistry::IsComponentType("RollOnStart"))
            engine::ComponentRegistry::Register<RollOnStart>("RollOnStart");
        BoardScriptTest::SetUp();
        rolled = 0;
    }
};

// The `ui` line of the node at `path` below the board, or "" when there is none.
std::string Line(const std::string& shown, const std::string& path) {
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WidgetBoard/" + path + " ", 0) == 0 || line == "WidgetBoard/" + path) return line;
    }
    return "";
}

TEST_F(WidgetScript, ABoardOfWidgetsPlaysByScript) {
    engine::GameObject* board = engine::Instantiate(engine::Resources::LoadTemplate("UI/WidgetBoard"), nullptr);
    ASSERT_NE(board, nullptr);
    int clicks = 0;
    board->transform()->Find("Press")->gameObject()->GetComponent<DoubleClickButton>()->onClick.AddListener(
        [&] { ++clicks; });

    std::string shown = Play("wait 0.1\nui\n");
    EXPECT_EQ(Line(shown, "Curtain"), "WidgetBoard/Curtain inactive") << shown;
    EXPECT_NE(Line(shown, "Swap/Off").find("text=\"Sound off\""), std::string::npos) << shown;
    EXPECT_EQ(Line(shown, "Swap/On"), "WidgetBoard/Swap/On inactive") << shown;
    EXPECT_NE(Line(shown, "Sparkle").find("image=frame_0"), std::string::npos) << shown;

    // The question toggle opens the curtain, which slides to its place.
    shown = Play("tap WidgetBoard/Question\nwait 2\nui\n");
    EXPECT_NE(Line(shown, "Curtain/Answer").find("text=\"Tap a toggle to swap\""), std::string::npos) << shown;
    auto* curtain = static_cast<engine::RectTransform*>(board->transform()->Find("Curtain"));
    EXPECT_FLOAT_EQ(curtain->anchoredPosition().y, -150);
    EXPECT_FLOAT_EQ(curtain->rect().height, 300);
    // Two seconds in, the animation has moved on by four half-second frames.
    EXPECT_NE(Line(shown, "Sparkle").find("image=frame_1"), std::string::npos) << shown;

    // The toggle swaps its nodes, and back.
    shown = Play("tap WidgetBoard/Swap\nui\n");
    EXPECT_NE(Line(shown, "Swap/On").find("text=\"Sound on\""), std::string::npos) << shown;
    EXPECT_EQ(Line(shown, "Swap/Off"), "WidgetBoard/Swap/Off inactive") << shown;
    shown = Play("tap WidgetBoard/Swap\ntap WidgetBoard/Question\nui\n");
    EXPECT_NE(Line(shown, "Swap/Off").find("text=\"Sound off\""), std::string::npos) << shown;
    EXPECT_EQ(Line(shown, "Curtain"), "WidgetBoard/Curtain inactive") << shown;

    // The number has settled after its four seconds.
    shown = Play("wait 4\nui\n");
    EXPECT_NE(Line(shown, "Roll").find("text=\"0250\""), std::string::npos) << shown;
    EXPECT_EQ(rolled, 1);

    // A tap on the double-click button is an ordinary click.
    shown = Play("tap WidgetBoard/Press\n");
    EXPECT_NE(shown.find("clicked WidgetBoard/Press"), std::string::npos) << shown;
    EXPECT_EQ(clicks, 1);
}

}  // namespace
