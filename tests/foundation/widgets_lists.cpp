// The list adapters over the recycling views: a grid of fixed cells and a list of rows that take
// their content's height, both fed a plain list of items.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/lists/SimpleFitterScroller.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "foundation/ui/lists/SimpleViewHolder.h"

using engine::Application;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Shows an int item as its number; multi-line rows add (item % 3) lines of "more".
class NumberCell : public SimpleCellView {
public:
    // Static because the views make the cells themselves, so a test has no single cell to ask.
    // SetUp resets both counters, since they outlive a test.
    static inline int binds = 0;
    // Stays true once any bind has come with a holder. The grid binds with one and the fitter
    // without, so a false value means that only holderless binds have run.
    static inline bool sawHolder = false;
    // Filled from the template through Serialize. It decides whether rows differ in height.
    bool multiline = false;

    // The item has to be stored as exactly an int, or any_cast throws. With multiline set, item 5
    // gives 5 % 3 = 2 extra lines, so the text is "5" followed by two lines of "more".
    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override {
        ++binds;
        sawHolder = sawHolder || holder != nullptr;
        const int item = std::any_cast<int>(data);
        std::string text = std::to_string(item);
        if (multiline) {
            for (int i = 0; i < item % 3; ++i) text += "\nmore";
        }
        GetComponentInChildren<engine::Text>(true)->SetText(text);
    }
    void Serialize(engine::Fields& f) override { f("multiline", multiline); }
};

// Each item equals its index. CheckedIndices relies on this when it compares a cell's text with
// its itemIndex.
std::shared_ptr<SimpleDataList> Numbers(int count) {
    auto list = std::make_shared<SimpleDataList>();
    for (int i = 0; i < count; ++i) list->push_back(i);
    return list;
}

// The item a live cell shows, read back from its text.
int Shown(const engine::RecyclingCell* cell) {
    const std::string text = cell->root->GetComponentInChildren<engine::Text>(true)->text();
    // Cuts at the first line break, so a three-line row still gives its number. Without a break
    // find returns npos and the whole text is taken. A cell that was never bound to a number would
    // make stoi throw.
    return std::stoi(text.substr(0, text.find('\n')));
}

// Gives every test a fresh 800 x 600 canvas and the widget test resources. Panel() then builds the
// two lists, so a test that uses grid or fitter has to call it first.
class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test while SetUp runs before each one, so the type is
        // registered only the first time. It has to be known before the template that uses it is
        // loaded.
        if (!engine::ComponentRegistry::IsComponentType("NumberCell")) {
            engine::ComponentRegistry::Register<NumberCell>("NumberCell");
        }
        Application::Reset();
        engine::EventSystem::Reset();
        // The directory is set before the first template is loaded, and dropping the loaded
        // resources keeps an earlier test's files from being used in its place.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir",
                                 PARK_SOURCE_DIR "/tests/foundation/data/widgets");
        engine::Resources::UnloadAll();
        engine::Canvas::SetScreenSize({800, 600});
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        NumberCell::binds = 0;
        NumberCell::sawHolder = false;
    }
    void TearDown() override {
        Application::Reset();
        engine::EventSystem::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
    }
    // Makes a new panel from the template and points grid and fitter at its lists. A second call
    // overwrites both pointers, and the earlier panel stays on the canvas until someone destroys
    // it.
    GameObject* Panel() {
        GameObject* panel = engine::Instantiate(engine::Resources::LoadTemplate("UI/ListPanel"), canvas->transform());
        EXPECT_NE(panel, nullptr);
        grid = panel->transform()->Find("Grid")->gameObject()->GetComponent<SimpleScroller>();
        fitter = panel->transform()->Find("Fitter")->gameObject()->GetComponent<SimpleFitterScroller>();
        EXPECT_NE(grid, nullptr);
        EXPECT_NE(fitter, nullptr);
        return panel;
    }
    // Every live cell shows the item of its index; returns the indices.
    static std::vector<int> CheckedIndices(const engine::RecyclingView& view) {
        std::vector<int> out;
        // Keeps the order of visibleCells, which the tests rely on when they read front() as the
        // first shown index and back() as the last.
        for (engine::RecyclingCell* cell : view.visibleCells()) {
            EXPECT_EQ(Shown(cell), cell->itemIndex);
            out.push_back(cell->itemIndex);
        }
        return out;
    }
    GameObject* canvas = nullptr;
    // Not owned, and null until Panel() runs. It dangles once the panel is destroyed.
    SimpleScroller* grid = nullptr;
    SimpleFitterScroller* fitter = nullptr;
};

