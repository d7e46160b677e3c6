// Rectangles placed by anchors, pivots and offsets; layout groups and fitters; rich text.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Checks screen rectangles, layout results and text measurements against numbers worked out by
// hand. The fixture sets the screen to 800 x 600 and builds a canvas with one panel on it, and the
// tests hang their own nodes under that panel. The rectangle tests set anchors, pivot and size,
// then read worldRect() straight back. The layout tests add a group or fitter and its children
// first, and must run a rebuild or canvas update before they read sizes. Y grows upward
// throughout, so rows that stack downward have falling y values.
struct UiLayout : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Canvas::SetScreenSize({800, 600});
        GameObject* go = GameObject::Create<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        canvas = static_cast<RectTransform*>(go->transform());
        // A 400 x 300 panel whose lower left corner sits at (100, 50) on the screen.
        panel = Node("Panel", canvas);
        // With both anchors and the pivot at the lower left, the anchored position is simply the
        // panel's corner measured from the canvas corner. The expected numbers below all rest on
        // this placement.
        panel->SetAnchors({0, 0}, {0, 0});
        panel->SetPivot({0, 0});
        panel->SetSizeDelta({400, 300});
        panel->SetAnchoredPosition({100, 50});
    }
    void TearDown() override { Application::Reset(); }

    // The cast holds because Create is asked for a RectTransform as the object's transform. A new
    // node starts with anchors and pivot at the centre and no offset, which several tests rely on
    // by setting only a size.
    static RectTransform* Node(const char* name, Transform* parent) {
        return static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    }

    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
};

// Compares within a thousandth of a unit, since the values come out of float arithmetic. The label
// tells which case failed when the call sits in a loop.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST_F(UiLayout, RootCanvasFillsTheScreen) {
    ExpectRect(canvas->worldRect(), Rect(0, 0, 800, 600), "canvas");
    // Nothing touches the canvas after this call, so the new size has to show up at the next read
    // of its rectangle.
    Canvas::SetScreenSize({1080, 1920});
    ExpectRect(canvas->worldRect(), Rect(0, 0, 1080, 1920), "after a screen change");
}

TEST_F(UiLayout, AnchoredRectanglesInTheirParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;  // on the screen; the panel spans (100, 50) to (500, 350)
    };
    // The anchors pick a region of the panel, sizeDelta is added to that region's size, and the
    // pivot decides how the result hangs on the anchor point. For "centred" the anchor is (300,
    // 200), less half of 100 x 50, giving (250, 175). For "stretched with insets" the width is 400
    // - 20 = 380, and the middle pivot splits the 20 into 10 a side, so x is 110. For "pivot off
    // centre" the corner is 300 - 25 and 200 - 75.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, Rect(250, 175, 100, 50)},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, Rect(260, 155, 100, 50)},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {5, -5}, Rect(105, 305, 80, 40)},
        {"bottom right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {0, 0}, Rect(420, 50, 80, 40)},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Rect(100, 50, 400, 300)},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, Rect(110, 70, 380, 260)},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, Rect(100, 290, 400, 60)},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, Rect(100, 50, 200, 300)},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 100}, {0, 0}, Rect(275, 125, 100, 100)},
    };
    for (const Case& c : cases) {
        // The nodes of earlier cases stay under the panel. They do not disturb each other because
        // the panel has no layout group here.
        RectTransform* rt = Node(c.name, panel);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->worldRect(), c.world, c.name);
        // The local size equals the world width only because no node in this chain is scaled.
        EXPECT_NEAR(rt->size().x, c.world.width, 1e-3f) << c.name;
    }
}

TEST_F(UiLayout, OffsetsAndEdgeInsetsKeepTheOtherSides) {
    RectTransform* rt = Node("r", panel);
    rt->Stretch();
    // Each offset moves one corner and must leave the opposite one where it is. The lower left
    // goes to (110, 70), then the upper right to (470, 310), which leaves 360 x 240.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->worldRect(), Rect(110, 70, 360, 240), "offsets");
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4f);

    RectTransform* top = Node("top", panel);
    // Each call fixes one axis, so the second must keep what the first one set. From the top, 350
    // - 15 - 50 gives y = 285; from the left, 100 + 25 gives x = 125.
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 70);
    ExpectRect(top->worldRect(), Rect(125, 285, 70, 50), "edge insets");
}

TEST_F(UiLayout, ChildFollowsItsAnchorWhenTheParentResizes) {
    RectTransform* badge = Node("badge", panel);
    // Both anchors sit on the panel's upper right corner, (500, 350). The centre of the badge is
    // 10 in from there and its half size is another 10, hence (480, 330).
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetSizeDelta({20, 20});
    badge->SetAnchoredPosition({-10, -10});
    ExpectRect(badge->worldRect(), Rect(480, 330, 20, 20), "before");
    // The corner moves to (700, 450) and takes the badge with it. The anchored position is
    // relative to the anchor, so it has to stay at -10.
    panel->SetSizeDelta({600, 400});
    ExpectRect(badge->worldRect(), Rect(680, 430, 20, 20), "after the parent grew");
    EXPECT_NEAR(badge->anchoredPosition().x, -10, 1e-4f);
}

