#pragma once
// The activity centre's tabs.
#include <cstdint>

namespace UI {

enum class AcDialog : int32_t { None = 0, DaliySign = 1, MonthSign = 2, LuckyGame = 3, KeepExchange = 4, KeepTask = 5 };

}  // namespace UI
