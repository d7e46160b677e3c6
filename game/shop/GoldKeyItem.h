#pragma once
// A golden-key offer of the welfare dialog: some keys for diamonds. A tap opens its confirm dialog.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace UI {

class GoldKeyItem : public engine::Behaviour {
public:
    int32_t keynum = 1;
    int32_t diamondNum = 0;
    // The picture number: "i_key_0<id>".
    int32_t id = 1;

    void OnClick();

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
