#pragma once
// The cost and reward record of the shop, production, daily tasks, achievements and redeem codes:
// an item type and a 64-bit amount.
#include <cstdint>
#include <string>

#include "engine/resources/Sprite.h"
#include "game/data/ItemType.h"
#include "json/JToken.h"

namespace UI {

class Item {
public:
    ItemType Type = ItemType::Coin;
    int64_t Amount = 0;

    Item() = default;
    Item(ItemType type, int64_t amount) : Type(type), Amount(amount) {}
    // Throws std::invalid_argument for an id outside the item types.
    Item(int64_t itemId, int64_t amount);
    // {"ItemId": number, "Amount": number}; throws std::invalid_argument when either is not a number
    // or lies outside its range (an id of the item types, a 64-bit amount).
    explicit Item(const Plume::Data::Json::JTokenPtr& json);

    engine::SpriteRef Icon() const;
    // The localized "ItemName_<type number>".
    std::string Name() const;
    // Coins and love against the exact totals, power and diamonds against the 32-bit totals; any
    // other type is never enough.
    bool IsEnough() const;
    // Grants (issue) or spends the amount; power and diamonds take it clamped to 32 bits. Other types
    // do nothing. Checks nothing: callers test IsEnough first.
    void Consume(bool issue) const;
};

}  // namespace UI
