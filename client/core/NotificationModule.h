#pragma once
// Local notifications that the phone schedules: a list of daily reminders handed to the phone when
// the game goes to the background, everything scheduled cleared when it comes back, and one-shot
// notices at any time. Local time is the engine clock's date and zone offset, never the machine's.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/BaseModule.h"

namespace GameClient {

// When a notification fires: an offset from now, or a time of day today.
struct NotificationTime {
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    int Hour = -1;    // 0 to 23; -1 unset
    int Minute = -1;  // -1 unset
    int Second = -1;  // -1 unset
    // When not 0, the notification fires this many seconds from now and the fields above are ignored.
    int AddSecond = 0;

    // With AddSecond: local now plus AddSecond. Otherwise today's local date at Hour:Minute:Second,
    // even when that moment has passed; an unset hour becomes the current hour, an unset minute or
    // second 0, and those replacements are written back into the record.
    LocalTime ToDateTime();
    // ToDateTime() as Unix milliseconds.
    int64_t ToTimeMillis();
};

struct NotificationInfo {
    std::string Title;
    std::string Message;
    NotificationTime Time;
};

class NotificationModule final : public BaseModule {
public:
    // Clears whatever the phone has scheduled, then done.
    void Init(std::function<void()> done) override;
    // Adds the daily 09:00 reminder when the player allows reminders.
    void Ready() override;

    // Appends info unless the list already holds that same record (equal but distinct records are
    // both kept).
    void AddRepeat(const std::shared_ptr<NotificationInfo>& info);
    // Schedules every repeating reminder with the phone, repeating daily.
    void Register();
    // Asks the phone to clear every scheduled notification, one-shot ones included.
    void Clean();
    // Schedules one notification that does not repeat.
    void Send(NotificationInfo& info);

    const std::vector<std::shared_ptr<NotificationInfo>>& RepeatDayMessage() const { return repeatDayMessage_; }

private:
    static void Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                         bool isRepeatDay = false);

    std::vector<std::shared_ptr<NotificationInfo>> repeatDayMessage_;
};

}  // namespace GameClient
