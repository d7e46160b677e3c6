/*
 * Feeds three named tables into LocalizedDict; where tables share a key, the one loaded last wins.
 */
#include "foundation/localization/LString.h"

#include "foundation/localization/LocalizedDict.h"

namespace Plume::Localization {

void LString::Load_VeskText() { LocalizedDict::Load("VeskText"); }
void LString::Load_ScriptText() { LocalizedDict::Load("ScriptText"); }
void LString::Load_UIPrefabText() { LocalizedDict::Load("UIPrefabText"); }

}  // namespace Plume::Localization
