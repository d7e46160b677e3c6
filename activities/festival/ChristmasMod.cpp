/*
 * Registers the festival's two components and makes its data; a further Init destroys the earlier
 * ChristmasData, so pointers from Data() must not be kept across it.
 */
#include "activities/festival/ChristmasMod.h"

#include "activities/festival/ModNewYear.h"

#include "engine/resources/ComponentRegistry.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ChristmasMod, "ChristmasMod");
ENGINE_REGISTER_COMPONENT(NewYearJudge, "NewYearJudge");

void ChristmasMod::Init(bool canChrBegin) { chrAcData = std::make_unique<ChristmasData>(canChrBegin); }

}  // namespace UI
