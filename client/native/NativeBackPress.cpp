#include "client/native/NativeBackPress.h"

#include "client/core/Client.h"
#include "client/native/NativeModule.h"
#include "engine/input/Input.h"
#include "engine/native/NativeInterop.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/ModManager.h"

namespace GameClient {

void NativeBackPress::Update() {
    if (!engine::NativeInterop::Available() || !engine::Input::GetKeyUp(engine::Input::kBackKey)) return;
    if (UI::ModManager* manager = UI::ModManager::Ins())
        manager->SaveAllMod();
    else
        engine::PlayerPrefs::Save();
    Client* client = Client::Ins();
    if (client && client->Native) client->Native->Quit();
}

}  // namespace GameClient
