/*
 * Turns terrain height grids and obstacle volumes into Detour navmesh tiles, using Recast for the
 * steps between. BuildNavTiles lays a grid of square tiles over the geometry's bounds and lets
 * worker threads take tile numbers from a shared counter. BuildTile makes each tile on its own
 * from the terrain around it, so workers share only read-only input and each writes its own result
 * slot. The bounds must be computed before the build, since they set the grid's origin and size.
 * HashNavInput condenses the same input and settings into one number for comparison.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace prowl {

// --- geometry ---

float NavTerrain::HeightAt(int ix, int iz) const {
  if (resolution < 2) return origin.y;
  // Indices past the edge read the nearest border sample. Samples lie in rows along x: with
  // resolution 3, ix 1 and iz 2 read index 2 * 3 + 1 = 7.
  ix = std::clamp(ix, 0, resolution - 1);
  iz = std::clamp(iz, 0, resolution - 1);
  return origin.y + heights[static_cast<size_t>(iz) * resolution + ix] * size.y;
}

// Only terrains count towards the bounds; obstacles merely cut ground away. Without terrains bmin
// and bmax keep their old values.
void NavGeometry::ComputeBounds() {
  bool first = true;
  for (const NavTerrain& t : terrains) {
    // The range starts at the terrain's base height, so the base is within the bounds even if
    // every sample lies above it.
    float lo = t.origin.y, hi = t.origin.y;
    if (t.resolution >= 2)
      for (float h : t.heights) {
        lo = std::min(lo, t.origin.y + h * t.size.y);
        hi = std::max(hi, t.origin.y + h * t.size.y);
      }
    Vector3 a{t.origin.x, lo, t.origin.z}, b{t.origin.x + t.size.x, hi, t.origin.z + t.size.z};
    if (first) {
      bmin = a;
      bmax = b;
      first = false;
    } else {
      bmin = {std::min(bmin.x, a.x), std::min(bmin.y, a.y), std::min(bmin.z, a.z)};
      bmax = {std::max(bmax.x, b.x), std::max(bmax.y, b.y), std::max(bmax.z, b.z)};
    }
  }
}

// --- tile data ---

NavTileData::NavTileData(NavTileData&& o) noexcept : tx(o.tx), tz(o.tz), data(o.data), size(o.size) {
  // The source must give up its pointer, or both destructors would free the same block.
  o.data = nullptr;
  o.size = 0;
}
NavTileData& NavTileData::operator=(NavTileData&& o) noexcept {
  if (this != &o) {
    if (data) dtFree(data);
    tx = o.tx;
    tz = o.tz;
    data = o.data;
    size = o.size;
    o.data = nullptr;
    o.size = 0;
  }
  return *this;
}
NavTileData::~NavTileData() {
  if (data) dtFree(data);
}
// Hands the block to the caller, who must then see that it is freed with dtFree; the destructor
// will no longer do so. The size stays readable.
unsigned char* NavTileData::Release() {
  unsigned char* d = data;
  data = nullptr;
  return d;
}

// --- settings and hash ---

std::string CheckNavSettings(const NavMeshBuildSettings& s) {
  auto in = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  if (!in(s.cellSize, 0.05f, 2)) return "cellSize must be 0.05..2";
  if (!in(s.cellHeight, 0.05f, 2)) return "cellHeight must be 0.05..2";
  if (!in(s.agentRadius, 0, 5)) return "agentRadius must be 0..5";
  if (!in(s.agentHeight, 0.1f, 10)) return "agentHeight must be 0.1..10";
  if (!in(s.agentMaxClimb, 0, 5)) return "agentMaxClimb must be 0..5";
  if (!in(s.agentMaxSlope, 0, 89)) return "agentMaxSlope must be 0..89";
  if (s.tileSize < 16 || s.tileSize > 256) return "tileSize must be 16..256";
  // Rounded up to whole cells just as BuildTile does: 0.5 over 0.25 is 2 cells and is refused, 0.6
  // is 3 and passes.
  if (std::ceil(s.agentHeight / s.cellHeight) < 3) return "agentHeight must be at least 3 cellHeight";
  if (std::ceil(s.agentRadius / s.cellSize) + 3 > 250) return "agentRadius is too many cells";
  return {};
}

namespace {

// Goes into the hash first, so raising it gives new hashes for unchanged input.
constexpr uint32_t kHashVersion = 1;

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  // Takes the components one by one, so padding bytes in the vector type could not affect the
  // hash.
  void Vec(Vector3 v) {
    Value(v.x);
    Value(v.y);
    Value(v.z);
  }
};

}  // namespace

uint64_t HashNavInput(const NavGeometry& g, const NavMeshBuildSettings& s) {
  Fnv f;
  f.Value(kHashVersion);
  f.Value(s.cellSize);
  f.Value(s.cellHeight);
  f.Value(s.agentRadius);
  f.Value(s.agentHeight);
  f.Value(s.agentMaxClimb);
  f.Value(s.agentMaxSlope);
  f.Value(s.tileSize);
  // Counts are hashed ahead of their items, so the same floats split differently between terrains
  // or obstacles do not feed in the same bytes.
  f.Value(g.terrains.size());
  for (const NavTerrain& t : g.terrains) {
    f.Vec(t.origin);
    f.Vec(t.size);
    f.Value(t.resolution);
    f.Value(t.heights.size());
    if (!t.heights.empty()) f.Bytes(t.heights.data(), t.heights.size() * sizeof(float));
  }
  f.Value(g.obstacles.size());
  for (const NavObstacle& o : g.obstacles) {
    f.Value(o.corners.size());
    f.Bytes(o.corners.data(), o.corners.size() * sizeof(float));
    f.Value(o.hmin);
    f.Value(o.hmax);
  }
  return f.h;
}

// --- the build ---

namespace {

// Buffers one worker reuses from tile to tile to save allocations. They must not be shared between
// threads.
struct TileScratch {
  rcContext ctx{false};
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<float> poly;
};

// Recast's objects, freed on every path out.
struct RecastTile {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastTile() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Appends the part of the terrain grid that overlaps the tile's padded bounds as triangles.
void GatherTerrain(const NavTerrain& t, const float* bmin, const float* bmax, TileScratch& s) {
  const int cells = t.cells();
  const float cellX = t.size.x / cells, cellZ = t.size.z / cells;
  if (cellX <= 0 || cellZ <= 0) return;
  // Rounds outwards to whole cells: with origin 0, cells of 2 and bounds 3 to 9, this gives 1 and
  // 5, so cells 1 to 4 are taken with vertices 1 to 5.
  int ix0 = static_cast<int>(std::floor((bmin[0] - t.origin.x) / cellX));
  int ix1 = static_cast<int>(std::ceil((bmax[0] - t.origin.x) / cellX));
  int iz0 = static_cast<int>(std::floor((bmin[2] - t.origin.z) / cellZ));
  int iz1 = static_cast<int>(std::ceil((bmax[2] - t.origin.z) / cellZ));
  ix0 = std::max(ix0, 0);
  iz0 = std::max(iz0, 0);
  ix1 = std::min(ix1, cells);
  iz1 = std::min(iz1, cells);
  if (ix0 >= ix1 || iz0 >= iz1) return;
  // Earlier terrains may already have put vertices in the buffer, so this terrain's indices start
  // after them.
  const int base = static_cast<int>(s.verts.size() / 3);
  const int w = ix1 - ix0 + 1;
  for (int iz = iz0; iz <= iz1; ++iz)
    for (int ix = ix0; ix <= ix1; ++ix) {
      s.verts.push_back(t.origin.x + ix * cellX);
      s.verts.push_back(t.HeightAt(ix, iz));
      s.verts.push_back(t.origin.z + iz * cellZ);
    }
  for (int iz = 0; iz < iz1 - iz0; ++iz)
    for (int ix = 0; ix < ix1 - ix0; ++ix) {
      // Wound so the normal points up, as Recast reads slopes.
      const int a = base + iz * w + ix, b = a + w, c = a + 1, d = b + 1;
      s.tris.insert(s.tris.end(), {a, b, c, c, b, d});
    }
}

// Returns true with out left empty when the tile has nothing to walk on; false is kept for real
// failures, which the caller counts.
bool BuildTile(const NavGeometry& g, const NavMeshBuildSettings& st, const NavBuildResult& layout, int tx, int tz,
               TileScratch& s, NavTileData& out) {
  rcConfig cfg{};
  cfg.cs = st.cellSize;
  cfg.ch = st.cellHeight;
  cfg.walkableSlopeAngle = st.agentMaxSlope;
  // Limits become whole cells on the cautious side: height and radius round up, climb rounds down.
  // With cellHeight 0.25, a climb of 0.6 becomes 2 cells, that is 0.5.
  cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = st.tileSize;
  // The tile is built with a margin of its neighbours' ground, so erosion and regions come out
  // right at its edges. A radius of 0.5 with cellSize 0.25 is 2 cells, the border 5, and a 64 cell
  // tile is built 74 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  const float tw = layout.tileWorldSize;
  cfg.bmin[0] = layout.origin.x + tx * tw - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = g.bmin.y - 1.0f;
  cfg.bmin[2] = layout.origin.z + tz * tw - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = layout.origin.x + (tx + 1) * tw + cfg.borderSize * cfg.cs;
  // Leaves headroom for an agent standing on the highest ground.
  cfg.bmax[1] = g.bmax.y + st.agentHeight + 1.0f;
  cfg.bmax[2] = layout.origin.z + (tz + 1) * tw + cfg.borderSize * cfg.cs;

  s.verts.clear();
  s.tris.clear();
  for (const NavTerrain& t : g.terrains) GatherTerrain(t, cfg.bmin, cfg.bmax, s);
  const int nt = static_cast<int>(s.tris.size() / 3);
  if (nt == 0) return true;
  const int nv = static_cast<int>(s.verts.size() / 3);
  s.areas.assign(static_cast<size_t>(nt), 0);

  RecastTile r;
  r.hf = rcAllocHeightfield();
  if (!r.hf || !rcCreateHeightfield(&s.ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  rcMarkWalkableTriangles(&s.ctx, cfg.walkableSlopeAngle, s.verts.data(), nv, s.tris.data(), nt, s.areas.data());
  if (!rcRasterizeTriangles(&s.ctx, s.verts.data(), nv, s.tris.data(), s.areas.data(), nt, *r.hf,
                            cfg.walkableClimb))
    return false;
  // The order matters: the first filter makes low steps walkable again, and the next two then
  // remove ledges and spots without headroom from that result.
  rcFilterLowHangingWalkableObstacles(&s.ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&s.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&s.ctx, cfg.walkableHeight, *r.hf);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&s.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf))
    return false;
  rcFreeHeightField(r.hf);
  // Freed early to save memory; the null keeps the destructor from freeing it twice.
  r.hf = nullptr;

  // Obstacles are cut as volumes, not rasterised: a closed box would leave
  // walkable ground inside it.
  for (const NavObstacle& o : g.obstacles) {
    if (o.maxX < cfg.bmin[0] || o.minX > cfg.bmax[0] || o.maxZ < cfg.bmin[2] || o.minZ > cfg.bmax[2]) continue;
    s.poly.clear();
    // Corners are x, z pairs; Recast wants x, y, z, so hmin fills the y.
    for (size_t i = 0; i + 1 < o.corners.size(); i += 2) s.poly.insert(s.poly.end(), {o.corners[i], o.hmin, o.corners[i + 1]});
    rcMarkConvexPolyArea(&s.ctx, s.poly.data(), static_cast<int>(s.poly.size() / 3), o.hmin, o.hmax, RC_NULL_AREA,
                         *r.chf);
  }
  // Runs after the obstacles are cut, so the agent's radius is kept clear around them as well as
  // around the terrain's edges.
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&s.ctx, cfg.walkableRadius, *r.chf)) return false;
  if (!rcBuildDistanceField(&s.ctx, *r.chf)) return false;
  if (!rcBuildRegions(&s.ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&s.ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return false;
  if (r.cset->nconts == 0) return true;
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&s.ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return false;
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh ||
      !rcBuildPolyMeshDetail(&s.ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return false;
  // No polygons is an empty tile and returns true; too many vertices for 16-bit indices returns
  // false.
  if (r.pmesh->npolys == 0 || r.pmesh->nverts >= 0xffff) return r.pmesh->npolys == 0;

  for (int i = 0; i < r.pmesh->npolys; ++i) {
    if (r.pmesh->areas[i] == RC_WALKABLE_AREA) {
      r.pmesh->areas[i] = 0;  // "Walkable"
      r.pmesh->flags[i] = 1;  // area mask bit 0
    } else {
      r.pmesh->flags[i] = 0;
    }
  }

  dtNavMeshCreateParams p{};
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  // Detour takes these in world units, unlike the cell counts in cfg.
  p.walkableHeight = st.agentHeight;
  p.walkableRadius = st.agentRadius;
  p.walkableClimb = st.agentMaxClimb;
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  // The mesh's own bounds are used because Recast has taken the border off them; those in cfg
  // still include it.
  std::memcpy(p.bmin, r.pmesh->bmin, sizeof p.bmin);
  std::memcpy(p.bmax, r.pmesh->bmax, sizeof p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  out.tx = tx;
  out.tz = tz;
  // The block comes from Detour's allocator and now belongs to out, which frees it with dtFree.
  out.data = data;
  out.size = size;
  return true;
}

}  // namespace

NavBuildResult BuildNavTiles(const NavGeometry& g, const NavMeshBuildSettings& st, unsigned threads) {
  NavBuildResult result;
  if (g.empty()) return result;
  result.origin = g.bmin;
  result.tileWorldSize = st.tileSize * st.cellSize;
  // Rounds up so that the last tile covers the remainder: 40 units with tiles of 16 give 3.
  // Perfectly flat or thin bounds still get one tile.
  result.tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax.x - g.bmin.x) / result.tileWorldSize)));
  result.tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax.z - g.bmin.z) / result.tileWorldSize)));
  const int count = result.tilesX * result.tilesZ;
  // One slot per tile number, so threads never write to the same element and the vector never
  // grows while they run.
  std::vector<NavTileData> built(static_cast<size_t>(count));

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(count));
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  auto work = [&] {
    TileScratch scratch;
    // The atomic increment gives each number to exactly one worker, and a slow tile does not hold
    // up the others. Numbers run along x first: with tilesX 3, tile 7 is tx 1, tz 2.
    for (int i = next++; i < count; i = next++) {
      NavTileData tile;
      if (BuildTile(g, st, result, i % result.tilesX, i / result.tilesX, scratch, tile))
        built[static_cast<size_t>(i)] = std::move(tile);
      else
        ++failed;
    }
  };
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // All workers must be done before failed and built are read below, and before the locals they
    // refer to go away.
    for (std::thread& t : pool) t.join();
  }
  result.failedTiles = failed;
  // Collected in tile order whatever the thread timing; empty and failed tiles have no data and
  // are left out.
  for (NavTileData& t : built)
    if (t.data) result.tiles.push_back(std::move(t));
  return result;
}

}  // namespace prowl
