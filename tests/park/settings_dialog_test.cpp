// The settings dialog: the park's switches and when they are saved, the ad-button mode rows, the
// language rows, the redeem-code box and its answers, the configuration-driven rows and the social
// links.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/core/ClientEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/boot/ModMenuBoot.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/settings/NetButtons.h"
#include "game/settings/SettingDialog.h"
#include "json/JToken.h"
#include "support/FakeBackend.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

namespace Json = Plume::Data::Json;
using UI::GameData;
using UI::SettingDialog;

// The eleven entries each break at most one rule: an id outside the four, a negative amount, a
// bare string, a missing amount, text in place of a number, or a fraction. Only {0, 100}, {3, 5}
// and {1, 7} pass.
TEST(RedeemAnswer, KeepsOnlyWholePositiveAmountsOfTheFourCurrencies) {
    const auto answer = Json::JToken::Parse(R"([
        {"ItemId": 0, "Amount": 100}, {"ItemId": 3, "Amount": 5}, {"ItemId": 7, "Amount": 1},
        {"ItemId": 0, "Amount": -50}, "coins", {"ItemId": 1}, {"ItemId": "0", "Amount": 5},
        {"ItemId": 2, "Amount": "9"}, {"ItemId": 1.5, "Amount": 2}, {"ItemId": 2, "Amount": 0.5},
        {"ItemId": 1, "Amount": 7}])");
    // The last good entry stands behind all the bad ones, so a parser that gave up at the first
    // bad entry would lose the Love amount. Results keep the order of the answer, not of the ids.
    const std::vector<UI::Item> items = SettingDialog::RedeemItems(answer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Type, UI::ItemType::Coin);
    EXPECT_EQ(items[0].Amount, 100);
    EXPECT_EQ(items[1].Type, UI::ItemType::Diamond);
    EXPECT_EQ(items[1].Amount, 5);
    EXPECT_EQ(items[2].Type, UI::ItemType::Love);
    EXPECT_EQ(items[2].Amount, 7);
    // The answer must be an array: a lone object is refused even though its fields would make a
    // valid entry, and a null token gives an empty list too.
    EXPECT_TRUE(SettingDialog::RedeemItems(Json::JToken::Parse(R"({"ItemId": 0, "Amount": 1})")).empty());
    EXPECT_TRUE(SettingDialog::RedeemItems(nullptr).empty());
}

// Each test calls Play to boot a prepared save, then Open to reach the dialog. The static helpers
// look their nodes up afresh on each call, so they can also be used after the dialog has closed.
class Settings : public testing_support::GameTest {
protected:
    void Play() {
        // The save is prepared in one statement, before the boot, so the board starts with the
        // tutorial done and land 0 unlocked.
        testing_support::SavedGame(dataDir()).GuideDone().Edit([](GameData&, UI::DataStorage&) {
            UI::LandMod::Ins()->Find(0)->Unlock();
        });
        BootToBoard();
    }
    // Opens the settings from the board's button; false when they did not open.
    bool Open() {
        // Two frames run before the dialog is looked up. The result needs both the click and the
        // dialog, so a tap that hits nothing cannot pass because of a dialog already open.
        const auto tap = engine::UIScript::Tap("MainBoard/LeftBtns/SettingBtn");
        Frames(2);
        return tap.clicked && Dialog();
    }
    // Gives null once the node is gone, so don't keep the pointer across a close.
    static SettingDialog* Dialog() {
        engine::GameObject* node = engine::UIScript::FindNode("SettingDialog");
        return node ? node->GetComponent<SettingDialog>() : nullptr;
    }
    // A missing node and a hidden one both give false, so a mistyped path also satisfies
    // EXPECT_FALSE. Pair it with a check that the same path can be shown.
    static bool Shown(std::string_view path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // With no tip yet the result is an empty string, so comparisons with an expected text fail
    // instead of dereferencing null.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
};

TEST_F(Settings, TheDayNightSwitchRaisesItsEventOnceAndIsSavedWithTheStore) {
    Play();
    std::vector<bool> raised;
    // The cast throws if the event's first argument is not a bool, so the payload's type is
    // checked along with its value.
    GameClient::EventListener listener([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& a) {
        raised.push_back(std::any_cast<bool>((*a)[0]));
    });
    UI::EventManage::DayNightCameraSwitch.Register(listener);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Shown("SettingDialog/DayNightItem/On"));
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/DayNightItem").clicked);
    // Comparing the whole vector checks value and count together: one event carrying false. A
    // second event would make the vector longer and fail here.
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FALSE(UI::DataStorage::Ins()->isDayNightOn);
    EXPECT_TRUE(Shown("SettingDialog/DayNightItem/Off"));
    EXPECT_FALSE(Shown("SettingDialog/DayNightItem/On"));
    // The default passed is true, so this holds whether the key is absent or stored as on. After
    // Save the same call gives false, which can only come from a stored value.
    EXPECT_TRUE(Plume::Security::PlayerPrefsAES::GetBool("strDayNightSwitch", true)) << "not written at the tap";
    UI::DataStorage::Ins()->Save();
    EXPECT_FALSE(Plume::Security::PlayerPrefsAES::GetBool("strDayNightSwitch", true));
    // The listener holds a reference to the local vector, so it has to leave the event before the
    // test body ends.
    UI::EventManage::DayNightCameraSwitch.Remove(listener);

