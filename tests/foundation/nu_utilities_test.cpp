// Nu utilities: time texts, weighted and unique picks, line breaking, sequential iteration, number
// tweens, transform shortcuts and the navigation check.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Graphic.h"
#include "foundation/nu/AsyncExt.h"
#include "foundation/nu/LerpByTime.h"
#include "foundation/nu/NavmeshAgentExtension.h"
#include "foundation/nu/RandomBuilder.h"
#include "foundation/nu/RandomUtil.h"
#include "foundation/nu/StringUtility.h"
#include "foundation/nu/TimeUtil.h"
#include "foundation/nu/TransformExtensionMethods.h"

using namespace engine;
using NuUtil::Util::TimeUtil;
using NuUtil::Util::StringUtil::StringUtility;

namespace {

TEST(NuFormatTime, Table) {
    struct Case {
        int64_t timestamp;
        const char* format;
        const char* text;
    };
    // Timestamps are seconds from the start of 1970: 3725 is 3600 + 2 * 60 + 5, so 01:02:05. An
    // empty format acts as the default one, and -1 falls back into the previous day. Hour 13
    // prints as 1 with PM under the 12-hour "h". Quoted text and a character after a backslash are
    // copied as they are. The last two rows are the ends of the accepted range.
    const Case cases[] = {
        {3725, "HH:mm:ss", "01:02:05"},
        {0, TimeUtil::kDefaultFormat, "1970-01-01 00:00:00"},
        {0, "", "1970-01-01 00:00:00"},
        {-1, TimeUtil::kDefaultFormat, "1969-12-31 23:59:59"},
        {951782400 + 13 * 3600 + 5, "yyyy/M/d h:mm:ss tt", "2000/2/29 1:00:05 PM"},
        {1767225600, "yyyy'年'MM'月'dd'日' dddd", "2026年01月01日 Thursday"},
        {1767225600, "yy MMM ddd \\H", "26 Jan Thu H"},
        {253402300799, TimeUtil::kDefaultFormat, "9999-12-31 23:59:59"},
        {-62135596800, TimeUtil::kDefaultFormat, "0001-01-01 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::FormatTime(c.timestamp, c.format), c.text) << c.timestamp;

    // The float overload drops the fraction towards zero: -0.5 becomes 0, where rounding down
    // would give 23:59:59 of the day before.
    EXPECT_EQ(TimeUtil::FormatTime(3725.9f, "HH:mm:ss"), "01:02:05");
    EXPECT_EQ(TimeUtil::FormatTime(-0.5f, "HH:mm:ss"), "00:00:00");
    // One second beyond either end of the range in the table is refused.
    EXPECT_THROW(TimeUtil::FormatTime(int64_t(253402300800)), std::out_of_range);
    EXPECT_THROW(TimeUtil::FormatTime(int64_t(-62135596801)), std::out_of_range);
}

using UI::Scripts::Util::Core::RandomBuilder;

TEST(NuRandomBuilder, DrawsByWeightAndRefusesBadWeights) {
    // The weights lay out points 0 to 3: "first" owns 0, "third" owns 1 to 3 and "second" owns
    // none. The total of 4 is already past the last point, so ItemAt(4) throws.
    RandomBuilder<std::string> builder({{"first", 1}, {"second", 0}, {"third", 3}});
    EXPECT_EQ(builder.maxPoint(), 4);
    EXPECT_EQ(builder.ItemAt(0), "first");
    for (int a = 1; a <= 3; ++a) EXPECT_EQ(builder.ItemAt(a), "third") << a;
    EXPECT_THROW(builder.ItemAt(4), std::logic_error);

    // A fixed seed gives the same draws on each run. With weight 1 of 4, about 1000 of 4000 draws
    // should be "first"; the standard deviation is near 27, so 120 is a wide margin.
    engine::Random random(11);
    RandomBuilder<std::string> seeded({{"first", 1}, {"second", 0}, {"third", 3}}, random);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[seeded.GetNext()];
    // count() is used because indexing the map would insert the missing key.
    EXPECT_EQ(counts.count("second"), 0u);
    EXPECT_NEAR(counts["first"], 1000, 120);

    EXPECT_THROW(RandomBuilder<int>({{1, 2}, {2, -1}}), std::invalid_argument);
    // Each weight fits in a 32-bit int but their sum of 4000000000 does not, so the total must be
    // refused and not wrap round.
    EXPECT_THROW(RandomBuilder<int>({{1, 2000000000}, {2, 2000000000}}), std::invalid_argument);
    // Weights that add up to zero pass the constructor; the failure comes at the draw.
    RandomBuilder<int> empty({{1, 0}});
    try {
        empty.GetNext();
        ADD_FAILURE() << "an all-zero builder drew something";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "产生器逻辑出错");
    }
}

TEST(NuRandomSequence, DistinctValuesInRange) {
    engine::Random random(3);
    // Ten distinct values with minimum 0 and maximum 9 can only be the full range 0 to 9, so the
    // upper bound is excluded. The first argument is the range and the second the count, which is
    // why 4 out of 3 throws below.
    const std::vector<int> picked = NuUtil::Util::RandomUtil::RandomUtil::GetRandomSequence(10, 10, random);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 10u);
    EXPECT_EQ(*std::min_element(picked.begin(), picked.end()), 0);
    EXPECT_EQ(*std::max_element(picked.begin(), picked.end()), 9);
    EXPECT_EQ(NuUtil::Util::RandomUtil::RandomUtil::GetRandomSequence(5, 0, random).size(), 0u);
    EXPECT_THROW(NuUtil::Util::RandomUtil::RandomUtil::GetRandomSequence(3, 4, random), std::invalid_argument);
}

TEST(NuBreakLongString, Table) {
    struct Case {
        const char* text;
        int lineLength;
        const char* broken;
    };
    // A line breaks after the character that takes it past lineLength, so with 2 the third letter
    // still fits in "abc". A wide character counts for more than one: with 3, the break comes
    // after the second. No separator follows the last character, as "abc" with 0 shows.
    const Case cases[] = {
        {"abcdef", 2, "abc|def"},
        {"abc", 0, "a|b|c"},
        {"你好世界", 3, "你好|世界"},
        {"a你好", 2, "a你|好"},
        {"short", 10, "short"},
        {"", 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtility::BreakLongString(c.text, c.lineLength, U'|'), c.broken) << c.text;
    EXPECT_EQ(StringUtility::BreakLongString("abcd", 2, U'\n'), "abc\nd");
    EXPECT_EQ(StringUtility::BreakLongString("abcd", 2, U'、'), "abc、d");

    // The replacement contains the searched text, so inserted text must not be searched again or
    // this would never end.
    EXPECT_EQ(StringUtility::Replace("a-b-c", "-", "--"), "a--b--c");
    EXPECT_THROW(StringUtility::Replace("abc", "", "x"), std::invalid_argument);
}

TEST(NuForEachAsync, WalksOneItemPerNext) {
    std::vector<std::string> log;
    AsyncExt::ForEachAsync<std::string>(
        {"x", "y"},
        [&](const std::string& item, const std::function<void()>& next) {
            log.push_back(item);
            next();
        },
        [&] { log.push_back("cb"); });
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y", "cb"}));

    // With no items the block is never called and the final callback runs straight away.
    log.clear();
    AsyncExt::ForEachAsync<int>({}, [&](const int&, const std::function<void()>&) { log.push_back("block"); },
                                [&] { log.push_back("cb"); });
    EXPECT_EQ(log, std::vector<std::string>{"cb"});

    // next kept for later, and next called twice skips an item.
    log.clear();
    std::function<void()> later;
    AsyncExt::ForEachAsync<int>(
        {1, 2, 3},
        [&](const int& item, const std::function<void()>& next) {
            log.push_back(std::to_string(item));
            later = next;
        },
        [&] { log.push_back("cb"); });
    EXPECT_EQ(log, std::vector<std::string>{"1"});
    // The block assigns to later while the call is running, so a copy is called to avoid replacing
    // the function that is executing. Both calls use the next handed out with item 1, yet they
    // reach 2 and then 3: next advances a shared position and is not tied to its item.
    auto resume = later;
    resume();
    resume();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    // This is the next received with item 3, so it leads to the final callback.
    later();
    EXPECT_EQ(log.back(), "cb");
}

class NuScene : public testing::Test {
protected:
    // The walkable plane and bounds are set through static calls, as is the time scale, so the
    // reset before and after keeps one test's settings from reaching another.
    void SetUp() override {
        Application::Reset();
        NavMesh::Reset();
    }
    void TearDown() override {
        Application::Reset();
        NavMesh::Reset();
    }
};

// An empty component that gives the tweens something to run on.
struct Host : Behaviour {};

TEST_F(NuScene, LerpClampsItsFractionAndFinishesOnce) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> shown;
    int finished = 0;
    // Lerp takes its first step inside the call, using the delta of the last frame. This frame
    // makes that delta 0.25, so the first text is 0 + 10 * 0.25 = 2.5.
    Application::Frame(0.25);
    NuUtil::Util::LerpByTime::Lerp(host, [&](const std::string& t) { shown.push_back(t); }, 0, 10, 1, [&] { ++finished; });
    // Twelve frames of 0.25 s, far more than the tween needs, so a second call of the finish
    // callback would be counted.
    Application::RunSeconds(3, 4);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "10");
    // Each frame moves a growing share of what is left: 0.25, then 0.5 of the rest, and so on.
    EXPECT_EQ(shown.front(), "2.5");

