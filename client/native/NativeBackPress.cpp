/*
 * Acts when the back key is released: unless a dialog took the press, it saves first and only then
 * asks the host to quit, so the data is written before the host can end the game.
 */
#include "client/native/NativeBackPress.h"

#include "client/core/Client.h"
#include "client/native/NativeModule.h"
#include "engine/input/Input.h"
#include "engine/native/NativeInterop.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/ModManager.h"
#include "foundation/ui/MenuBackBtn.h"

namespace GameClient {

void NativeBackPress::LateUpdate() {
    if (!engine::NativeInterop::Available()) return;
    // Kept until the release, which may come many frames later.
    if (engine::Input::GetKeyDown(engine::Input::kBackKey)) downStep_ = engine::Input::stepCount();
    if (!engine::Input::GetKeyUp(engine::Input::kBackKey)) return;
    if (UI::MenuBackBtn::TookBackKey(downStep_)) return;  // the press closed a dialog
    if (UI::ModManager* manager = UI::ModManager::Ins())
        manager->SaveAllMod();
    else
        engine::PlayerPrefs::Save();
    Client* client = Client::Ins();
    if (client && client->Native) client->Native->Quit();
}

}  // namespace GameClient