    // The other switches store their flags alike.
    for (const char* row : {"AixinItem", "HudongItem", "DongwuItem", "WeatherItem"})
        ASSERT_TRUE(engine::UIScript::Tap(std::string("SettingDialog/") + row).clicked) << row;
    const UI::DataStorage& storage = *UI::DataStorage::Ins();
    // The four flags are joined with "or", so the check passes only when each one is off.
    EXPECT_FALSE(storage.isAixinOn || storage.isHudongOn || storage.isDongwuOn || storage.isWeatherOn);
}

TEST_F(Settings, TheAdModeRowsShowTheCurrentModeAndTheBoardFollows) {
    Play();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Shown("MainBoard/AdBtn"));
    // Rows are counted from zero: the row tapped as AdModeItem[1] is the one read below as
    // rows[1].
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/AdModeItem[1]").clicked);
    EXPECT_TRUE(GameData::Ins()->AdBtnMode);
    const auto rows = Dialog()->adModeItems;
    // Asserted before the indexing below, so a wrong row count ends the test instead of reading
    // past the end.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1]->currentBg->activeSelf());
    EXPECT_FALSE(rows[1]->bg->activeSelf());
    EXPECT_EQ(rows[1]->text->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(rows[0]->bg->activeSelf());
    EXPECT_FALSE(rows[0]->currentBg->activeSelf());
    // The unselected row takes its own blackColor, while the selected one is compared with plain
    // white.
    EXPECT_EQ(rows[0]->text->color(), rows[0]->blackColor);
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/CloseBtn").clicked);
    // The board's button is looked at only after the dialog was told to close and twenty frames
    // have run.
    Frames(20);
    EXPECT_TRUE(Shown("MainBoard/AdBtn"));
}

TEST_F(Settings, EvenTheCurrentLanguageRowSavesAndRestarts) {
    Set("language", "en-US");
    Play();
    ASSERT_TRUE(Open());
    // A handle, not an address: the new client may be allocated where the old one was.
    engine::Ref<GameClient::Client> before(GameClient::Client::Ins());
    // The handle must be live here, or its being empty after the restart would prove nothing.
    ASSERT_TRUE(before);
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/LangItem[2]").clicked);
    Frames(2);
    EXPECT_FALSE(before) << "the old client is gone after the restart";
    EXPECT_NE(GameClient::Client::Ins(), nullptr) << "a new client after the restart";
    // The device language is en-US, but the row stores the bare code "en".
    EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetString(UI::ModMenuBoot::kLangKey, ""), "en");
}

TEST_F(Settings, ARedeemAnswerCreditsTheCurrenciesAndNamesThemInOneToast) {
    Play();
    // Balances are read first, so the checks below are about the change and hold for whatever the
    // save starts with.
    const UI::BigInteger coins = GameData::Ins()->TotalCoin();
    const int32_t diamonds = GameData::Ins()->TotalDiamond();
    // Called directly with no dialog open: the handler is static and credits the game data without
    // one.
    SettingDialog::OnRedeemAnswer(std::nullopt, std::nullopt, Json::JToken::Parse(R"([
        {"ItemId": 0, "Amount": 100}, {"ItemId": 3, "Amount": 5}, {"ItemId": 7, "Amount": 1},
        {"ItemId": 0, "Amount": -50}])"));
    // Exactly 100 more: if the entry of -50 were applied, the gain would be 50.
    EXPECT_EQ(GameData::Ins()->TotalCoin(), coins + UI::BigInteger(100));
    EXPECT_EQ(GameData::Ins()->TotalDiamond(), diamonds + 5);
    using Plume::Localization::LocalizedUtil;
    // The credited items are written as name, "x" and amount, joined by a space, and put into the
    // tip's text. Building the expectation from the same keys keeps it independent of the
    // language.
    EXPECT_EQ(Toast(), LocalizedUtil::T("GetItem_Tip", LocalizedUtil::T("ItemName_0") + "x100 " +
                                                           LocalizedUtil::T("ItemName_3") + "x5"));
    // An error text in the second argument is shown as it stands, with no result needed.
    SettingDialog::OnRedeemAnswer(std::nullopt, std::string("Code used"), nullptr);
    EXPECT_EQ(Toast(), "Code used");
}

