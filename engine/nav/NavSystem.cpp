#include "engine/nav/NavSystem.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMeshCache.h"
#include "engine/prefs/PrefsDatabase.h"
#include "platform/app.h"
#include "platform/physics.h"

namespace prowl {

namespace {

// Detour's mesh and tiles are object memory too: every walking agent reads
// them. Set before main, ahead of anything Detour allocates.
void* DetourAlloc(size_t bytes, dtAllocHint) { return ObjectMemory::AllocateTracked(bytes, 16); }
void DetourFree(void* p) { ObjectMemory::FreeTracked(p); }
[[maybe_unused]] const bool kDetourOnObjectMemory = [] {
  dtAllocSetCustom(DetourAlloc, DetourFree);
  return true;
}();

constexpr float kInf = std::numeric_limits<float>::infinity();
// How far from the mesh an agent or a destination may be and still snap.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kCornerReach = 0.05f;
constexpr int kQueryNodes = 4096;
// Headings closer than this (the sine of the angle between them, about
// 0.0006 degrees) are the same way: the walk's rounding moves a straight
// heading by far less every frame.
constexpr float kSameHeading = 1e-5f;

inline const float* F(const Vector3& v) { return &v.x; }
inline float* F(Vector3& v) { return &v.x; }

float Dist(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
  const float angle = Quaternion::Angle(from, to);
  if (angle <= maxDeg || angle < 1e-4f) return to;
  return Quaternion::Slerp(from, to, maxDeg / angle);
}

// The 2D convex hull of points (x, z), counter-clockwise.
std::vector<float> Hull(std::vector<std::pair<float, float>> pts) {
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return {};
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> h(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  std::vector<float> out;
  for (auto& p : h) out.insert(out.end(), {p.first, p.second});
  return out;
}

bool Obstacle(const Collider& c, NavObstacle& out) {
  const Transform& t = c.transform();
  Vector3 half, local = c.center;
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    half = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    half = {sphere->radius, sphere->radius, sphere->radius};
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = capsule->radius, h = std::max(capsule->height * 0.5f, r);
    half = {r, r, r};
    (capsule->direction == 0 ? half.x : capsule->direction == 1 ? half.y : half.z) = h;
  } else {
    return false;
  }
  std::vector<std::pair<float, float>> pts;
  float lo = kInf, hi = -kInf;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1 ? half.x : -half.x), (i & 2 ? half.y : -half.y), (i & 4 ? half.z : -half.z)};
    Vector3 w = t.TransformPoint(local + corner);
    pts.emplace_back(w.x, w.z);
    lo = std::min(lo, w.y);
    hi = std::max(hi, w.y);
  }
  out.corners = Hull(std::move(pts));
  if (out.corners.empty()) return false;
  out.hmin = lo;
  out.hmax = hi;
  out.minX = out.maxX = out.corners[0];
  out.minZ = out.maxZ = out.corners[1];
  for (size_t i = 0; i < out.corners.size(); i += 2) {
    out.minX = std::min(out.minX, out.corners[i]);
    out.maxX = std::max(out.maxX, out.corners[i]);
    out.minZ = std::min(out.minZ, out.corners[i + 1]);
    out.maxZ = std::max(out.maxZ, out.corners[i + 1]);
  }
  return true;
}

}  // namespace

namespace {
// The running engine's navigation: every agent accessor asks for it, and a
// look-up by type costs more than most of them.
NavSystem* gCurrentNav = nullptr;
}  // namespace

NavSystem::NavSystem() : filter_(std::make_unique<dtQueryFilter>()), pathPolys_(kMaxPathPolys) {
  filter_->setIncludeFlags(0xffff);
  filter_->setExcludeFlags(0);
  gCurrentNav = this;
}

NavSystem::~NavSystem() {
  Clear();
  if (gCurrentNav == this) gCurrentNav = nullptr;
}

