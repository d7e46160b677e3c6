#include "activities/signin/MonthSignMod.h"

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace UI {

void MonthSignMod::NewDay() {
    MonthSignMod* mod = Ins();
    if (!mod) return;
    mod->CanMonthSign = true;
    GameClient::Client* client = GameClient::Client::Ins();
    if (client && client->Config) mod->extraSign = client->Config->extraSign;
    Plume::Security::PlayerPrefsAES::SetInt(kExtraSignKey, mod->extraSign);
}

}  // namespace UI
