#pragma once
// Meshes built in code: primitives, the low-poly animals, the terrain grid.
// CPU side only, so tests can check them without a GL context.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/Mat4.h"
#include "platform/math.h"

namespace prowl::frontend {

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  float r, g, b;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Scales the segment counts of ellipsoids and cylinders added later.
  float detail = 1.0f;

  // Each primitive goes through `place` (a part's pose inside the model).
  void AddBox(const Mat4& place, Vector3 halfExtents, Color color);
  void AddEllipsoid(const Mat4& place, Vector3 radii, Color color, int slices = 10, int stacks = 7);
  // Along local y, from y = 0 to y = height.
  void AddCylinder(const Mat4& place, float radiusBottom, float radiusTop, float height, Color color,
                   int slices = 8);
  // A flat quad on local y = 0 spanning [-half, half] in x and z.
  void AddQuad(const Mat4& place, Vector2 half, Color color);

  // Lowest and highest corner over every vertex.
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
};

// The kinds of animal the renderer knows the build of.
enum class AnimalKind { Tiger, Deer, Boar, Yak, Generic };

// From an object's name: "Deer2" is a deer, "Yak1" a yak.
AnimalKind AnimalKindFromName(const std::string& name);

// A low-poly quadruped standing on y = 0, facing +z, about life size.
// `coat` is the main colour (the tiger's stripes and belly are baked in).
// detail 1 is the close-up build; 0.5 halves the segments of every part
// and leaves out paws, eyes, nose and the ends of limbs (for animals far
// from the camera).
MeshData BuildAnimal(AnimalKind kind, Color coat, float detail = 1.0f);
Color DefaultCoat(AnimalKind kind);

// A heightfield like the terrain collider's: resolution x resolution
// samples of 0..1 over size (origin at the corner). Vertex colours by
// height and slope: snow on the flats, rock on steep faces.
MeshData BuildTerrain(Vector3 size, int resolution, const std::vector<float>& heights);

// A colour for a material name: known names first, else a steady colour
// from the name (so two materials never swap colours between runs).
Color MaterialColor(const std::string& material);

}  // namespace prowl::frontend
