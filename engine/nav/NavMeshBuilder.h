#pragma once
// Builds navmesh tiles from the scene's ground and obstacles with Recast,
// tiles in parallel. No engine objects here: the navigation system gathers
// the geometry, this turns it into Detour tile data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/navigation.h"

namespace prowl {

// A heightfield ground: its corner, its extent (y: the height of sample 1.0)
// and resolution x resolution samples (none: flat at origin.y).
struct NavTerrain {
  Vector3 origin;
  Vector3 size;
  int resolution = 0;
  std::vector<float> heights;
  float HeightAt(int ix, int iz) const;
  // Grid cells along one side (1 when flat).
  int cells() const { return resolution >= 2 ? resolution - 1 : 1; }
};

// A convex footprint (x, z corners in order) cut out between hmin and hmax.
struct NavObstacle {
  std::vector<float> corners;  // x0, z0, x1, z1, ...
  float hmin = 0, hmax = 0;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

struct NavGeometry {
  std::vector<NavTerrain> terrains;
  std::vector<NavObstacle> obstacles;
  Vector3 bmin, bmax;  // of the terrains
  bool empty() const { return terrains.empty(); }
  void ComputeBounds();
};

// One tile's Detour data (owned; freed with dtFree).
struct NavTileData {
  int tx = 0, tz = 0;
  unsigned char* data = nullptr;
  int size = 0;
  NavTileData() = default;
  NavTileData(NavTileData&& o) noexcept;
  NavTileData& operator=(NavTileData&& o) noexcept;
  NavTileData(const NavTileData&) = delete;
  NavTileData& operator=(const NavTileData&) = delete;
  ~NavTileData();
  // Gives the buffer away (to a dtNavMesh that frees it).
  unsigned char* Release();
};

struct NavBuildResult {
  Vector3 origin;        // of tile (0, 0)
  float tileWorldSize = 0;
  int tilesX = 0, tilesZ = 0;
  std::vector<NavTileData> tiles;  // tiles with no walkable ground are left out
  int failedTiles = 0;             // tiles Recast could not build
};

// Empty string when the settings are usable, else what is wrong.
std::string CheckNavSettings(const NavMeshBuildSettings& s);

// A stable 64-bit hash of the geometry and the settings (the cache key).
uint64_t HashNavInput(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

// Builds every tile; threads = 0 uses the hardware's cores.
NavBuildResult BuildNavTiles(const NavGeometry& geometry, const NavMeshBuildSettings& settings, unsigned threads = 0);

}  // namespace prowl
