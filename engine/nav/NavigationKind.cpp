/*
 * Makes the navigation types known to the engine's registry, fields and all, then gives the engine
 * the system that runs them and installs creature movement on that same engine.
 */
#include "engine/core/Engine.h"
#include "engine/nav/NavCreatureMovement.h"
#include "engine/nav/NavSystem.h"
#include "platform/navigation.h"

namespace prowl {

void RegisterNavigationKind(Engine& engine) {
  Registry& r = engine.registry();
  // Each string is kept apart from the member pointer beside it, so renaming a C++ member leaves
  // the registered name as it was.
  r.Record<NavMeshBuildSettings>("NavMeshBuildSettings")
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope)
      .Field("tileSize", &NavMeshBuildSettings::tileSize);
  r.Component<NavMeshSurface>("NavMeshSurface").Field("settings", &NavMeshSurface::settings);
  r.Component<NavMeshObstacle>("NavMeshObstacle");
  r.Component<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("baseOffset", &NavMeshAgent::baseOffset);
  // Ownership passes to the engine here; nothing in this function keeps a pointer to the system.
  engine.AddSystem(std::make_unique<NavSystem>());
  InstallNavCreatureMovement(engine);
}

}  // namespace prowl
