/*
 * Runs the settings dialog: its controls arrive by name in OnEventDelegate and are passed to the
 * matching step. The ad mode is stored in the game data and announced by an event. A redeem code
 * goes out through OnCdKeyClick and comes back in the static OnRedeemAnswer, which filters the
 * answer with RedeemItems, grants what is left and toasts it. The pending flag shared by those two
 * steps is static, so it outlives any one dialog.
 */
#include "game/settings/SettingDialog.h"

#include <cmath>

#include "client/backend/TarnikCenter.h"
#include "client/core/Client.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/hud/Banner.h"
#include "game/hud/MainBoard.h"

namespace UI {

namespace Json = Plume::Data::Json;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(SettingDialog, "SettingDialog");

void SettingDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    root->Overlay({"UI/AlphaBG", kTemplate}, {});
    Banner::Show();
}

void SettingDialog::Awake() {
    // Rows set in the template win; the search below only fills an empty list.
    if (!adModeItems.empty()) return;
    for (AdModeItem* item : gameObject()->GetComponentsInChildren<AdModeItem>(true))
        adModeItems.emplace_back(item);
}

void SettingDialog::Serialize(engine::Fields& f) {
    f("adModeItems", adModeItems);
    f("inputField", inputField);
}

bool SettingDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "OnAdModeClick") {
        // Only the exact text "true" turns the mode on; a missing parameter or "True" turns it
        // off.
        OnAdModeClick(!parameters.empty() && parameters[0] == "true");
    } else if (method == "OnCdKeyClick") {
        OnCdKeyClick();
    } else if (method == "FeedBackClick") {
        if (MainBoard* board = MainBoard::Ins()) board->FeedBackClick();
    } else if (method == "Close") {
        if (ModMenu* root = ModMenu::Ins()) {
            // The whole group is closed, not just this object, because Show overlays the dialog
            // together with its dim background.
            if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
        }
    } else {
        // Tells the caller that the method name is not one of this dialog's.
        return false;
    }
    return true;
}

void SettingDialog::OnAdModeClick(bool adBtnMode) {
    // Stored before the rows redraw and the event goes out, so that whoever then reads the mode
    // from the game data finds the new one.
    if (GameData* data = GameData::Ins()) data->AdBtnMode = adBtnMode;
    for (const auto& item : adModeItems)
        if (item) item->SetCurrent();
    EventManage::AdBtnModChange.Trigger();
}

Json::JObjectPtr SettingDialog::GetParam(std::string_view code) {
    // Without a configuration the three fields taken from it are sent as empty strings, so the
    // request has the same four keys either way.
    const auto& config = Plume::TarnikCenter::TarnikCenter::AppConfig();
    Json::JObjectPtr params = Json::JObject::New();
    params->Set("appId", Json::JToken::Create(config ? config->AppID() : std::string()));
    params->Set("uid", Json::JToken::Create(config ? config->UDID() : std::string()));
    params->Set("pkgType", Json::JToken::Create(config ? config->PkgType() : std::string()));
    params->Set("code", Json::JToken::Create(std::string(code)));
    return params;
}

std::vector<Item> SettingDialog::RedeemItems(const Json::JTokenPtr& ret) {
    std::vector<Item> items;
    if (!ret || !ret->IsArray()) return items;
    int index = -1;
    for (const Json::JToken& element : *ret->AsArray()) {
        // Counted before any check, so the log gives an element's place in the answer, skipped
        // ones included.
        ++index;
        auto skip = [index](const char* why) {
            engine::Log::Error("[SettingDialog] redeem answer item " + std::to_string(index) + " skipped: " + why);
        };
        if (!element.IsObject()) {
            skip("not an object");
            continue;
        }
        const Json::JTokenPtr id = element["ItemId"];
        const Json::JTokenPtr amount = element["Amount"];
        // A missing or non-numeric id becomes -1, which the range test below refuses.
        const double idValue = id->IsNumber() ? id->OptDouble(-1) : -1;
        // Written as a negated condition so that NaN, which fails every comparison, is refused as
        // well. An id of 2 passes; 2.5 and 4 do not.
        if (!(idValue >= 0 && idValue <= 3 && idValue == std::floor(idValue))) {
            skip("not coins, love, power or diamonds");
            continue;
        }
        const double amountValue = amount->IsNumber() ? amount->OptDouble(0) : 0;
        // The limit lies below the largest 64-bit integer, about 9.22e18, so an accepted amount
        // fits. An amount of 0, -5 or 1.5 is refused.
        if (!(amountValue >= 1 && amountValue < 9.0e18 && amountValue == std::floor(amountValue))) {
            skip("no positive whole amount");
            continue;
        }
        // The amount is read again as an integer, because a double cannot hold every whole number
        // above 2^53.
        items.emplace_back(static_cast<int32_t>(idValue), amount->OptLong(0));
    }
    return items;
}

void SettingDialog::OnCdKeyClick() {
    // The flag is shared by all instances, so closing and reopening the settings does not allow a
    // second request while the first is under way.
    if (redeemPending_) return;
    const std::string code = inputField ? inputField->text() : std::string();
    if (code.empty()) {
        ShowGameTip(LocalizedUtil::T(LString::CDKey_Enter_Tip));
        return;
    }
    // Set before the request is made: an answer delivered within the call then clears it, instead
    // of being overwritten and leaving the box blocked.
    redeemPending_ = true;
    // The code is spent once the service answers, so the items are granted even when the settings
    // closed meanwhile; nothing here touches the dialog.
    Plume::TarnikCenter::TarnikCenter::RequestAPI(
        kRedeemApi, GetParam(code),
        &OnRedeemAnswer);
}

void SettingDialog::OnRedeemAnswer(const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                   const Json::JTokenPtr& ret) {
    // Cleared ahead of the early returns, so the player can try again after an error.
    redeemPending_ = false;
    if (netErr) {
        ShowGameTip(*netErr);
        return;
    }
    if (err) {
        ShowGameTip(*err);
        return;
    }
    std::string summary;
    for (const Item& item : RedeemItems(ret)) {
        // True grants the item; ProduceInfo::Upgrade passes false to pay one.
        item.Consume(true);
        // Builds a list like "Ax5 Bx2 " for items named A and B; the space after the last one is
        // trimmed below. If no item was accepted, the toast still appears with an empty list.
        summary += item.Name() + "x" + std::to_string(item.Amount) + " ";
    }
    while (!summary.empty() && summary.back() == ' ') summary.pop_back();
    ShowGameTip(LocalizedUtil::T(LString::GetItem_Tip, summary));
}

void SettingDialog::AddItem() {
    GameData* data = GameData::Ins();
    if (!data) return;
    // Parsed from text, since 10^58 is far beyond the built-in integer types.
    const auto huge = BigInteger::Parse("1" + std::string(58, '0'));
    data->ChangeCoin(*huge);
    data->ChangeLove(*huge);
    data->ChangePower(1000000000);
    data->ChangeDiamond(1000000000);
}

void SettingDialog::OnDestroy() {
    // Takes back the banner that Show asked for, but only while the client still exists, as the
    // dialog may also be destroyed when the game shuts down.
    if (GameClient::Client::Ins()) Banner::Hide();
}

}  // namespace UI
