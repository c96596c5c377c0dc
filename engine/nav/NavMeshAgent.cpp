/*
 * Forwards the component's calls to the current NavSystem, which keeps the agent's record.
 * Enabling registers the component and disabling unregisters it, so the record's life follows the
 * enabled state.
 */
#include "engine/nav/NavSystem.h"
#include "platform/navigation.h"

namespace prowl {

// The agent's state lives in the navigation system's table; the component
// holds only its content fields and its record number.
void NavMeshAgent::OnEnable() { NavSystem::Current().Register(*this); }
void NavMeshAgent::OnDisable() {
  // Disabling can happen when there is no current engine or it has no NavSystem, so both are
  // looked up and tested here rather than taken through NavSystem::Current(); in that case there
  // is nothing to unregister from.
  if (Engine* e = Engine::TryCurrent())
    if (NavSystem* nav = e->FindSystem<NavSystem>()) nav->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) { return NavSystem::Current().SetDestination(*this, target); }
float NavMeshAgent::remainingDistance() const { return NavSystem::Current().RemainingDistance(*this); }
Vector3 NavMeshAgent::velocity() const { return NavSystem::Current().Velocity(*this); }
bool NavMeshAgent::pathPending() const { return NavSystem::Current().PathPending(*this); }
bool NavMeshAgent::hasPath() const { return NavSystem::Current().HasPath(*this); }
bool NavMeshAgent::isOnNavMesh() const { return NavSystem::Current().OnNavMesh(*this); }
bool NavMeshAgent::Warp(Vector3 position) { return NavSystem::Current().Warp(*this, position); }
void NavMeshAgent::ResetPath() { NavSystem::Current().ResetPath(*this); }

namespace NavMesh {
bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  return NavSystem::Current().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}
}  // namespace NavMesh

}  // namespace prowl
