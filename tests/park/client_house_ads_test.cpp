// House ads of TV builds against a loopback house-ad service, in the booted game: the ad read from
// an answer, refusals, the dialog's late back button and its reward button, the picture fetched
// once into the cache, and addresses that are no web addresses refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/ads/AdsModule.h"
#include "client/ads/VeskAdDialog.h"
#include "client/ads/VeskAdInfo.h"
#include "client/ads/VeskAds.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "support/FormPeer.h"
#include "support/GameTest.h"

using namespace std::chrono_literals;
using GameClient::Client;
using GameClient::VeskAdInfoPtr;
using GameClient::VeskAdType;
namespace fs = std::filesystem;

namespace {

// The peer's scripted answers and recorded requests are both looked up by these paths.
constexpr const char* kGet = "/api/Adv/get_adv";
constexpr const char* kReward = "/api/Adv/get_adv_reward";
// The length is given because the data holds zero bytes, and a string built from the pointer alone
// would end at the first one.
const std::string kPng("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
                       "\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\xDA\x63\x64\xF8\xCF"
                       "\x50\x0F\x00\x03\x86\x01\x80\x5A\x34\x7D\x6B\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
                       70);

// Runs the booted game against a loopback peer that plays the ad service and the picture host. A
// test scripts the peer's answers, starts a TV build with StartTv, opens the dialog with Show, and
// then reads the peer's requests and the rewards list. The settings must be in place before Boot,
// so SetUp writes them and leaves booting to the test.
class HouseAds : public testing_support::GameTest {
protected:
    testing_support::FormPeer peer;

    void SetUp() override {
        GameTest::SetUp();
        Set("house-ads.url", peer.Url());
        Set("host.config", R"({"VeskAppID": "app7"})");
    }
    // Answers come over a real connection, so the limit is five seconds of real time, and the
    // short sleep lets the peer work between frames. A condition that already holds returns
    // without running a frame.
    static bool Pump(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // For checks that something does not happen, where there is no condition to wait for: thirty
    // frames give a stray request or answer time to show up.
    static void Drain() {
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
    }
    // Without img, the picture address is /img/7.png whatever the id, so Ad(9) points to the same
    // picture as Ad(7).
    std::string Ad(int id = 7, const std::string& img = {}) const {
        return R"({"code":1,"msg":"","data":{"id":)" + std::to_string(id) +
               R"(,"type":2,"url":"https://park.test/page","img":")" + (img.empty() ? peer.Url("/img/7.png") : img) + R"("}})";
    }
    // Boots as a TV build whose ads module fetched its first ad.
    void StartTv(const std::string& firstAd) {
        peer.Script(kGet, {firstAd});
        Boot();
        ASSERT_TRUE(Pump([] { return Client::IsInited(); }));
        // TV mode has to be on before Ready, because outside it no ad is fetched and the wait
        // below would time out.
        Client::Ins()->Config->TVMode = true;
        Ads().Ready();
        ASSERT_TRUE(Pump([&] { return Ads().VeskAdInfo() != nullptr; }));
    }
    static GameClient::AdsModule& Ads() { return *Client::Ins()->Ads; }
    // A dialog that exists but is hidden also gives null, so null means "not on screen" in these
    // tests.
    static UI::VeskAdDialog* Dialog() {
        engine::GameObject* go = engine::UIScript::FindNode("VeskAdDialog");
        return go && go->activeInHierarchy() ? go->GetComponent<UI::VeskAdDialog>() : nullptr;
    }
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    // One entry per call of the opener's callback, so both the number of calls and their values
    // can be checked. Closing without asking for a reward leaves it empty.
    std::vector<bool> rewards;
    void Show() {
        Ads().ShowVeskAd([this](bool r) { rewards.push_back(r); });
        Frames(1);
    }
};

}  // namespace

TEST_F(HouseAds, AnAnswerGivesTheAdWithItsKindAndCachePath) {
    StartTv(Ad());
    VeskAdInfoPtr ad = Ads().VeskAdInfo();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->ID, 7);
    EXPECT_EQ(ad->ADType, VeskAdType::View);
    EXPECT_FALSE(ad->IsRewarded);
    EXPECT_EQ(ad->ADUrl, "https://park.test/page");
    // The cache file is named after the ad's id, not after the picture's address: id 7 gives
    // "/ADImages/7".
    EXPECT_TRUE(ad->texturePath.ends_with("/ADImages/7")) << ad->texturePath;
    const auto sent = peer.Requests(kGet);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Names(), (std::vector<std::string>{"app_id", "udid"}));
    EXPECT_EQ(sent[0].Field("app_id"), "app7");
    EXPECT_EQ(sent[0].Field("udid"), Client::Ins()->Native->GetDeviceID());
    // The JSON written back keeps the service's four fields and adds the rewarded state.
    EXPECT_EQ(ad->ToJson()->ToString(),
              R"({"id":7,"type":2,"url":"https://park.test/page","img":")" + peer.Url("/img/7.png") + R"(","rewarded":false})");
}