NavSystem& NavSystem::Current() { return gCurrentNav ? *gCurrentNav : Engine::Current().GetSystem<NavSystem>(); }

std::filesystem::path NavSystem::CacheDirectory() const {
  if (!cacheDir_.empty()) return cacheDir_;
  const auto& dir = Engine::Current().options().dataDir;
  return dir.empty() ? PrefsDatabase::DefaultDirectory() : dir;
}

NavGeometry NavSystem::GatherGeometry() const {
  NavGeometry g;
  for (GameObject* go : AllGameObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* terrain = dynamic_cast<TerrainCollider*>(c.get())) {
        NavTerrain t;
        const Vector3 scale = go->transform().lossyScale();
        t.origin = go->transform().position() + Vector3::Scale(terrain->center, scale);
        t.size = Vector3::Scale(terrain->size, scale);
        const size_t n = static_cast<size_t>(terrain->resolution) * static_cast<size_t>(terrain->resolution);
        if (terrain->resolution >= 2 && terrain->heights.size() == n) {
          t.resolution = terrain->resolution;
          t.heights = terrain->heights;
        }
        g.terrains.push_back(std::move(t));
      }
    }
    if (go->GetComponent<NavMeshObstacle>())
      for (Collider* c : go->GetComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        NavObstacle o;
        if (Obstacle(*c, o)) g.obstacles.push_back(std::move(o));
      }
  }
  g.ComputeBounds();
  return g;
}

void NavSystem::Build(NavMeshSurface& surface) {
  const std::string problem = CheckNavSettings(surface.settings);
  if (!problem.empty()) {
    Log::Error("NavMeshSurface on \"" + surface.gameObject().name() + "\": " + problem);
    return;
  }
  NavGeometry geometry = GatherGeometry();
  if (geometry.empty()) {
    Log::Warning("NavMeshSurface on \"" + surface.gameObject().name() + "\": no ground (TerrainCollider) to build on");
    return;
  }
  const uint64_t hash = HashNavInput(geometry, surface.settings);
  const std::filesystem::path file = NavCacheFile(CacheDirectory(), hash);
  NavBuildResult build;
  std::string why;
  bool cached = false;
  switch (LoadNavCache(file, hash, build, why)) {
    case NavCacheRead::Loaded:
      cached = true;
      break;
    case NavCacheRead::Corrupt:
      Log::Warning("navmesh cache " + file.string() + ": " + why + "; rebuilding");
      [[fallthrough]];
    case NavCacheRead::Missing:
      build = BuildNavTiles(geometry, surface.settings);
      if (build.failedTiles > 0)
        Log::Error("navmesh: " + std::to_string(build.failedTiles) + " tiles could not be built");
      if (!SaveNavCache(file, hash, build, why)) Log::Warning("navmesh cache not saved: " + why);
      break;
  }
  const int tiles = static_cast<int>(build.tiles.size());
  if (!Install(std::move(build))) {
    if (cached) Log::Warning("navmesh cache " + file.string() + ": refused by the navmesh; rebuilding");
    if (!cached || !Install(BuildNavTiles(geometry, surface.settings))) {
      Log::Error("navmesh: the built tiles were refused");
      return;
    }
    cached = false;
  }
  surface_ = &surface;
  surface.tileCount_ = tiles;
  surface.fromCache_ = cached;
  // No timing in the line: logs of the same run must match.
  Log::Info("navmesh: " + std::to_string(tiles) + (cached ? " tiles from the cache" : " tiles built"));
}