TEST_F(Lists, GridShowsTheItemsInViewAndFollowsAScroll) {
    Panel();
    // The template is itself an object in the list, so it is switched off to keep it from showing
    // as an extra row.
    EXPECT_FALSE(grid->cellPrefab->gameObject()->activeSelf());
    EXPECT_EQ(grid->cellSize(), engine::Vector2(100, 50));  // 200 x 100 at scale 0.5
    auto items = Numbers(100);
    grid->SetDatas(items);
    EXPECT_EQ(grid->itemCount(), 100);
    // Compares the shared pointers, so this asks for the very same list and not for one with equal
    // items.
    EXPECT_EQ(grid->Data(), items);
    std::vector<int> shown = CheckedIndices(*grid);
    ASSERT_EQ(shown.size(), 10u);  // 500 units of 50
    EXPECT_EQ(shown.front(), 0);
    EXPECT_TRUE(NumberCell::sawHolder);
    auto* holder = dynamic_cast<SimpleViewHolder*>(grid->GetCellAtIndex(0));
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->layoutElement);

    // Row 50 goes to the top edge, and the ten rows that fit are 50 to 59.
    grid->ScrollTo(50);
    shown = CheckedIndices(*grid);
    EXPECT_EQ(shown.front(), 50);
    EXPECT_EQ(shown.back(), 59);

    const float before = grid->scrollOffset();
    engine::DragResult drag = engine::UIScript::Drag(grid->transform()->GetPath(), {0, 200});
    EXPECT_TRUE(drag.dragged) << drag.ToString();
    // A drag of 200 units is four rows of 50, which moves the first shown row from 50 to 54.
    EXPECT_NEAR(grid->scrollOffset(), before + 200, 0.5f);
    shown = CheckedIndices(*grid);
    EXPECT_EQ(shown.front(), 54);

    grid->ScrollTo(99);
    EXPECT_EQ(CheckedIndices(*grid).back(), 99);
    // Ten rows fill the view, with one more allowed for a row cut by its edge. A larger number
    // would mean that cells are made and not reused.
    EXPECT_LE(grid->liveCellCount(), 11);
}

TEST_F(Lists, SetDatasRebindsAndClearActiveEmptiesTheCallersList) {
    Panel();
    auto items = Numbers(20);
    grid->SetDatas(items);
    (*items)[0] = 7;  // the adapter keeps the caller's list, not a copy
    // Counts only the second SetDatas. Passing the same pointer again must still bind each live
    // cell once, or the 7 written into the list would not show.
    NumberCell::binds = 0;
    grid->SetDatas(items);
    EXPECT_EQ(NumberCell::binds, grid->liveCellCount());
    EXPECT_EQ(Shown(grid->GetCellAtIndex(0)), 7);

    grid->SetDatas(std::make_shared<SimpleDataList>());
    EXPECT_EQ(grid->liveCellCount(), 0);
    grid->SetDatas(items);
    // The list is shared, so clearing it through the grid empties the caller's items as well.
    grid->ClearActive();
    EXPECT_TRUE(items->empty());
    EXPECT_EQ(grid->itemCount(), 0);
    EXPECT_EQ(grid->liveCellCount(), 0);
    // A missing list is refused by an exception, unlike an empty one, which simply shows no cells.
    EXPECT_THROW(grid->SetDatas(nullptr), std::invalid_argument);
}

