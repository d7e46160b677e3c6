#pragma once
// The settings dialog: the rows that keep the player's switches (their own components), the
// ad-button mode, and the redeem-code box, which asks the game service for a code's items.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/Item.h"
#include "game/settings/SettingItems.h"
#include "json/JToken.h"

namespace UI {

class SettingDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/SettingDialog";
    static constexpr std::string_view kRedeemApi = "Client.UseRedeemCode";

    // Overlays the dialog over the dim background and asks for the banner.
    static void Show();

    std::vector<engine::Ref<AdModeItem>> adModeItems;
    engine::Ref<engine::InputField> inputField;

    // Stores the mode in the game data (saved with its document), redraws the mode rows and raises
    // AdBtnModChange.
    void OnAdModeClick(bool adBtnMode);
    // Sends the field's code; an empty field toasts "CDKey_Enter_Tip". Taps while a request is under
    // way are ignored.
    void OnCdKeyClick();
    // {"appId", "uid", "pkgType", "code"} from the backend client's configuration.
    static Plume::Data::Json::JObjectPtr GetParam(std::string_view code);
    // The items of a redeem answer: an array of {"ItemId", "Amount"}; an element that is not an
    // object, names no coins, love, power or diamonds, or has no positive whole amount is logged and
    // left out. Anything but an array holds none.
    static std::vector<Item> RedeemItems(const Plume::Data::Json::JTokenPtr& ret);
    // The service's answer to a code, also after the settings closed (the code is spent): the
    // items are granted and named in one toast; an error is toasted as it is.
    static void OnRedeemAnswer(const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                               const Plume::Data::Json::JTokenPtr& ret);
    // A developer grant that no control calls: 10^58 coins and love, 10^9 power and diamonds.
    void AddItem();
    static bool RedeemPending() { return redeemPending_; }

    // Without rows in the template's list, the dialog's own AdModeItem rows, in tree order.
    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    inline static bool redeemPending_ = false;
};

}  // namespace UI