bool NavSystem::Install(NavBuildResult build) {
  Clear();
  dtNavMeshParams params{};
  dtVcopy(params.orig, F(build.origin));
  params.tileWidth = build.tileWorldSize;
  params.tileHeight = build.tileWorldSize;
  const int count = std::max(1, build.tilesX * build.tilesZ);
  int tileBits = 1;
  while ((1 << tileBits) < count) ++tileBits;
  if (tileBits > 14) return false;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    return false;
  }
  for (NavTileData& t : build.tiles) {
    unsigned char* data = t.data;
    if (dtStatusFailed(mesh->addTile(data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFreeNavMesh(mesh);
      return false;
    }
    t.Release();
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return false;
  }
  mesh_ = mesh;
  query_ = query;
  ++meshVersion_;
  return true;
}

void NavSystem::Clear() {
  if (query_) dtFreeNavMeshQuery(query_);
  if (mesh_) dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  surface_ = nullptr;
  ++meshVersion_;
  for (size_t i = 0; i < agents_.size(); ++i) {
    Agent& a = agents_[i];
    a.poly = 0;
    a.hasPath = false;
    a.pending = false;
    a.vel = {};
    surfaces_[i].valid = false;
    remaining_[i] = kInf;
  }
  queueHead_ = queueCount_ = 0;
}

bool NavSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  if (!query_ || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  // A narrow column first: what it finds bounds the distance of the answer,
  // and a poly farther than that sideways cannot beat it (one under or over
  // the point is in every column). So the full search needs only that
  // width; Detour visits the polys of a narrower box in the same order, and
  // the answer is the one the full box gives. Creatures sample within tens
  // of metres, where the full box holds hundreds of polys.
  const float narrow = std::min(maxDistance, 1.0f);
  float extents[3] = {narrow, maxDistance, narrow};
  dtPolyRef ref = 0;
  Vector3 nearest;
  if (dtStatusFailed(query_->findNearestPoly(F(source), extents, &filter, &ref, F(nearest)))) ref = 0;
  const float half = ref ? std::min(maxDistance, Dist(nearest, source) * 1.001f + 1e-3f) : maxDistance;
  if (half > narrow) {
    extents[0] = extents[2] = half;
    ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(F(source), extents, &filter, &ref, F(nearest)))) ref = 0;
  }
  if (ref == 0) return false;
  const float d = Dist(nearest, source);
  if (d > maxDistance) return false;
  hit.position = nearest;
  hit.distance = d;
  hit.hit = true;
  return true;
}

// --- agents ---

void NavSystem::Register(NavMeshAgent& agent) {
  if (agent.slot_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(agents_.size());
    agents_.emplace_back();
    paths_.emplace_back();
    surfaces_.emplace_back();
    remaining_.push_back(kInf);
    if (queue_.size() < agents_.size()) GrowQueue(agents_.size() * 2);
  }
  const size_t i = static_cast<size_t>(slot);
  Agent& rec = agents_[i];
  rec = Agent{};
  rec.agent = &agent;
  rec.transform = &agent.transform();
  paths_[i] = Path{};
  surfaces_[i].valid = false;
  remaining_[i] = kInf;
  agent.slot_ = slot;
  Snap(i, rec.transform->position() - Vector3{0, agent.baseOffset, 0});
}

void NavSystem::Unregister(NavMeshAgent& agent) {
  if (agent.slot_ < 0) return;
  const size_t i = static_cast<size_t>(agent.slot_);
  Agent& rec = agents_[i];
  rec.agent = nullptr;
  rec.transform = nullptr;
  rec.pending = false;  // a queued request of a freed record is skipped
  remaining_[i] = kInf;
  freeSlots_.push_back(agent.slot_);
  agent.slot_ = -1;
}

void NavSystem::OnComponentDestroyed(Component& c) {
  if (auto* agent = dynamic_cast<NavMeshAgent*>(&c)) Unregister(*agent);
  if (&c == surface_) Clear();
}

NavSystem::Agent* NavSystem::Find(const NavMeshAgent& a) {
  return a.slot_ >= 0 ? &agents_[static_cast<size_t>(a.slot_)] : nullptr;
}
const NavSystem::Agent* NavSystem::Find(const NavMeshAgent& a) const {
  return a.slot_ >= 0 ? &agents_[static_cast<size_t>(a.slot_)] : nullptr;
}

