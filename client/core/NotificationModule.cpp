/*
 * Turns notification records into calls on the native module, with times worked out from the
 * engine clock. Ready only puts the daily reminder in the list; nothing from the list reaches the
 * phone until Register walks it. Send skips the list and schedules at once. Both end in Schedule,
 * which converts the record's local time to Unix milliseconds and does nothing without a client or
 * its native module.
 */
#include "client/core/NotificationModule.h"

#include <algorithm>

#include "client/core/Client.h"
#include "client/core/ClientHooks.h"
#include "client/native/NativeModule.h"
#include "engine/core/Clock.h"
#include "engine/services/Log.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"

namespace GameClient {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

NotificationTime::LocalTime LocalNow() {
    return NotificationTime::LocalTime(milliseconds(engine::Clock::UnixMilliseconds()) +
                                       seconds(engine::Clock::UtcOffsetSeconds()));
}

// Looked up on each use rather than kept, since the client and its module can be absent.
NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native.get() : nullptr;
}

}  // namespace

NotificationTime::LocalTime NotificationTime::ToDateTime() {
    const LocalTime now = LocalNow();
    if (AddSecond != 0) return now + seconds(AddSecond);
    const auto today = std::chrono::floor<std::chrono::days>(now);
    // With all three fields unset at 14:37 the result is 14:00:00 today. The hour now stays in the
    // record, so a call at 16:10 the next day gives 14:00:00 of that day.
    if (Hour < 0) Hour = static_cast<int>(std::chrono::floor<std::chrono::hours>(now - today).count());
    if (Minute < 0) Minute = 0;
    if (Second < 0) Second = 0;
    return LocalTime(today) + std::chrono::hours(Hour) + std::chrono::minutes(Minute) + seconds(Second);
}

int64_t NotificationTime::ToTimeMillis() {
    const LocalTime local = ToDateTime();
    // Takes off the zone offset that LocalNow added: with an offset of 7200 seconds, 09:00 local
    // becomes 07:00 UTC.
    return (local.time_since_epoch() - seconds(engine::Clock::UtcOffsetSeconds())).count();
}

void NotificationModule::Init(std::function<void()> done) {
    Clean();
    done();
}

void NotificationModule::Ready() {
    // An unknown switch is logged, while a player who turned reminders off is passed over
    // silently.
    const std::optional<bool> pushOption = ClientHooks::GetPushOption();
    if (!pushOption) {
        engine::Log::Warning("[Notification] no game data: the daily reminder is not added");
        return;
    }
    if (!*pushOption) return;
    using Plume::Localization::LocalizedUtil;
    using Plume::Localization::LString;
    auto info = std::make_shared<NotificationInfo>();
    info->Title = LocalizedUtil::T(LString::Notification_Title);
    info->Message = LocalizedUtil::T(LString::Notification_Repeat);
    info->Time.Hour = 9;
    info->Time.Minute = 0;
    AddRepeat(info);
}

void NotificationModule::AddRepeat(const std::shared_ptr<NotificationInfo>& info) {
    if (!info) return;
    if (std::find(repeatDayMessage_.begin(), repeatDayMessage_.end(), info) != repeatDayMessage_.end()) return;
    repeatDayMessage_.push_back(info);
}

void NotificationModule::Register() {
    for (const auto& info : repeatDayMessage_) Schedule(info->Title, info->Message, info->Time, true);
}

void NotificationModule::Clean() {
    if (NativeModule* native = Native()) native->CleanNotification();
}

void NotificationModule::Send(NotificationInfo& info) { Schedule(info.Title, info.Message, info.Time); }

void NotificationModule::Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                                  bool isRepeatDay) {
    NativeModule* native = Native();
    if (!native) return;
    native->LocalNotification(title, message, time.ToTimeMillis(), isRepeatDay);
}

}  // namespace GameClient
