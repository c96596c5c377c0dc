#include "menus/ModeSelectionScript.h"

#include "platform/registry.h"

namespace prowl {

int ModeSelectionScript::modeno = 0;

void ModeSelectionScript::RegisterStatics(Registry& registry) {
  registry.AddStaticReset([] { modeno = 0; });
}

}  // namespace prowl