void NavSystem::Refresh(size_t slot) {
  const Agent& rec = agents_[slot];
  remaining_[slot] = rec.pending || !rec.hasPath ? kInf : Dist(rec.pos, rec.corner) + rec.cornerSuffix;
}

void NavSystem::SetCorner(size_t slot, int index) {
  Agent& rec = agents_[slot];
  const Path& path = paths_[slot];
  rec.cornerIndex = index;
  rec.corner = path.corners[static_cast<size_t>(index)];
  rec.cornerSuffix = path.suffix[static_cast<size_t>(index)];
}

bool NavSystem::Snap(size_t slot, Vector3 position) {
  Agent& rec = agents_[slot];
  rec.meshVersion = meshVersion_;
  rec.poly = 0;
  surfaces_[slot].valid = false;
  if (!query_) return false;
  dtPolyRef ref = 0;
  Vector3 nearest;
  if (dtStatusFailed(query_->findNearestPoly(F(position), kSnapExtents, filter_.get(), &ref, F(nearest))) || !ref)
    return false;
  rec.poly = ref;
  rec.pos = nearest;
  rec.written = nearest + Vector3{0, rec.agent->baseOffset, 0};
  rec.transform->SetPosition(rec.written);
  Refresh(slot);
  return true;
}

bool NavSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  Agent* rec = Find(agent);
  if (!rec || !agent.isActiveAndEnabled()) return false;
  const size_t slot = static_cast<size_t>(agent.slot_);
  if (rec->meshVersion != meshVersion_ && !Snap(slot, rec->transform->position() - Vector3{0, agent.baseOffset, 0}))
    return false;
  if (!rec->poly) return false;
  dtPolyRef ref = 0;
  Vector3 nearest;
  if (dtStatusFailed(query_->findNearestPoly(F(target), kSnapExtents, filter_.get(), &ref, F(nearest))) || !ref)
    return false;
  paths_[slot].target = nearest;
  paths_[slot].targetPoly = ref;
  agent.destination_ = nearest;
  if (!rec->pending) Enqueue(agent.slot_);
  rec->pending = true;
  remaining_[slot] = kInf;
  return true;
}

void NavSystem::GrowQueue(size_t size) {
  // Unwrapped into the new ring, so the waiting order stays.
  std::vector<int> grown(size);
  for (size_t i = 0; i < queueCount_; ++i) grown[i] = queue_[(queueHead_ + i) % queue_.size()];
  queue_ = std::move(grown);
  queueHead_ = 0;
}

void NavSystem::Enqueue(int slot) {
  // Entries of agents that went away stay until their turn, so the ring can
  // fill up: grow it (rare; not in a steady frame).
  if (queueCount_ == queue_.size()) GrowQueue(queue_.size() * 2 + 1);
  queue_[(queueHead_ + queueCount_) % queue_.size()] = slot;
  ++queueCount_;
}

bool NavSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  Agent* rec = Find(agent);
  if (!rec) return false;
  const size_t slot = static_cast<size_t>(agent.slot_);
  if (!Snap(slot, position)) return false;
  rec->hasPath = false;
  rec->pending = false;
  rec->vel = {};
  remaining_[slot] = kInf;
  return true;
}

void NavSystem::ResetPath(NavMeshAgent& agent) {
  if (Agent* rec = Find(agent)) {
    rec->hasPath = false;
    rec->pending = false;
    remaining_[static_cast<size_t>(agent.slot_)] = kInf;
  }
}

float NavSystem::RemainingDistance(const NavMeshAgent& agent) const {
  return agent.slot_ >= 0 ? remaining_[static_cast<size_t>(agent.slot_)] : kInf;
}