TEST_F(HouseAds, RefusalsAndUnreadableAnswersFail) {
    StartTv(Ad());
    // With code 0 the service's own message becomes the error. An empty body and a JSON array
    // share one error, and an ad lacking its type is refused with the field named.
    struct Case {
        std::string answer;
        std::string error;
    };
    const Case cases[] = {
        {R"({"code":0,"msg":"没有广告"})", "没有广告"},
        {"", "返回值为空"},
        {"[1,2]", "返回值为空"},
        {R"({"code":1,"data":{"id":8}})", "the house ad has no \"type\""},
    };
    auto ads = Ads().veskAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        peer.Script(kGet, {c.answer});
        std::vector<std::string> done;
        // Result, ad and error are folded into one string, so the comparison below also proves
        // that the callback ran once.
        ads->GetAd([&](bool ok, const VeskAdInfoPtr& ad, const std::string& error) {
            done.push_back(std::string(ok ? "ok" : "failed") + (ad ? " ad " : " none ") + error);
        });
        ASSERT_TRUE(Pump([&] { return !done.empty(); }));
        EXPECT_EQ(done, (std::vector<std::string>{"failed none " + c.error}));
        EXPECT_EQ(Ads().VeskAdInfo()->ID, 7);  // the last good ad stays
    }
}

TEST_F(HouseAds, TheDialogShowsThePictureAndCodeAndItsBackButtonAfterThreeSeconds) {
    StartTv(Ad());
    peer.Script("/img/7.png", {kPng});
    Show();
    UI::VeskAdDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->btnBack->gameObject()->activeSelf());
    // The ad has type 2, the View kind, so the view part is shown and the install part stays
    // hidden.
    EXPECT_TRUE(dialog->goView->activeSelf());
    EXPECT_FALSE(dialog->goInstall->activeSelf());
    ASSERT_TRUE(Pump([&] { return dialog->img->runtimeTexture() != nullptr; }));
    ASSERT_NE(dialog->QRCode->runtimeTexture(), nullptr);
    EXPECT_EQ(dialog->img->runtimeTexture()->width(), 1);
    EXPECT_NE(engine::UIScript::Dump().find("VeskAdDialog/Content/QRCode raw=QRCode(660x660)"), std::string::npos)
        << engine::UIScript::Dump();
    // The two steps bracket the three-second mark: after 2.5 the button is still hidden, after 2.5
    // + 0.6 = 3.1 it is there.
    Seconds(2.5);
    EXPECT_FALSE(dialog->btnBack->gameObject()->activeSelf());
    Seconds(0.6);
    EXPECT_TRUE(dialog->btnBack->gameObject()->activeSelf());
    // Back closes without a reward, and the next ad is fetched.
    ASSERT_TRUE(engine::UIScript::Tap("VeskAdDialog/Content/Back").clicked);
    ASSERT_TRUE(Pump([&] { return peer.Requests(kGet).size() == 2; }));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(rewards.empty());

    // The picture came from the network once; the same ad shown again reads the cached file.
    Drain();
    // The Drain before this lets the fetch started by closing settle, so that the dialog does not
    // open while the ad is being exchanged.
    Show();
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Pump([&] { return Dialog()->img->runtimeTexture() != nullptr; }));
    // Still one request after two showings, so the second picture came from the cached file.
    EXPECT_EQ(peer.Requests("/img/7.png").size(), 1u);
}

