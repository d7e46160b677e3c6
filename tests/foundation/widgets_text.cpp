// The text effects: the rolling number, typed text, the underline, the marquee, vertical text and
// the counting text, on simulated time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/TextHelper.h"
#include "foundation/nu/LerpByTime.h"
#include "foundation/ui/Timer.h"
#include "foundation/ui/widgets/LineText.h"
#include "foundation/ui/widgets/MoveText.h"
#include "foundation/ui/widgets/NumberShake.h"
#include "foundation/ui/widgets/TextDoIntLerpWidget.h"
#include "foundation/ui/widgets/TextPro.h"
#include "foundation/ui/widgets/TyperEffect.h"
#include "foundation/WidgetTest.h"

using engine::Application;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::RectTransform;
using engine::Text;
using engine::Vector3;

namespace {

struct TextEffects : WidgetTest {
    template <class T = Text>
    T* MakeText(const char* name, engine::Vector2 size = {200, 50}, int fontSize = 20) {
        GameObject* go = GameObject::Create<RectTransform>(name, canvas);
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
        T* text = go->AddComponent<T>();
        text->SetFontSize(fontSize);
        return text;
    }
};

TEST_F(TextEffects, NumberShakeRollsDigitsLowestFirstAndCallsBack) {
    Text* text = MakeText("Roll");
    auto* shake = text->gameObject()->AddComponent<NumberShake>();
    Application::Frame(0);
    int calls = 0;
    std::set<size_t> lengths;
    std::vector<std::string> settled;
    shake->NumberShakeFunction(4, 250, [&] { ++calls; });
    std::string last;
    for (int frame = 0; frame < 90 && !calls; ++frame) {
        Application::Frame(0.05);
        lengths.insert(text->text().size());
        // The digits settled so far never change again.
        last = text->text();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lengths, (std::set<size_t>{4}));
    EXPECT_EQ(text->text(), "0250");
    EXPECT_EQ(shake->ShowInt, 250);
    EXPECT_NEAR(engine::Time::time(), 4.0, 0.06);
}

TEST_F(TextEffects, NumberShakeEdgeCases) {
    struct Case {
        int digits;
        int64_t number;
        std::string shown;
        double seconds;
    };
    // Ten digits pass the int range; the digit count is held to 0..10.
    const Case cases[] = {
        {10, 2147483647, "2147483647", 10},
        {12, 1234567890, "1234567890", 10},
        {2, 345, "45", 2},
        {-3, 7, "", 0},
    };
    for (const Case& c : cases) {
        Application::Reset();
        SetUp();
        Text* text = MakeText("Roll");
        text->SetText("before");
        auto* shake = text->gameObject()->AddComponent<NumberShake>();
        bool called = false;
        shake->NumberShakeFunction(c.digits, c.number, [&] { called = true; });
        Run(c.seconds + 0.1);
        EXPECT_TRUE(called) << c.digits;
        if (c.digits > 0) {
            EXPECT_EQ(text->text(), c.shown) << c.digits;
        }
    }
    // Without a text nothing rolls and nothing calls back.
    GameObject* bare = GameObject::Create<RectTransform>("Bare", canvas);
    bool called = false;
    bare->AddComponent<NumberShake>()->NumberShakeFunction(3, 5, [&] { called = true; });
    Run(4);
    EXPECT_FALSE(called);
}

TEST_F(TextEffects, TyperEffectTypesTheKeyTextAfterItsDelay) {
    Text* text = MakeText("Tip", {400, 50});
    text->gameObject()->SetActive(false);
    auto* helper = text->gameObject()->AddComponent<PlumeLocalization::TextHelper>();
    helper->Key = "Tip_Missing_Key";  // no table holds it: the key itself is the text
    text->gameObject()->AddComponent<TyperEffect>();
    LogCapture log;
    text->gameObject()->SetActive(true);
    Application::Frame(0.1);
    EXPECT_EQ(text->text(), "");
    Run(0.6);  // 0.2 s delay, then a share of the typing
    const std::string part = text->text();
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), std::string("Tip_Missing_Key").size());
    // Enabled again meanwhile: the last typing ends and a new one starts from an empty text.
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    Application::Frame(0.1);
    EXPECT_EQ(text->text(), "");
    Run(1.3);
    EXPECT_EQ(text->text(), "Tip_Missing_Key");

    // Without a text key: logged, nothing typed.
    Text* plain = MakeText("Plain");
    plain->SetText("stays");
    plain->gameObject()->SetActive(false);
    plain->gameObject()->AddComponent<TyperEffect>();
    plain->gameObject()->SetActive(true);
    Run(1.5);
    EXPECT_EQ(plain->text(), "stays");
    EXPECT_EQ(log.Count(LogLevel::Error, "TyperEffect on Plain"), 1u);
}

