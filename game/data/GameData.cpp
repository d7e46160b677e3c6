/*
 * Keeps the player's currencies, settings, ad cool-downs and offline time, and turns table
 * constants into love yields. Load reads the constants, then the saved document, then hooks the
 * configuration and GameLoading::Done, whose listeners start the offline offer and the frame-rate
 * check. Save writes the document back, and a member that could not be read goes back as stored
 * while its default is unchanged. Gains and buffs are asked of EconomyHooks and DataStorage at the
 * moment of use. Currency changes are announced at once through events but reach the store with a
 * later Save.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/localization/LString.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/Timer.h"
#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/NotificationModule.h"
#include "client/purchase/IAPModule.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "foundation/ui/sprites/Atlas.h"
#include "game/data/EventManage.h"
#include "game/data/DataHooks.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameLoading.h"
#include "game/data/TimeUtil.h"

namespace UI {

namespace Json = Plume::Data::Json;

namespace {

// Held in 64 bits so that range checks against it are not done in 32-bit arithmetic.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Brings a 64-bit sum into 0 to 2147483647: −20 becomes 0 and 3000000000 becomes 2147483647.
int32_t ClampTotal(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kInt32Max)); }

// A JSON number as a 64-bit integer, saturating; nullopt for anything but a number.
std::optional<int64_t> NumberAsInt64(const Json::JTokenPtr& token) {
    if (!token || !token->IsNumber()) return std::nullopt;
    // Integers skip the route through double, which is exact only up to 2^53; large timestamps and
    // amounts keep their last digits.
    if (token->Kind() == Json::JKind::Int || token->Kind() == Json::JKind::Long) return token->GetLong();
    return SaturateToInt64(token->OptDouble(0));
}

// A required numeric member of "Config".
double ConfigNumber(const Json::JTokenPtr& object, std::string_view key, std::string_view where = {}) {
    // The object must already be known to be a JSON object, because it is dereferenced unchecked.
    // The prefix in `where` serves the error text alone, as in "AnimalLove.LoveInterval".
    Json::JTokenPtr value = (*object)[key];
    if (!value->IsNumber())
        throw std::runtime_error("table \"Config\": " + std::string(where) + std::string(key) +
                                 (value->IsNone() ? " is missing" : " is not a number"));
    return value->OptDouble(0);
}

// Sends one parameter whose name depends on the sign; zero counts as spent. The amount is the
// change asked for, not the one applied: taking 50 from a total of 30 leaves 0 and reports −50.
void Report(const GameClient::StatEvent& event, const char* gained, const char* spent, int32_t amount) {
    GameClient::StatParams params;
    params.emplace_back(amount > 0 ? gained : spent, amount);
    event.Trigger(params);
}

}  // namespace

// --- currencies ---

void GameData::ChangeCoin(const BigInteger& val) {
    totalCoin_ += val;
    // The total stops at zero instead of going into debt, so callers that must refuse a purchase
    // ask CoinIsEnough first. Listeners still receive the full requested change next to the new
    // total.
    if (totalCoin_.Sign() < 0) totalCoin_ = BigInteger();
    CoinChange.Invoke(totalCoin_, val);
}

// Same floor at zero as for coins, but listeners get the new total without the change.
void GameData::ChangeLove(const BigInteger& val) {
    totalLove_ += val;
    if (totalLove_.Sign() < 0) totalLove_ = BigInteger();
    LoveChange.Invoke(totalLove_);
}

void GameData::ChangePower(int32_t amount) {
    // Widened before the addition: 2147483647 + 1 would overflow in 32 bits, whereas here it is
    // clamped back to 2147483647.
    totalPower_ = ClampTotal(static_cast<int64_t>(totalPower_) + amount);
    PowerChange.Invoke(totalPower_);
    Report(GameClient::StatEvent::Power, "能量总数获得", "能量总数消耗", amount);
}

void GameData::ChangeDiamond(int32_t amount) {
    totalDiamond_ = ClampTotal(static_cast<int64_t>(totalDiamond_) + amount);
    DiamondChange.Invoke(totalDiamond_);
    Report(GameClient::StatEvent::Diamond, "钻石总数获得", "钻石总数消耗", amount);
}

// With no game data alive the answer is false, so nothing can be bought then, not even at price
// zero.
bool GameData::CoinIsEnough(const BigInteger& val) { return Ins() && Ins()->totalCoin_ >= val; }
bool GameData::LoveIsEnough(const BigInteger& val) { return Ins() && Ins()->totalLove_ >= val; }

Json::JTokenPtr GameData::GetConfig(std::string_view key) {
    // Gives an empty token instead of a null pointer, so callers can test or read the result
    // without a null check.
    if (!config_ || !config_->IsObject()) return Json::JNone::New(key);
    return (*config_)[key];
}

// --- love yields ---

double GameData::LoveEarning() const {
    const double buff = EconomyHooks::GetAllAnimalBuff();
    // The factors multiply: a base of 10 with a buff of 1.5 and a gain of 1.2 yields 18 per animal
    // and interval.
    return loveEarningP1 * buff * EconomyHooks::GetFinalGain(EconomyHooks::kAnimalLoveGain, true);
}

BigInteger GameData::GetLoveByTime(int64_t time, double gain) const {
    // The interval is used as a whole number of seconds; one that comes out as zero is refused
    // below, before it could be a divisor.
    const int64_t interval = SaturateToInt64(LoveInterval);
    // A clock set back gives a negative time: nothing, never a debt.
    if (interval <= 0 || time <= 0) return BigInteger();
    // Counts completed intervals and drops the rest: 125 seconds at an interval of 10 give 12.
    // With 18 love per interval, 3 animals and a gain of 1, that makes 648.
    const int64_t w = time / interval;
    const double love = LoveEarning() * static_cast<double>(w) * EconomyHooks::GetTotalPeople() * gain;
    // Written as a negation so that a NaN product is caught as well; `love <= 0` would let it
    // through to the conversion.
    if (!(love > 0)) return BigInteger();
    // Straight to the exact integer: late-game yields pass the 64-bit range.
    return BigInteger::FromDouble(love);
}

// A normal yield is credited here, so the caller must not add the returned amount again. A doubled
// one is returned without being credited: with a yield of 50, false adds 50 and returns 50, true
// returns 100 and leaves the total alone.
BigInteger GameData::ProduceLove(bool isDouble) {
    const DataStorage* storage = DataStorage::Ins();
    const double a = LoveEarning() * (1.0 + (storage ? storage->LoveAddBuff : 0.0f));
    BigInteger amount = BigInteger::FromDouble(isDouble ? 2 * a : a);
    if (!isDouble) ChangeLove(amount);
    return amount;
}

// The stored buff is added to the production gain before the base scales both: a base of 0.1, a
// buff of 0.5 and a gain of 1.2 give 0.17.
float GameData::DoubleLoveProb() const {
    const DataStorage* storage = DataStorage::Ins();
    return baseDoubleLoveProb *
           ((storage ? storage->DoubleLovePer : 0.0f) + EconomyHooks::GetFinalGain(EconomyHooks::kDoubleLoveProb, true));
}

// --- icons ---

namespace {
// Without the atlas this logs the wanted name and returns null, so callers have to cope with a
// null sprite.
engine::SpriteRef FromSprites(const std::shared_ptr<Atlas>& atlas, std::string_view name) {
    if (!atlas) {
        engine::Log::Error("[GameData] the atlas \"Sprites\" is not loaded; no sprite " + std::string(name));
        return nullptr;
    }
    return atlas->GetSprite(name);
}
}  // namespace

engine::SpriteRef GameData::GetItemIcon(ItemType type) {
    const auto n = static_cast<int>(type);
    GameData* data = Ins();
    // Checked as a signed number before the cast to size_t, where a negative type would turn into
    // a huge index.
    if (!data || n < 0 || n >= static_cast<int>(data->itemIcons.size())) {
        engine::Log::Error("[GameData] no item icon for type " + std::to_string(n));
        return nullptr;
    }
    return data->itemIcons[static_cast<size_t>(n)];
}

engine::SpriteRef GameData::GetProduceIcon(int type) { return FromSprites(sprites_, std::to_string(type)); }
engine::SpriteRef GameData::GetShopIcon(std::string_view name) { return FromSprites(sprites_, name); }
// Land 3 is looked up as "land_3" here and as "landup_3" for its upgrade icon.
engine::SpriteRef GameData::GetLandIcon(int landID) { return FromSprites(sprites_, "land_" + std::to_string(landID)); }
engine::SpriteRef GameData::GetLandUpIcon(int landID) {
    return FromSprites(sprites_, "landup_" + std::to_string(landID));
}
engine::SpriteRef GameData::GetAnimalIcon(int animalID) { return FromSprites(sprites_, std::to_string(animalID)); }
engine::SpriteRef GameData::GetAwardIcon(ItemType itemType, int index) {
    return FromSprites(sprites_, std::string(ItemTypeName(itemType)) + std::to_string(index));
}

// --- loading and saving ---

void GameData::Load() {
    // The weather table.
    try {
        // A failure in this table is logged and loading goes on; rows added before the bad one
        // stay in use.
        Json::JTokenPtr weather = GetLocalJson("WeatherData");
        Json::JArrayPtr rows = weather->AsArray();
        for (int32_t i = 0; i < rows->Count(); ++i) weatherData_.AddData((*rows)[i]);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameData] table \"WeatherData\" unusable: ") + e.what());
    }
    // Outside the try block on purpose of effect: an unusable "Config" table throws out of Load,
    // and the saved document is then not read.
    LoadConstants();
    sprites_ = Atlas::Load("Sprites");
    LoadDocument();
    // The configuration may be complete already: read the interstitial targets now, then on each change.
    if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config) {
        // Kept in a member because OnDestroy needs the same delegate to unregister it.
        configListener_ = GameClient::Delegate<>([this] { OnConfigChange(); });
        client->Config->AddOnChange(configListener_);
    }
    // Runs without a client too, which leaves the targets empty and interstitials unrestricted.
    OnConfigChange();
    if (!IsGuideDone && DataHooks::AddGuideModule) DataHooks::AddGuideModule(*gameObject());
    dataStorage_ = DataStorage::Ins();
    if (!dataStorage_) engine::Log::Error("[GameData] loaded before the saved-value store");

    // The screen size is taken once, before SetQuality shrinks it. Reading it again later would
    // compound the scaling: 1080 at 50 percent is 540, and a second pass from there would give
    // 270.
    if (baseWidth_ == 0 || baseHeight_ == 0) {
        baseWidth_ = engine::Screen::width();
        baseHeight_ = engine::Screen::height();
    }
    SetQuality(static_cast<QualityGrade>(CurrentQuality));
    // The listeners hold a reference they can test, so a Done event after this object is gone does
    // nothing.
    engine::Ref<GameData> self(this);
    offlineListener_ = GameLoading::Done.AddListener([self] {
        if (self) self->CheckOffline();
    });
    if (!QualityTip) {
        qualityListener_ = GameLoading::Done.AddListener([self] {
            if (self) self->CheckQuality();
        });
    }}

void GameData::Start() {
    BaseMod<GameData>::Start();
    // Diamonds paid while no game data could hold them (a language restart) are credited now.
    GameClient::IAPModule::CreditPending();
}

// Stops with an exception at the first member that is missing or not a number; the members read
// before it have already been assigned.
void GameData::LoadConstants() {
    config_ = GetLocalJson("Config");
    if (!config_ || !config_->IsObject()) throw std::runtime_error("table \"Config\" is not an object");
    AnimalCostRate = ConfigNumber(config_, "AnimalCostRate");
    AnimalBaseCost = ConfigNumber(config_, "AnimalBaseCost");
    LandMaxLevel = SaturateToInt32(ConfigNumber(config_, "LandMaxLevel"));
    BaseAnimalGain = ConfigNumber(config_, "BaseAnimalGain");
    AdReward = SaturateToInt32(ConfigNumber(config_, "AdReward"));
    AdExtraReward = SaturateToInt32(ConfigNumber(config_, "AdExtraReward"));
    Json::JTokenPtr love = (*config_)["AnimalLove"];
    if (!love->IsObject()) throw std::runtime_error("table \"Config\": AnimalLove is not an object");
    LoveInterval = static_cast<float>(ConfigNumber(love, "LoveInterval", "AnimalLove."));
    DoubleLoveInterval = static_cast<float>(ConfigNumber(love, "DoubleLoveInterval", "AnimalLove."));
    baseDoubleLoveProb = static_cast<float>(ConfigNumber(love, "DoubleLoveProb", "AnimalLove."));
    loveEarningP1 = ConfigNumber(love, "LoveEarningP1", "AnimalLove.");
    loveEarningP2 = ConfigNumber(love, "LoveEarningP2", "AnimalLove.");
}

void GameData::LoadDocument() {
    // Records of unreadable values belong to one load; left over from an earlier one, they could
    // overwrite good values in Save.
    damaged_.clear();
    damagedAdCd_.clear();
    Json::JTokenPtr doc = GetJson(kSaveKey);
    if (!doc->IsObject()) {
        engine::Log::Error("[GameData] saved \"DataJson\" is not an object; starting from the defaults");
        doc = Json::JObject::New();
    }
    // An absent member takes the default silently. An unreadable one takes it too but is
    // remembered: "12a" under TotalCoin gives 150 in use, with "12a" kept for Save.
    auto currency = [&](std::string_view member, BigInteger& out, int def) {
        Json::JTokenPtr token = (*doc)[member];
        out = BigInteger(def);
        if (token->IsNone()) return;
        if (token->IsString()) {
            if (auto value = BigInteger::Parse(token->AsString())) {
                out = std::move(*value);
                return;
            }
        }
        engine::Log::Error("[GameData] \"DataJson\" member " + std::string(member) + " is not a decimal integer (" +
                           token->ToString().substr(0, 40) + "); using " + std::to_string(def) + " until it changes");
        // The default's text is stored beside the original token so that Save can tell whether the
        // value has changed since.
        damaged_[std::string(member)] = Damaged{token->Copy(), out.ToString()};
    };
    currency("TotalCoin", totalCoin_, 150);
    currency("TotalLove", totalLove_, 1000);
    if (totalCoin_.Sign() < 0) totalCoin_ = BigInteger();
    if (totalLove_.Sign() < 0) totalLove_ = BigInteger();
    bool totalDamaged = false;
    // Absent means 0 without complaint. Out-of-range numbers are clamped, so −5 gives 0 and
    // 3000000000 gives 2147483647, while a value that is no number gives 0; these cases also mark
    // the document as damaged.
    auto total = [&](std::string_view member) {
        Json::JTokenPtr token = (*doc)[member];
        if (token->IsNone()) return 0;
        std::optional<int64_t> value = NumberAsInt64(token);
        if (value && *value >= 0 && *value <= kInt32Max) return static_cast<int32_t>(*value);
        const int32_t used = value ? ClampTotal(*value) : 0;
        engine::Log::Error("[GameData] \"DataJson\" member " + std::string(member) + " is out of range (" +
                           token->ToString().substr(0, 40) + "); using " + std::to_string(used));
        totalDamaged = true;
        return used;
    };
    totalPower_ = total("TotalPower");
    totalDiamond_ = total("TotalDiamond");
    // With no readable grade stored, 100 means the unscaled resolution.
    CurrentQuality = SaturateToInt32(static_cast<double>(NumberAsInt64((*doc)["QualityGrade"]).value_or(100)));
    PushOption = (*doc)["PushOption"]->OptBool(true);
    QuitTime = NumberAsInt64((*doc)["QuitTime"]).value_or(0);
    PendingOffline = std::max<int64_t>(0, NumberAsInt64((*doc)["PendingOffline"]).value_or(0));
    IsGuideDone = (*doc)["IsGuideDone"]->OptBool(false);
    QualityTip = (*doc)["QualityTip"]->OptBool(false);
    AdBtnMode = (*doc)["AdBtnMode"]->OptBool(false);
    FishingGuide = (*doc)["FishingGuide"]->OptBool(false);
    // The next save writes the values in use: the stored text goes on under a backup key first.
    if (!damaged_.empty() || totalDamaged) Plume::Security::PlayerPrefsAES::KeepDamaged(kSaveKey);

    adCd_.clear();
    Json::JTokenPtr cds = (*doc)["AdCd"];
    if (cds->IsArray()) {
        Json::JArrayPtr elements = cds->AsArray();
        for (int32_t i = 0; i < elements->Count(); ++i) {
            Json::JTokenPtr element = (*elements)[i];
            std::optional<int64_t> type, cd;
            if (element->IsObject()) {
                type = NumberAsInt64((*element)["AdType"]);
                cd = NumberAsInt64((*element)["Cd"]);
            }
            // An entry needs both numbers and a known type; otherwise it is set aside and written
            // back by Save, not lost.
            if (!type || !cd || !IsItemType(*type)) {
                engine::Log::Error("[GameData] \"DataJson\" AdCd element " + element->ToString().substr(0, 60) +
                                   " is malformed; left out");
                damagedAdCd_.push_back(element->Copy());
                continue;
            }
            const auto itemType = static_cast<ItemType>(*type);
            // emplace does not overwrite, so with two entries for one type the earlier one wins
            // and the later is only preserved.
            if (!adCd_.emplace(itemType, *cd).second) {
                engine::Log::Error("[GameData] \"DataJson\" AdCd holds a second entry for type " +
                                   std::to_string(*type) + "; the first is kept");
                damagedAdCd_.push_back(element->Copy());
            }
        }
    } else if (!cds->IsNone()) {
        engine::Log::Error("[GameData] \"DataJson\" member AdCd is not an array; no cool-downs");
        damaged_["AdCd"] = Damaged{cds->Copy(), "[]"};
    }
    const int64_t now = TimeUtil::Timestamp();
    for (auto& [type, expiry] : adCd_) {
        // Capped before scheduling, because `expiry` refers to the same map value and must show
        // the shortened time. CapAdCd changes values without adding or removing entries, so the
        // loop stays valid.
        CapAdCd(type);
        if (expiry > now) ScheduleAdCdEnd(type, expiry - now);
    }
}

void GameData::Save() {
    // Until CheckOffline has run, the stored quit time is written back unchanged. Stamping it
    // earlier would wipe out the absence still to be measured.
    if (offlineChecked_) QuitTime = TimeUtil::Timestamp();
    Json::JObjectPtr doc = Json::JObject::New();
    // Decides between the stored original and the current value. With an unreadable TotalCoin,
    // "150" still equals the default text and the original goes back; after a gain of 10 the text
    // is "160", the record is dropped and 160 is written from then on.
    auto member = [&](std::string_view name, Json::JTokenPtr value, const std::string& text) {
        if (auto it = damaged_.find(name); it != damaged_.end()) {
            // Still the default taken for an unreadable member: keep what was stored.
            if (it->second.defaultText == text) value = it->second.stored->Copy();
            else damaged_.erase(it);
        }
        doc->Set(name, std::move(value));
    };
    member("TotalCoin", Json::JToken::Create(totalCoin_.ToString()), totalCoin_.ToString());
    member("TotalLove", Json::JToken::Create(totalLove_.ToString()), totalLove_.ToString());
    doc->Set("TotalPower", Json::JToken::Create(totalPower_));
    doc->Set("TotalDiamond", Json::JToken::Create(totalDiamond_));
    doc->Set("QualityGrade", Json::JToken::Create(CurrentQuality));
    doc->Set("PushOption", Json::JToken::Create(PushOption));
    doc->Set("QuitTime", Json::JToken::Create(QuitTime));
    doc->Set("PendingOffline", Json::JToken::Create(PendingOffline));
    doc->Set("IsGuideDone", Json::JToken::Create(IsGuideDone));
    doc->Set("QualityTip", Json::JToken::Create(QualityTip));
    doc->Set("AdBtnMode", Json::JToken::Create(AdBtnMode));
    doc->Set("FishingGuide", Json::JToken::Create(FishingGuide));
    Json::JArrayPtr cds = Json::JArray::New();
    for (const auto& [type, expiry] : adCd_) {
        Json::JObjectPtr entry = Json::JObject::New();
        entry->Set("AdType", Json::JToken::Create(static_cast<int32_t>(type)));
        entry->Set("Cd", Json::JToken::Create(expiry));
        cds->Add(entry);
    }
    // Unreadable elements go back as they were, after the ones in use.
    for (const Json::JTokenPtr& element : damagedAdCd_) cds->Add(element->Copy());
    // The text is just a marker here: "[]" matches the record made for an AdCd that was not an
    // array, and "entries" does not, so the first real cool-down replaces the stored value.
    member("AdCd", cds, adCd_.empty() && damagedAdCd_.empty() ? "[]" : "entries");
    SaveJson(kSaveKey, doc);
}

// Unregisters what Load registered before the base class takes the object down.
void GameData::OnDestroy() {
    GameLoading::Done.RemoveListener(offlineListener_);
    GameLoading::Done.RemoveListener(qualityListener_);
    if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config && configListener_)
        client->Config->RemoveOnChange(configListener_);
    BaseMod<GameData>::OnDestroy();
}

// --- ad cool-downs ---

int64_t GameData::AdCdDuration(ItemType type) const {
    // Coins have a fixed cool-down that neither the configuration nor the stored buff alters.
    if (type == ItemType::Coin) return kCoinAdCd;
    int64_t base = kDefaultAdCd;
    if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config)
        base = (*client->Config)[std::string(ItemTypeName(type)) + "AdCd"]->OptLong(kDefaultAdCd);
    const DataStorage* storage = DataStorage::Ins();
    const float factor = 1.0f + (storage ? storage->TreasureBoxCD : 0.0f);
    // The buff is a signed fraction: a base of 300 with −0.25 gives 225. Below −1 the product
    // would be negative and is raised to 0, which means ready at once.
    return std::max<int64_t>(0, SaturateToInt64(static_cast<float>(base) * factor));
}

// Starts the cool-down from now, replacing one that is still running for the type.
void GameData::AddAdCd(ItemType type) {
    const int64_t duration = AdCdDuration(type);
    adCd_[type] = TimeUtil::Timestamp() + duration;
    ScheduleAdCdEnd(type, duration);
}

void GameData::ScheduleAdCdEnd(ItemType type, int64_t seconds) {
    // One scheduled end per type: a replaced cool-down's end is dropped with it.
    const std::string key = "adcd" + std::to_string(static_cast<int>(type));
    StopRoutine(key);
    // The type and the wait are parameters, not captures: a coroutine copies its parameters into
    // its frame, while captures would die with this temporary lambda before the wait is over.
    StartRoutine(
        [](ItemType t, double wait) -> engine::Routine {
            co_await engine::WaitRealtime(wait);
            EventManage::AdCdChange.Trigger(GameClient::EventArgs{t, true});
        }(type, static_cast<double>(seconds)),
        key);
}

// Limits the remaining time to one full cool-down, which matters after the clock is set back or
// the duration shrinks. At time 1000 with a duration of 300, an expiry of 5000 becomes 1300. Zero
// means no cool-down and is left alone.
void GameData::CapAdCd(ItemType type) {
    auto it = adCd_.find(type);
    if (it == adCd_.end() || it->second == 0) return;
    const int64_t now = TimeUtil::Timestamp();
    const int64_t full = AdCdDuration(type);
    if (it->second - now > full) it->second = now + full;
}

// Gives the seconds left, or 0 when there is no entry. An ended cool-down stays in the map and
// gives a negative number: an expiry of 1300 read at 1500 returns −200.
int64_t GameData::GetAdCd(ItemType type) {
    auto it = adCd_.find(type);
    if (it == adCd_.end()) return 0;
    CapAdCd(type);
    return it->second - TimeUtil::Timestamp();
}

bool GameData::AdInCd(ItemType type) {
    auto it = adCd_.find(type);
    if (it == adCd_.end() || it->second == 0) return false;
    CapAdCd(type);
    // Strictly less, so the ad is ready in the very second of its expiry.
    return TimeUtil::Timestamp() < it->second;
}

// --- interstitial pacing ---

void GameData::OnConfigChange() {
    // Cleared first, so a configuration that has lost a usable "InterAd" object also drops the old
    // targets.
    interTargets_ = nullptr;
    GameClient::Client* client = GameClient::Client::Ins();
    if (!client || !client->Config) return;
    Json::JTokenPtr value = (*client->Config)["InterAd"];
    if (value && value->IsObject()) interTargets_ = value->AsObject();
}

// Asking counts as an attempt, so call it once per opportunity. With a target of 3 the first two
// calls store 1 and 2 and return false; the third returns true and stores 0. A target of 1 or less
// shows every time.
bool GameData::CanShowInter(std::string_view placement) {
    if (!interTargets_ || placement.empty()) return true;
    auto it = interCounts_.find(placement);
    int32_t count = (it == interCounts_.end() ? 0 : it->second) + 1;
    const int32_t n = (*interTargets_)[placement]->OptInt(kDefaultInterEvery);
    const bool show = count >= n;
    if (show) count = 0;
    engine::Log::Info("[" + std::string(placement) + "]=>" + std::to_string(count) + "=>" + (show ? "True" : "False"));
    interCounts_[std::string(placement)] = count;
    return show;
}

}  // namespace UI

// --- offline income ---

namespace UI {

void GameData::CheckOffline() {
    // Set before the early returns, so that Save starts stamping the quit time even when there is
    // nothing to offer.
    offlineChecked_ = true;
    if (QuitTime == 0 || !IsGuideDone) return;
    const int64_t now = TimeUtil::Timestamp();
    const int64_t away = now - QuitTime;
    // Also a clock set back: a negative absence offers nothing. An absence offered before and never
    // settled (the game ended with its dialog open) is offered again, with any new one added.
    const int64_t fresh = away >= 90 ? away : 0;
    // An absence of 60 seconds counts as 0 and ends here unless an older one is pending.
    if ((fresh == 0 && PendingOffline == 0) || DataHooks::IsTutorialShown()) return;
    // 600 pending seconds and 100 new ones are offered as 700; the comparison keeps the sum from
    // overflowing.
    const int64_t offer = PendingOffline > INT64_MAX - fresh ? INT64_MAX : PendingOffline + fresh;
    // The absence is offered once: from now on it counts from here, also after a restart or a crash,
    // and it stays pending in the store until it is collected or declined.
    QuitTime = now;
    // Stored and flushed before the dialog is scheduled, so the offer survives if the game ends
    // while the dialog is open.
    PendingOffline = offer;
    Save();
    engine::PlayerPrefs::Save();
    Timer::WaitShowDialog(
        [offer] {
            if (DataHooks::ShowOfflineDialog) DataHooks::ShowOfflineDialog(offer);
        },
        0);
}

// Closes the offer and flushes at once, or the same absence would be offered again at the next
// check. It credits no income itself.
void GameData::SettleOffline() {
    PendingOffline = 0;
    Save();
    engine::PlayerPrefs::Save();
}

void GameData::OnApplicationPause(bool paused) {
    BaseMod<GameData>::OnApplicationPause(paused);
    // Drops a reminder still waiting from an earlier resume, so that it cannot follow the one sent
    // for a new pause.
    StopRoutine(kResumeReminderKey);
    if (!paused && GameLoading::isDone) {
        CheckOffline();
        return;
    }
    if (paused) {
        SendOfflineReminder();
        return;
    }
    // Resumed before the game scene is up. The client clears every notification on resume, after
    // the game data has heard it: the reminder goes at the end of the frame, past that clear.
    StartRoutine(ResumeReminder(), kResumeReminderKey);
}

engine::Routine GameData::ResumeReminder() {
    co_await engine::EndOfFrame();
    SendOfflineReminder();
}

void GameData::SendOfflineReminder() {
    if (!PushOption) return;
    GameClient::Client* client = GameClient::Client::Ins();
    const int64_t cap = DataHooks::GetMaxOfflineTime();
    // Without a positive cap there is no moment at which the reminder could be due.
    if (!GameClient::Client::IsInited() || !client->Notification || cap <= 0) return;
    // The reminder comes when the time away reaches the cap.
    GameClient::NotificationInfo info;
    info.Title = Plume::Localization::LocalizedUtil::T(Plume::Localization::LString::Notification_Title);
    info.Message = Plume::Localization::LocalizedUtil::T(Plume::Localization::LString::Notification_Send);
    // Limited before the cast, since a cap above the int range would not survive the conversion.
    info.Time.AddSecond = static_cast<int>(std::min<int64_t>(cap, std::numeric_limits<int>::max()));
    client->Notification->Send(info);
}

// --- graphics quality ---

void GameData::SetQuality(QualityGrade grade) {
    CurrentQuality = static_cast<int32_t>(grade);
    // Scales from the size taken in Load, not the current one, so repeated changes do not add up:
    // a grade of 50 on 1080 by 1920 gives 540 by 960.
    const double f = static_cast<double>(CurrentQuality) / 100.0;
    engine::Screen::SetResolution(static_cast<int>(f * baseWidth_), static_cast<int>(f * baseHeight_), true);
}

// Samples the frame rate while CheckQuality has it switched on, the game scene is up and the
// quality tip has not been given.
void GameData::Update() {
    if (stopFps_ || QualityTip || !GameLoading::isDone) return;
    ++fpsFrames_;
    const double now = engine::Time::realtimeSinceStartup();
    if (now < lastSampleTime_ + UpdateInterval) return;
    // Frames divided by the real time they took: 30 frames in 0.5 seconds make 60.
    lastFps_ = static_cast<float>(fpsFrames_ / (now - lastSampleTime_));
    fpsFrames_ = 0;
    lastSampleTime_ = now;
    // The first three samples of each pass are measured and dropped.
    if (fpsIndex_ == 3 || fpsIndex_ == 4) fpsArray_[static_cast<size_t>(fpsIndex_)] = lastFps_;
    fpsIndex_ = (fpsIndex_ + 1) % FpsArrayLen;
}

// Averages the readings of at least 5, so lower slots do not drag the mean down: 58 and 62 beside
// zeros give 60. With no usable reading it returns 5, which CheckQuality treats as a slow device.
float GameData::AverageFps() {
    float sum = 0;
    int count = 0;
    for (float fps : fpsArray_) {
        if (fps >= 5) {
            sum += fps;
            ++count;
        }
    }
    const float mean = count > 0 ? sum / static_cast<float>(count) : 5.0f;
    engine::Log::Info(Plume::Localization::StringFormat::Format("平均帧率=>{0}", {mean}));
    return mean;
}

void GameData::CheckQuality() {
    if (QualityTip) return;
    stopFps_ = false;
    engine::Ref<GameData> self(this);
    // Sampling gets 2.5 seconds before the average is taken; the object may be gone by then, so
    // the callback tests its reference first.
    Timer::Schedule(
        [self] {
            GameData* data = self.get();
            if (!data) return;
            const float fps = data->AverageFps();
            data->stopFps_ = true;
            // Above 30 nothing is recorded, so the next load measures again. From 20 to 30 the
            // dialog suggests Normal, below 20 Low: 25 gives Normal, 18 gives Low.
            if (fps > 30) return;
            // Set before the dialog opens, which also keeps Update from sampling and later calls
            // of CheckQuality from asking again.
            data->QualityTip = true;
            if (DataHooks::ShowQualityDialog)
                DataHooks::ShowQualityDialog(fps < 20 ? QualityGrade::Low : QualityGrade::Normal);
        },
        2.5, true);
}

}  // namespace UI