TEST_F(Settings, OneRedeemRequestAtATimeAndItsAnswerArrivesAfterTheDialogClosed) {
    Play();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Dialog()->inputField);
    // Nothing has been typed yet, so this click ends in the prompt toast and starts no request.
    Dialog()->OnCdKeyClick();
    EXPECT_EQ(Toast(), Plume::Localization::LocalizedUtil::T("CDKey_Enter_Tip"));
    EXPECT_FALSE(SettingDialog::RedeemPending());

    Dialog()->inputField->SetText("PARK-2026");
    Dialog()->OnCdKeyClick();
    // The pending state is static, which lets the test go on asking for it after the dialog is
    // gone.
    EXPECT_TRUE(SettingDialog::RedeemPending());
    Dialog()->OnCdKeyClick();  // ignored
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/CloseBtn").clicked);
    Frames(3);
    EXPECT_FALSE(Dialog());
    // Without a game service the request fails on a later frame; the answer still arrives.
    ASSERT_TRUE(RunUntil([] { return !SettingDialog::RedeemPending(); }));
    EXPECT_FALSE(Toast().empty());
}

TEST_F(Settings, ACodeIsSentOnceAndItsItemsArePaidAfterTheDialogClosed) {
    testing_support::FakeBackend peer;
    // The address is set before Play so that the booted client talks to this peer.
    Set("backend.url", peer.BaseUrl());
    constexpr const char* kRedeem = "/api/client/useredeemcode";
    // The peer stays silent on the redeem call until Release, which holds the request open while
    // the dialog closes.
    peer.Script(kRedeem, {{testing_support::FakeBackend::Kind::Silence}});
    Play();
    ASSERT_TRUE(Open());
    const int32_t diamonds = GameData::Ins()->TotalDiamond();
    Dialog()->inputField->SetText("PARK-2026");
    Dialog()->OnCdKeyClick();
    Dialog()->OnCdKeyClick();
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/CloseBtn").clicked);
    // Release must wait until the peer has received the request, or there would be nothing to
    // answer.
    ASSERT_TRUE(RunUntil([&] { return !peer.Requests(kRedeem).empty(); }));
    peer.Release({testing_support::FakeBackend::Kind::P, R"([{"ItemId": 3, "Amount": 5}, {"ItemId": 9, "Amount": 1}])"});
    ASSERT_TRUE(RunUntil([] { return !SettingDialog::RedeemPending(); }));
    const auto requests = peer.Requests(kRedeem);
    // Two clicks, one request: the second came while the first was still pending.
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].body);
    EXPECT_NE(requests[0].body->find("\"code\":\"PARK-2026\""), std::string::npos) << *requests[0].body;
    // Id 9 is not a currency the dialog knows, so that entry is passed over and the valid one
    // beside it is still paid.
    EXPECT_EQ(GameData::Ins()->TotalDiamond(), diamonds + 5);
}

TEST_F(Settings, RowsFollowTheConfigurationAndAFailedLinkSaysSo) {
    // Makes the simulated host refuse social links; it is set before the boot.
    Set("host.sns-success", "false");
    Play();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Shown("SettingDialog/CDKey")) << "codes are off by default";
    auto* host = host::PhoneHost::Current().get();
    ASSERT_TRUE(host->RaiseEvent("Config.Update", R"({"SupportCDKey": true, "SupportSNS": true})"));
    Frames(1);
    EXPECT_TRUE(Shown("SettingDialog/CDKey"));
    EXPECT_TRUE(Shown("SettingDialog/SNS"));
    ASSERT_TRUE(host->RaiseEvent("Config.Update", R"({"SupportCDKey": false, "SupportSNS": true})"));
    // No frame runs between the event and this check, so hiding has to happen inside the event's
    // handling.
    EXPECT_FALSE(Shown("SettingDialog/CDKey")) << "hidden at once";

    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/SNS/FacebookBtn").clicked);
    Frames(3);
    EXPECT_EQ(Toast(), "Connect Failed!");
    EXPECT_FALSE(Plume::Security::PlayerPrefsAES::GetBool("SNS_Facebook", false));
    // A failed link leaves the stored flag unset and the button usable, so the player can try
    // again.
    EXPECT_TRUE(engine::UIScript::FindNode("SettingDialog/SNS/FacebookBtn")->GetComponent<engine::Button>()->interactable());
}

TEST_F(Settings, ALinkAnsweredAfterTheDialogClosedIsKept) {
    Play();
    ASSERT_TRUE(Open());
    // The handler is called directly, so the test does not depend on the button being tappable at
    // that moment.
    engine::UIScript::FindNode("SettingDialog/SNS/GoogleBtn")->GetComponent<UI::SNSButton>()->OnClick();
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/CloseBtn").clicked);
    Frames(5);
    EXPECT_FALSE(Dialog());
    // The default is false, so true means the answer was stored although its dialog had closed.
    EXPECT_TRUE(Plume::Security::PlayerPrefsAES::GetBool("SNS_Google", false));
}

}  // namespace
