/*
 * Builds cost and reward records from numbers or JSON, and tests or applies them against the
 * totals in GameData. Both number constructors end in the same type check, so a bad id throws
 * before an item exists. IsEnough and Consume handle the four currencies and do nothing for other
 * types or without a GameData instance.
 */
#include "game/data/Item.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"

namespace UI {

namespace Json = Plume::Data::Json;

Item::Item(int64_t itemId, int64_t amount) : Amount(amount) {
    if (!IsItemType(itemId)) throw std::invalid_argument("Item: " + std::to_string(itemId) + " is no item type");
    Type = static_cast<ItemType>(itemId);
}

namespace {

// A whole number in the 64-bit range; anything else is refused like a non-number.
int64_t WholeNumber(const Json::JTokenPtr& token, const char* name) {
    if (!token || !token->IsNumber()) throw std::invalid_argument(std::string("Item: ") + name + " is not a number");
    // Integer tokens skip the double below, which would round values beyond 2^53.
    if (token->Kind() == Json::JKind::Int || token->Kind() == Json::JKind::Long) return token->AsLong();
    const double v = token->AsDouble();
    // The upper bound is 2^63, which a double holds exactly while the 64-bit maximum does not, so
    // it is excluded; -2^63 itself fits. The cast then drops the fraction: 2.7 becomes 2 and -2.7
    // becomes -2.
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
        throw std::invalid_argument(std::string("Item: ") + name + " is out of range");
    return static_cast<int64_t>(v);
}

}  // namespace

Item::Item(const Json::JTokenPtr& json)
    : Item(WholeNumber((*json)["ItemId"], "ItemId"), WholeNumber((*json)["Amount"], "Amount")) {}

engine::SpriteRef Item::Icon() const { return GameData::GetItemIcon(Type); }

std::string Item::Name() const {
    return Plume::Localization::LocalizedUtil::T("ItemName_" + std::to_string(static_cast<int>(Type)));
}

bool Item::IsEnough() const {
    const GameData* data = GameData::Ins();
    if (!data) return false;
    switch (Type) {
        case ItemType::Coin: return data->TotalCoin() >= BigInteger(Amount);
        case ItemType::Love: return data->TotalLove() >= BigInteger(Amount);
        // The 32-bit total is widened for the comparison, so an amount above the 32-bit maximum is
        // never enough rather than being cut down.
        case ItemType::Power: return data->TotalPower() >= Amount;
        case ItemType::Diamond: return data->TotalDiamond() >= Amount;
        default: return false;
    }
}

void Item::Consume(bool issue) const {
    GameData* data = GameData::Ins();
    if (!data) return;
    // Negating the most negative amount would overflow: the exact integer does it.
    const BigInteger amount = issue ? BigInteger(Amount) : -BigInteger(Amount);
    // The Change methods take signed amounts: spending 5 coins passes -5, granting them passes 5.
    switch (Type) {
        case ItemType::Coin: data->ChangeCoin(amount); break;
        case ItemType::Love: data->ChangeLove(amount); break;
        case ItemType::Power: data->ChangePower(amount.ToInt32()); break;
        case ItemType::Diamond: data->ChangeDiamond(amount.ToInt32()); break;
        default: break;
    }
}

}  // namespace UI
