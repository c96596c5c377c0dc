/*
 * Invokes onClick only while the button and its groups allow interaction.
 */
#include "platform/ui.h"

namespace prowl {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled() || !GroupsAllowInteraction(*this)) return false;
  onClick.Invoke();
  return true;
}

}  // namespace prowl