Vector3 NavSystem::Velocity(const NavMeshAgent& agent) const {
  const Agent* rec = Find(agent);
  return rec ? rec->vel : Vector3{};
}
bool NavSystem::PathPending(const NavMeshAgent& agent) const {
  const Agent* rec = Find(agent);
  return rec && rec->pending;
}
bool NavSystem::HasPath(const NavMeshAgent& agent) const {
  const Agent* rec = Find(agent);
  return rec && rec->hasPath;
}
bool NavSystem::OnNavMesh(const NavMeshAgent& agent) const {
  const Agent* rec = Find(agent);
  return rec && rec->poly != 0 && rec->meshVersion == meshVersion_;
}

void NavSystem::AnswerPath(size_t slot) {
  Agent& rec = agents_[slot];
  Path& path = paths_[slot];
  rec.pending = false;
  rec.hasPath = false;
  remaining_[slot] = kInf;
  if (!query_ || !rec.poly) return;
  int n = 0;
  const dtStatus st = query_->findPath(rec.poly, path.targetPoly, F(rec.pos), F(path.target), filter_.get(),
                                       pathPolys_.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return;
  // A partial path ends at the reachable point nearest the target.
  Vector3 end = path.target;
  if (pathPolys_[static_cast<size_t>(n - 1)] != path.targetPoly)
    query_->closestPointOnPoly(pathPolys_[static_cast<size_t>(n - 1)], F(path.target), F(end), nullptr);
  int count = 0;
  float pts[kMaxCorners * 3];
  if (dtStatusFailed(query_->findStraightPath(F(rec.pos), F(end), pathPolys_.data(), n, pts, nullptr, nullptr, &count,
                                              kMaxCorners)) ||
      count == 0)
    return;
  auto& corners = path.corners;
  auto& suffix = path.suffix;
  for (int i = 0; i < count; ++i) corners[static_cast<size_t>(i)] = {pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]};
  rec.cornerCount = count;
  rec.cornersCut = Dist(corners[static_cast<size_t>(count - 1)], end) > 0.01f;
  suffix[static_cast<size_t>(count - 1)] = 0;
  for (int i = count - 2; i >= 0; --i)
    suffix[static_cast<size_t>(i)] =
        suffix[static_cast<size_t>(i + 1)] + Dist(corners[static_cast<size_t>(i)], corners[static_cast<size_t>(i + 1)]);
  // The first corner is where the agent stands.
  SetCorner(slot, count > 1 ? 1 : 0);
  rec.hasPath = true;
  Refresh(slot);
}

namespace {
// How far inside its surface triangle a point must be for the triangle to
// stand for the whole poly: beyond any rounding of Detour's own inside tests
// (coordinates of a few hundred metres round to ~2e-5 m).
constexpr float kSurfaceMargin = 1e-3f;
}  // namespace

void NavSystem::CacheSurface(size_t slot, Vector3 at) {
  // The triangle Detour's height query picks: the first of the poly's
  // detail triangles that holds the point.
  Surface& s = surfaces_[slot];
  s.valid = false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(agents_[slot].poly, &tile, &poly)) ||
      poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !tile->detailMeshes)
    return;
  const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
  for (int j = 0; j < pd.triCount; ++j) {
    const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
    const float* v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = t[k] < poly->vertCount ? &tile->verts[poly->verts[t[k]] * 3]
                                    : &tile->detailVerts[(pd.vertBase + (t[k] - poly->vertCount)) * 3];
    float h;
    if (!dtClosestHeightPointTriangle(F(at), v[0], v[1], v[2], h)) continue;
    const float area = (v[1][0] - v[0][0]) * (v[2][2] - v[0][2]) - (v[1][2] - v[0][2]) * (v[2][0] - v[0][0]);
    const float side = area > 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 3; ++k) {
      const float* a = v[k];
      const float* b = v[(k + 1) % 3];
      const float ex = b[0] - a[0], ez = b[2] - a[2];
      const float len = std::sqrt(ex * ex + ez * ez);
      if (!(len > 1e-6f)) return;
      // Inward normal of edge a->b: (-ez, ex) on the counter-clockwise side.
      const float nx = -ez * side / len, nz = ex * side / len;
      s.edge[k * 3] = nx;
      s.edge[k * 3 + 1] = nz;
      s.edge[k * 3 + 2] = -(nx * a[0] + nz * a[2]);
      dtVcopy(&s.tri[k * 3], v[k]);
    }
    s.valid = true;
    return;
  }
}