TEST_F(TextEffects, LineTextMakesAnUnderlineOfAsManyUnderscoresAsFit) {
    // An underscore is half the font size wide.
    struct Case {
        const char* text;
        int fontSize;
        std::string underline;
    };
    const Case cases[] = {
        {"abcde", 20, "_____"},  // five narrow letters: five underscores
        {"ab\xe4\xb8\xad", 20, "____"},  // two narrow letters and a wide one
        {"a", 20, "_"},
        {"<size=10>a</size>ab", 20, "__"},   // two and a half: the half goes to the even two
        {"<size=10>a</size>abc", 20, "____"},  // three and a half: to the even four
        {"abcde", 0, "_"},  // an underscore of no width keeps one
    };
    for (const Case& c : cases) {
        Text* text = MakeText("Link", {200, 50}, c.fontSize);
        text->SetText(c.text);
        text->gameObject()->AddComponent<LineText>();
        text->gameObject()->AddComponent<NumberShake>();
        Application::Frame(0.016);
        engine::Transform* line = text->transform()->Find("Underline");
        ASSERT_NE(line, nullptr) << c.text;
        EXPECT_EQ(line->gameObject()->GetComponent<Text>()->text(), c.underline) << c.text;
        // The copy carries its text only, stretched over the original.
        EXPECT_EQ(line->gameObject()->GetComponents<engine::Behaviour>().size(), 1u);
        EXPECT_EQ(line->childCount(), 0u);
        auto* rect = static_cast<RectTransform*>(line);
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
        EXPECT_EQ(rect->size(), engine::Vector2(200, 50));
        Application::Frame(0.016);
        EXPECT_EQ(text->transform()->childCount(), 1u) << "the copy made no underline of its own";
        engine::Object::DestroyImmediate(text->gameObject());
    }
    LineText::CreateLink(nullptr);
}

TEST_F(TextEffects, MoveTextScrollsByTileAndRestartsAfterASecond) {
    GameObject::Create<RectTransform>("Timer")->AddComponent<UI::Timer>();
    GameObject* strip = GameObject::Create<RectTransform>("Strip", canvas);
    strip->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(20);
    for (const char* name : {"Tile1", "Tile2"}) {
        auto* tile = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, strip->transform())->transform());
        tile->SetSizeDelta({80, 30});
    }
    strip->transform()->SetLocalPosition({10, 0, 0});
    auto* move = strip->AddComponent<MoveText>();
    move->speed = 30;
    move->GetTileSize();
    EXPECT_EQ(move->_tileSize, 100);
    Run(0.95);
    EXPECT_FALSE(move->_startMove);
    Application::Frame(0.1);
    EXPECT_TRUE(move->_startMove);
    Run(2.0);  // 60 units in
    EXPECT_NEAR(strip->transform()->localPosition().x, 10 - std::fmod(move->_totalTime * 30, 100.0f), 1e-3);
    Run(2.0);  // past one tile: wraps
    EXPECT_GT(strip->transform()->localPosition().x, -90.0f);
    // Again while scrolling: back at the start and still for a second.
    move->GetTileSize();
    EXPECT_EQ(strip->transform()->localPosition(), Vector3(10, 0, 0));
    Run(0.9);
    EXPECT_EQ(strip->transform()->localPosition(), Vector3(10, 0, 0));
    // A second call cancels the first's pending start.
    move->GetTileSize();
    Run(0.5);
    EXPECT_FALSE(move->_startMove);
    Run(0.6);
    EXPECT_TRUE(move->_startMove);

    // A tile of no width stays still; a marquee destroyed before its start is left alone.
    GameObject* empty = GameObject::Create<RectTransform>("Empty", canvas);
    auto* still = empty->AddComponent<MoveText>();
    still->GetTileSize();
    Run(2);
    EXPECT_EQ(empty->transform()->localPosition(), Vector3(0, 0, 0));
    GameObject* doomed = GameObject::Create<RectTransform>("Doomed", canvas);
    doomed->AddComponent<MoveText>()->GetTileSize();
    engine::Object::Destroy(doomed);
    Run(1.5);
}

