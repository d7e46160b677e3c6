// Purchases against a fake game service and the simulated phone: the catalogue, one unit bought on
// the online and offline roads, the crediting of paid orders, the phone's price texts; and the shop
// that sells through them: the daily discount, the product cells and the time cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/purchase/IAPModule.h"
#include "client/purchase/IAPProduct.h"
#include "client/purchase/TarnikPayOrder.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/shop/CardItem.h"
#include "game/shop/DiamondItem.h"
#include "game/shop/ShopMod.h"
#include "host/PhoneHost.h"
#include "json/JToken.h"
#include "support/FakeBackend.h"
#include "support/GameTest.h"

using namespace std::chrono_literals;
using GameClient::Client;
using GameClient::IAPModule;
using GameClient::IAPProduct;
using Plume::Data::Json::JArray;
using Plume::Data::Json::JArrayPtr;
using Plume::Data::Json::JObjectPtr;
using Plume::Data::Json::JToken;
using Plume::TarnikCenter::TarnikPayOrder;
using testing_support::FakeBackend;
using Kind = FakeBackend::Kind;
namespace fs = std::filesystem;

namespace {

// Keys of the fake service: answers are scripted under these paths, and the order in which they
// are asked is what several cases check.
constexpr const char* kList = "/api/order/getlist";
constexpr const char* kCreate = "/api/order/createorder";
constexpr const char* kResult = "/api/order/getpayresult";

// Two packs: 60 diamonds for 6 yuan or 0.99 dollars, and 300 for 30 or 4.99.
constexpr const char* kTwoPacks =
    R"([{"id":1,"name":"pack60","payload":[60],"info":{"name":"60","img":"d1"},"usPrice":0.99,"cnPrice":6,"order":1,"googlePlayID":"store.a"},
        {"id":2,"name":"pack300","payload":[300],"info":{"name":"300","rate":80},"usPrice":4.99,"cnPrice":30,"order":2,"googlePlayID":"store.b"}])";

// Joins the booted game to a fake service over loopback and to the simulated phone. A case scripts
// answers and settings, starts the client, acts, and then pumps frames until the effect shows.
// SetUp leaves the boot to Start, because starting already asks the service for the list and for
// what was paid. A drain before the last checks gives an unwanted second answer the chance to show
// up.
class Purchases : public testing_support::GameTest {
protected:
    FakeBackend peer;

    void SetUp() override {
        GameTest::SetUp();
        Set("backend.url", peer.BaseUrl());
    }

    // Frames until done holds, with real time for the loopback answers; false after 5 s.
    static bool Pump(const std::function<bool()>& done) {
        // The limit is wall-clock time, not a number of frames, because the answers cross a real
        // loopback connection. The condition is tested before the clock, so one that already holds
        // costs no frame.
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // A few more frames, so that anything still coming would arrive.
    static void Drain() {
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
    }
    void Start() {
        Boot();
        ASSERT_TRUE(Pump([] { return Client::IsInited() && IAPModule::Ins(); }));
    }
    void StartWithCatalogue(const std::string& list = kTwoPacks) {
        // The list is scripted before the start, which asks for it. The wait is for a first
        // product, so an empty list would run into the time limit; the drain then lets the
        // question of what was paid finish as well.
        peer.Script(kList, {{Kind::P, list}});
        Start();
        ASSERT_TRUE(Pump([] { return IAPModule::Ins()->productListLength() > 0; }));
        Drain();
    }
    // A resources folder that is the shipped one plus files of the test's own.
    void ResourcesWith(const std::string& name, const std::string& text) {
        const fs::path dir = dataDir() / "resources";
        fs::create_directories(dir);
        // Links stand in for the shipped entries, so nothing is copied. The new file's name must
        // be none of theirs, because writing would follow the link into the shipped folder. All of
        // this has to come before Start, which loads from the folder.
        for (const auto& entry : fs::directory_iterator(engine::Paths::ResourcesDir()))
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        std::ofstream(dir / name) << text;
        Set("resources-dir", dir.string());
    }
    static int32_t Diamonds() { return UI::GameData::Ins()->TotalDiamond(); }
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    static std::vector<std::string> Targets(const FakeBackend& peer) {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests()) {
            if (r.target.rfind("/api/order/", 0) == 0) out.push_back(r.target);
        }
        return out;
    }
};

