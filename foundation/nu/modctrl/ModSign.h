#pragma once
// An example module: Load reads the date of the last start from the encrypted store ("yyyy-M-d";
// the largest date when there is none, or when it cannot be read) and stores today's local date.
#include <chrono>

#include "foundation/modules/Singleton.h"
#include "foundation/nu/modctrl/IMod.h"

namespace NuUtil::ModCtrl {

class ModSign : public Singleton<ModSign>, public IMod {
public:
    static constexpr const char* kKey = "last_saved_time_signIn";
    static constexpr std::chrono::year_month_day kNoDate{std::chrono::year(9999), std::chrono::December,
                                                         std::chrono::day(31)};

    void Load() override;
    void Save() override {}

    // The date Load read.
    std::chrono::year_month_day LastSignIn() const { return lastSignIn_; }

    // "yyyy-M-d" and back; Parse gives nothing for any other text.
    static std::string Format(std::chrono::year_month_day date);
    static bool Parse(const std::string& text, std::chrono::year_month_day& out);

private:
    std::chrono::year_month_day lastSignIn_ = kNoDate;
};

}  // namespace NuUtil::ModCtrl