    shown.clear();
    NuUtil::Util::LerpByTime::Lerp(host, [&](const std::string& t) { shown.push_back(t); }, 3, 7, 0, [&] { ++finished; });
    EXPECT_EQ(finished, 2) << "a time of 0 arrives on the first step";
    EXPECT_EQ(shown.back(), "7");
    // A null host gives back a handle that is not running.
    EXPECT_FALSE(NuUtil::Util::LerpByTime::Lerp(nullptr, NuUtil::Util::LerpByTime::TextSink(), 0, 1, 1).IsRunning());

    // On a text element, which may go away before the end.
    auto* label = GameObject::Create("label")->AddComponent<Text>();
    // The last delta is still 0.25, so the first step covers 0.25 / 0.5, half of the way from 0 to
    // 1.
    NuUtil::Util::LerpByTime::Lerp(host, label, 0, 1, 0.5f);
    EXPECT_EQ(label->text(), "0.5");
    Application::RunSeconds(1, 4);
    EXPECT_EQ(label->text(), "1");
    Ref<Text> gone(GameObject::Create("gone")->AddComponent<Text>());
    // The tween lasts 2 s and its text is destroyed right after the first step, so the remaining
    // frames run with the target gone and must not write to it.
    NuUtil::Util::LerpByTime::Lerp(host, gone.get(), 0, 1, 2);
    Object::Destroy(gone->gameObject());
    Application::RunSeconds(3, 4);
    EXPECT_FALSE(gone);
}

