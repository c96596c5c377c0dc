#include "menus/RegisterMenus.h"

#include "menus/ModeSelectionScript.h"
#include "platform/registry.h"

namespace prowl {

void RegisterMenus(Registry& registry) { ModeSelectionScript::RegisterStatics(registry); }

}  // namespace prowl
