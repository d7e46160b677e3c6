// Any bytes as the game service's answer to a redeem code: the items the settings dialog grants.
// Every item is coins, love, power or diamonds with a positive whole amount, and there are never
// more items than the answer has elements. Nothing may crash, throw or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "game/data/Item.h"
#include "game/settings/SettingDialog.h"
#include "json/JToken.h"
#include "json/JsonException.h"

namespace {

using namespace Plume::Data::Json;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JTokenPtr json;
    try {
        json = JToken::Parse(text);
    } catch (const JsonException&) {
        return 0;
    }
    const std::vector<UI::Item> items = UI::SettingDialog::RedeemItems(json);
    const size_t elements = json && json->IsArray() ? static_cast<size_t>(json->AsArray()->Count()) : 0;
    if (items.size() > elements) Fail("more redeemed items than the answer has elements");
    for (const UI::Item& item : items) {
        const int type = static_cast<int>(item.Type);
        if (type < 0 || type > 3) Fail("a redeemed item of type " + std::to_string(type));
        if (item.Amount < 1) Fail("a redeemed item of amount " + std::to_string(item.Amount));
        (void)item.Name();
    }
    return 0;
}
