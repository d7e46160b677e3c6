#pragma once
// What `state` shows of fishing and the item handbook.
#include <string>

namespace app {

// ",\"fishing\":{...}" once the fishing module is loaded: the fishing times ("Times"), the saved
// period start ("OffLineTime") and the seconds to the next regained time ("countdown"); empty before.
std::string FishingStateJson();

}  // namespace app

namespace app {

// ",\"handbook\":{...}" while the store exists: "entries", each collected entry by name with its
// "getTimes", "leave" and "isNew"; "tasks", each task by name with its progress "pro"; the
// category red-point counters and the two handbook red points, and "fruitcount".
std::string HandbookStateJson();

}  // namespace app