TEST_F(UiLayout, DirectMovesOfTheTransformBecomeTheAnchoredPosition) {
    RectTransform* rt = Node("moved", panel);
    rt->SetSizeDelta({10, 10});
    ExpectRect(rt->worldRect(), Rect(295, 195, 10, 10), "placed");
    // The move goes through the plain transform instead of the anchored position, and the two must
    // stay in step. With the anchors still at the centre, the shift of (30, -5) reads back
    // directly as the anchored position.
    rt->SetLocalPosition({rt->localPosition().x + 30, rt->localPosition().y - 5, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 30, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition().y, -5, 1e-4f);
    ExpectRect(rt->worldRect(), Rect(325, 190, 10, 10), "moved");
}

TEST_F(UiLayout, ScaleAndRotationShapeTheWorldRectangleAndTheHitTest) {
    RectTransform* rt = Node("turned", panel);
    rt->SetSizeDelta({100, 20});
    // Scaling works about the pivot at (300, 200), so 100 x 20 becomes 200 x 40 and reaches from
    // 200 to 400 in x.
    rt->SetLocalScale({2, 2, 1});
    ExpectRect(rt->worldRect(), Rect(200, 180, 200, 40), "scaled about its pivot");
    // The world rectangle is the upright box around the turned corners, so width and height swap
    // about the same centre: 300 - 20 and 200 - 100.
    rt->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt->worldRect(), Rect(280, 100, 40, 200), "turned a quarter");
    EXPECT_TRUE(rt->ContainsScreenPoint({300, 110}));
    EXPECT_FALSE(rt->ContainsScreenPoint({220, 200}));  // inside the unturned rectangle only
}

TEST_F(UiLayout, VerticalGroupStacksChildrenAtTheirPreferredHeights) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The expected rows show the order of the values: 10 at the left, 10 at the right, 20 at the
    // top and none at the bottom. That leaves rows 400 - 20 = 380 wide.
    group->SetPadding(RectOffset{10, 10, 20, 0});
    group->SetSpacing(5);
    // The rows need only 160 of the 300 units. Expansion is turned off so that they keep their
    // preferred heights instead of sharing out the rest.
    group->SetChildForceExpandHeight(false);
    const float heights[] = {40, 60, 30};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        RectTransform* row = Node("row", panel);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        rows.push_back(row);
    }
    RectTransform* skipped = Node("overlay", panel);
    // An ignored child keeps its own size and adds neither height nor spacing to the group, which
    // is why the preferred height below counts two gaps and not three.
    skipped->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    skipped->SetSizeDelta({7, 7});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    ExpectRect(rows[0]->worldRect(), Rect(110, 350 - 20 - 40, 380, 40), "first row");
    // A row starts below the padding, the rows above it and their gaps: 20 + 40 + 5 = 65 here and
    // 65 + 60 + 5 = 130 for the third. Its own height is then subtracted to reach the lower edge.
    ExpectRect(rows[1]->worldRect(), Rect(110, 350 - 65 - 60, 380, 60), "second row");
    ExpectRect(rows[2]->worldRect(), Rect(110, 350 - 130 - 30, 380, 30), "third row");
    EXPECT_NEAR(skipped->size().x, 7, 1e-4f);
    EXPECT_NEAR(group->preferredHeight(), 20 + 40 + 5 + 60 + 5 + 30, 1e-3f);
}

TEST_F(UiLayout, HorizontalGroupSharesTheSurplusByFlexibleWidth) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion the fixed child has no share in the surplus. The 400 - 100 = 300
    // units left over are split 1 to 3, giving 75 and 225.
    group->SetChildForceExpandWidth(false);
    RectTransform* fixed = Node("fixed", panel);
    fixed->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    RectTransform* one = Node("one", panel);
    one->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    RectTransform* three = Node("three", panel);
    three->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fixed->size().x, 100, 1e-3f);
    EXPECT_NEAR(one->size().x, 75, 1e-3f);
    EXPECT_NEAR(three->size().x, 225, 1e-3f);
    // The last child starts after 100 for the fixed one and 75 for the next; there is no padding
    // or spacing.
    EXPECT_NEAR(three->worldRect().x, 100 + 175, 1e-3f);
    EXPECT_NEAR(one->size().y, 300, 1e-3f);  // heights expand to the group's
}

