// A board with a button and a list of 100 rows, played through the script runner's commands: shown
// with `ui`, scrolled with `drag`, its buttons pressed with `tap`.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/lists/SimpleCellView.h"
#include "foundation/ui/lists/SimpleScroller.h"

namespace {

// The rows and the close button belong to a template and are found by registered name, so they
// report through these two globals instead of the fixture. The test fills the list, plays script
// lines, and then compares the printed text and these counters with what the drags and taps should
// have caused. SetUp empties both, so no count carries over from an earlier test.
std::vector<int> taps;
int closes = 0;

// A row shows its animal number and reports which one was tapped.
class AnimalRow : public SimpleCellView {
public:
    // The list must hold plain ints, since any_cast throws std::bad_any_cast for any other type.
    // Storing the number here lets one row object serve several indexes.
    void UpdateCell(engine::RecyclingCell*, const std::any& data) override {
        item = std::any_cast<int>(data);
        GetComponentInChildren<engine::Text>(true)->SetText("Animal " + std::to_string(item));
    }
    void Start() override {
        // The listener reads item when the click comes, so a row first bound to 0 and later to 20
        // reports 20. Adding it in UpdateCell would stack one more listener on each rebinding and
        // record a tap several times.
        GetComponent<engine::Button>()->onClick.AddListener([this] { taps.push_back(item); });
    }
    // Outside 0 to 99, so a tap on a row never bound to data fails the range checks.
    int item = -1;
};

class CloseCounter : public engine::Behaviour {
public:
    void Start() override { GetComponent<engine::Button>()->onClick.AddListener([] { ++closes; }); }
};

class ListScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test; one check covers both names because they are
        // registered together.
        if (!engine::ComponentRegistry::IsComponentType("AnimalRow")) {
            engine::ComponentRegistry::Register<AnimalRow>("AnimalRow");
            engine::ComponentRegistry::Register<CloseCounter>("CloseCounter");
        }
        engine::Application::Reset();
        engine::EventSystem::Reset();
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir",
                                 PARK_SOURCE_DIR "/tests/acceptance/data");
        engine::Resources::UnloadAll();
        engine::Canvas::SetScreenSize({600, 1100});
        taps.clear();
        closes = 0;
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::EventSystem::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
    }
    // Runs script lines; returns what they printed.
    std::string Play(const std::string& lines) {
        std::ostringstream out;
        app::ScriptRunner runner(out);
        session.RegisterCommands(runner);
        // The lines must end in a newline, or the last command would run together with quit, as in
        // "uiquit".
        std::istringstream in(lines + "quit\n");
        std::ostringstream err;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(runner.Run(in, err), 0) << err.str();
        return out.str();
    }
    // Kept for the whole test while Play makes a new runner each time, so the scroll position
    // reached in one call still holds in the next.
    app::GameSession session{app::GameSession::Mode::Simulated};
};

TEST_F(ListScript, BoardWithAHundredRowsIsShownScrolledAndTapped) {
    engine::GameObject* board = engine::Instantiate(engine::Resources::LoadTemplate("UI/ListBoard"), nullptr);
    ASSERT_NE(board, nullptr);
    auto rows = std::make_shared<SimpleDataList>();
    for (int i = 0; i < 100; ++i) rows->push_back(i);
    board->transform()->Find("List")->gameObject()->GetComponent<SimpleScroller>()->SetDatas(rows);

    std::string shown = Play("wait 0.1\nui\n");
    EXPECT_NE(shown.find("ListBoard/Title text=\"Animals\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("ListBoard/Close image=none button=interactable"), std::string::npos) << shown;
    EXPECT_NE(shown.find("text=\"Animal 0\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("text=\"Animal 9\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("text=\"Animal 15\""), std::string::npos) << "only the rows in view are live";

    // Ten rows of 100 fit the list; a drag of 2,000 units brings rows 20 to 29 into view.
    std::string scrolled = Play("drag ListBoard/List 0 2000\nui\n");
    EXPECT_NE(scrolled.find("dragged ListBoard/List"), std::string::npos) << scrolled;
    // Twenty rows in 2,000 units makes 100 units a row.
    EXPECT_NE(scrolled.find("text=\"Animal 20\""), std::string::npos) << scrolled;
    EXPECT_NE(scrolled.find("text=\"Animal 29\""), std::string::npos) << scrolled;
    EXPECT_EQ(scrolled.find("text=\"Animal 5\""), std::string::npos) << scrolled;

    // The path gives no row index, so the checks accept any number in view, 20 to 29.
    std::string tapped = Play("tap ListBoard/List/ViewPort/Content/Row\ntap ListBoard/Close\n");
    EXPECT_NE(tapped.find("clicked ListBoard/Close"), std::string::npos) << tapped;
    EXPECT_EQ(closes, 1);
    // Fatal, because taps[0] below must not be read from an empty vector.
    ASSERT_EQ(taps.size(), 1u) << tapped;
    EXPECT_GE(taps[0], 20);
    EXPECT_LE(taps[0], 29);

    // A disabled button does not react, and the script says so.
    board->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>()->SetInteractable(false);
    std::string refused = Play("tap ListBoard/Close\n");
    EXPECT_NE(refused.find("not clicked: not interactable"), std::string::npos) << refused;
    // Still the 1 from the earlier tap, which shows that the refused tap never reached the
    // listener.
    EXPECT_EQ(closes, 1);
}

}  // namespace