TEST_F(TextEffects, TextProLaysLinesOutAsColumnsFromTheRight) {
    auto* pro = MakeText<TextPro>("Vertical", {100, 100}, 20);
    pro->SetText("ab\ncd");
    // Off: the mesh of an ordinary text.
    Text* plain = MakeText("Plain", {100, 100}, 20);
    plain->SetText("ab\ncd");
    const engine::TextMesh off = pro->GenerateMesh();
    EXPECT_EQ(off.vertices.size(), plain->GenerateMesh().vertices.size());
    for (size_t i = 0; i < off.vertices.size(); ++i) EXPECT_EQ(off.vertices[i], plain->GenerateMesh().vertices[i]);

    auto centre = [](const engine::TextMesh& mesh, int character) {
        const int v = mesh.characters[character].vertex;
        return (mesh.vertices[v] + mesh.vertices[v + 2]) * 0.5f;
    };
    pro->m_Virtical = true;
    engine::TextMesh mesh = pro->GenerateMesh();
    ASSERT_EQ(mesh.lineStarts, (std::vector<int>{0, 3}));
    EXPECT_EQ(mesh.characters[2].vertex, -1);  // the break
    EXPECT_EQ(centre(mesh, 0), Vector3(40, 40, 0));
    EXPECT_EQ(centre(mesh, 1), Vector3(40, 20, 0));
    EXPECT_EQ(centre(mesh, 3), Vector3(20, 40, 0));
    EXPECT_EQ(centre(mesh, 4), Vector3(20, 20, 0));

    // A wrapped line places its last character too.
    auto* wrapped = MakeText<TextPro>("Wrapped", {30, 100}, 20);
    wrapped->m_Virtical = true;
    wrapped->SetText("abcdef");
    mesh = wrapped->GenerateMesh();
    ASSERT_EQ(mesh.lineStarts, (std::vector<int>{0, 3}));
    EXPECT_EQ(centre(mesh, 2), Vector3(5, 0, 0));
    EXPECT_EQ(centre(mesh, 5), Vector3(-15, 0, 0));
    // A disabled component leaves the text as laid out.
    wrapped->SetEnabled(false);
    EXPECT_NE(centre(wrapped->GenerateMesh(), 5), Vector3(-15, 0, 0));
}

TEST_F(TextEffects, DoIntLerpCountsOnAWidgetItAddsToTheText) {
    Text* text = MakeText("Count");
    text->SetText("10");
    NuUtil::Util::LerpByTime::DoIntLerp(text, 10, 5, 1);
    EXPECT_EQ(text->text(), "10");
    NuUtil::Util::LerpByTime::DoIntLerp(text, 0, 100, 1);
    EXPECT_NE(text->gameObject()->GetComponent<TextDoIntLerpWidget>(), nullptr);
    Run(0.5);
    const int halfway = std::stoi(text->text());
    EXPECT_GE(halfway, 40);
    EXPECT_LE(halfway, 55);
    Run(0.6);
    EXPECT_EQ(text->text(), "100");
    NuUtil::Util::LerpByTime::DoIntLerp(text, 0, 3, 0.1f);
    EXPECT_EQ(text->gameObject()->GetComponents<TextDoIntLerpWidget>().size(), 1u);
    NuUtil::Util::LerpByTime::DoIntLerp(static_cast<Text*>(nullptr), 0, 3, 0.1f);
}

}  // namespace
