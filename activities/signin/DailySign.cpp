#include "activities/signin/DailySign.h"

#include "engine/services/Log.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace UI {

bool DailySign::IsWatchedAD() {
    try {
        return Plume::Security::PlayerPrefsAES::GetBool(kWatchedAdKey, false);
    } catch (const Plume::Security::CryptoError&) {
        engine::Log::Error("[DailySign] saved value \"IsWatchedAD\" is unreadable; taken as false");
        return false;
    }
}

void DailySign::ChangeWatchAD(bool tmp) { Plume::Security::PlayerPrefsAES::SetBool(kWatchedAdKey, tmp); }

}  // namespace UI
