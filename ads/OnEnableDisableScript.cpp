/*
 * Forwards the engine's enable and disable calls to two events, which Register exposes as named
 * fields so that content can bind listeners to them.
 */
#include "ads/OnEnableDisableScript.h"

#include "platform/registry.h"

namespace prowl {

void OnEnableDisableScript::OnEnable() { onEnableEvent.Invoke(); }

void OnEnableDisableScript::OnDisable() { onDisableEvent.Invoke(); }

void OnEnableDisableScript::Register(Registry& registry) {
  registry.Component<OnEnableDisableScript>("OnEnableDisableScript")
      .Field("onEnableEvent", &OnEnableDisableScript::onEnableEvent)
      .Field("onDisableEvent", &OnEnableDisableScript::onDisableEvent);
}

}  // namespace prowl
