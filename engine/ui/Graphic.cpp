/*
 * Adds a graphic to the UI system when enabled and removes it when disabled.
 */
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

void Graphic::OnEnable() { Engine::Current().GetSystem<UiSystem>().AddGraphic(*this); }
void Graphic::OnDisable() { Engine::Current().GetSystem<UiSystem>().RemoveGraphic(*this); }

}  // namespace prowl
