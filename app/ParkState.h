#pragma once
// What `state` shows of the park's clock.
#include <string>

namespace app {

// ",\"park\":{...}": the time scale, and once the park scene runs its season ("season": 1 spring,
// 2 autumn, 3 winter), day phase ("dayPhase": 0 day, 1 night, as shown), weather ("weather": its
// number, 3 sunny) and the play time of the last hourly pick ("WeatherChange").
std::string ParkStateJson();

}  // namespace app