TEST_F(NuScene, IntLerpCountsUpOnlyWhenTheValueGrows) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> shown;
    auto sink = [&](const std::string& t) { shown.push_back(t); };
    // Counting from 10 down to 5 shows nothing at all, not even the start value.
    NuUtil::Util::LerpByTime::DoIntLerp(host, sink, 10, 5, 1);
    Application::RunSeconds(2, 10);
    EXPECT_TRUE(shown.empty());

    // Leaves 0.25 as the last delta in place of the 0.1 from the run above. Unlike Lerp, this
    // tween shows its start value and then moves in equal steps of 25.
    Application::Frame(0.25);
    NuUtil::Util::LerpByTime::DoIntLerp(host, sink, 0, 100, 1);
    Application::RunSeconds(2, 4);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "25", "50", "75", "100"}));
}

TEST_F(NuScene, TransformShortcuts) {
    GameObject* root = GameObject::Create("root");
    // Powers of two, so the reciprocals used further down are exact and can be compared with
    // EXPECT_EQ.
    root->transform()->SetLocalScale(Vector3(2, 4, 0.5f));
    GameObject* hidden = GameObject::Create("Icon", root->transform());
    hidden->SetActive(false);
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* icon = GameObject::Create("IconBig", panel->transform());

    EXPECT_EQ(TransformExtensionMethods::FindInAllChild(root->transform(), "Icon"), nullptr) << "inactive is skipped";
    // The exact search found nothing because "IconBig" is not "Icon". The fuzzy one accepts a
    // partial name, passes over the inactive Icon and goes down into Panel.
    EXPECT_EQ(TransformExtensionMethods::FindInAllChildFuzzy(root->transform(), "Icon"), icon->transform());
    EXPECT_EQ(TransformExtensionMethods::FindInAllChild(root->transform(), "root"), root->transform());

    Transform* made = TransformExtensionMethods::FindOrCreate(root->transform(), "Effects");
    EXPECT_EQ(made->parent(), root->transform());
    EXPECT_EQ(made->localScale(), Vector3::one);
    // A path with a slash is followed to the existing object and no new child is made.
    EXPECT_EQ(TransformExtensionMethods::FindOrCreate(root->transform(), "Panel/IconBig"), icon->transform());

    TransformExtensionMethods::SetLocalPositionY(panel->transform(), 3);
    TransformExtensionMethods::SetLocalPositionX(panel->transform(), 1);
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(1, 3, 0));

    // Panel is unscaled, so root's scale of 2, 4, 0.5 is what has to be cancelled. The local scale
    // becomes the reciprocals, and in y 0.25 * 4 gives a world scale of 1.
    TransformExtensionMethods::CounteractLocalScale(icon->transform());
    EXPECT_EQ(icon->transform()->localScale(), Vector3(0.5f, 0.25f, 2));
    EXPECT_NEAR(icon->transform()->lossyScale().y, 1.0f, 1e-6f);

    TransformExtensionMethods::DestroyAllChildren(root->transform());
    // The children are counted after a frame, once their destruction has taken effect.
    Application::Frame(0.01);
    EXPECT_EQ(root->transform()->childCount(), 0u);
}

