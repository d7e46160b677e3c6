// The recycling views keep live cells only for what is in view, and rows that size themselves.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/UIScript.h"

using namespace engine;

namespace {

// Items shown as a number in a text; rows of a list get (index % 3) + 1 lines of 12 units.
struct Numbers : IRecyclingDataSource {
    int count = 100;
    int created = 0;
    int binds = 0;
    bool multiline = false;
    int GetItemCount() override { return count; }
    std::unique_ptr<RecyclingCell> CreateCell(int) override {
        ++created;
        auto cell = std::make_unique<RecyclingCell>();
        GameObject* go = GameObject::Create<RectTransform>("Cell");
        auto* text = go->AddComponent<Text>();
        text->SetFontSize(10);
        if (multiline) go->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        cell->root = go;
        return cell;
    }
    void BindCell(RecyclingCell& cell, int index) override {
        ++binds;
        std::string text = std::to_string(index);
        if (multiline) {
            for (int i = 0; i < index % 3; ++i) text += "\nmore";
        }
        cell.root->GetComponent<Text>()->SetText(text);
    }
};

struct UiRecycling : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
        Canvas::SetScreenSize({800, 600});
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        view = GameObject::Create<RectTransform>("List", canvas->transform());
        rect = static_cast<RectTransform*>(view->transform());
        rect->SetSizeDelta({300, 500});  // spans y 50..550 on the screen
    }
    void TearDown() override {
        Application::Reset();
        Input::Reset();
        EventSystem::Reset();
    }

    RecyclingGridView* Grid() {
        auto* grid = view->AddComponent<RecyclingGridView>();
        grid->SetCellSize({100, 100});
        grid->SetCellsPerGroup(3);
        grid->SetMargin(0);
        grid->SetDataSource(&numbers);
        EXPECT_TRUE(grid->Init());
        return grid;
    }

    static std::vector<int> Shown(const RecyclingView& v) {
        std::vector<int> out;
        for (RecyclingCell* c : v.visibleCells()) {
            EXPECT_EQ(c->root->GetComponent<Text>()->text().substr(0, std::to_string(c->itemIndex).size()),
                      std::to_string(c->itemIndex));
            out.push_back(c->itemIndex);
        }
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }

    Numbers numbers;
    GameObject* view = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(UiRecycling, GridKeepsCellsForTheRowsInViewOnly) {
    RecyclingGridView* grid = Grid();
    EXPECT_EQ(Shown(*grid), Range(0, 14));  // five rows of three fill 500 units
    EXPECT_FLOAT_EQ(grid->contentLength(), 3400);
    EXPECT_EQ(grid->GetCellAtIndex(4)->rect()->worldRect(), Rect(350, 350, 100, 100));

    grid->ScrollTo(30);
    EXPECT_EQ(Shown(*grid), Range(30, 44));
    EXPECT_EQ(numbers.created, 15);  // the cells were reused
    EXPECT_EQ(grid->pooledCellCount(), 0);
    EXPECT_EQ(grid->GetCellAtIndex(30)->rect()->worldRect(), Rect(250, 450, 100, 100));

    grid->ScrollTo(30, -0.1f);  // half a row further: a sixth row shows at the bottom
    EXPECT_EQ(Shown(*grid), Range(30, 47));
    grid->ScrollTo(99);  // as far as the content goes
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 2900);
    EXPECT_EQ(Shown(*grid), Range(87, 99));
    EXPECT_EQ(numbers.created, 18);
    EXPECT_EQ(grid->liveCellCount() + grid->pooledCellCount(), 18);

    grid->SetMargin(100);
    grid->ScrollTo(30);
    EXPECT_EQ(Shown(*grid), Range(27, 47));  // a row beyond each end
}

TEST_F(UiRecycling, ResettingTheCountRebindsEveryShownCellAndClampsTheScroll) {
    RecyclingGridView* grid = Grid();
    grid->ScrollTo(60);
    const int before = numbers.binds;
    grid->Refresh();
    EXPECT_EQ(numbers.binds - before, grid->liveCellCount());
    numbers.count = 7;
    grid->Refresh();
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 0);
    EXPECT_EQ(Shown(*grid), Range(0, 6));
    numbers.count = 0;
    grid->Refresh();
    EXPECT_TRUE(grid->visibleCells().empty());
    EXPECT_EQ(UIScript::Dump().find("Cell text="), std::string::npos);  // pooled cells are hidden
}

TEST_F(UiRecycling, InitFailsWhileInactiveAndDraggingScrollsThroughTheCells) {
    auto* grid = view->AddComponent<RecyclingGridView>();
    grid->SetDataSource(&numbers);
    view->SetActive(false);
    {
        LogCapture log;
        EXPECT_FALSE(grid->Init());
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot initialise while inactive"), 1u);
    }
    view->SetActive(true);
    grid->SetCellSize({100, 100});
    grid->SetCellsPerGroup(3);
    grid->SetMargin(0);
    Application::Frame(1.0 / 60);  // Start initialises it
    ASSERT_TRUE(grid->initialized());
    EXPECT_EQ(Shown(*grid), Range(0, 14));

    // A press on a cell, moved up: the view under it scrolls.
    EventSystem::Press(0, {400, 300});
    EventSystem::Move(0, {400, 320});
    EventSystem::Move(0, {400, 620});
    EventSystem::Release(0, {400, 620});
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 300);
    EXPECT_EQ(Shown(*grid), Range(9, 23));

    // The script runner's drag: by exactly the distance asked, then a tap on a cell shown there.
    const DragResult drag = UIScript::Drag("Canvas/List", {0, 1000});
    EXPECT_TRUE(drag.dragged) << drag.reason;
    EXPECT_EQ(drag.target, "Canvas/List");
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 1300);
    Application::RunSeconds(1);
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 1300);  // no glide
    EXPECT_EQ(UIScript::Drag("Canvas/Nowhere", {0, 10}).reason, "not found");
    const std::string dump = UIScript::Dump();
    EXPECT_TRUE(std::regex_search(dump, std::regex(R"(Canvas/List/ViewPort/Content/Cell\[\d+\] text="39"\n)"))) << dump;
}

