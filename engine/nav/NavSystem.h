#pragma once
// The navigation kind: the scene's navmesh, its queries and every agent.
// Agents live in dense tables (what every frame touches apart from the
// fixed-size path buffers, read only at a corner), so
// a steady frame allocates nothing; path requests wait in a queue answered
// under a per-frame budget.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshBuilder.h"
#include "platform/memory.h"
#include "platform/navigation.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace prowl {

class NavSystem final : public System {
 public:
  static constexpr int kMaxCorners = 16;
  static constexpr int kMaxPathPolys = 512;
  static constexpr int kDefaultPathBudget = 64;

  NavSystem();
  ~NavSystem() override;
  static NavSystem& Current();

  // Path requests answered per frame; the rest wait (pathPending).
  void SetPathBudget(int perFrame) { pathBudget_ = perFrame < 1 ? 1 : perFrame; }
  // Folder of the navmesh cache (the user's data folder by default).
  void SetCacheDirectory(std::filesystem::path dir) { cacheDir_ = std::move(dir); }

  // Builds (or reads from the cache) the mesh of the loaded scenes' ground.
  void Build(NavMeshSurface& surface);
  void Clear();
  bool hasMesh() const { return mesh_ != nullptr; }
  // The geometry the next build would use (tests, benchmarks).
  NavGeometry GatherGeometry() const;
  // Installs tiles as the current mesh; false when Detour refuses them.
  bool Install(NavBuildResult build);

  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
  // Detour's query of the current mesh, null when there is none (tools and
  // tests check answers against it).
  const dtNavMeshQuery* query() const { return query_; }

  // Agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void ResetPath(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vector3 Velocity(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  bool OnNavMesh(const NavMeshAgent& agent) const;
  size_t pendingPaths() const { return queueCount_; }

  void Animate(float dt, float unscaledDt) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  // What every agent's frame reads and writes, kept dense: the path's
  // corners sit apart (Path) and are read only when a corner is reached.
  struct Agent {
    NavMeshAgent* agent = nullptr;   // null: a free record
    Transform* transform = nullptr;  // the agent's, so the frame skips the object
    uint32_t poly = 0;               // the polygon under the agent; 0 when off the mesh
    int meshVersion = -1;            // mesh the poly belongs to
    Vector3 pos;                     // on the mesh
    Vector3 written;                 // the position last given to the transform
    Vector3 vel;
    Vector3 corner;                  // corners[cornerIndex]
    float cornerSuffix = 0;          // suffix[cornerIndex]
    int cornerCount = 0;
    int cornerIndex = 0;
    bool pending = false;
    bool hasPath = false;
    bool cornersCut = false;  // the path had more corners than the buffer
    bool faced = false;       // the transform's rotation is faceRotation, looking along faceHeading
    Vector3 faceHeading;
    Quaternion faceRotation;
  };
  struct Path {
    Vector3 target;  // snapped destination
    uint32_t targetPoly = 0;
    std::array<Vector3, kMaxCorners> corners{};
    std::array<float, kMaxCorners> suffix{};  // path length from corner i to the end
  };
  // The surface triangle (of the poly's detail mesh) under the agent, with
  // its edges as inward lines, so a step that stays well inside it needs
  // neither a surface walk nor a height search.
  struct Surface {
    bool valid = false;
    float tri[9];
    float edge[9];  // per edge: nx, nz, offset; nx*x + nz*z + offset = distance inside
  };

  Agent* Find(const NavMeshAgent& a);
  const Agent* Find(const NavMeshAgent& a) const;
  bool Snap(size_t slot, Vector3 position);
  void Enqueue(int slot);
  void GrowQueue(size_t size);
  void AnswerPath(size_t slot);
  void Move(size_t slot, float dt);
  // Where the step from rec.pos to goal ends on the surface; false when
  // Detour refuses the walk.
  bool Walk(size_t slot, Vector3 goal, Vector3& result);
  void CacheSurface(size_t slot, Vector3 at);
  void SetCorner(size_t slot, int index);
  // remainingDistance as the agent stands now.
  void Refresh(size_t slot);
  std::filesystem::path CacheDirectory() const;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int meshVersion_ = 0;
  NavMeshSurface* surface_ = nullptr;
  std::filesystem::path cacheDir_;

  ObjectMemory::Vector<Agent> agents_;
  ObjectMemory::Vector<Path> paths_;
  ObjectMemory::Vector<Surface> surfaces_;
  ObjectMemory::Vector<float> remaining_;  // per record: read by every creature's frame
  std::vector<int> freeSlots_;
  std::vector<int> queue_;  // ring of slots waiting for a path
  size_t queueHead_ = 0, queueCount_ = 0;
  int pathBudget_ = kDefaultPathBudget;
  std::vector<uint32_t> pathPolys_;
};

}  // namespace prowl