bool NavSystem::Walk(size_t slot, Vector3 goal, Vector3& result) {
  Agent& rec = agents_[slot];
  Surface& s = surfaces_[slot];
  if (s.valid) {
    bool inside = true;
    for (int k = 0; k < 3 && inside; ++k)
      inside = s.edge[k * 3] * goal.x + s.edge[k * 3 + 1] * goal.z + s.edge[k * 3 + 2] >= kSurfaceMargin;
    if (inside) {
      // Well inside one triangle of the poly: Detour's walk would stop at
      // the goal on this poly, and its height query would pick this
      // triangle; the same call gives the same height.
      result = goal;
      float h;
      if (dtClosestHeightPointTriangle(F(goal), &s.tri[0], &s.tri[3], &s.tri[6], h)) {
        result.y = h;
        return true;
      }
    }
  }
  dtPolyRef visited[16];
  int nvisited = 0;
  if (dtStatusFailed(query_->moveAlongSurface(rec.poly, F(rec.pos), F(goal), filter_.get(), F(result), visited,
                                              &nvisited, 16)) ||
      nvisited == 0) {
    s.valid = false;
    return false;
  }
  rec.poly = visited[nvisited - 1];
  float h = result.y;
  if (dtStatusSucceed(query_->getPolyHeight(rec.poly, F(result), &h))) result.y = h;
  CacheSurface(slot, result);
  return true;
}

void NavSystem::Move(size_t slot, float dt) {
  Agent& rec = agents_[slot];
  NavMeshAgent& a = *rec.agent;
  Vector3 desired;
  float toCorner = -1;  // flat distance to the corner, once worked out
  if (rec.hasPath && !a.isStopped && a.speed > 0) {
    toCorner = Dist(Flat(rec.pos), Flat(rec.corner));
    if (toCorner < kCornerReach && rec.cornerIndex + 1 < rec.cornerCount) {
      do {
        SetCorner(slot, rec.cornerIndex + 1);
        toCorner = Dist(Flat(rec.pos), Flat(rec.corner));
      } while (toCorner < kCornerReach && rec.cornerIndex + 1 < rec.cornerCount);
      Refresh(slot);
    }
    const Vector3 corner = rec.corner;
    // Kept up to date by every change of the position or the corner.
    const float remaining = rec.pending ? Dist(rec.pos, corner) + rec.cornerSuffix : remaining_[slot];
    if (remaining > a.stoppingDistance) {
      float sp = a.speed;
      if (a.autoBraking && a.acceleration > 0 && !rec.cornersCut)
        sp = std::min(sp, std::sqrt(2.0f * a.acceleration * (remaining - a.stoppingDistance)) + 0.01f);
      const Vector3 to = Flat(corner - rec.pos);
      const float d = toCorner;  // to's length
      if (d > 1e-5f) desired = to * (sp / d);
    } else if (rec.cornersCut) {
      // Reached the end of a path cut at the buffer: ask for the rest
      // (once: the queue holds each agent at most once).
      if (!rec.pending) {
        rec.pending = true;
        remaining_[slot] = kInf;
        Enqueue(a.slot_);
      }
    }
  }
  // Velocity follows the desired one at the agent's acceleration, never
  // faster than its speed (a speed of 0 stops it at once).
  Vector3 dv = desired - rec.vel;
  const float maxDv = std::max(0.0f, a.acceleration) * dt;
  const float dvLen = dv.magnitude();
  if (dvLen > maxDv) dv = dv * (maxDv / dvLen);
  rec.vel = rec.vel + dv;
  const float cap = std::max(0.0f, a.speed);
  if (rec.vel.magnitude() > cap) rec.vel = rec.vel.normalized() * cap;
  if (rec.vel.sqrMagnitude() < 1e-10f) {
    rec.vel = {};
    return;
  }
  Vector3 step = rec.vel * dt;
  if (rec.hasPath) {
    if (toCorner < 0) toCorner = Dist(Flat(rec.pos), Flat(rec.corner));
    if (step.magnitude() > toCorner && toCorner > 0) step = Flat(rec.corner - rec.pos);
  }
  Vector3 result;
  if (!Walk(slot, rec.pos + step, result)) return;
  rec.pos = result;
  Refresh(slot);
  Transform& t = *rec.transform;
  rec.written = result + Vector3{0, a.baseOffset, 0};
  t.SetPosition(rec.written);
  // Turn toward the way it goes, at most angularSpeed this frame.
  const Vector3 heading = Flat(rec.vel);
  if (heading.sqrMagnitude() > 1e-4f) {
    const Vector3 dir = heading.normalized();
    const Quaternion now = t.rotation();
    // Facing that way already (nobody turned it since): nothing to write.
    if (rec.faced && now == rec.faceRotation && Vector3::Dot(dir, rec.faceHeading) > 0 &&
        std::abs(dir.x * rec.faceHeading.z - dir.z * rec.faceHeading.x) < kSameHeading)
      return;
    const Quaternion want = Quaternion::LookRotation(dir);
    const Quaternion turned = RotateTowards(now, want, std::max(0.0f, a.angularSpeed) * dt);
    t.SetRotation(turned);
    rec.faced = turned == want;
    if (rec.faced) {
      rec.faceHeading = dir;
      rec.faceRotation = t.rotation();
    }
  }
}

