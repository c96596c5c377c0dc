/*
 * Polls a stored integer each frame and disables the button on the same object while it reads 1;
 * nothing here enables the button again.
 */
#include "menus/OnEnableDisableButton.h"

#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

void OnEnableDisableButton::Update() {
  if (PrefsStore::GetInt(prefVariable) == 1)
    if (Button* button = GetComponent<Button>()) button->SetInteractable(false);
}

void OnEnableDisableButton::Register(Registry& registry) {
  registry.Component<OnEnableDisableButton>("OnEnableDisableButton")
      .Field("prefVariable", &OnEnableDisableButton::prefVariable);
}

}  // namespace prowl
