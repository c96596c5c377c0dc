/*
 * Enabled cameras join the current engine's RenderingSystem and leave it when disabled; main()
 * asks that system which one leads.
 */
#include "engine/rendering/RenderingSystem.h"

namespace prowl {

Camera* Camera::main() { return Engine::Current().GetSystem<RenderingSystem>().MainCamera(); }

void Camera::OnEnable() { Engine::Current().GetSystem<RenderingSystem>().AddCamera(*this); }

void Camera::OnDisable() { Engine::Current().GetSystem<RenderingSystem>().RemoveCamera(*this); }

}  // namespace prowl