// --- reading what the service answers ----------------------------------------------------------------

TEST(PayResults, EntriesRepeatTheirGoodsAndBadOnesAreSkipped) {
    struct Case {
        const char* name;
        const char* payload;
        const char* goods;  // the result's JSON; "null" for none
        int32_t diamonds;
    };
    // A count must be 1 to 10,000, and the goods may reach 100,000 in all; an entry that breaks a
    // limit is dropped whole and the next is still read. Eleven goods times 10,000 make 110,000,
    // so that entry goes and the 60 after it stays. Ten goods times 10,000 fill the list exactly,
    // so there the 60 is dropped. Where the goods are nullptr only the sum is compared.
    const Case cases[] = {
        {"two entries", R"([{"payload":[60],"count":2},{"payload":[300],"count":1}])", "[60,60,300]", 420},
        {"empty", "[]", "[]", 0},
        {"not a list", R"({"payload":[60]})", "null", 0},
        {"count 0 and below", R"([{"payload":[60],"count":0},{"payload":[60],"count":-3}])", "[]", 0},
        {"count above 10,000", R"([{"payload":[1],"count":10001},{"payload":[60],"count":1}])", "[60]", 60},
        {"count of exactly 10,000", R"([{"payload":[1],"count":10000}])", nullptr, 10000},
        {"goods of exactly 100,000 in all, then more",
         R"([{"payload":[1,1,1,1,1,1,1,1,1,1],"count":10000},{"payload":[60],"count":1}])", nullptr, 100000},
        {"one entry past 100,000 goods",
         R"([{"payload":[1,1,1,1,1,1,1,1,1,1,1],"count":10000},{"payload":[60],"count":1}])", "[60]", 60},
        {"goods not an array", R"([{"payload":60,"count":1},{"payload":[300],"count":1}])", "[300]", 300},
        {"entry not an object", R"([7,{"payload":[300],"count":1}])", "[300]", 300},
        {"negative element", R"([{"payload":[-5,60],"count":1}])", "[-5,60]", 60},
        {"fractional and text elements", R"([{"payload":[1.5,"9",30],"count":1}])", R"([1.5,"9",30])", 30},
        {"whole float element", R"([{"payload":[60.0],"count":1}])", "[60.0]", 60},
        {"sum beyond 32 bits", R"([{"payload":[2147483647,2147483647],"count":2}])", nullptr, 2147483647},
    };
    engine::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JArrayPtr result = TarnikPayOrder::ReadPayResult(*JToken::Parse(c.payload));
        if (c.goods) {
            EXPECT_EQ(result ? result->ToString() : "null", c.goods);
        }
        // The sum takes only positive whole numbers: -5, 1.5 and "9" stay in the goods but add
        // nothing, while 60.0 adds 60. Two goods of 2147483647 taken twice stop at 2147483647
        // rather than wrapping. A null list sums to 0.
        EXPECT_EQ(IAPModule::SumDiamonds(result), c.diamonds);
    }
}

