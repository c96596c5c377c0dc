/*
 * Renders a frame in a fixed order: sky, solids, terrain, ground, water, then blended overlays.
 * Draw refreshes the item list and stores the eye, the view matrix and the tangents of the half
 * view angles in members, which the later passes read. DrawItems also collects the water items
 * that DrawWater draws afterwards, so those two must keep their order. Meshes are built when first
 * asked for and then cached, by key or, for terrain, by collider. Culling, blending and depth
 * state carry over from pass to pass, so moving a pass means checking what it inherits.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/rendering/RenderingSystem.h"
#include "frontend/Shaders.h"

namespace prowl::frontend {

namespace {
const Color kSky{0.52f, 0.68f, 0.88f, 1};
// Distance fades to a paler blue than the sky overhead, so the horizon shows.
const Vector3 kHaze{0.78f, 0.85f, 0.93f};
// The way the light travels, so y is negative; the shaders negate it to get the direction towards
// the sun.
const Vector3 kSunDir = Vector3{-0.4f, -0.8f, 0.45f}.normalized();
// Fog covers 1 - exp(-density * distance) of the colour: about 48% at 100 units and over 99% at
// kFar, so what the far plane cuts off has already faded into the haze.
constexpr float kFogDensity = 0.0065f;
constexpr float kNear = 0.1f;
constexpr float kFar = 800.0f;
// Beyond this an animal is drawn with half the segments.
constexpr float kAnimalDetailDistance = 20.0f;

// Joins the resolution, the number of heights and the size into one string to compare. The height
// values take no part, so changing them alone keeps the signature and with it the cached mesh.
std::string TerrainSignature(const TerrainCollider& t) {
  const Vector3 size = t.size;
  return std::to_string(t.resolution) + ":" + std::to_string(t.heights.size()) + ":" + std::to_string(size.x) +
         ":" + std::to_string(size.y) + ":" + std::to_string(size.z);
}

// The plain shapes are built at unit size around the origin, so that the item's size in the model
// matrix scales them to fit. An unknown key gives an empty mesh.
MeshData BuildNamedMesh(const std::string& key) {
  MeshData mesh;
  const Mat4 id;
  const Color white{1, 1, 1, 1};
  if (key == "box") {
    mesh.AddBox(id, {0.5f, 0.5f, 0.5f}, white);
  } else if (key == "sphere") {
    mesh.AddEllipsoid(id, {0.5f, 0.5f, 0.5f}, white, 16, 10);
  } else if (key == "capsule") {
    mesh.AddCylinder(Mat4::TRS({0, -0.25f, 0}, Quaternion::identity(), Vector3::one()), 0.5f, 0.5f, 0.5f, white, 12);
    // The caps are centred at y = 0.25 and -0.25 with a half height of 0.25, so the capsule spans
    // -0.5 to 0.5 like the box.
    mesh.AddEllipsoid(Mat4::TRS({0, 0.25f, 0}, Quaternion::identity(), Vector3::one()), {0.5f, 0.25f, 0.5f}, white, 12, 6);
    mesh.AddEllipsoid(Mat4::TRS({0, -0.25f, 0}, Quaternion::identity(), Vector3::one()), {0.5f, 0.25f, 0.5f}, white, 12, 6);
  } else if (key == "water" || key == "ground") {
    // A grid rather than one quad: fog, drifts and ripples are worked out
    // at its corners.
    const int n = key == "ground" ? 32 : 8;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // Centre of one cell on a sheet from -0.5 to 0.5: with n = 8 the first lies at -0.4375 and
        // the last at 0.4375.
        Vector3 c{-0.5f + (i + 0.5f) / n, 0, -0.5f + (j + 0.5f) / n};
        mesh.AddQuad(Mat4::TRS(c, Quaternion::identity(), Vector3::one()), {0.5f / n, 0.5f / n},
                     key == "ground" ? Color{0.93f, 0.95f, 0.98f, 1} : white);
      }
  } else if (key.rfind("animal:", 0) == 0) {
    // "animal:<kind>:r,g,b", ":far" for the build seen from afar
    const size_t a = key.find(':', 7);
    // In "animal:2:200,100,50" the second colon is at index 8, so the kind is 2 and the colour is
    // read from index 9. The scan ends after the third number, so a trailing ":far" does not
    // disturb it.
    const int kind = std::stoi(key.substr(7, a - 7));
    Color coat{1, 1, 1, 1};
    std::sscanf(key.c_str() + a + 1, "%f,%f,%f", &coat.r, &coat.g, &coat.b);
    coat = {coat.r / 255, coat.g / 255, coat.b / 255, 1};
    const bool far = key.size() > 4 && key.compare(key.size() - 4, 4, ":far") == 0;
    mesh = BuildAnimal(static_cast<AnimalKind>(kind), coat, far ? 0.5f : 1.0f);
  }
  return mesh;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(shaders::kLitVertex, shaders::kLitFragment),
      waterProgram_(shaders::kWaterVertex, shaders::kWaterFragment),
      flat_(shaders::kFlatVertex, shaders::kFlatFragment) {}

SceneRenderer::~SceneRenderer() = default;

// The maps own the meshes through unique_ptr, so a returned reference survives later insertions.
// It ends when a terrain's slot is rebuilt or erased.
const GpuMesh& SceneRenderer::MeshFor(const DrawItem& item, bool far) {
  if (item.kind == ItemKind::Terrain) {
    const TerrainCollider* t = item.terrain.Get();
    auto& slot = terrains_[t];
    // Rebuilt when the grid changes size (the collider's own rule).
    const std::string sig = TerrainSignature(*t);
    if (!slot || terrainSignatures_[t] != sig) {
      slot = std::make_unique<GpuMesh>(BuildTerrain(t->size, t->resolution, t->heights));
      terrainSignatures_[t] = sig;
    }
    return *slot;
  }
  // The coarse build has its own cache entry, so an animal crossing the detail distance switches
  // between two kept meshes instead of rebuilding one.
  if (far && item.kind == ItemKind::Animal) {
    auto& slot = meshes_[item.meshKey + ":far"];
    if (!slot) slot = std::make_unique<GpuMesh>(BuildNamedMesh(item.meshKey + ":far"));
    return *slot;
  }
  auto& slot = meshes_[item.meshKey];
  if (!slot) slot = std::make_unique<GpuMesh>(BuildNamedMesh(item.meshKey));
  return *slot;
}

void SceneRenderer::Draw(Engine& engine, const Camera* camera, int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  glClearColor(kHaze.x, kHaze.y, kHaze.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (drawList_.Refresh(engine)) {
    // Terrain meshes of colliders that are gone.
    std::erase_if(terrains_, [&](const auto& kv) {
      for (const DrawItem& i : drawList_.items())
        if (i.terrain.Get() == kv.first) return false;
      // Erased along with the mesh so that both maps keep the same colliders as keys.
      terrainSignatures_.erase(kv.first);
      return true;
    });
  }
  auto& rendering = engine.GetSystem<RenderingSystem>();
  // Comes before the camera check, so effects go on moving in frames that have no camera.
  particles_.Update(rendering.particles(), static_cast<float>(engine.deltaTime()));
  // Without a camera the frame stays at the cleared haze colour, and viewProjection() keeps its
  // earlier value.
  if (!camera) return;

  const Transform& ct = camera->transform();
  eye_ = ct.position();
  eyeRotation_ = ct.rotation();
  // Keeps the half angle below 90 degrees, where its tangent would grow without bound.
  const float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
  viewProj_ = Mat4::Perspective(fov, static_cast<float>(width) / std::max(1, height), kNear, kFar) *
              Mat4::View(eye_, eyeRotation_);

  DrawSky();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Solids are wound counter-clockwise seen from outside in world space; the
  // view mirrors z, so on screen their fronts run clockwise. Culling the
  // backs halves the triangles the rasteriser bins.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  lit_.Use();
  lit_.Set("uViewProj", viewProj_);
  lit_.Set("uSunDir", kSunDir);
  lit_.Set("uEye", eye_);
  lit_.Set("uSky", kHaze);
  lit_.Set("uFog", kFogDensity);
  lit_.Set("uSnow", 0);
  // InView needs both tangents, so they are set before DrawItems. At 60 degrees and 1280 x 720
  // they are about 0.577 vertically and 1.026 horizontally.
  tanHalfY_ = std::tan(fov * kDeg2Rad * 0.5f);
  tanHalfX_ = tanHalfY_ * static_cast<float>(width) / std::max(1, height);
  DrawItems(engine.time());
  // Snow reaches the horizon; a terrain lies on it (just above, so the two
  // never fight where they meet). Drawn last: hidden parts cost no shading.
  DrawGround(eye_, drawList_.hasTerrain() ? -0.05f : 0.0f);
  DrawWater();
  DrawOverlays(*camera, engine.time());
}

// Relies on lit_ still being bound with the frame's uniforms, and on culling being off after
// DrawItems.
void SceneRenderer::DrawGround(Vector3 around, float height) {
  const float extent = 1200;
  // The sheet follows the eye in steps of 50 units: an eye at x = 130 gives a centre at 150. The
  // centre is thus at most 25 units off on each axis, and the sheet still reaches at least 575
  // units, where fog hides its edge.
  Vector3 c{std::round(around.x / 50) * 50, height, std::round(around.z / 50) * 50};
  lit_.Set("uModel", Mat4::TRS(c, Quaternion::identity(), {extent, 1, extent}));
  lit_.Set("uTint", Color{1, 1, 1, 1});
  DrawItem ground;
  ground.meshKey = "ground";
  const GpuMesh& mesh = MeshFor(ground, false);
  lit_.Set("uSnow", 1);
  mesh.Draw();
  lit_.Set("uSnow", 0);
  ++stats_.drawCalls;
  stats_.triangles += mesh.triangleCount();
}

void SceneRenderer::DrawSky() {
  // Haze at the horizon deepening to blue overhead; below the horizon the
  // clear colour (the haze) stays, and the ground covers it.
  Vector3 f = eyeRotation_ * Vector3::forward();
  f.y = 0;
  if (f.sqrMagnitude() < 1e-6f) return;  // looking straight down or up
  // A distant point at eye height, straight ahead, marks the horizon. It may lie beyond kFar
  // because just its projected height is used and nothing is drawn there.
  const auto h = viewProj_.Project(eye_ + f.normalized() * 5000.0f);
  if (h[3] <= 0) return;
  const float horizon = std::clamp(h[1] / h[3], -1.0f, 1.0f);
  const Color haze{kHaze.x, kHaze.y, kHaze.z, 1};
  quads_.clear();
  auto v = [](float x, float y, Color c) { return QuadVertex{x, y, 0, 0, 0, c.r, c.g, c.b, c.a}; };
  // The gradient spans 1.2 of the 2 units of screen height. With the horizon at -1 it ends at 0.2
  // and the second quad fills the rest with kSky; with the horizon at 0 it already reaches the top
  // edge.
  const float top = std::min(1.0f, horizon + 1.2f);
  quads_.insert(quads_.end(), {v(-1, horizon, haze), v(1, horizon, haze), v(1, top, kSky), v(-1, horizon, haze),
                               v(1, top, kSky), v(-1, top, kSky)});
  if (top < 1) quads_.insert(quads_.end(), {v(-1, top, kSky), v(1, top, kSky), v(1, 1, kSky), v(-1, top, kSky),
                                            v(1, 1, kSky), v(-1, 1, kSky)});
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  flat_.Use();
  // The vertices are already in clip space, so the projection is the identity.
  flat_.Set("uProj", Mat4{});
  flat_.Set("uMode", 0);
  stream_.Draw(quads_);
}

// Tests a bounding sphere in eye space, with z along the view direction. It may accept a sphere
// just outside a corner of the view, which costs one needless draw.
bool SceneRenderer::InView(Vector3 centre, float radius) const {
  const Vector3 d = centre - eye_;
  const float z = Vector3::Dot(d, eyeRotation_ * Vector3::forward());
  if (z < -radius || z > kFar + radius) return false;
  const float x = Vector3::Dot(d, eyeRotation_ * Vector3::right());
  const float y = Vector3::Dot(d, eyeRotation_ * Vector3::up());
  // Conservative: the sphere against the side planes, widened by its radius.
  const float slackX = radius * std::sqrt(1 + tanHalfX_ * tanHalfX_);
  // The side planes are slanted, so a sphere's reach measured across the view is longer than its
  // radius: a tangent of 1 and a radius of 2 give a slack of about 2.83.
  const float slackY = radius * std::sqrt(1 + tanHalfY_ * tanHalfY_);
  return std::fabs(x) <= z * tanHalfX_ + slackX && std::fabs(y) <= z * tanHalfY_ + slackY;
}

void SceneRenderer::DrawItems(double) {
  water_.clear();
  opaque_.clear();
  const DrawItem* terrain = nullptr;
  for (const DrawItem& item : drawList_.items()) {
    GameObject* go = item.object.Get();
    if (!go || !go->activeInHierarchy()) continue;
    // An animal is drawn even when its renderer is off; for other kinds a disabled renderer hides
    // the item.
    if (item.renderer && !item.renderer->isActiveAndEnabled() && item.kind != ItemKind::Animal) continue;
    if (item.kind == ItemKind::Water) {
      // Points into the draw list, so the entries hold just until the list is refreshed; clearing
      // at the start of each pass drops last frame's pointers.
      water_.push_back(&item);
      continue;
    }
    if (item.kind == ItemKind::Terrain) {
      terrain = &item;  // after the rest: most of it lies behind them
      continue;
    }
    const Transform& t = go->transform();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // Boxes use half the diagonal of their scaled size plus a margin of 0.5: size 1 at scale 2
    // gives about 1.73 + 0.5 = 2.23. The squares in the magnitude make negative scales harmless
    // here.
    const float radius = item.kind == ItemKind::Animal ? 2.2f * scale : 0.5f * Vector3::Scale(s, item.size).magnitude() + 0.5f;
    if (!InView(p + t.rotation() * Vector3::Scale(s, item.center), radius)) continue;
    opaque_.push_back({(p - eye_).sqrMagnitude(), &item});
  }
  // Near to far, so the depth test spares the shading of what is hidden.
  std::sort(opaque_.begin(), opaque_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [dist2, itemPtr] : opaque_) DrawOne(*itemPtr, dist2);
  // Culling then stays off through the ground, water and overlays, until the next Draw enables it
  // after the sky.
  glDisable(GL_CULL_FACE);  // ground sheets have no back to spare
  if (terrain) DrawOne(*terrain, 0);
}

// Expects lit_ to be bound and the item's object to exist, which DrawItems has checked. dist2 is
// the squared distance to the eye and selects the mesh detail.
void SceneRenderer::DrawOne(const DrawItem& item, float dist2) {
  const Transform& t = item.object->transform();
  Mat4 model;
  Color tint{1, 1, 1, 1};
  switch (item.kind) {
    case ItemKind::Animal: {
      Quaternion q = t.rotation();
      Vector3 p = t.position();
      if (CreatureAgent* c = item.creature.Get(); c && c->isDead()) {
        q = q * Quaternion::Euler(0, 0, 90);  // a dead creature lies on its side
        p += Vector3{0, 0.25f, 0};
      }
      model = Mat4::TRS(p, q, t.lossyScale());
      break;
    }
    case ItemKind::Terrain:
      // Terrain takes just the object's position; its rotation and scale are ignored.
      model = Mat4::TRS(t.position() + item.center, Quaternion::identity(), Vector3::one());
      break;
    default:
      // The right-hand matrix fits the unit mesh to the item's own centre and size, then the
      // object's transform places it in the world.
      model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale()) *
              Mat4::TRS(item.center, Quaternion::identity(), item.size);
      tint = item.renderer ? ItemMaterialColor(item) : Color{0.55f, 0.54f, 0.53f, 1};
      break;
  }
  const bool far = dist2 > kAnimalDetailDistance * kAnimalDetailDistance;
  const GpuMesh& mesh = MeshFor(item, far);
  lit_.Set("uModel", model);
  lit_.Set("uTint", tint);
  // A mirroring scale turns the winding over.
  const Vector3 s = t.lossyScale();
  // The sign of the product tells whether an odd number of axes is flipped. A scale of (-1, 1, 1)
  // mirrors, while (-1, 1, -1) is just a half turn and keeps the winding.
  const bool mirrored = s.x * s.y * s.z * item.size.x * item.size.y * item.size.z < 0;
  if (mirrored) glFrontFace(GL_CCW);
  if (item.kind == ItemKind::Terrain) lit_.Set("uSnow", 1);
  mesh.Draw();
  if (item.kind == ItemKind::Terrain) lit_.Set("uSnow", 0);
  if (mirrored) glFrontFace(GL_CW);
  ++stats_.drawCalls;
  stats_.triangles += mesh.triangleCount();
}

// Runs after the solids because the surface is blended over what is already in the framebuffer;
// the depth test is still on, so nearer solids hide it.
void SceneRenderer::DrawWater() {
  if (water_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  waterProgram_.Use();
  waterProgram_.Set("uViewProj", viewProj_);
  waterProgram_.Set("uSunDir", kSunDir);
  waterProgram_.Set("uEye", eye_);
  waterProgram_.Set("uSky", kHaze);
  waterProgram_.Set("uFog", kFogDensity);
  for (const DrawItem* item : water_) {
    const Transform& t = item->object->transform();
    const Vector3 s = Vector3::Scale(t.lossyScale(), item->size);
    // The surface lies at the object's height over the trigger's footprint.
    Vector3 p = t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), item->center);
    // Drops the height that the item's centre added, and lifts the sheet slightly above the
    // object's own height.
    p.y = t.position().y + 0.03f;
    waterProgram_.Set("uModel", Mat4::TRS(p, t.rotation(), {s.x, 1, s.z}));
    // The shader repeats its pattern every 4 units, so an offset of 0.5 shifts the ripples by 2
    // units.
    waterProgram_.Set("uUvOffset", item->renderer ? item->renderer->textureOffset : Vector2{});
    const GpuMesh& mesh = MeshFor(*item, false);
    mesh.Draw();
    ++stats_.drawCalls;
    stats_.triangles += mesh.triangleCount();
  }
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawOverlays(const Camera&, double) {
  const Vector3 right = eyeRotation_ * Vector3::right();
  const Vector3 up = eyeRotation_ * Vector3::up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended quads still test depth but do not write it, so their soft edges cannot hide what is
  // drawn after them.
  glDepthMask(GL_FALSE);
  flat_.Use();
  flat_.Set("uProj", viewProj_);

  // Soft shadows under the animals.
  quads_.clear();
  for (const DrawItem& item : drawList_.items()) {
    if (item.kind != ItemKind::Animal || !item.object || !item.object->activeInHierarchy()) continue;
    const Transform& t = item.object->transform();
    Vector3 p = t.position() + Vector3{0, 0.04f, 0};
    Vector3 f = t.forward();
    f.y = 0;
    f = f.normalized();
    // A forward vector that points straight up or down leaves nothing on the ground plane; the
    // shadow then lies along z.
    if (f.sqrMagnitude() < 0.5f) f = {0, 0, 1};
    // The quarter turn of f on the ground: (0, 0, 1) gives (1, 0, 0).
    Vector3 r{f.z, 0, -f.x};
    const float len = item.animal == AnimalKind::Yak ? 1.6f : 1.25f;
    const float wid = item.animal == AnimalKind::Yak ? 0.9f : 0.6f;
    f = f * len, r = r * wid;
    PushQuad(quads_, p - r - f, p + r - f, p + r + f, p - r + f, {0.1f, 0.12f, 0.2f, 0.35f});
  }
  flat_.Set("uMode", 2);
  stream_.Draw(quads_);

  quads_.clear();
  particles_.AppendQuads(quads_, right, up);
  flat_.Set("uMode", 2);
  stream_.Draw(quads_);

  // Health bars: billboards over hurt creatures, always in front.
  glDisable(GL_DEPTH_TEST);
  quads_.clear();
  for (const auto& ref : drawList_.creatures()) {
    CreatureAgent* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || c->isDead() || !c->healthBarShown()) continue;
    // Height above the creature's origin at scale 1; a yak scaled by 1.5 carries its bar at 3.6.
    const float top = AnimalKindFromName(c->gameObject().name()) == AnimalKind::Yak ? 2.4f : 2.1f;
    Vector3 centre = c->transform().position() + Vector3{0, top * c->transform().lossyScale().y, 0};
    const float w = 0.6f, h = 0.07f;
    Vector3 r = right * w, u = up * h;
    PushQuad(quads_, centre - r - u, centre + r - u, centre + r + u, centre - r + u, {0.05f, 0.05f, 0.05f, 0.75f});
    const float f = std::clamp(c->healthFraction(), 0.0f, 1.0f);
    Color fill = Color::Lerp({0.9f, 0.15f, 0.1f, 1}, {0.25f, 0.85f, 0.2f, 1}, f);
    Vector3 inset = u * 0.6f;
    Vector3 left = centre - r * 0.96f;
    // The fill starts at -0.96 of the half width and grows to the right: full health ends at
    // +0.96, half health at the centre. It is pushed after its dark backing, and with the depth
    // test off that order keeps it on top.
    Vector3 fillRight = left + r * (1.92f * f);
    PushQuad(quads_, left - inset, fillRight - inset, fillRight + inset, left + inset, fill);
  }
  flat_.Set("uMode", 0);
  stream_.Draw(quads_);
  // glClear obeys the depth mask, so leaving writes off would stop the next frame from clearing
  // its depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace prowl::frontend