void NavSystem::Animate(float dt, float /*unscaledDt*/) {
  if (!query_) return;
  for (int budget = pathBudget_; budget > 0 && queueCount_ > 0; --queueCount_) {
    const int slot = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % queue_.size();
    Agent& rec = agents_[static_cast<size_t>(slot)];
    if (!rec.agent || !rec.pending) continue;
    AnswerPath(static_cast<size_t>(slot));
    --budget;
  }
  if (dt <= 0) return;
  const size_t n = agents_.size();
  for (size_t i = 0; i < n; ++i) {
    // Each agent's component and transform sit apart on the heap. A resting
    // agent reads only its transform's first line (has someone moved it?);
    // one that walks, both lines of its component and the transform's
    // second (its children, told of the move).
    if (i + 6 < n && agents_[i + 6].agent) {
      const Agent& soon = agents_[i + 6];
      const char* t = reinterpret_cast<const char*>(soon.transform);
      __builtin_prefetch(t);
      if (soon.hasPath || soon.vel.sqrMagnitude() != 0) {
        const char* c = reinterpret_cast<const char*>(soon.agent);
        __builtin_prefetch(c);
        __builtin_prefetch(c + 64);
        __builtin_prefetch(t + 64);
      }
    }
    Agent& rec = agents_[i];
    if (!rec.agent) continue;
    // Someone else moved the object: start from where it is now.
    const Vector3 now = rec.transform->position();
    if (rec.meshVersion != meshVersion_ || !(now == rec.written)) {
      if (!ObjectAccess::Live(*rec.agent)) continue;
      if (!Snap(i, now - Vector3{0, rec.agent->baseOffset, 0})) continue;
    }
    if (!rec.poly) continue;
    if (!rec.hasPath && rec.vel.sqrMagnitude() == 0) continue;
    if (!ObjectAccess::Live(*rec.agent)) continue;
    Move(i, dt);
  }
}

// --- the components ---

void NavMeshSurface::Awake() { NavSystem::Current().Build(*this); }
void NavMeshSurface::OnDestroy() {}

}  // namespace prowl
