/*
 * Counts enables in a static shared by all instances, shows a dialogue when the count is a
 * multiple of this instance's counter, and forwards enable and disable to content events.
 */
#include "menus/OnEnableDisableEventHandler.h"

#include "menus/MenuCommon.h"
#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

int OnEnableDisableEventHandler::dialogueShowCounter = 0;

void OnEnableDisableEventHandler::OnEnable() {
  // Counted before the test, so with a counter of 3 the dialogue shows on enables 3, 6 and 9. The
  // sum stops at the int maximum instead of wrapping negative.
  dialogueShowCounter = Menu::ClampedSum(dialogueShowCounter, 1);
  // A counter of 0 would divide by zero: it means "never".
  if (counter != 0 && dialogueShowCounter % counter == 0) Menu::SetActive(dialogue, true);
  onEnableEvent.Invoke();
}

void OnEnableDisableEventHandler::OnDisable() { onDisableEvent.Invoke(); }

// Accepts the event name and does nothing with it, so content bound to this operation still finds
// it.
void OnEnableDisableEventHandler::RegisterDesignEvent(const std::string&) {}

void OnEnableDisableEventHandler::Register(Registry& registry) {
  registry.Component<OnEnableDisableEventHandler>("OnEnableDisableEventHandler")
      .Field("haveDialogue", &OnEnableDisableEventHandler::haveDialogue)
      .Field("counter", &OnEnableDisableEventHandler::counter)
      .Field("dialogue", &OnEnableDisableEventHandler::dialogue)
      .Field("onEnableEvent", &OnEnableDisableEventHandler::onEnableEvent)
      .Field("onDisableEvent", &OnEnableDisableEventHandler::onDisableEvent)
      .Op("RegisterDesignEvent", &OnEnableDisableEventHandler::RegisterDesignEvent);
  registry.AddStaticReset([] { dialogueShowCounter = 0; });
}

}  // namespace prowl
