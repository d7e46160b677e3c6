/*
 * Plays clips through SDL_mixer and hands each caller a voice: a channel number paired with a
 * serial. One shared state holds the serial last given to each channel and the decoded chunks by
 * file. After Open succeeds, Play gets the chunk, finds a free channel and records a new serial
 * there. The other voice operations first compare that serial, so an old voice cannot touch the
 * sound that took over its channel.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Play doubles the channels when all are busy: 32, 64, 128, then 256, after which further sounds
// are dropped.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
// Samples a mix: about 23 ms, short enough for a tap's click to follow the tap.
constexpr int kMixSamples = 1024;

struct DeviceState {
    bool open = false;
    // Close leaves this set, so the warning appears at most once in a run.
    bool reported = false;  // the device's absence was said
    int channels = 0;
    // Starts at 1 because 0 in serials marks a channel without a voice.
    uint64_t nextSerial = 1;
    std::vector<uint64_t> serials;  // by channel: the voice it plays
    std::map<std::string, Mix_Chunk*> chunks;  // by file
    std::set<std::string> unreadable;           // files said once
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

int MixerVolume(float volume) {
    // Written as a negation so that NaN also gives silence instead of reaching lround. With the
    // mixer's maximum of 128, a volume of 0.5 gives 64.
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// A sound that ended by itself still matches until its channel is reused or halted, which is why
// Sounding also asks the mixer.
bool Current(const AudioVoice& voice) {
    const DeviceState& state = State();
    return state.open && voice.channel >= 0 && voice.channel < static_cast<int>(state.serials.size()) &&
           state.serials[static_cast<size_t>(voice.channel)] == voice.serial;
}

void ReportClosed(const std::string& why) {
    DeviceState& state = State();
    if (state.reported) return;
    state.reported = true;
    Log::Warning("[Audio] no sound device (" + why + "): music and effects are silent");
}

// Clips of the same file share one chunk, which the state owns until Close; callers must not free
// it. A file that failed is not tried again until the device has been closed.
Mix_Chunk* Chunk(const AudioClip& clip) {
    DeviceState& state = State();
    const std::string file = clip.file().string();
    if (file.empty()) return nullptr;
    if (auto it = state.chunks.find(file); it != state.chunks.end()) return it->second;
    if (state.unreadable.count(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        state.unreadable.insert(file);
        Log::Error("[Audio] cannot read the clip " + file + ": " + Mix_GetError());
        return nullptr;
    }
    state.chunks.emplace(file, chunk);
    return chunk;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& state = State();
    if (state.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportClosed(SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver is how a person asks for silence: nothing would be heard anyway.
    if (driver && std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ReportClosed("SDL_AUDIODRIVER is dummy");
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kMixSamples) != 0) {
        // Copied before the shutdown, which could replace SDL's error text.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ReportClosed(why);
        return false;
    }
    // OGG Vorbis where the mixer has it; WAV needs no decoder.
    Mix_Init(MIX_INIT_OGG);
    state.channels = Mix_AllocateChannels(kFirstChannels);
    // Sized by the count the mixer actually granted, since channel numbers index this list.
    state.serials.assign(static_cast<size_t>(state.channels), 0);
    state.open = true;
    Log::Info(std::string("[Audio] sound device open (") + (driver ? driver : "?") + ")");
    return true;
}

void AudioDevice::Close() {
    DeviceState& state = State();
    if (!state.open) return;
    // Playing channels read from their chunks, so they must stop before the chunks are freed, and
    // the chunks go before the mixer closes. nextSerial is not reset: a voice from before a reopen
    // can never match a new one.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : state.chunks) Mix_FreeChunk(chunk);
    state.chunks.clear();
    state.unreadable.clear();
    state.serials.clear();
    state.channels = 0;
    state.open = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return State().open; }

std::string AudioDevice::Driver() {
    if (!State().open) return {};
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

AudioVoice AudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    DeviceState& state = State();
    if (!state.open) return {};
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && state.channels < kMostChannels) {
        // Every channel sounds: more of them, rather than cutting a sound short.
        state.channels = Mix_AllocateChannels(state.channels * 2);
        // Existing serials stay in place, so voices already playing remain valid; the added
        // channels start at 0.
        state.serials.resize(static_cast<size_t>(state.channels), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) return {};
    // The volume before the start, so that a silent voice never sounds for a mix.
    Mix_Volume(channel, MixerVolume(volume));
    // The mixer counts extra repeats: 0 plays once and -1 repeats without end.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("[Audio] cannot play " + clip.name() + ": " + Mix_GetError());
        return {};
    }
    // Taken only once the sound has started, so a failed start leaves the channel's record
    // unchanged.
    const uint64_t serial = state.nextSerial++;
    state.serials[static_cast<size_t>(channel)] = serial;
    return {channel, serial};
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume) {
    if (Current(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioDevice::Pause(const AudioVoice& voice) {
    if (Current(voice)) Mix_Pause(voice.channel);
}

void AudioDevice::Resume(const AudioVoice& voice) {
    if (Current(voice)) Mix_Resume(voice.channel);
}

void AudioDevice::Halt(const AudioVoice& voice) {
    if (!Current(voice)) return;
    Mix_HaltChannel(voice.channel);
    // Makes the voice, and every copy of it, stale at once instead of when the channel is next
    // used.
    State().serials[static_cast<size_t>(voice.channel)] = 0;
}

bool AudioDevice::Sounding(const AudioVoice& voice) { return Current(voice) && Mix_Playing(voice.channel) != 0; }

}  // namespace engine
