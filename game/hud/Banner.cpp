/*
 * Passes banner requests on to the client's ads module and does nothing while the client or that
 * module is absent.
 */
#include "game/hud/Banner.h"

#include "client/ads/AdsModule.h"
#include "client/core/Client.h"

namespace UI {

void Banner::Show() {
    GameClient::Client* client = GameClient::Client::Ins();
    if (client && client->Ads) client->Ads->ShowBanner("");
}

void Banner::Hide() {
    GameClient::Client* client = GameClient::Client::Ins();
    if (client && client->Ads) client->Ads->HideBanner();
}

}  // namespace UI