TEST(PayOrders, AMalformedEntryOrARepeatedIdRefusesTheWholeList) {
    struct Case {
        const char* name;
        const char* list;
        int count;  // -1: refused
        const char* logged;
    };
    // Entries are numbered from 0 in the log. In the payload case entry 0 is good and entry 1 is
    // not, and still nothing of the list is kept.
    const Case cases[] = {
        {"good", kTwoPacks, 2, nullptr},
        {"missing price", R"([{"id":1,"name":"a","payload":[1],"info":{},"usPrice":1,"order":1}])", -1, "pay order 0"},
        {"id as text", R"([{"id":"1","name":"a","payload":[1],"info":{},"usPrice":1,"cnPrice":1,"order":1}])", -1,
         "pay order 0"},
        {"payload not a list",
         R"([{"id":1,"name":"a","payload":[1],"info":{},"usPrice":1,"cnPrice":1,"order":1},
             {"id":2,"name":"b","payload":5,"info":{},"usPrice":1,"cnPrice":1,"order":2}])",
         -1, "pay order 1"},
        {"repeated id",
         R"([{"id":1,"name":"a","payload":[1],"info":{},"usPrice":1,"cnPrice":1,"order":1},
             {"id":1,"name":"b","payload":[2],"info":{},"usPrice":1,"cnPrice":1,"order":2}])",
         -1, "repeats the id 1"},
        {"not a list", R"({"id":1})", -1, "not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture logs;
        const auto list = TarnikPayOrder::ReadOrderList(*JToken::Parse(c.list), true);
        EXPECT_EQ(list ? int(list->size()) : -1, c.count);
        if (c.logged) {
            EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
            EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.logged), 1u);
        }
    }
}

// --- the catalogue ----------------------------------------------------------------------------------

TEST_F(Purchases, ReadyCreditsWhatWasPaidMeanwhileWithOneToastAndFetchesTheCatalogue) {
    // Scripted ahead of the start, which asks this question by itself: 2 x 60 + 300 = 420,
    // announced as one sum.
    peer.Script(kResult, {{Kind::P, R"([{"payload":[60],"count":2},{"payload":[300],"count":1}])"}});
    StartWithCatalogue();
    EXPECT_EQ(Diamonds(), 420);
    EXPECT_NE(Toast().find("420"), std::string::npos) << Toast();
    // Both questions go out together; their answers may come in either order.
    std::vector<std::string> targets = Targets(peer);
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{kList, kResult}));
    IAPModule& iap = *IAPModule::Ins();
    ASSERT_EQ(iap.productListLength(), 2);
    EXPECT_EQ(iap.ProductList()[0]->ID, 1);
    EXPECT_EQ(iap.GetProductByID(2)->DiscountRate, 80);
    EXPECT_EQ(iap.GetProductByID(3), nullptr);
    // The phone hears each product's store id and type.
    const auto prices = host::PhoneHost::Current()->CallsOf("updatePrice");
    // One call carries the whole catalogue. Its arguments hold JSON inside a string, hence the
    // escaped quotes in the pattern; pack60 has no type in its info and is sent as 0.
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_NE(prices[0].arguments.find(R"(\"store.a\":0)"), std::string::npos) << prices[0].arguments;
}

TEST_F(Purchases, NothingPaidCreditsNothing) {
    const FakeBackend::Answer answers[] = {{Kind::P, "[]"}, {Kind::P, "null"}, {Kind::E, "refused"},
                                           {Kind::Status500, ""}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.text);
        peer.Script(kResult, {answer});
        Start();
        Drain();
        EXPECT_EQ(Diamonds(), 0);
        EXPECT_EQ(Toast(), "");
        // The question asked at the start is the one under test, so each answer needs a newly
        // started game. After the last round SetUp still runs, which leaves the framework's own
        // TearDown a fixture to end.
        TearDown();
        SetUp();
    }
}