TEST_F(UiRecycling, ListRowsTakeTheirMeasuredHeights) {
    numbers.multiline = true;
    auto* list = view->AddComponent<RecyclingListView>();
    list->SetMargin(0);
    list->SetDefaultItemSize(30);
    list->SetDataSource(&numbers);
    ASSERT_TRUE(list->Init());
    // Rows of 12, 24 and 36 units, 72 for three: 500 units show 21 rows (the last in part).
    EXPECT_EQ(Shown(*list), Range(0, 20));
    const auto cells = list->visibleCells();
    float top = 550;
    for (RecyclingCell* c : cells) {
        const Rect r = c->rect()->worldRect();
        EXPECT_NEAR(r.yMax(), top, 1e-3f) << c->itemIndex;
        EXPECT_NEAR(r.height, 12.0f * (c->itemIndex % 3 + 1), 1e-3f) << c->itemIndex;
        EXPECT_NEAR(r.width, 300, 1e-3f);
        top = r.yMin();
    }
    // Rows not yet shown count at the default size.
    EXPECT_FLOAT_EQ(list->contentLength(), 7 * 72 + (100 - 21) * 30);

    // A shown row grows at once and pushes the rows after it down; a hidden one cannot.
    const float below = list->GetCellAtIndex(3)->rect()->worldRect().yMax();
    EXPECT_TRUE(list->RequestChangeItemSize(2, 100));
    EXPECT_NEAR(list->GetCellAtIndex(3)->rect()->worldRect().yMax(), below - 64, 1e-3f);
    EXPECT_NEAR(list->itemSize(2), 100, 1e-3f);
    const float length = list->contentLength();
    EXPECT_FALSE(list->RequestChangeItemSize(80, 5));
    EXPECT_FLOAT_EQ(list->contentLength(), length);
    EXPECT_FLOAT_EQ(list->itemSize(80), 30);
}

// Cells copied from the view's own template when the data source makes none.
struct Labels : IRecyclingDataSource {
    int GetItemCount() override { return 50; }
    void BindCell(RecyclingCell& cell, int index) override {
        cell.root->GetComponentInChildren<Text>()->SetText("item " + std::to_string(index));
    }
};

TEST_F(UiRecycling, CellsAreCopiedFromTheTemplateWhenTheSourceMakesNone) {
    GameObject* row = GameObject::Create<RectTransform>("Row", view->transform());
    GameObject::Create<RectTransform>("Label", row->transform())->AddComponent<Text>();
    Labels labels;
    auto* list = view->AddComponent<RecyclingListView>();
    list->SetCellTemplate(static_cast<RectTransform*>(row->transform()));
    list->SetDefaultItemSize(100);
    list->SetMargin(0);
    list->SetDataSource(&labels);
    ASSERT_TRUE(list->Init());
    EXPECT_FALSE(row->activeSelf());  // the template itself is no row
    ASSERT_EQ(list->liveCellCount(), 5);
    const std::string dump = UIScript::Dump();
    // Rows share their template's name: the dump numbers the shown ones, and a path step Name[i]
    // reaches the i-th shown one, past the hidden template.
    EXPECT_NE(dump.find("Canvas/List/ViewPort/Content/Row[4]/Label text=\"item 4\"\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("item 5"), std::string::npos);
    GameObject* label = UIScript::FindNode("Row[4]/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "item 4");
    EXPECT_EQ(UIScript::FindNode("Canvas/List/ViewPort/Content/Row[0]/Label")->GetComponent<Text>()->text(), "item 0");
    EXPECT_EQ(UIScript::FindNode("Content/Row"), UIScript::FindNode("Content/Row[0]")) << "a plain step is the first";
    for (const char* missing : {"Row[5]", "Row[x]/Label", "Row[]", "Row[4]/Nothing", "Row4]"})
        EXPECT_EQ(UIScript::FindNode(missing), nullptr) << missing;
}

TEST_F(UiRecycling, ListInsertsAndRemovesShiftTheShownRows) {
    auto* list = view->AddComponent<RecyclingListView>();
    list->SetMargin(0);
    list->SetDefaultItemSize(50);
    list->SetDataSource(&numbers);
    ASSERT_TRUE(list->Init());
    EXPECT_EQ(Shown(*list), Range(0, 9));
    numbers.count = 102;
    list->InsertItems(0, 2);  // the rows move down and show their new numbers
    EXPECT_EQ(Shown(*list), Range(0, 9));
    EXPECT_EQ(list->itemCount(), 102);
    numbers.count = 99;
    list->RemoveItems(1, 3);
    EXPECT_EQ(Shown(*list), Range(0, 9));
    EXPECT_EQ(list->itemCount(), 99);
    EXPECT_FLOAT_EQ(list->contentLength(), 99 * 50);
}

}  // namespace
