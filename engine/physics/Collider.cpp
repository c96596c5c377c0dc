#include <atomic>

#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl {

namespace {
std::atomic<uint32_t> gShapeEdits{0};
}  // namespace

void NoteShapeEdit() { gShapeEdits.fetch_add(1, std::memory_order_relaxed); }
uint32_t ShapeEditCount() { return gShapeEdits.load(std::memory_order_relaxed); }

// The world learns of a collider when it is first enabled and forgets it
// when it is destroyed; in between, Sync follows its enabled state.
void Collider::OnEnable() { PhysicsSystem::Current().Register(*this); }
void Collider::OnDisable() { PhysicsSystem::Current().MarkDisabled(*this); }

}  // namespace prowl
