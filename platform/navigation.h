#pragma once
// Navigation: a navmesh of the scene's walkable ground, agents that follow
// paths on it, and point sampling.
//
// A scene gets its navmesh from a NavMeshSurface: when that object wakes,
// the ground (every TerrainCollider of the loaded scenes awake by then: list
// the surface after the ground in the scene) is built into a
// tiled navmesh, tiles in parallel, with the footprint of every collider
// whose object carries a NavMeshObstacle cut out of it. The build is cached
// in the user's data folder under a hash of the geometry and the settings,
// so the next load of the same scene reads it back; a cache file that does
// not check out is rebuilt, with a log line, never trusted.
//
// Single-threaded: everything here runs on the engine's main thread (only
// the tile build fans out, and it has finished when the surface's Awake
// returns).
//
// Units: metres, seconds, degrees. Area masks: bit 0 ("Walkable", area 0) is
// the only area the build makes; kAllAreas takes any.
#include <limits>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

// Build settings, content fields of NavMeshSurface. Limits are checked when
// the surface wakes; a setting out of range logs an error and builds nothing.
struct NavMeshBuildSettings {
  float cellSize = 0.4f;      // horizontal voxel size, 0.05..2
  float cellHeight = 0.2f;    // vertical voxel size, 0.05..2
  float agentRadius = 0.5f;   // kept from walls and obstacles, 0..5
  float agentHeight = 2.0f;   // clearance needed, 0.1..10
  float agentMaxClimb = 0.6f;  // ledge height walked up, 0..5
  float agentMaxSlope = 45.0f;  // degrees, 0..89
  int tileSize = 64;           // cells along a tile's side, 16..256
};

class NavMeshSurface : public Component {
 public:
  NavMeshBuildSettings settings;
  // Set once the build (or the cache read) is done; 0 when there is no mesh.
  int tileCount() const { return tileCount_; }
  bool fromCache() const { return fromCache_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NavSystem;
  int tileCount_ = 0;
  bool fromCache_ = false;
};

// Marks the collider on the same object as an obstacle: its footprint, over
// its height range, is cut from the navmesh (with the agent radius around it).
class NavMeshObstacle : public Component {};

// Moves its object along paths on the navmesh. Path requests are answered in
// the frame order after Update: a destination set in Update has its path in
// the same frame unless more requests than the per-frame budget are waiting,
// in which case it waits its turn (pathPending). The agent moves after that,
// turning toward where it goes.
class NavMeshAgent : public Component {
 public:
  // Content fields.
  float speed = 3.5f;          // top speed
  float acceleration = 8.0f;   // speed change per second; 0 holds the velocity
  float angularSpeed = 360.0f;  // degrees per second of turning
  float stoppingDistance = 0.0f;  // stops this close to the destination
  bool autoBraking = true;     // slows down to stop at the destination
  bool isStopped = false;      // keeps the path but stands still
  float baseOffset = 0.0f;     // the object's origin above the mesh

  // Asks for a path to the point (snapped to the mesh). False, and nothing
  // changes, when the agent is disabled or inactive or not on a navmesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  // Path distance left to the destination; infinity while the path is
  // pending or when there is no path.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool pathPending() const;
  bool hasPath() const;
  bool isOnNavMesh() const;
  // Moves the agent to a point of the mesh at once, dropping its path.
  bool Warp(Vector3 position);
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  Vector3 destination_;
  int slot_ = -1;  // the agent's record in the navigation system
};

struct NavMeshHit {
  Vector3 position;
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

namespace NavMesh {
inline constexpr int kAllAreas = -1;
inline constexpr int kWalkable = 1;
// The nearest point of the mesh within maxDistance of sourcePosition, on an
// area in areaMask. False (and hit.hit false) when there is none or no mesh.
bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
}  // namespace NavMesh

}  // namespace prowl
