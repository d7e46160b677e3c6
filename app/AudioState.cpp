/*
 * Reports the sound as a JSON fragment that starts with a comma, to be appended inside an open
 * object. The device's two values are written in every case, and the players' entries follow once
 * the audio manager exists.
 */
#include "app/AudioState.h"

#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "json/JToken.h"

namespace app {

using Plume::Data::Json::JBool;
using Plume::Data::Json::JFloat;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JString;

std::string AudioStateJson() {
    auto json = JObject::New();
    json->Add("device", JBool::New(engine::AudioDevice::IsOpen()));
    json->Add("driver", JString::New(engine::AudioDevice::Driver()));
    if (UI::AudioManager* audio = UI::AudioManager::Ins()) {
        // The first of each pair becomes the JSON key of that player's entry.
        const std::pair<const char*, UI::AudioPlayer*> players[] = {{"music", audio->musicPlayer.get()},
                                                                    {"sfx", audio->sfxPlayer.get()},
                                                                    {"gameSound", audio->gameSoundPlayer.get()}};
        for (const auto& [name, player] : players) {
            // A player that is not set has no key at all, rather than an empty entry.
            if (!player) continue;
            auto entry = JObject::New();
            entry->Add("volume", JFloat::New(player->Vol()));
            // Without a source the entry holds just the volume. With a source but no clip, "clip"
            // is an empty string.
            if (const engine::AudioSource* source = player->Source()) {
                entry->Add("clip", JString::New(source->clip() ? source->clip()->name() : std::string()));
                entry->Add("playing", JBool::New(source->isPlaying()));
                entry->Add("paused", JBool::New(source->isPaused()));
                // On the device: the clip's voice still sounds (false while the device is closed).
                entry->Add("sounding", JBool::New(engine::AudioDevice::Sounding(source->voice())));
            }
            json->Add(name, entry);
        }
    }
    return ",\"audio\":" + json->ToString();
}

}  // namespace app
