#pragma once
// The golden fragment box that one golden key opens. Its fragments come with the magical animals;
// until then opening it spends the key and logs what it would grant.
#include "engine/services/Log.h"
#include "game/data/DataStorage.h"

namespace UI {

class FragmentGetGoldDialog {
public:
    static void Show() {
        DataStorage* storage = DataStorage::Ins();
        if (!storage || storage->GoldenKey() <= 0) return;
        storage->SetGoldenKey(storage->GoldenKey() - 1);
        engine::Log::Info("[FragmentGetGoldDialog] a golden key opened the box");
    }
};

}  // namespace UI
