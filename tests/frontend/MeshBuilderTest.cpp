// Generated meshes: animals of life size standing on the ground, terrain
// that follows the collider's samples, steady material colours.
#include <gtest/gtest.h>

#include "frontend/MeshBuilder.h"

namespace prowl::frontend {
namespace {

TEST(MeshBuilder, AnimalsStandOnTheGroundFacingForwardAtLifeSize) {
  struct Case {
    AnimalKind kind;
    float minLength, maxLength, minHeight, maxHeight;
  };
  const Case cases[] = {
      {AnimalKind::Tiger, 2.2f, 3.6f, 1.0f, 1.6f},
      {AnimalKind::Deer, 1.5f, 2.6f, 1.5f, 2.6f},
      {AnimalKind::Boar, 1.4f, 2.4f, 0.8f, 1.5f},
      {AnimalKind::Yak, 2.2f, 3.4f, 1.6f, 2.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const MeshData m = BuildAnimal(c.kind, DefaultCoat(c.kind));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    const Vector3 lo = m.BoundsMin(), hi = m.BoundsMax();
    EXPECT_NEAR(lo.y, 0.0f, 0.05f);  // feet on the ground
    EXPECT_GE(hi.z - lo.z, c.minLength);
    EXPECT_LE(hi.z - lo.z, c.maxLength);
    EXPECT_GE(hi.y, c.minHeight);
    EXPECT_LE(hi.y, c.maxHeight);
    // The head is at +z: more of the body reaches forward than back past the tail root.
    EXPECT_GT(hi.z, 0.9f);
  }
}

// Back faces are culled: every triangle must wind counter-clockwise seen from
// the side its normals point to, or part of a shape vanishes.
TEST(MeshBuilder, TrianglesFaceTheWayTheirNormalsPoint) {
  const Mat4 turned = Mat4::TRS({1, 2, 3}, Quaternion::Euler(20, 35, 10), {1.5f, 1.5f, 1.5f});
  const Color white{1, 1, 1, 1};
  MeshData box, ellipsoid, cylinder, quad;
  box.AddBox(turned, {0.5f, 1, 2}, white);
  ellipsoid.AddEllipsoid(turned, {0.5f, 1, 2}, white, 12, 8);
  cylinder.AddCylinder(turned, 0.4f, 0.2f, 1.5f, white, 9);
  quad.AddQuad(turned, {2, 1}, white);
  std::vector<std::pair<const char*, MeshData>> meshes = {{"box", box}, {"ellipsoid", ellipsoid}, {"cylinder", cylinder}, {"quad", quad}};
  for (AnimalKind k : {AnimalKind::Tiger, AnimalKind::Deer, AnimalKind::Boar, AnimalKind::Yak})
    meshes.emplace_back("animal", BuildAnimal(k, DefaultCoat(k), 0.5f));
  meshes.emplace_back("terrain", BuildTerrain({10, 4, 10}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}));
  for (const auto& [name, m] : meshes) {
    SCOPED_TRACE(name);
    int checked = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vertex& a = m.vertices[m.indices[i]];
      const Vertex& b = m.vertices[m.indices[i + 1]];
      const Vertex& c = m.vertices[m.indices[i + 2]];
      const Vector3 face = Vector3::Cross(Vector3{b.px - a.px, b.py - a.py, b.pz - a.pz},
                                         Vector3{c.px - a.px, c.py - a.py, c.pz - a.pz});
      if (face.magnitude() < 1e-6f) continue;  // the pole rows of a sphere
      const Vector3 n{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
      ASSERT_GT(Vector3::Dot(face, n), 0.0f) << "triangle " << i / 3;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(MeshBuilder, TerrainFollowsTheSamplesAndColoursSteepFacesAsRock) {
  // 3 x 3 samples; a peak in the middle of a 10 x 4 x 10 area.
  const std::vector<float> heights{0, 0, 0, 0, 1, 0, 0, 0, 0};
  const MeshData m = BuildTerrain({10, 4, 10}, 3, heights);
  ASSERT_EQ(m.vertices.size(), 9u);
  EXPECT_EQ(m.indices.size(), 2u * 2 * 2 * 3);
  const Vertex& peak = m.vertices[4];
  EXPECT_FLOAT_EQ(peak.px, 5);
  EXPECT_FLOAT_EQ(peak.py, 4);
  EXPECT_FLOAT_EQ(peak.pz, 5);
  // A corner on the slope is greyer (rock) than the peak's flat snow.
  const Vertex& slope = m.vertices[1];
  EXPECT_LT(slope.b, peak.b);
  // Too few samples for the resolution: flat ground, not a read past the end.
  const MeshData flat = BuildTerrain({10, 4, 10}, 5, heights);
  for (const Vertex& v : flat.vertices) EXPECT_EQ(v.py, 0);
}

TEST(MeshBuilder, MaterialColoursAreSteadyAndNamedOnesKnown) {
  EXPECT_EQ(MaterialColor("WhiteTiger"), MaterialColor("WhiteTiger"));
  EXPECT_GT(MaterialColor("WhiteTiger").b, 0.85f);
  EXPECT_NE(MaterialColor("Skin7"), MaterialColor("Skin8"));
  EXPECT_EQ(AnimalKindFromName("Deer2"), AnimalKind::Deer);
  EXPECT_EQ(AnimalKindFromName("yak1"), AnimalKind::Yak);
  EXPECT_EQ(AnimalKindFromName("Snowleopard"), AnimalKind::Tiger);
  EXPECT_EQ(AnimalKindFromName("Crate"), AnimalKind::Generic);
}

}  // namespace
}  // namespace prowl::frontend