TEST_F(Lists, CellSizeFromTheTemplateOrItsLayoutElement) {
    struct Case {
        bool autoItemSize;
        bool layoutElement;  // the template has one with a preferred size of 80 x 40
        engine::Vector2 expected;
    };
    // With autoItemSize the template's size times its scale counts, 200 x 100 at 0.5 giving 100 x
    // 50, and a layout element is ignored. Without it the preferred size is taken as it stands,
    // unscaled.
    const Case cases[] = {
        {true, false, {100, 50}},
        {true, true, {100, 50}},
        {false, true, {80, 40}},
        {false, false, {100, 100}},  // the grid's own cell size stays
    };
    for (const Case& c : cases) {
        GameObject* view = GameObject::Create<RectTransform>("Grid", canvas->transform());
        static_cast<RectTransform*>(view->transform())->SetSizeDelta({300, 300});
        GameObject* cell = GameObject::Create<RectTransform>("Cell", view->transform());
        static_cast<RectTransform*>(cell->transform())->SetSizeDelta({200, 100});
        cell->transform()->SetLocalScale({0.5f, 0.5f, 1});
        cell->AddComponent<SimpleCellView>();
        if (c.layoutElement) {
            auto* le = cell->AddComponent<engine::LayoutElement>();
            le->SetPreferredWidth(80);
            le->SetPreferredHeight(40);
        }
        // Declared outside the block so that it outlives the first capture, which ends with the
        // block and its expected error.
        SimpleScroller* scroller = nullptr;
        {
            engine::LogCapture log;  // made without a template: the first initialisation complains
            scroller = view->AddComponent<SimpleScroller>();
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "no cell template"), 1u);
        }
        // The template and the flag have to be in place before Initialize, which works out the
        // cell size from them.
        scroller->cellPrefab = static_cast<RectTransform*>(cell->transform());
        scroller->autoItemSize = c.autoItemSize;
        EXPECT_TRUE(scroller->Initialize());
        EXPECT_EQ(scroller->cellSize(), c.expected) << "auto " << c.autoItemSize << " element " << c.layoutElement;
        EXPECT_FALSE(cell->activeSelf());

        // A row that does not override UpdateCell shows nothing and raises nothing.
        engine::LogCapture log;
        // Three rows fit the 300-unit view at each of the sizes above, so all of them are live.
        scroller->SetDatas(Numbers(3));
        EXPECT_EQ(scroller->liveCellCount(), 3);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

TEST_F(Lists, InitialisingAnInactiveListFails) {
    GameObject* view = GameObject::Create<RectTransform>("Grid", canvas->transform());
    view->SetActive(false);
    auto* scroller = view->AddComponent<SimpleScroller>();
    engine::LogCapture log;
    // The list never became active, so Initialize reports failure by its return value and one
    // logged error.
    EXPECT_FALSE(scroller->Initialize());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "inactive"), 1u);
}

TEST_F(Lists, FitterRowsTakeTheirContentsHeight) {
    Panel();
    fitter->SetDatas(Numbers(100));
    EXPECT_FALSE(NumberCell::sawHolder);  // fitter rows are bound without a holder
    std::vector<int> shown = CheckedIndices(*fitter);
    ASSERT_FALSE(shown.empty());
    for (int i : shown) {
        // A line is 12 units high: row 5 has 5 % 3 + 1 = 3 lines and so takes 36.
        EXPECT_FLOAT_EQ(fitter->itemSize(i), 12.0f * static_cast<float>(i % 3 + 1)) << "row " << i;
        auto* holder = dynamic_cast<MyItemViewsHolder*>(fitter->GetCellAtIndex(i));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->prefabInit);
        EXPECT_TRUE(holder->rowFitter);
    }
    // 500 units hold rows of 12, 24 and 36 (72 for three).
    EXPECT_GE(shown.size(), 20u);

    // Rows jumped over may not have been measured yet, and row 60 still has to end up first.
    fitter->ScrollTo(60);
    shown = CheckedIndices(*fitter);
    EXPECT_EQ(shown.front(), 60);
    for (int i : shown) EXPECT_FLOAT_EQ(fitter->itemSize(i), 12.0f * static_cast<float>(i % 3 + 1));
}

TEST_F(Lists, ChangeResizesAShownRowOnly) {
    Panel();
    auto items = Numbers(40);
    fitter->SetDatas(items);
    // Change finds its row by this rectangle and not by an index.
    RectTransform* second = fitter->GetCellAtIndex(1)->rect();
    const float thirdTop = static_cast<RectTransform*>(fitter->GetCellAtIndex(2)->root->transform())->worldRect().yMax();
    fitter->Change(second, 80);
    EXPECT_FLOAT_EQ(fitter->itemSize(1), 80);
    const float movedTop = static_cast<RectTransform*>(fitter->GetCellAtIndex(2)->root->transform())->worldRect().yMax();
    // Row 1 grows from its measured 24 units to 80, so the row below it moves down by 56.
    EXPECT_NEAR(thirdTop - movedTop, 80 - 24, 0.01f);

    // The rectangle of a row that has gone out of view (pooled) shows no row: nothing changes.
    RectTransform* gone = fitter->GetCellAtIndex(0)->rect();
    fitter->SetDatas(Numbers(5));
    bool stillShown = false;
    for (engine::RecyclingCell* cell : fitter->visibleCells()) stillShown = stillShown || cell->rect() == gone;
    // Guards the test itself: if the rectangle had been reused for one of the five rows, Change
    // would rightly resize that row.
    ASSERT_FALSE(stillShown);
    std::vector<float> sizes;
    for (int i = 0; i < 5; ++i) sizes.push_back(fitter->itemSize(i));
    fitter->Change(gone, 300);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(fitter->itemSize(i), sizes[static_cast<size_t>(i)]);
    fitter->Change(nullptr, 10);
}