TEST_F(Purchases, AFailedOrMalformedListKeepsTheCatalogue) {
    StartWithCatalogue();
    IAPModule& iap = *IAPModule::Ins();
    // A copy of the product pointers: comparing it later shows that the very same products are
    // still there, not equal ones built anew.
    const auto before = iap.ProductList();
    const FakeBackend::Answer answers[] = {
        {Kind::E, "busy"},
        {Kind::Status500, ""},
        {Kind::P, R"([{"id":5,"name":"a","payload":[1],"info":{},"usPrice":1,"cnPrice":1,"order":1},{"id":6}])"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.text);
        peer.Script(kList, {answer});
        int calls = 0;
        // Starts true so that the false below must have come from the callback.
        bool updated = true;
        iap.UpdateProducts([&](bool u) { ++calls, updated = u; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        EXPECT_FALSE(updated);
        EXPECT_EQ(iap.ProductList(), before);
    }
}

TEST_F(Purchases, AMalformedOfflineListStillLetsTheClientStart) {
    ResourcesWith("OfflineIAP.txt", R"([{"id":1,"name":"a"}])");
    engine::LogCapture logs;
    Start();
    EXPECT_EQ(IAPModule::Ins()->productListLength(), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "pay order 0 is malformed"), 1u);
}

// --- buying one unit ----------------------------------------------------------------------------------

TEST_F(Purchases, TheOnlineRoadCreatesTheOrderPaysAsksWhatWasPaidAndRefreshesTheCatalogue) {
    StartWithCatalogue();
    const size_t before = Targets(peer).size();
    // These answers are scripted after the start, whose own questions are over by now, so the
    // purchase gets them.
    peer.Script(kCreate, {{Kind::P, R"({"orderId":"o-17","usPrice":0.99,"cnPrice":6,"ext":{"k":1}})"}});
    peer.Script(kResult, {{Kind::P, R"([{"payload":[60],"count":1}])"}});
    peer.Script(kList, {{Kind::P, kTwoPacks}});
    int calls = 0;
    std::string goods;
    IAPModule::Ins()->GetProductByID(1)->Consumable(
        [&](const JArrayPtr& g) {
            ++calls;
            goods = g ? g->ToString() : "null";
        },
        false);
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(goods, "[60]");
    const std::vector<std::string> all = Targets(peer);
    const std::vector<std::string> targets(all.begin() + long(before), all.end());
    // Here, unlike at the start, the sequence is fixed: the order must exist before it is paid,
    // and it must be paid before the service is asked what was paid. The refresh comes last.
    EXPECT_EQ(targets, (std::vector<std::string>{kCreate, kResult, kList}));
    const auto create = peer.Requests(kCreate);
    ASSERT_EQ(create.size(), 1u);
    const JObjectPtr params = Plume::Data::Json::JObject::Parse(*create[0].body);
    EXPECT_EQ(params->ToString().find(R"("id":1,"count":1,"payType":"test")") != std::string::npos, true)
        << params->ToString();
    // The phone got the created order, between the creation and the question.
    const auto orders = host::PhoneHost::Current()->CallsOf("order");
    ASSERT_EQ(orders.size(), 1u);
    // The phone's order joins two sources: orderId and ext come from the service's answer, id from
    // the product.
    for (const char* part : {R"(\"orderId\":\"o-17\")", R"(\"count\":1)", R"(\"ext\":{\"k\":1})", R"(\"id\":1)"})
        EXPECT_NE(orders[0].arguments.find(part), std::string::npos) << part << " in " << orders[0].arguments;
    // Buying credits nothing by itself: the caller decides.
    EXPECT_EQ(Diamonds(), 0);
}

TEST_F(Purchases, ARefusedOrderOrPaymentAnswersNull) {
    StartWithCatalogue();
    struct Case {
        const char* name;
        FakeBackend::Answer create;
        bool paySucceeds;
    };
    // The purchase is stopped at the creation twice and at the payment once. The answer true is
    // well-formed JSON but holds no order that could be paid.
    const Case cases[] = {
        {"order refused", {Kind::E, "no"}, true},
        {"no order object", {Kind::P, "true"}, true},
        {"payment refused", {Kind::P, R"({"orderId":"o1"})"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("host.pay-success", c.paySucceeds ? "true" : "false");
        peer.Script(kCreate, {c.create});
        int calls = 0;
        // Starts as an empty array, so null can only come from the callback.
        JArrayPtr goods = JArray::New();
        IAPModule::Ins()->GetProductByID(2)->Consumable([&](const JArrayPtr& g) { ++calls, goods = g; }, false);
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        EXPECT_EQ(goods, nullptr);
    }
    // A product without a pay order answers at once.
    int calls = 0;
    // The product is a temporary that is gone after this statement, and no frame runs, so the
    // callback must be called inside Consumable itself.
    IAPProduct(nullptr).Consumable(
        [&](const JArrayPtr& g) {
            ++calls;
            EXPECT_EQ(g, nullptr);
        },
        false);
    EXPECT_EQ(calls, 1);
}

TEST_F(Purchases, TheOfflineListAsksTheServiceNothingAndPaysTheOrdersOwnGoods) {
    ResourcesWith("OfflineIAP.txt", kTwoPacks);
    Start();
    Drain();
    ASSERT_EQ(IAPModule::Ins()->productListLength(), 2);
    std::string goods;
    IAPModule::Ins()->GetProductByID(2)->Consumable([&](const JArrayPtr& g) { goods = g ? g->ToString() : "null"; },
                                                    false);
    ASSERT_TRUE(Pump([&] { return !goods.empty(); }));
    // The goods are the pack's own payload, as no service answer names them. No order is created
    // either, so the phone's order below has no orderId and carries the catalogue price, written
    // as 30.0.
    EXPECT_EQ(goods, "[300]");
    EXPECT_EQ(Targets(peer), std::vector<std::string>{kResult});  // only the start's question of what was paid
    const auto orders = host::PhoneHost::Current()->CallsOf("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].arguments.find("orderId"), std::string::npos);
    EXPECT_NE(orders[0].arguments.find(R"(\"cnPrice\":30.0)"), std::string::npos) << orders[0].arguments;
}

// --- the event road and prices -------------------------------------------------------------------------

TEST_F(Purchases, APaymentEventCreditsWhatThePhoneReports) {
    StartWithCatalogue();
    // The answers are used up in turn, one per event. The event's own text is an empty object:
    // what to credit comes from the service, and the wait in between keeps the two questions
    // apart.
    peer.Script(kResult, {{Kind::P, R"([{"payload":[300],"count":1}])"}, {Kind::P, "[]"}});
    host::PhoneHost::Current()->RaiseEvent("IAP.Result", "{}");
    ASSERT_TRUE(Pump([] { return Diamonds() == 300; }));
    host::PhoneHost::Current()->RaiseEvent("IAP.Result", "{}");
    Drain();
    EXPECT_EQ(Diamonds(), 300);
}

TEST_F(Purchases, PriceEventsMergeAndThePhonesTextWins) {
    StartWithCatalogue();
    IAPModule& iap = *IAPModule::Ins();
    using Plume::Localization::LanguageEnum;
    using Plume::Localization::Localization;
    // No phone price is known yet, so the text falls back to the catalogue: the yuan price in zh,
    // the dollar price in en.
    Localization::SetLanguage(LanguageEnum::zh);
    EXPECT_EQ(iap.GetProductByID(1)->LocalPrice(), "￥6");
    Localization::SetLanguage(LanguageEnum::en);
    EXPECT_EQ(iap.GetProductByID(1)->LocalPrice(), "$0.99");
    // Each event names one product, and the second leaves the first one's text in place. The texts
    // are kept in Config under the store id and from then on replace the catalogue price.
    host::PhoneHost::Current()->RaiseEvent("IAP.Update", R"({"store.a":"US$ 0.99"})");
    host::PhoneHost::Current()->RaiseEvent("IAP.Update", R"({"store.b":"HK$ 38"})");
    const auto prices = (*Client::Ins()->Config)["IAPPrice"];
    EXPECT_EQ(prices->ToString(), R"({"store.a":"US$ 0.99","store.b":"HK$ 38"})");
    EXPECT_EQ(iap.GetProductByID(1)->LocalPrice(), "US$ 0.99");
    EXPECT_EQ(iap.GetProductByID(2)->LocalPrice(), "HK$ 38");
}

// --- the shop ----------------------------------------------------------------------------------------

// Five discounted packs (ids 11..15, display order reversed) and two full-price ones.
std::string ShopCatalogue(int discounted) {
    std::string list = "[";
    // Ids rise while the display order falls: i = 0 gives id 11, 100 diamonds, order 10; i = 4
    // gives id 15, 500 diamonds, order 6. The rate is what makes a pack a discounted one. The
    // comma after each pack is valid JSON because the two full-price packs always follow.
    for (int i = 0; i < discounted; ++i) {
        list += R"({"id":)" + std::to_string(11 + i) + R"(,"name":"d","payload":[)" + std::to_string(100 * (i + 1)) +
                R"(],"info":{"rate":80},"usPrice":1,"cnPrice":6,"order":)" + std::to_string(10 - i) + "},";
    }
    list += R"({"id":1,"name":"a","payload":[60],"info":{},"usPrice":0.99,"cnPrice":6,"order":1},)";
    list += R"({"id":2,"name":"b","payload":[300],"info":{},"usPrice":4.99,"cnPrice":30,"order":2}])";
    return list;
}

TEST_F(Purchases, TheDiscountIsDrawnOncePerUtcDayFromThePacksAfterTheFirstTwo) {
    // Two minutes before midnight UTC, so that the 150 s run below are sure to end on the next
    // day.
    Set("script.start-time", "2026-01-01T23:58:00Z");
    StartWithCatalogue(ShopCatalogue(5));
    UI::ShopMod& shop = *UI::ShopMod::Ins();
    // Before any refresh: every full-price pack.
    std::vector<int32_t> ids;
    for (const auto& p : shop.GetProducts()) ids.push_back(p->ID);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
    std::set<int32_t> drawn;
    // RefreshDiscount draws anew on every call, even on the same day. Fixed seeds make the draws
    // repeatable, and 40 of them are enough to meet all three candidates.
    for (unsigned seed = 0; seed < 40; ++seed) {
        UI::Utils::Random().seed(seed);
        shop.RefreshDiscount();
        drawn.insert(shop._diamondID);
        EXPECT_GE(shop._cardID, 1);
        EXPECT_LE(shop._cardID, 3);
    }
    // By display order the packs are 15, 14, 13, 12, 11: the third to fifth are 13, 12 and 11.
    EXPECT_EQ(drawn, (std::set<int32_t>{11, 12, 13}));
    const int64_t first = shop._lastRefreshTime;
    // CheckRefresh is the one that looks at the date: on the same day it leaves the time of the
    // last refresh alone.
    shop.CheckRefresh();
    EXPECT_EQ(shop._lastRefreshTime, first) << "one refresh a day";
    Seconds(150);  // past midnight
    shop.CheckRefresh();
    EXPECT_GT(shop._lastRefreshTime, first);
    // Today's pack and the full-price packs of other sizes, by display order.
    ids.clear();
    for (const auto& p : shop.GetProducts()) ids.push_back(p->ID);
    // The drawn pack stands last, since its display order is 8, 9 or 10 against 1 and 2.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, shop._diamondID}));
}

TEST_F(Purchases, WithFewerThanThreeDiscountedPacksNoneIsOnOffer) {
    StartWithCatalogue(ShopCatalogue(2));
    engine::LogCapture logs;
    // Two discounted packs leave no third to draw from, so the id stays 0, Diamond is null and the
    // list holds just the full-price pair. The card is drawn regardless.
    UI::ShopMod::Ins()->RefreshDiscount();
    EXPECT_EQ(UI::ShopMod::Ins()->_diamondID, 0);
    EXPECT_NE(UI::ShopMod::Ins()->_cardID, 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "discounted diamond packs"), 1u);
    EXPECT_EQ(UI::ShopMod::Ins()->Diamond(), nullptr);
    EXPECT_EQ(UI::ShopMod::Ins()->GetProducts().size(), 2u);
}

// A product cell made from its template, under the root stack.
DiamondItem* MakeCell(const std::shared_ptr<IAPProduct>& product) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("UI/DiamondItem"));
    auto* cell = go->GetComponent<DiamondItem>();
    // Init fills in the price text, so the language must be set before the cell is made.
    cell->Init(product);
    return cell;
}

TEST_F(Purchases, ACellShowsItsPriceInTheLanguagesForm) {
    StartWithCatalogue();
    using Plume::Localization::LanguageEnum;
    using Plume::Localization::Localization;
    Localization::SetLanguage(LanguageEnum::zh);
    EXPECT_EQ(MakeCell(IAPModule::Ins()->GetProductByID(1))->priceText->text(), "￥6");
    Localization::SetLanguage(LanguageEnum::en);
    DiamondItem* cell = MakeCell(IAPModule::Ins()->GetProductByID(1));
    EXPECT_EQ(cell->priceText->text(), "$ 0.99");
    EXPECT_EQ(cell->goodsCountText->text(), "60");
    EXPECT_FALSE(cell->WatchAD->activeSelf());
    // The service's picture name "d1" is none of the game's: the pack shows the diamond.
    ASSERT_TRUE(cell->itemIcon->sprite());
    EXPECT_EQ(cell->itemIcon->sprite()->name, "Diamond2");
    DiamondItem* discounted = MakeCell(IAPModule::Ins()->GetProductByID(2));
    EXPECT_TRUE(discounted->discountObj->activeSelf());
    EXPECT_EQ(discounted->discountRateText->text(), "80%OFF");
}

TEST_F(Purchases, APaidCellCreditsWhatTheServiceReportsOnceAndTakesOneTapAtATime) {
    StartWithCatalogue();
    DiamondItem* cell = MakeCell(IAPModule::Ins()->GetProductByID(1));
    peer.Script(kCreate, {{Kind::P, R"({"orderId":"o1","usPrice":0.99,"cnPrice":6})"}});
    // The service reports this pack and an older order of 300 that never reached the game.
    peer.Script(kResult, {{Kind::P, R"([{"payload":[60],"count":1},{"payload":[300],"count":1}])"}, {Kind::P, "[]"}});
    cell->OnClickBuy();
    // While the cell is busy a tap is dropped, not queued: after the drain there is still just one
    // created order.
    cell->OnClickBuy();  // a second tap while the first is under way
    ASSERT_TRUE(Pump([] { return Diamonds() > 0; }));
    Drain();
    EXPECT_EQ(Diamonds(), 360);
    EXPECT_EQ(peer.Requests(kCreate).size(), 1u);
    // The phone's payment event later finds nothing more to credit.
    host::PhoneHost::Current()->RaiseEvent("IAP.Result", "{}");
    Drain();
    EXPECT_EQ(Diamonds(), 360);
}

TEST_F(Purchases, AnAnswerAfterTheShopClosedIsStillCredited) {
    StartWithCatalogue();
    DiamondItem* cell = MakeCell(IAPModule::Ins()->GetProductByID(1));
    peer.Script(kCreate, {{Kind::P, R"({"orderId":"o1"})"}});
    // Silence holds the question open until Release, so the cell can be destroyed at a known
    // point, after the payment and before the answer.
    peer.Script(kResult, {{Kind::Silence, ""}});
    cell->OnClickBuy();
    ASSERT_TRUE(Pump([&] { return peer.Held() == 1; }));
    // From here on the cell pointer must not be used, and the credit has to come without the cell.
    // The frames let the destruction finish before the answer arrives.
    engine::Object::Destroy(cell->gameObject());
    Frames(2);
    peer.Release({Kind::P, R"([{"payload":[60],"count":1}])"});
    ASSERT_TRUE(Pump([] { return Diamonds() == 60; }));
}

TEST_F(Purchases, ARestoreHandsTheGoodsOnlyWhenThePhoneSaysItWentThrough) {
    StartWithCatalogue(
        R"([{"id":1,"name":"noads","payload":[60],"info":{"name":"60","type":1},"usPrice":0.99,"cnPrice":6,"order":1,"googlePlayID":"store.a"}])");
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "restored" : "refused");
        // The setting takes effect in the running game, so both outcomes need only one start. The
        // goods begin as null in each round, so a restored result must have come through the
        // callback.
        Set("host.pay-success", succeeds ? "true" : "false");
        int calls = 0;
        JArrayPtr goods;
        IAPModule::Ins()->GetProductByID(1)->Restore([&](const JArrayPtr& g) { ++calls, goods = g; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        EXPECT_EQ(goods != nullptr, succeeds);
    }
}

TEST_F(Purchases, ACellWhoseOrderIsNeverAnsweredTakesTapsAgainAfterThePurchaseTimeOut) {
    Set("backend.timeout", "600");  // a service that holds the answer longer than the cell waits
    StartWithCatalogue();
    DiamondItem* cell = MakeCell(IAPModule::Ins()->GetProductByID(1));
    peer.Script(kCreate, {{Kind::P, R"({"orderId":"o1"})"}});
    peer.Script(kResult, {{Kind::Silence, ""}});
    engine::LogCapture log;
    cell->OnClickBuy();
    ASSERT_TRUE(Pump([&] { return peer.Held() == 1; }));
    EXPECT_TRUE(cell->busy());
    // With the limit at 120 s this stops at 115 s, still busy; ten more seconds reach 125 s and
    // free the cell, well before the 600 s set for the service.
    engine::Application::RunSeconds(DiamondItem::kPurchaseTimeout - 5);
    EXPECT_TRUE(cell->busy());
    engine::Application::RunSeconds(10);
    // Freeing the cell does not give up the purchase: the pending question stays open, and its
    // answer is credited below.
    EXPECT_FALSE(cell->busy());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no answer after 120 s"), 1u);
    // A late answer is still credited.
    peer.Release({Kind::P, R"([{"payload":[60],"count":1}])"});
    ASSERT_TRUE(Pump([] { return Diamonds() == 60; }));
}

TEST_F(Purchases, AFreePackPaysItsOwnDiamondsAfterAVideoAndNothingAfterAFailedOne) {
    StartWithCatalogue(R"([{"id":9,"name":"free","payload":[25],"info":{},"usPrice":0,"cnPrice":0,"order":1}])");
    // The failed video comes first, so that 0 diamonds can be checked before the later 25 are
    // added to the same balance.
    for (const bool completes : {false, true}) {
        SCOPED_TRACE(completes);
        Set("host.video-complete", completes ? "true" : "false");
        DiamondItem* cell = MakeCell(IAPModule::Ins()->GetProductByID(9));
        EXPECT_TRUE(cell->WatchAD->activeSelf());
        cell->OnClickBuy();
        Seconds(4);
        EXPECT_EQ(Diamonds(), completes ? 25 : 0);
    }
    EXPECT_TRUE(peer.Requests(kCreate).empty());
}

TEST_F(Purchases, TheTwelveHourCardCostsItsDiamondsAndPaysTwelveHoursOfIncome) {
    Start();
    // One coin per second, so twelve hours must pay 12 x 3600 = 43,200 whatever the land earns.
    // The hook is static and would outlive this case, hence the Reset at the end.
    UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return UI::BigInteger(seconds); };
    UI::GameData::Ins()->ChangeDiamond(400);
    const UI::BigInteger coins = UI::GameData::Ins()->TotalCoin();
    engine::GameObject* go = engine::GameObject::Create("Card");
    auto* card = go->AddComponent<CardItem>();
    // The card costs 360 at full price and half of that, 180, with the discount. 400 - 360 leaves
    // 40, so the second click is refused and takes nothing.
    card->SetDiscount(2, false);
    EXPECT_EQ(card->TrueCost(), 360);
    card->OnClick();
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin(), coins + UI::BigInteger(43200));
    card->OnClick();  // 40 diamonds are too few
    EXPECT_EQ(Diamonds(), 40);
    card->SetDiscount(2, true);
    EXPECT_EQ(card->TrueCost(), 180);
    UI::EconomyHooks::Reset();
}

}  // namespace