TEST_F(HouseAds, AGrantedRewardClosesTheDialogARefusedOneKeepsItAndIsNotAskedTwice) {
    StartTv(Ad());
    peer.Script(kReward, {R"({"code":1,"data":{"reward":false}})"});
    Show();
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->GetReward();
    Dialog()->GetReward();  // while the first is under way: nothing
    ASSERT_TRUE(Pump([&] { return rewards.size() == 1; }));
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    ASSERT_NE(Dialog(), nullptr);
    // Asking uses the ad up even though the service answered false; the flag records that the
    // reward was requested, not that it was granted.
    EXPECT_TRUE(Ads().VeskAdInfo()->IsRewarded);
    const auto form = peer.Requests(kReward).at(0);
    EXPECT_EQ(form.Names(), (std::vector<std::string>{"app_id", "udid", "adv_id"}));
    EXPECT_EQ(form.Field("adv_id"), "7");
    // Now the used ad itself stops the call: the player gets the toast, and the request count
    // below stays at one.
    Dialog()->GetReward();
    Frames(1);
    EXPECT_EQ(Toast(), "奖励已经领取过啦");
    Drain();
    EXPECT_EQ(peer.Requests(kReward).size(), 1u);

    // A rewarded ad is not shown again: a fresh one comes first, and its reward closes the dialog.
    peer.Hold(kGet);
    peer.Script(kGet, {Ad(9)});
    peer.Script(kReward, {R"({"code":1,"data":{"reward":true}})"});
    Dialog()->OnCloseClick();  // the next ad is asked for, and not there yet
    Frames(1);
    rewards.clear();
    Show();
    // Show has nothing to open yet. It remembers the request, and the dialog appears by itself
    // once ad 9 arrives after the release.
    EXPECT_EQ(Dialog(), nullptr);
    peer.Release();
    ASSERT_TRUE(Pump([&] { return Dialog() != nullptr && Ads().VeskAdInfo()->ID == 9; }));
    Dialog()->GetReward();
    ASSERT_TRUE(Pump([&] { return rewards.size() == 1; }));
    // Unlike the refusal above, a granted reward closes the dialog without a click.
    EXPECT_EQ(rewards, (std::vector<bool>{true}));
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(HouseAds, ARewardGrantedAfterTheDialogClosedStillReachesTheOpenerAndClosesNothing) {
    StartTv(Ad());
    peer.Hold(kReward);
    peer.Script(kReward, {R"({"code":1,"data":{"reward":true}})"});
    Show();
    Dialog()->GetReward();
    // The request must have reached the peer before the dialog closes, so that its answer is sure
    // to arrive late.
    ASSERT_TRUE(Pump([&] { return peer.Requests(kReward).size() == 1; }));
    Dialog()->OnCloseClick();
    Frames(1);
    EXPECT_EQ(Dialog(), nullptr);
    // Counted after the dialog has gone. If the late answer closed a page again, it would take
    // away one that belongs to something else, and the count would drop.
    const size_t groups = UI::ModMenu::Ins()->TopPageGroupCount();
    peer.Release();
    ASSERT_TRUE(Pump([&] { return rewards.size() == 1; }));
    Drain();
    EXPECT_EQ(rewards, (std::vector<bool>{true}));
    EXPECT_EQ(UI::ModMenu::Ins()->TopPageGroupCount(), groups);
}

TEST_F(HouseAds, OnlyWebAddressesAreFetchedAsPictures) {
    // The file exists and holds the same picture bytes the dialog test loads, so a missing or
    // broken file cannot be the reason for the failure.
    const fs::path secret = dataDir() / "secret.png";
    { std::ofstream(secret, std::ios::binary) << kPng; }
    // The same file is named once as a file address and once as a bare path.
    for (const std::string& img : {"file://" + secret.string(), secret.string()}) {
        SCOPED_TRACE(img);
        GameClient::VeskAdInfo ad(Plume::Data::Json::JToken::Parse(
            R"({"id":3,"type":1,"url":"https://park.test/app","img":")" + img + R"("})"));
        engine::LogCapture log;
        // The failure is known when the call returns, so no frames are pumped here.
        ad.LoadADTexture();
        EXPECT_EQ(ad.ADTexture, nullptr);
        // The QR code is not made either, although the ad's own page address is a web address.
        EXPECT_EQ(ad.QRCodeTexture, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Download Texture Fail! Error:"), 1u);
    }
}

// Boots without StartTv, so TV mode is not switched on. Show must then neither open a dialog, nor
// call back, nor send a request.
TEST_F(HouseAds, OutsideTvBuildsNothingIsShownOrFetched) {
    Boot();
    ASSERT_TRUE(Pump([] { return Client::IsInited(); }));
    Drain();
    Show();
    Drain();
    EXPECT_EQ(peer.Count(), 0u);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Ads().VeskAdInfo(), nullptr);
}