TEST_F(UiLayout, GridWithAFixedColumnCountFillsRowsFromTheTopLeft) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // Five cells in three columns leave the second row partly filled, and it still counts as a
    // full row in the preferred height.
    for (int i = 0; i < 5; ++i) cells.push_back(Node("cell", panel));
    Canvas::ForceUpdateCanvases();
    // Steps are cell plus spacing, 60 across and 45 down. Cell 0 hangs from the top at 350 - 40 =
    // 310, and cell 4 is column 1 of row 1: 100 + 60 and 310 - 45.
    ExpectRect(cells[0]->worldRect(), Rect(100, 310, 50, 40), "cell 0");
    ExpectRect(cells[2]->worldRect(), Rect(220, 310, 50, 40), "cell 2");
    ExpectRect(cells[4]->worldRect(), Rect(160, 265, 50, 40), "cell 4, second row");
    EXPECT_NEAR(grid->preferredHeight(), 40 + 5 + 40, 1e-3f);
}

TEST_F(UiLayout, FitterSizesATextToItsContentAndAParentToItsGroup) {
    RectTransform* box = Node("box", panel);
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding(RectOffset{5, 5, 5, 5});
    // Sizes flow upward here: the text reports its preferred size, the group adds its padding, and
    // the fitter on the same object applies the sum to the box.
    auto* boxFit = box->gameObject()->AddComponent<ContentSizeFitter>();
    boxFit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    boxFit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* label = Node("label", box);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("abcd");  // 4 narrow characters of 10 units
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_NEAR(box->size().x, 40 + 10, 1e-3f);
    // One line takes 1.2 font sizes, so 24, and the padding above and below adds 10.
    EXPECT_NEAR(box->size().y, 24 + 10, 1e-3f);

    text->SetText("ab\n<color=red>abcdef</color>");  // the longest line, markup left out
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_NEAR(box->size().x, 60 + 10, 1e-3f);
    EXPECT_NEAR(box->size().y, 48 + 10, 1e-3f);
}

TEST(UiText, RichTextRunsAndWidths) {
    // Each change of style starts a new run. The bold run keeps the red of the tag around it, and
    // closing a colour returns to the one outside, in the end the default passed in.
    const auto runs = RichText::Parse("a<color=#FF0000>b<b>c</b></color><color=blue>d</color>e", Color::white);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, Color::red);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::red);
    EXPECT_EQ(runs[3].color, Color::blue);
    EXPECT_EQ(runs[4].color, Color::white);

    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=#00FF00>12</color>/30", "12/30"},
        {"x</color>y", "x</color>y"},          // a closing tag with nothing open stays
        {"<color=nosuch>z</color>", "<color=nosuch>z</color>"},  // an unknown colour stays
        {"a < b > c", "a < b > c"},
        {"<size=40>big</size>", "big"},
        {"\xE9\x87\x91\xE5\xB8\x81 <b>x", "\xE9\x87\x91\xE5\xB8\x81 x"},  // an unclosed tag runs to the end
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.text), c.plain) << c.text;
    // Length is counted in characters, not bytes: the three-byte sequence is one, "ab" adds two,
    // and the tag counts for nothing.
    EXPECT_EQ(RichText::VisibleLength("<color=red>\xE9\x87\x91</color>ab"), 3u);
    // Wide characters take a whole font size, narrow ones half.
    EXPECT_FLOAT_EQ(Text::EstimateWidth("\xE9\x87\x91\xE5\xB8\x81", 20), 40);
    EXPECT_FLOAT_EQ(Text::EstimateWidth("ab", 20), 20);
}

TEST_F(UiLayout, TextMeshHasAQuadPerDrawnCharacterAndItsLines) {
    RectTransform* box = Node("Box", panel);
    box->SetSizeDelta({30, 100});
    auto* text = box->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetText("ab<color=red>c</color>d\nx");
    const engine::TextMesh mesh = text->GenerateMesh();
    // Narrow letters are 10 wide: "abcd" wraps after three letters, the break starts the third line.
    ASSERT_EQ(mesh.characters.size(), 6u);
    // The indices refer to the text without its markup, "abcd\nx". The break at index 4 closes the
    // second line, so the third starts at 5.
    EXPECT_EQ(mesh.lineStarts, (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(mesh.characters[4].codePoint, uint32_t('\n'));
    // The break keeps its place in the character list but has no quad, marked by -1. The other
    // five characters have four vertices each, which makes 20. Check for -1 before using the value
    // as an index.
    EXPECT_EQ(mesh.characters[4].vertex, -1);
    EXPECT_EQ(mesh.vertices.size(), 20u);
    // Quads run from the rectangle's top-left corner, a line of 1.2 font sizes apart.
    EXPECT_EQ(mesh.vertices[0], Vector3(-15, 50, 0));
    // Two vertices on is the opposite corner of the quad: one narrow width to the right and a font
    // size of 20 down, although the lines are 24 apart.
    EXPECT_EQ(mesh.vertices[2], Vector3(-5, 30, 0));
    EXPECT_EQ(mesh.vertices[mesh.characters[5].vertex], Vector3(-15, 50 - 48, 0));
    // With overflow the width of 30 no longer wraps anything, so only the written break starts a
    // new line.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->GenerateMesh().lineStarts, (std::vector<int>{0, 5}));
    text->SetText("");
    EXPECT_TRUE(text->GenerateMesh().vertices.empty());
}

}  // namespace
