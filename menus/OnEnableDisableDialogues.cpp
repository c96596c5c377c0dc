/*
 * Polls a stored integer each frame and deactivates its own object when it reads exactly 1;
 * nothing here shows the object again.
 */
#include "menus/OnEnableDisableDialogues.h"

#include "platform/prefs.h"
#include "platform/registry.h"

namespace prowl {

void OnEnableDisableDialogues::Update() {
  if (PrefsStore::GetInt(prefVariable) == 1) gameObject().SetActive(false);
}

void OnEnableDisableDialogues::Register(Registry& registry) {
  registry.Component<OnEnableDisableDialogues>("OnEnableDisableDialogues")
      .Field("prefVariable", &OnEnableDisableDialogues::prefVariable);
}

}  // namespace prowl