TEST_F(Lists, FrozenEndEdgeStaysStillWhenRowsComeAndGo) {
    struct Case {
        bool freeze;
        bool insert;
    };
    // Covers rows coming and going with the flag on and off, since each pair moves a different
    // edge.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        GameObject* panel = Panel();
        fitter->_Params.freezeContentEndEdgeOnCountChange = c.freeze;
        auto items = Numbers(100);
        fitter->SetDatas(items);
        fitter->ScrollTo(50);
        // A frame of no length lets the layout settle without moving time, so the offsets below
        // start from a stable state.
        Application::Frame(0);
        const float start = fitter->scrollOffset();
        // The distance from the view's top edge to the end of the content. Freezing the end edge
        // means that this number stays the same.
        const float end = fitter->contentLength() - start;
        // Five rows of 12, 24 and 36 units above the view, which measure themselves.
        if (c.insert) {
            // The list is changed first and the view told afterwards, because both share it. The
            // new rows measure 24 + 36 + 12 + 24 + 36 = 132 units.
            items->insert(items->begin(), {1, 2, 0, 1, 2});
            fitter->InsertItems(0, 5);
        } else {
            // Items 0 to 4 take 12 + 24 + 36 + 12 + 24 = 108 units with them.
            items->erase(items->begin(), items->begin() + 5);
            fitter->RemoveItems(0, 5);
        }
        Application::Frame(0);
        const char* what = c.insert ? (c.freeze ? "insert, frozen" : "insert") : (c.freeze ? "remove, frozen" : "remove");
        EXPECT_NE(fitter->contentLength() - end, start) << what;  // the content's length changed
        if (c.freeze) {
            // With the end frozen the offset moves by as much as the content grew or shrank, so
            // the same rows stay in sight. Otherwise the offset stays and other rows move into
            // view.
            EXPECT_NEAR(fitter->contentLength() - fitter->scrollOffset(), end, 0.01f) << what;
        } else {
            EXPECT_NEAR(fitter->scrollOffset(), start, 0.01f) << what;
        }
        for (engine::RecyclingCell* cell : fitter->visibleCells()) {
            // Items no longer equal their indices after the change, so the text is compared
            // through the list and CheckedIndices would not do.
            EXPECT_EQ(Shown(cell), std::any_cast<int>((*items)[static_cast<size_t>(cell->itemIndex)])) << what;
        }
        // Removes this round's lists before the next Panel() call replaces the pointers to them.
        engine::Object::DestroyImmediate(panel);
    }
}

TEST_F(Lists, AListOfAHundredRowsIsShownScrolledAndTapped) {
    GameObject* panel = Panel();
    grid->SetDatas(Numbers(100));
    grid->ScrollTo(42);
    // Row 45 is live because scrolling to 42 shows ten rows, 42 to 51.
    engine::RecyclingCell* cell = grid->GetCellAtIndex(45);
    ASSERT_NE(cell, nullptr);
    // Live cells are copies with the template's name; a name of its own lets a tap pick this one.
    cell->root->SetName("Row45");
    int clicked = -1;
    // Reads itemIndex when the click comes, so it reports the row the cell shows at that moment.
    // Both captured locals have to outlive the listener's use.
    cell->root->GetComponent<engine::Button>()->onClick.AddListener([&] { clicked = cell->itemIndex; });

    const std::string dump = engine::UIScript::Dump();
    EXPECT_NE(dump.find("text=\"45\""), std::string::npos) << dump;
    // Row 30 lies above the view and has no live cell. The fitter was given no items, so it cannot
    // add a "30" of its own.
    EXPECT_EQ(dump.find("text=\"30\""), std::string::npos);

    engine::TapResult tap = engine::UIScript::Tap(cell->root->transform()->GetPath());
    EXPECT_TRUE(tap.clicked) << tap.ToString();
    EXPECT_EQ(clicked, 45);

    // The same cell is tapped again, so the switched-off button is the only difference between the
    // two results.
    cell->root->GetComponent<engine::Button>()->SetInteractable(false);
    tap = engine::UIScript::Tap(cell->root->transform()->GetPath());
    EXPECT_FALSE(tap.clicked);
    (void)panel;
}

}  // namespace
