/*
 * Formats big amounts, rounds percentages, draws chances, parses number lists, runs the ad flows
 * and spawns a few effects. The rewarded-video functions share one record, g_video: ShowVideoFor
 * opens a wait, the video's answer or the ticket's deferred callback closes it, and VideoPending
 * lets it expire. Each request takes a new generation number, so a late answer cannot close a
 * newer wait. Interstitials leave that record alone and share only the music pause with the
 * videos.
 */
#include "game/data/Utils.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "engine/services/Log.h"
#include "client/ads/AdsModule.h"
#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/resources/Resources.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/Timer.h"
#include "game/data/DataHooks.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"

namespace UI {

// The length of the text picks both the suffix and the place of the point: "12345" has n = 5, so
// group 1 and a = 1, which gives "12.34" and then "12.34a".
std::string Utils::FormatBigInt(const BigInteger& bigInt) {
    const std::string s = bigInt.ToString();
    const size_t n = s.size();
    if (n <= 3) return s;
    const size_t group = (n - 1) / 3;
    if (group >= 34) {
        // Past the suffix table: mantissa and decimal exponent.
        const bool negative = s[0] == '-';
        const std::string digits = negative ? s.substr(1) : s;
        return (negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1, 2) + "e" +
               std::to_string(digits.size() - 1);
    }
    const size_t a = (n - 1) % 3;
    std::string r = s.substr(0, a + 3);
    r.insert(a + 1, ".");
    r += GetA_Z(static_cast<int>(group));
    // The minus sign was counted as a digit, so a negative whose digit count is a multiple of
    // three has only the sign before the point: "-123456" falls in group 2 as "-.12b" and becomes
    // "-0.12b".
    if (r.rfind("-.", 0) == 0) r.insert(1, "0");
    return r;
}

std::string Utils::GetA_Z(int num) {
    if (num == 10) return "J";
    if (num >= 1 && num <= 26) return std::string(1, static_cast<char>('a' + num - 1));
    if (num >= 27 && num <= 33) return ExtraChar[num - 27];
    engine::Log::Error("[Utils] no suffix for thousands group " + std::to_string(num));
    return {};
}

namespace {
int32_t RoundHalfEven(double v) {
    // NaN has no nearest integer and gives 0. Ties go to the even neighbour: 0.125 is 12.5 percent
    // and gives 12, 0.375 is 37.5 and gives 38.
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding mode: nearest, ties to even
    return SaturateToInt32(r);
}
}  // namespace

int32_t Utils::ToPercent(float value) { return RoundHalfEven(static_cast<double>(value * 100.0f)); }
int32_t Utils::ToPercent(double value) { return RoundHalfEven(value * 100.0); }

std::mt19937& Utils::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// value is a percentage: 30 succeeds for the draws 0..29. A value of 0 or less never succeeds and
// one above 99 always does; a fraction counts as the next whole percent, so 12.5 succeeds for
// 0..12.
bool Utils::GetRandom(float value) {
    std::uniform_int_distribution<int> d(0, 99);
    return static_cast<float>(d(Random())) < value;
}

std::vector<int32_t> Utils::Str2IntArr(std::string_view str) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (true) {
        const size_t end = str.find(',', start);
        const std::string piece(str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(piece, &used, 10);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoll accepts trailing text and 64-bit values, so the used length and the 32-bit range
        // are checked here. An empty piece fails too, which makes "" and "1,,2" throw; leading
        // blanks pass, as stoll skips them.
        if (used == 0 || used != piece.size() || v < INT32_MIN || v > INT32_MAX)
            throw std::invalid_argument("Str2IntArr: \"" + piece + "\" is not an integer");
        out.push_back(static_cast<int32_t>(v));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace UI

// --- ads ---

namespace UI {

namespace {

// The one rewarded video (or ticket) being awaited, if any.
struct VideoWait {
    bool pending = false;
    double since = 0;
    // Number of the latest request; a callback compares it with its own before clearing pending.
    uint64_t generation = 0;
};
VideoWait g_video;

void PauseMusic() {
    if (AudioManager* audio = AudioManager::Ins()) audio->PauseMusic();
}
void ResumeMusic() {
    if (AudioManager* audio = AudioManager::Ins()) audio->UnPauseMusic();
}

GameClient::AdsModule* Ads() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Ads.get() : nullptr;
}

// At the end of the current frame; at once when no timer exists (tests without a boot root).
void AtEndOfFrame(std::function<void()> fn) {
    if (Timer::ins()) {
        Timer::EndOfFrame(std::move(fn));
    } else {
        fn();
    }
}

// The answer's "Status" is true (a missing or non-boolean one counts as false).
bool Completed(const Plume::Data::Json::JObjectPtr& answer) {
    return answer && (*answer)["Status"]->GetBool().value_or(false);
}

}  // namespace

bool Utils::VideoPending() {
    // Asking also expires the wait, so an answer that never comes cannot block videos for good.
    // The warning spells out 300 s and must change together with kVideoWaitLimit.
    if (g_video.pending && engine::Time::realtimeSinceStartup() - g_video.since >= kVideoWaitLimit) {
        engine::Log::Warning("[Utils] no answer to the rewarded video within 300 s; another may start");
        g_video.pending = false;
    }
    return g_video.pending;
}

// The generation moves on instead of returning to 0, so callbacks of the forgotten request no
// longer match a later one.
void Utils::ResetVideoState() { g_video = VideoWait{0, 0, g_video.generation + 1}; }

void Utils::ShowVideo(const engine::Ref<engine::Object>& asker, std::function<void()> finishCb,
                      std::function<void()> startCb) {
    ShowVideoFor(
        asker,
        [finishCb = std::move(finishCb)] {
            // The plain form has no way to refuse, so a held ticket is always spent once the
            // callback has run.
            if (finishCb) finishCb();
            return true;
        },
        std::move(startCb));
}

void Utils::ShowVideoFor(const engine::Ref<engine::Object>& asker, std::function<bool()> finishCb,
                         std::function<void()> startCb) {
    if (VideoPending()) return;  // a second tap while one is awaited
    DataStorage* storage = DataStorage::Ins();
    const uint64_t generation = ++g_video.generation;
    auto begin = [generation] {
        g_video.pending = true;
        g_video.since = engine::Time::realtimeSinceStartup();
        g_video.generation = generation;
    };
    // Does nothing when a newer request has taken over after a time-out or a reset.
    auto end = [generation] {
        if (g_video.generation == generation) g_video.pending = false;
    };
    if (storage && storage->ADTicket() > 0) {
        // A held ticket replaces the video; it is spent only when the reward is granted.
        begin();
        // The wait ends before the reward runs, so the reward itself may ask for another video.
        // Asker and ticket count are checked again because both can change before the frame ends.
        // startCb is not called on the ticket path.
        AtEndOfFrame([asker, finishCb = std::move(finishCb), end] {
            end();
            DataStorage* s = DataStorage::Ins();
            if (!asker || !s || s->ADTicket() <= 0) return;
            // Spent only for a reward that was paid.
            if (finishCb && finishCb()) s->SetADTicket(s->ADTicket() - 1);
        });
        return;
    }
    GameClient::AdsModule* ads = Ads();
    if (!ads || !ads->IsVideoReady("")) {
        ShowGameTip(Plume::Localization::LocalizedUtil::T("WatchAd_NoVideo"));
        return;
    }
    begin();
    GameClient::NativeListener onStart([asker, startCb](const Plume::Data::Json::JObjectPtr&) {
        PauseMusic();
        if (asker && startCb) startCb();
    });
    GameClient::NativeListener onFinish([asker, finishCb, end](const Plume::Data::Json::JObjectPtr& answer) {
        end();
        // Runs for every answer, completed or not, and even when the asker is gone.
        if (DataHooks::VideoWatched) DataHooks::VideoWatched();
        ResumeMusic();
        if (!asker) return;  // the asker is gone: nobody to pay
        if (Completed(answer)) {
            AtEndOfFrame([asker, finishCb] {
                // The asker may be destroyed between the answer and the end of the frame, hence
                // the second check. The grant's result is ignored, as no ticket is at stake.
                if (asker && finishCb) finishCb();
            });
        } else {
            ShowGameTip(Plume::Localization::LocalizedUtil::T("Watch_Ad_Not_Complete"));
        }
    });
    ads->ShowVideo("", onStart, onFinish);
}

// When the pacing refuses or there is no ads module, neither callback runs, so callers must not
// rely on finishCb to continue. Without GameData the pacing is not asked. No asker is tracked
// here: whatever the callbacks capture must outlive the ad.
void Utils::ShowInter(std::string_view placement, std::function<void()> startCb, std::function<void()> finishCb) {
    GameData* data = GameData::Ins();
    if (data && !data->CanShowInter(placement)) return;
    engine::Log::Info("[" + std::string(placement) + "]=>ShowInter");
    GameClient::AdsModule* ads = Ads();
    if (!ads) return;
    GameClient::NativeListener onStart([startCb](const Plume::Data::Json::JObjectPtr&) {
        PauseMusic();
        if (startCb) startCb();
    });
    GameClient::NativeListener onFinish([finishCb](const Plume::Data::Json::JObjectPtr&) {
        if (finishCb) finishCb();
        ResumeMusic();
    });
    ads->ShowInter(placement, onStart, onFinish);
}

bool Utils::IfTouchUI() { return !engine::EventSystem::RaycastAll(engine::Input::mousePosition()).empty(); }

namespace {
// Destroys the previous copy before creating the new one, so each holder keeps at most one effect.
void Replace(engine::Ref<engine::GameObject>& holder, const char* path, engine::Transform* parent) {
    if (holder) engine::Object::Destroy(holder.get());
    holder = engine::Instantiate(engine::Resources::LoadTemplate(path), parent);
}
}  // namespace

void Utils::ShowBrush(engine::Ref<engine::GameObject>& brush, engine::Transform* brushParent) {
    Replace(brush, kBrush, brushParent);
}

void Utils::ShowBrush2(engine::Ref<engine::GameObject>& brush, engine::Transform* brushParent) {
    Replace(brush, kBrush2, brushParent);
}

void Utils::ShowUpgrade(engine::Transform* tran) {
    engine::GameObject* effect = engine::Instantiate(engine::Resources::LoadTemplate(kUpgrade), nullptr);
    // The position is copied once, so the effect does not follow tran; with a null tran it stays
    // where it was created.
    if (effect && tran) effect->transform()->SetPosition(tran->position());
}

}  // namespace UI
