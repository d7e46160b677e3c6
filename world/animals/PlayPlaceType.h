#pragma once
// The three markers of a play place, in their child order.

namespace UI {

enum class PlayPlaceType { Eat = 0, Drink = 1, Rest = 2 };

}  // namespace UI
