/*
 * Owns the levels of the technologies and turns them into multipliers for the economy. Load pairs
 * each type's table column with its saved record and then installs the EconomyHooks::FinalGain
 * hook; Save writes the records back under the same names. OnDestroy takes the hook away again.
 */
#include "game/produce/ProduceMod.h"

#include "game/data/EconomyHooks.h"

namespace UI {

using Plume::Data::Json::JObject;

void ProduceMod::Load() {
    const auto table = GetLocalJson("ProduceData");
    const auto saved = GetJson(kSaveKey);
    // emplace leaves an existing key untouched, so without the clear a second Load would keep the
    // old levels.
    _produceInfos.clear();
    for (const UI::ProduceType type : kProduceTypes) {
        ProduceData data(table, type);
        _produceInfos.emplace(type, ProduceInfo((*saved)[ProduceTypeName(type)], std::move(data)));
    }
    EconomyHooks::FinalGain = [](int type, bool add) {
        return GetFinalGain(static_cast<UI::ProduceType>(type), add);
    };
}

void ProduceMod::Save() {
    auto document = JObject::New();
    for (const auto& [type, info] : _produceInfos) document->Add(ProduceTypeName(type), info.ToJson());
    SaveJson(kSaveKey, document);
}

void ProduceMod::OnDestroy() {
    // Asked before the base class tears down, while Ins() can still name this module. A module
    // that is not the current one must leave the hook to the one that is.
    const bool current = Ins() == this;
    BaseMod<ProduceMod>::OnDestroy();
    if (current) EconomyHooks::FinalGain = nullptr;
}

std::vector<ProduceInfo*> ProduceMod::ProduceInfos() {
    std::vector<ProduceInfo*> infos;
    // The pointers lead into the map itself, so upgrades through them are what Save writes; they
    // hold only until the next Load clears the map.
    for (auto& [type, info] : _produceInfos) infos.push_back(&info);
    return infos;
}

ProduceInfo* ProduceMod::Find(UI::ProduceType type) {
    const auto it = _produceInfos.find(type);
    return it == _produceInfos.end() ? nullptr : &it->second;
}

float ProduceMod::GetFinalGain(UI::ProduceType type, bool add) {
    ProduceMod* mod = Ins();
    if (!mod || !mod->IsLoad()) return 1.0f;
    const ProduceInfo* info = mod->Find(type);
    const float gain = info ? info->GetGain() : 0.0f;
    // A gain of 0.25 gives 1.25 when adding and 0.75 when lowering; a type that is not found has
    // gain 0 and gives 1.
    return add ? 1.0f + gain : 1.0f - gain;
}

}  // namespace UI