TEST_F(NuScene, AgentWalksStraightAndArrivesWithinItsStoppingDistance) {
    NavMesh::SetWalkablePlane(1.0f);
    NavMesh::SetBounds(-10, -10, 10, 10);
    GameObject* go = GameObject::Create("animal");
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 2;
    agent->stoppingDistance = 0.5f;
    // x = 20 lies outside the bounds of 10, so the call is refused and leaves no path.
    EXPECT_FALSE(agent->SetDestination(Vector3(20, 0, 0)));
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 5, 8)));
    // The requested height of 5 is replaced by the plane's height of 1.
    EXPECT_EQ(agent->destination(), Vector3(0, 1, 8));
    EXPECT_FALSE(NavmeshAgentExtension::IsArrive(*agent));

    // One second at speed 2 covers 2 of the 8 units, leaving 6. The agent starts at height 0 and
    // is brought onto the plane at 1.
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(go->transform()->position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-6f);
    EXPECT_NEAR(agent->remainingDistance(), 6.0f, 1e-4f);

    // Stopping keeps the path, so the remaining distance stays at 6 and the walk can go on later.
    agent->SetStopped(true);
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 6.0f, 1e-4f);
    agent->SetStopped(false);
    Time::SetTimeScale(0);
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 6.0f, 1e-4f) << "agents walk on scaled time";
    // Scaled time has to run again before the next stretch, or the agent would stay where it is.
    Time::SetTimeScale(1);

    Application::RunSeconds(2.5f, 10);  // 5 more units: 1 left, not yet within 0.5 + 0.5
    EXPECT_NEAR(agent->remainingDistance(), 1.0f, 1e-3f);
    // One second would allow 2 more units, but the agent halts after half a unit, at z = 7.5, and
    // its velocity drops to exactly zero.
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 0.5f, 1e-3f) << "stands at its stopping distance";
    EXPECT_TRUE(NavmeshAgentExtension::IsArrive(*agent));
    EXPECT_EQ(agent->velocity(), Vector3::zero);
}

}  // namespace
