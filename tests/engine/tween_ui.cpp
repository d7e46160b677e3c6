// The UI shortcuts: each drives its component's value, keeps what it does not tween, and stops with
// its component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/UiTweens.h"

using namespace engine;

namespace {

// Each test makes a node, starts a shortcut on one of its components, steps application time with
// Seconds and reads the component back. The tween list and the application are shared between
// tests, so both are cleared before and after each one; a leftover tween would spoil the
// ActiveCount checks. Where a halfway value is compared the easing is set to Linear, which makes
// that value the plain mean of start and end.
struct TweenUi : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Tweens::Clear();
    }
    void TearDown() override {
        Tweens::Clear();
        Application::Reset();
    }
    // The durations passed in are multiples of 0.125 s, which binary floating point holds exactly,
    // so their sums carry no rounding error.
    static void Seconds(double s) { Application::RunSeconds(s, 8); }
    static GameObject* Node() { return GameObject::Create<RectTransform>("node"); }
    // The cast is unchecked: it holds only for nodes created with a RectTransform, as Node does.
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
};

TEST_F(TweenUi, ShortcutsDriveTheirValues) {
    struct Case {
        const char* what;
        // Makes the component with its start value, starts the tween, and gives a reader of the
        // tweened value and of a value the tween must leave alone.
        std::function<std::pair<std::function<float()>, std::function<float()>>(GameObject*)> start;
        // half is expected 0.5 s into the 1 s tween; end and untouched are both read at 1.25 s,
        // once it is over.
        float half, end, untouched;
    };
    const std::vector<Case> cases = {
        {"graphic fade keeps the colour",
         [](GameObject* go) {
             auto* image = go->AddComponent<Image>();
             image->SetColor({0.2f, 0.4f, 0.6f, 1});
             // Alpha starts at 1, so halfway is 0.5. Green must still be 0.4 at the end, which a
             // fade writing a whole new colour would lose.
             UiTweens::Fade(image, 0, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([image] { return image->color().a; }),
                              std::function<float()>([image] { return image->color().g; })};
         },
         0.5f, 0, 0.4f},
        {"canvas group fade",
         [](GameObject* go) {
             auto* group = go->AddComponent<CanvasGroup>();
             group->SetAlpha(0);
             UiTweens::Fade(group, 1, 1).SetEase(Ease::Linear);
             // The readers return floats, so the flag is turned into 1 or 0 to fit the untouched
             // column.
             return std::pair{std::function<float()>([group] { return group->alpha(); }),
                              std::function<float()>([group] { return group->interactable() ? 1.0f : 0.0f; })};
         },
         0.5f, 1, 1},
        {"colour",
         [](GameObject* go) {
             auto* text = go->AddComponent<Text>();
             text->SetColor({0, 0, 0, 1});
             // Blue is 0 in both the start and the target, so it must stay 0 while red runs from 0
             // to 1.
             UiTweens::ColorTo(text, {1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([text] { return text->color().r; }),
                              std::function<float()>([text] { return text->color().b; })};
         },
         0.5f, 1, 0},
        {"fill amount",
         [](GameObject* go) {
             auto* image = go->AddComponent<Image>();
             image->SetFillAmount(0);
             UiTweens::FillAmount(image, 0.5f, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([image] { return image->fillAmount(); }),
                              std::function<float()>([image] { return image->color().a; })};
         },
         0.25f, 0.5f, 1},
        {"anchored y keeps x",
         [](GameObject* go) {
             RectTransform* rect = Rect(go);
             rect->SetAnchoredPosition({30, -300});
             // The way from -300 to 65 is 365, so halfway is -300 + 182.5 = -117.5.
             UiTweens::AnchorPosY(rect, 65, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([rect] { return rect->anchoredPosition().y; }),
                              std::function<float()>([rect] { return rect->anchoredPosition().x; })};
         },
         -117.5f, 65, 30},
        {"anchored move",
         [](GameObject* go) {
             RectTransform* rect = Rect(go);
             // No start is set here: the expected 50 relies on a new node's anchored x being 0,
             // and the untouched 100 on its default width.
             UiTweens::AnchorPos(rect, {100, 50}, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([rect] { return rect->anchoredPosition().x; }),
                              std::function<float()>([rect] { return rect->sizeDelta().x; })};
         },
         50, 100, 100},
        {"size",
         [](GameObject* go) {
             RectTransform* rect = Rect(go);
             rect->SetSizeDelta({100, 40});
             UiTweens::SizeDelta(rect, {200, 40}, 1).SetEase(Ease::Linear);
             return std::pair{std::function<float()>([rect] { return rect->sizeDelta().x; }),
                              std::function<float()>([rect] { return rect->sizeDelta().y; })};
         },
         150, 200, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nodes from earlier cases are still there; clearing their tweens keeps a failed case from
        // upsetting the next one's ActiveCount.
        Tweens::Clear();
        auto [read, other] = c.start(Node());
        Seconds(0.5);
        EXPECT_NEAR(read(), c.half, 1e-4f);
        // This makes 1.25 s in total, past the end, so the value must rest on its target and not
        // run beyond it.
        Seconds(0.75);
        EXPECT_NEAR(read(), c.end, 1e-4f);
        EXPECT_NEAR(other(), c.untouched, 1e-4f);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenUi, TypedRichText) {
    auto* text = Node()->AddComponent<Text>();
    text->SetText("");
    // The delay comes on top of the duration, so typing runs from 0.25 s to 1.25 s. Progress
    // counts shown characters: tags take no time, and a character of several UTF-8 bytes is one
    // step.
    UiTweens::TypeText(text, "<color=#ff0000>新</color>朋友", 1).SetDelay(0.25f);
    Seconds(0.25);
    EXPECT_EQ(text->text(), "");
    Seconds(0.375);  // 0.375 s of 1 s over three characters: one shown, its closing tag with it
    EXPECT_EQ(text->text(), "<color=#ff0000>新</color>");
    // Now 0.875 s of typing has passed, 2.625 of three characters at an even pace, and the whole
    // text is already expected.
    Seconds(0.5);
    EXPECT_EQ(text->text(), "<color=#ff0000>新</color>朋友");
}

TEST_F(TweenUi, StopsWithItsComponent) {
    GameObject* go = Node();
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    int completed = 0;
    UiTweens::Fade(image, 0, 1).OnComplete([&] { ++completed; });
    UiTweens::Fade(group, 0, 1).OnComplete([&] { ++completed; });
    Seconds(0.25);
    // Tweens are found by component, so only the image's is counted although the group sits on the
    // same node. Passing true finishes it: alpha jumps to 0 and OnComplete runs.
    EXPECT_EQ(Tweens::Kill(image, true), 1);
    EXPECT_EQ(image->color().a, 0);
    EXPECT_EQ(completed, 1);
    Object::Destroy(group);
    // That is 1.25 s since the start, long enough for the group's 1 s tween to have completed had
    // it survived.
    Seconds(1);
    EXPECT_EQ(completed, 1);  // the group's tween died with it, quietly
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // A missing component gives a tween that does nothing, with an error.
    LogCapture log;
    // The cast picks the Graphic overload, since a bare nullptr would fit CanvasGroup too.
    // Chaining SetEase checks that an inactive Tweener still accepts settings.
    Tweener none = UiTweens::Fade(static_cast<Graphic*>(nullptr), 1, 1).SetEase(Ease::Linear);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "null"), 1u);
}

}  // namespace
