/*
 * Registers the component and logs one line for each pointer click it receives.
 */
#include "foundation/samples/TestImgClick.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(TestImgClick, "TestImgClick");

void TestImgClick::OnPointerClick(engine::PointerEventData&) { engine::Log::Info("Click test"); }
