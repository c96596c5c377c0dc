#include "menus/ModeSelectionScript.h"

#include "platform/app.h"

namespace prowl {

int ModeSelectionScript::modeno = 0;

void ModeSelectionScript::RegisterStatics() {
  RegisterStaticReset([] { modeno = 0; });
}

}  // namespace prowl
