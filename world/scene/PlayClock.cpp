/*
 * Derives elapsed play time and the day or night phase from ModTime and a stored first-play time.
 * EnsureFirstPlayTime runs before the readers, since without a stored time FirstPlayTime falls
 * back to now and Elapsed stays near 0.
 */
#include "world/scene/PlayClock.h"

#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/ModTime.h"

namespace UI {

bool PlayClock::HasClock() { return ModTime::Ins() != nullptr; }

int64_t PlayClock::Now() { return ModTime::Ins() ? ModTime::Ins()->TimeStamp() : 0; }

void PlayClock::EnsureFirstPlayTime() {
    if (engine::PlayerPrefs::HasKey(kFirstKey)) return;
    engine::Log::Info("test first time");
    // The time is written before the marker that HasKey tests, so a run cut short between the two
    // writes it again.
    SetFirstPlayTime(Now());
    engine::PlayerPrefs::SetString(kFirstKey, kFirstKey);
}

int64_t PlayClock::FirstPlayTime() { return Plume::Security::PlayerPrefsAES::GetLong(kFirstKey, Now()); }

void PlayClock::SetFirstPlayTime(int64_t t) { Plume::Security::PlayerPrefsAES::SetLong(kFirstKey, t); }

int64_t PlayClock::Elapsed() { return Now() - FirstPlayTime(); }

// 15000 s gives 15000 / 7200 = 2, and 2 % 2 = 0, day; 7200 s gives 1, night.
int PlayClock::PhaseOf(int64_t elapsed) { return elapsed < 0 ? 0 : static_cast<int>((elapsed / kPhaseSeconds) % 2); }

}  // namespace UI
