/*
 * Generates the low-poly geometry and the colours of the scene in code, without model files. The
 * Add methods of MeshData append vertices and indices to one mesh, and BuildAnimal composes a
 * whole body from them, while BuildTerrain writes a height grid directly. Triangles are wound so
 * that the cross product of their first two edges points along the outward normal; a new shape
 * must follow this to match the others. Colours live in the vertices, so another coat means
 * another mesh. AnimalKindFromName and MaterialColor derive kinds and colours from names.
 */
#include "frontend/MeshBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace prowl::frontend {

namespace {

// Uses the upper 3x3 part alone, since a direction must not be moved by the translation. This is
// right for rotation and uniform scale; a matrix with uneven scale would tilt the normals wrongly.
Vector3 TurnNormal(const Mat4& place, Vector3 n) {
  Vector3 t{place.at(0, 0) * n.x + place.at(0, 1) * n.y + place.at(0, 2) * n.z,
            place.at(1, 0) * n.x + place.at(1, 1) * n.y + place.at(1, 2) * n.z,
            place.at(2, 0) * n.x + place.at(2, 1) * n.y + place.at(2, 2) * n.z};
  return t.normalized();
}

// Vertex stores no alpha, so the fourth channel of the colour is dropped here.
Vertex MakeVertex(const Mat4& place, Vector3 p, Vector3 n, Color c) {
  Vector3 wp = place.TransformPoint(p);
  Vector3 wn = TurnNormal(place, n);
  return {wp.x, wp.y, wp.z, wn.x, wn.y, wn.z, c.r, c.g, c.b};
}

// Places a part by position and rotation at unit scale; the part's dimensions go into the Add call
// instead, which keeps TurnNormal exact.
Mat4 At(Vector3 p, Quaternion q = Quaternion::identity()) { return Mat4::TRS(p, q, Vector3::one()); }

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void MeshData::AddBox(const Mat4& place, Vector3 h, Color color) {
  // Six faces, four corners each, so every face has its own normal.
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Picks an axis that is not parallel to the normal, as the cross product below would otherwise
    // be zero. The top and bottom faces use x, the sides y.
    Vector3 a = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 b = Vector3::Cross(n, a);
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const float su[4] = {-1, 1, 1, -1};
    const float sv[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      // This is a corner of a cube from -1 to 1, which h then stretches. h is therefore a half
      // size: h.x = 2 makes a box 4 wide.
      Vector3 p = n + a * su[i] + b * sv[i];
      vertices.push_back(MakeVertex(place, Vector3::Scale(p, h), n, color));
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// Radii must not be 0, since the normal divides by them. The counts shrink with detail but keep a
// minimum that still encloses a volume: 14 by 9 at detail 0.5 becomes 7 by 5, and 6 by 4 becomes 4
// by 3.
void MeshData::AddEllipsoid(const Mat4& place, Vector3 radii, Color color, int slices, int stacks) {
  slices = std::max(4, static_cast<int>(std::lround(slices * detail)));
  stacks = std::max(3, static_cast<int>(std::lround(stacks * detail)));
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i <= stacks; ++i) {
    // v runs from 0 at the top pole to pi at the bottom one, u once around the y axis.
    const float v = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    // The last column repeats the position of the first, so a row holds slices + 1 vertices. At
    // the poles a whole row falls on one point, and one of the two triangles per cell there has no
    // area.
    for (int j = 0; j <= slices; ++j) {
      const float u = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
      Vector3 s{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      Vector3 p = Vector3::Scale(s, radii);
      // Dividing by the radii makes the normal stand on the stretched surface; the direction from
      // the centre would only be right for a sphere.
      Vector3 n = Vector3{s.x / radii.x, s.y / radii.y, s.z / radii.z}.normalized();
      vertices.push_back(MakeVertex(place, p, n, color));
    }
  }
  const uint32_t row = static_cast<uint32_t>(slices + 1);
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
      // b is the vertex straight below a in the next row. With 7 slices a row is 8 long, so vertex
      // 3 of a shape pairs with 11.
      uint32_t b = a + row;
      indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

// Stands on the local origin and grows along +y, with r0 at the foot and r1 at the top. The animal
// parts rely on this, since rotating the placement swings a part about its foot.
void MeshData::AddCylinder(const Mat4& place, float r0, float r1, float height, Color color, int slices) {
  slices = std::max(4, static_cast<int>(std::lround(slices * detail)));
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // Tilts the side normals up on a shape that narrows towards the top and down on one that widens.
  // Radii 0.07 and 0.02 over a height of 0.45 give about 0.11. The floor guards against a zero
  // height.
  const float slope = (r0 - r1) / std::max(height, 1e-4f);
  for (int j = 0; j <= slices; ++j) {
    const float u = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
    const float c = std::cos(u), s = std::sin(u);
    Vector3 n = Vector3{c, slope, s}.normalized();
    vertices.push_back(MakeVertex(place, {r0 * c, 0, r0 * s}, n, color));
    vertices.push_back(MakeVertex(place, {r1 * c, height, r1 * s}, n, color));
  }
  for (int j = 0; j < slices; ++j) {
    // Vertices come in pairs, bottom then top, so a and a + 1 are one edge of the strip and a + 2
    // and a + 3 the next.
    uint32_t a = base + static_cast<uint32_t>(j) * 2;
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  // Caps as fans; a far build leaves them out (they end in a body or the
  // ground, or are a pixel across).
  if (detail < 0.75f) return;
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap ? height : 0;
    const float r = cap ? r1 : r0;
    Vector3 n{0, cap ? 1.0f : -1.0f, 0};
    // The caps get vertices of their own, because sharing those of the side would bend the light
    // around the rim.
    const uint32_t centre = static_cast<uint32_t>(vertices.size());
    vertices.push_back(MakeVertex(place, {0, y, 0}, n, color));
    for (int j = 0; j <= slices; ++j) {
      const float u = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
      vertices.push_back(MakeVertex(place, {r * std::cos(u), y, r * std::sin(u)}, n, color));
    }
    for (int j = 0; j < slices; ++j) {
      const uint32_t p = centre + 1 + static_cast<uint32_t>(j);
      // The two caps face opposite ways, so their winding is reversed against each other.
      if (cap) indices.insert(indices.end(), {centre, p + 1, p});
      else indices.insert(indices.end(), {centre, p, p + 1});
    }
  }
}

// A flat sheet at local y 0, facing up. half holds half sizes, with half.y running along z.
void MeshData::AddQuad(const Mat4& place, Vector2 half, Color color) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  const Vector3 n{0, 1, 0};
  vertices.push_back(MakeVertex(place, {-half.x, 0, -half.y}, n, color));
  vertices.push_back(MakeVertex(place, {half.x, 0, -half.y}, n, color));
  vertices.push_back(MakeVertex(place, {half.x, 0, half.y}, n, color));
  vertices.push_back(MakeVertex(place, {-half.x, 0, half.y}, n, color));
  // The corners are stored around the rim, and the order of the indices turns both triangles
  // upwards.
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

Vector3 MeshData::BoundsMin() const {
  constexpr float kBig = std::numeric_limits<float>::max();
  Vector3 lo{kBig, kBig, kBig};
  for (const Vertex& v : vertices) lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
  // An empty mesh reports the zero vector instead of the huge start value; BoundsMax does the
  // same.
  return vertices.empty() ? Vector3{} : lo;
}

Vector3 MeshData::BoundsMax() const {
  constexpr float kBig = std::numeric_limits<float>::max();
  Vector3 hi{-kBig, -kBig, -kBig};
  for (const Vertex& v : vertices) hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
  return vertices.empty() ? Vector3{} : hi;
}

// Looks for words anywhere in the name, ignoring case, so "Wild_Boar_02" is a Boar. The tests run
// from top to bottom and the first hit wins: a name with both "tiger" and "deer" is a Tiger.
AnimalKind AnimalKindFromName(const std::string& name) {
  std::string lower;
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // plain char can hold for non-ASCII bytes.
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower.find("tiger") != std::string::npos || lower.find("leopard") != std::string::npos ||
      lower.find("cheetah") != std::string::npos)
    return AnimalKind::Tiger;
  if (lower.find("deer") != std::string::npos || lower.find("stag") != std::string::npos) return AnimalKind::Deer;
  if (lower.find("boar") != std::string::npos || lower.find("pig") != std::string::npos) return AnimalKind::Boar;
  if (lower.find("yak") != std::string::npos || lower.find("bison") != std::string::npos) return AnimalKind::Yak;
  return AnimalKind::Generic;
}

Color DefaultCoat(AnimalKind kind) {
  switch (kind) {
    case AnimalKind::Tiger: return {0.93f, 0.52f, 0.16f, 1};
    case AnimalKind::Deer: return {0.62f, 0.42f, 0.25f, 1};
    case AnimalKind::Boar: return {0.36f, 0.28f, 0.24f, 1};
    case AnimalKind::Yak: return {0.25f, 0.19f, 0.15f, 1};
    case AnimalKind::Generic: break;
  }
  return {0.6f, 0.55f, 0.5f, 1};
}

namespace {

// Body proportions of one build, in metres.
struct Build {
  float bodyLength, bodyHeight, bodyWidth;  // half sizes of the body ellipsoid
  float legLength, legRadius;
  float headSize;
  float neckLift;  // how far above the back line the head sits
  float tailLength;
};

// The numbers fill Build in field order, so inserting or moving a field there means rewriting
// these rows.
Build BuildOf(AnimalKind kind) {
  switch (kind) {
    case AnimalKind::Tiger: return {0.95f, 0.36f, 0.34f, 0.48f, 0.12f, 0.30f, 0.08f, 1.0f};
    case AnimalKind::Deer: return {0.70f, 0.30f, 0.26f, 0.85f, 0.06f, 0.20f, 0.55f, 0.15f};
    case AnimalKind::Boar: return {0.70f, 0.38f, 0.32f, 0.35f, 0.09f, 0.27f, -0.05f, 0.20f};
    case AnimalKind::Yak: return {1.05f, 0.60f, 0.50f, 0.60f, 0.14f, 0.34f, -0.05f, 0.45f};
    case AnimalKind::Generic: break;
  }
  return {0.7f, 0.35f, 0.3f, 0.5f, 0.08f, 0.25f, 0.1f, 0.3f};
}

}  // namespace

// The body stands with its feet at y 0 and looks along +z, with x 0 as its middle. Parts are
// closed shapes that overlap rather than join, so they can be resized one by one. Nearly
// everything is measured from the Build values, but horns, antlers, tusks and the tail's thickness
// are fixed in metres.
MeshData BuildAnimal(AnimalKind kind, Color coat, float detail) {
  MeshData mesh;
  // Must be set before the first part is added, as the Add methods read it for their slice counts.
  mesh.detail = detail;
  const Build b = BuildOf(kind);
  const Color dark = Scale(coat, 0.35f);
  const Color light = Color::Lerp(coat, {1, 0.97f, 0.9f, 1}, 0.65f);
  // For the tiger this is 0.48 + 0.36 = 0.84. The lowest point of the body ellipsoid is then
  // exactly legLength above the ground.
  const float backY = b.legLength + b.bodyHeight;  // centre line of the body
  // From afar paws, eyes and nose are a pixel or less: left out.
  const bool far = detail < 0.75f;

  // Body: one ellipsoid, with the tiger's stripes as dark bands across it.
  if (kind == AnimalKind::Tiger) {
    mesh.AddEllipsoid(At({0, backY, 0}), {b.bodyWidth, b.bodyHeight, b.bodyLength}, coat, 14, 9);
    // Stripes: thin dark bands standing just proud of the coat.
    const int bands = 7;
    for (int i = 0; i < bands; ++i) {
      // Spreads the bands evenly over 72% of the half length either way: for the tiger from -0.684
      // through 0 to 0.684.
      const float zc = (-0.72f + 1.44f * static_cast<float>(i) / (bands - 1)) * b.bodyLength;
      // The width of the ellipsoid at this z relative to its middle, plus 3% so the band shows
      // above the coat. The middle band gets 1.03, the outermost ones sqrt(1 - 0.5184) * 1.03,
      // about 0.71. The floor keeps the root away from zero if the bands are ever spread to the
      // ends.
      const float k = std::sqrt(std::max(0.05f, 1 - zc * zc / (b.bodyLength * b.bodyLength))) * 1.03f;
      mesh.AddEllipsoid(At({0, backY + b.bodyHeight * 0.05f, zc}, Quaternion::Euler(0, 0, 0)),
                        {b.bodyWidth * k, b.bodyHeight * k, 0.045f}, dark, 14, 6);
    }
    // Pale belly under the coat.
    mesh.AddEllipsoid(At({0, backY - b.bodyHeight * 0.32f, 0}), {b.bodyWidth * 0.82f, b.bodyHeight * 0.72f, b.bodyLength * 0.82f},
                      light, 10, 6);
  } else {
    mesh.AddEllipsoid(At({0, backY, 0}), {b.bodyWidth, b.bodyHeight, b.bodyLength}, coat, 12, 8);
  }
  if (kind == AnimalKind::Boar || kind == AnimalKind::Yak) {
    // Hump over the shoulders.
    mesh.AddEllipsoid(At({0, backY + b.bodyHeight * 0.45f, b.bodyLength * 0.4f}),
                      {b.bodyWidth * 0.8f, b.bodyHeight * 0.6f, b.bodyLength * 0.45f}, Scale(coat, 0.8f), 10, 6);
  }

  // Legs: tapered cylinders from the ground to under the body, paws at the foot.
  const float legX = b.bodyWidth * 0.6f;
  const float legZ = b.bodyLength * 0.62f;
  for (int i = 0; i < 4; ++i) {
    // Counts through the corners: 0 and 1 are the front pair, 2 and 3 the rear pair, with even
    // numbers on the -x side.
    const float x = (i % 2 ? 1 : -1) * legX;
    const float z = (i < 2 ? 1 : -1) * legZ;
    // Carries the leg past the lowest point of the body: the tiger's legs end at 0.588 while its
    // body begins at 0.48.
    const float top = b.legLength + b.bodyHeight * 0.3f;
    mesh.AddCylinder(At({x, 0, z}), b.legRadius * 0.9f, b.legRadius * 1.35f, top, coat, 7);
    if (far) continue;
    Color paw = kind == AnimalKind::Tiger ? light : dark;
    mesh.AddEllipsoid(At({x, b.legRadius * 0.6f, z + b.legRadius * 0.4f}),
                      {b.legRadius * 1.2f, b.legRadius * 0.6f, b.legRadius * 1.6f}, paw, 6, 4);
  }

  // Neck and head in front.
  const Vector3 head{0, backY + b.bodyHeight * 0.3f + b.neckLift, b.bodyLength + b.headSize * 0.6f};
  // Among the current builds only the deer, with 0.55, lifts its head far enough to need a neck.
  // The others have at most 0.1. The lean tips the cylinder forward from the shoulders towards the
  // head.
  if (b.neckLift > 0.2f) {
    Quaternion lean = Quaternion::Euler(35, 0, 0);
    mesh.AddCylinder(At({0, backY, b.bodyLength * 0.8f}, lean), b.bodyWidth * 0.45f, b.bodyWidth * 0.35f,
                     b.neckLift + b.bodyHeight * 0.4f, coat, 7);
  }
  mesh.AddEllipsoid(At(head), {b.headSize * 0.9f, b.headSize * 0.85f, b.headSize}, coat, 10, 7);
  // Muzzle.
  const Vector3 muzzle = head + Vector3{0, -b.headSize * 0.25f, b.headSize * 0.8f};
  mesh.AddEllipsoid(At(muzzle), {b.headSize * 0.5f, b.headSize * 0.4f, b.headSize * 0.5f},
                    kind == AnimalKind::Tiger ? light : Scale(coat, 0.8f), 8, 5);
  if (!far) {
    mesh.AddEllipsoid(At(muzzle + Vector3{0, b.headSize * 0.15f, b.headSize * 0.45f}),
                      {b.headSize * 0.15f, b.headSize * 0.1f, b.headSize * 0.1f}, dark, 6, 4);  // nose
    // Eyes.
    for (int s = -1; s <= 1; s += 2)
      mesh.AddEllipsoid(At(head + Vector3{s * b.headSize * 0.45f, b.headSize * 0.25f, b.headSize * 0.7f}),
                        Vector3::one() * (b.headSize * 0.1f), {0.05f, 0.05f, 0.04f, 1}, 6, 4);
  }

  // Ears, horns or antlers.
  for (int s = -1; s <= 1; s += 2) {
    // s is -1 or 1 and mirrors the part to the other side; the angles below multiply their z turn
    // by it, so that antlers and horns lean outwards.
    const Vector3 top = head + Vector3{s * b.headSize * 0.55f, b.headSize * 0.7f, -b.headSize * 0.1f};
    switch (kind) {
      case AnimalKind::Tiger:
        mesh.AddEllipsoid(At(top), {b.headSize * 0.28f, b.headSize * 0.28f, b.headSize * 0.1f}, dark, 6, 4);
        break;
      case AnimalKind::Deer: {
        Quaternion tilt = Quaternion::Euler(-15, 0, s * -25.0f);
        mesh.AddCylinder(At(top, tilt), 0.03f, 0.015f, 0.55f, {0.85f, 0.78f, 0.62f, 1}, 5);
        // The side branch starts part of the way up the main antler, shifted outwards to follow
        // its lean.
        mesh.AddCylinder(At(top + Vector3{s * 0.12f, 0.3f, 0}, Quaternion::Euler(-40, 0, s * -60.0f)), 0.02f, 0.01f,
                         0.3f, {0.85f, 0.78f, 0.62f, 1}, 5);
        break;
      }
      case AnimalKind::Yak: {
        Quaternion out = Quaternion::Euler(0, 0, s * -70.0f);
        mesh.AddCylinder(At(top, out), 0.07f, 0.02f, 0.45f, {0.9f, 0.88f, 0.8f, 1}, 6);
        break;
      }
      case AnimalKind::Boar:
        mesh.AddEllipsoid(At(top), {b.headSize * 0.2f, b.headSize * 0.3f, b.headSize * 0.08f}, dark, 6, 4);
        // Tusks.
        mesh.AddCylinder(At(muzzle + Vector3{s * b.headSize * 0.35f, -0.05f, 0.05f}, Quaternion::Euler(-30, 0, 0)),
                         0.025f, 0.008f, 0.16f, {0.95f, 0.93f, 0.85f, 1}, 5);
        break;
      case AnimalKind::Generic:
        break;
    }
  }

  // Tail: a chain of segments, the tiger's long and curving up at the tip.
  const int segments = kind == AnimalKind::Tiger ? 6 : 2;
  Vector3 p{0, backY + b.bodyHeight * 0.2f, -b.bodyLength * 0.95f};
  for (int i = 0; i < segments; ++i) {
    // Back and down from the rump; the tiger's curls up towards the tip.
    const float pitch = kind == AnimalKind::Tiger ? -118.0f + 14.0f * static_cast<float>(i) : -150.0f;
    // Turns the cylinder's +y axis backwards. For the tiger -118 degrees points back and down, and
    // the last segment at -48 points back and up.
    Quaternion q = Quaternion::Euler(pitch, 0, 0);
    const float len = b.tailLength / static_cast<float>(segments);
    Color c = (kind == AnimalKind::Tiger && (i % 2 == 1 || i == segments - 1)) ? dark : coat;
    // The extra 5% of length lets neighbours overlap, which hides the gap where the angle changes.
    mesh.AddCylinder(At(p, q), 0.06f, 0.05f, len * 1.05f, c, 6);
    // Moves to the end of this segment by the plain length, so the next one starts just inside it.
    p = p + q * Vector3{0, len, 0};
  }
  return mesh;
}

MeshData BuildTerrain(Vector3 size, int resolution, const std::vector<float>& heights) {
  MeshData mesh;
  const int n = resolution >= 2 && heights.size() >= static_cast<size_t>(resolution) * resolution ? resolution : 2;
  const bool flat = n != resolution;
  auto height = [&](int ix, int iz) {
    if (flat) return 0.0f;
    // The normals ask for neighbours one step outside the grid; clamping answers them with the
    // border height.
    ix = std::clamp(ix, 0, n - 1);
    iz = std::clamp(iz, 0, n - 1);
    return heights[static_cast<size_t>(iz) * n + ix] * size.y;
  };
  // n points make n - 1 cells, so 3 points over 100 units are 50 apart.
  const float dx = size.x / static_cast<float>(n - 1);
  const float dz = size.z / static_cast<float>(n - 1);
  const Color snow{0.93f, 0.95f, 0.98f, 1};
  const Color shade{0.78f, 0.84f, 0.92f, 1};
  const Color rock{0.45f, 0.43f, 0.42f, 1};
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      const float h = height(ix, iz);
      // The height difference between the neighbours on both sides gives the slope, and the normal
      // leans against it. Level ground yields (0, 1, 0).
      Vector3 normal = Vector3{(height(ix - 1, iz) - height(ix + 1, iz)) / (2 * dx), 1,
                               (height(ix, iz - 1) - height(ix, iz + 1)) / (2 * dz)}
                           .normalized();
      // Steep faces show rock; hollows lie in blue shade.
      const float steep = std::clamp((0.92f - normal.y) / 0.25f, 0.0f, 1.0f);
      // Is 1 at height 0 and falls to 0 at 35% of size.y: with a size.y of 100, height 17.5 gives
      // 0.5. The test avoids dividing by zero on terrain without height.
      const float low = size.y > 0 ? std::clamp(1 - h / (size.y * 0.35f), 0.0f, 1.0f) : 0.0f;
      // Rock is blended last, so it covers snow and shade alike. It begins where normal.y drops
      // below 0.92, a slope of about 23 degrees, and is complete at 0.67, about 48 degrees.
      Color c = Color::Lerp(Color::Lerp(snow, shade, low * 0.6f), rock, steep);
      mesh.vertices.push_back({ix * dx, h, iz * dz, normal.x, normal.y, normal.z, c.r, c.g, c.b});
    }
  for (int iz = 0; iz + 1 < n; ++iz)
    for (int ix = 0; ix + 1 < n; ++ix) {
      uint32_t a = static_cast<uint32_t>(iz * n + ix);
      // b is the point one row further along z, so a, b, a + 1 is wound to face up.
      uint32_t b = a + static_cast<uint32_t>(n);
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return mesh;
}

// Gives a stable colour to a material known by name alone. A word from the table found anywhere in
// the name decides; otherwise the colour is computed from the name's characters.
Color MaterialColor(const std::string& material) {
  struct Known {
    const char* word;
    Color color;
  };
  // The order counts, because the first word found wins: "black_gold" comes out black, and
  // "snow_tiger" takes the snow colour.
  static const Known kKnown[] = {
      {"white", {0.92f, 0.92f, 0.9f, 1}}, {"snow", {0.9f, 0.9f, 0.88f, 1}},   {"black", {0.12f, 0.11f, 0.1f, 1}},
      {"golden", {0.95f, 0.72f, 0.25f, 1}}, {"gold", {0.95f, 0.72f, 0.25f, 1}}, {"red", {0.8f, 0.2f, 0.15f, 1}},
      {"blue", {0.25f, 0.45f, 0.85f, 1}},  {"green", {0.3f, 0.6f, 0.3f, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},     {"water", {0.2f, 0.45f, 0.7f, 1}}, {"rock", {0.45f, 0.43f, 0.42f, 1}},
      {"wood", {0.45f, 0.3f, 0.18f, 1}},   {"ice", {0.75f, 0.88f, 0.95f, 1}}, {"orange", {0.93f, 0.52f, 0.16f, 1}},
      {"tiger", {0.93f, 0.52f, 0.16f, 1}}, {"brown", {0.5f, 0.34f, 0.2f, 1}},
  };
  std::string lower;
  for (char ch : material) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const Known& k : kKnown)
    if (lower.find(k.word) != std::string::npos) return k.color;
  // FNV-1a: the same name gives the same colour on every machine.
  uint32_t h = 2166136261u;
  // Hashing the lower-case form makes names that differ only in case share a colour. The unsigned
  // product wraps around by design.
  for (unsigned char ch : lower) h = (h ^ ch) * 16777619u;
  // Maps a byte of the hash to 0.3..0.9, which avoids near black and full white: 0 gives 0.3 and
  // 255 gives 0.9.
  auto channel = [&](int shift) { return 0.3f + 0.6f * static_cast<float>((h >> shift) & 0xFF) / 255.0f; };
  return {channel(0), channel(8), channel(16), 1};
}

}  // namespace prowl::frontend
