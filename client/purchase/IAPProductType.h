#pragma once
// What a store product is: diamonds are consumable, bought again and again.
#include <cstdint>

namespace GameClient {

enum class IAPProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace GameClient
