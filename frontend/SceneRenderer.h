#pragma once
// Draws the 3D scene as the main camera sees it: terrain, water, animals,
// obstacles, particle effects, shadows and the creatures' health bars.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/GlResources.h"
#include "frontend/ParticleField.h"

namespace prowl {
class Camera;
class Engine;
}  // namespace prowl

namespace prowl::frontend {

struct FrameStats {
  int drawCalls = 0;
  size_t triangles = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();

  // Draws into the bound framebuffer of width x height pixels. camera may
  // be null: only the sky is drawn then.
  void Draw(Engine& engine, const Camera* camera, int width, int height);

  DrawList& drawList() { return drawList_; }
  const FrameStats& stats() const { return stats_; }
  // World to clip space of the last frame (health bars and labels use it).
  const Mat4& viewProjection() const { return viewProj_; }

 private:
  const GpuMesh& MeshFor(const DrawItem& item, bool far);
  bool InView(Vector3 centre, float radius) const;
  void DrawSky();
  void DrawItems(double time);
  void DrawOne(const DrawItem& item, float distanceSquared);
  void DrawWater();
  void DrawGround(Vector3 around, float height);
  void DrawOverlays(const Camera& camera, double time);

  DrawList drawList_;
  ShaderProgram lit_;
  ShaderProgram waterProgram_;
  ShaderProgram flat_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::map<const void*, std::unique_ptr<GpuMesh>> terrains_;
  std::map<const void*, std::string> terrainSignatures_;
  StreamBuffer stream_;
  std::vector<QuadVertex> quads_;
  ParticleField particles_;
  Mat4 viewProj_;
  Vector3 eye_;
  Quaternion eyeRotation_;
  FrameStats stats_;
  float tanHalfX_ = 1, tanHalfY_ = 1;
  std::vector<const DrawItem*> water_;
  std::vector<std::pair<float, const DrawItem*>> opaque_;
};

}  // namespace prowl::frontend
