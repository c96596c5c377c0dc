#pragma once
// OpenGL objects the renderers share: compiled programs, uploaded meshes and
// a streaming buffer for quads built each frame. Needs a current 3.3 core
// context.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/Mat4.h"
#include "frontend/MeshBuilder.h"

namespace prowl::frontend {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // Locations are looked up once per name (the names are literals).
  GLint Uniform(const char* name) const;
  void Set(const char* name, const Mat4& m) const { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.data()); }
  void Set(const char* name, Color c) const { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
  void Set(const char* name, Vector3 v) const { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, Vector2 v) const { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const char* name, float f) const { glUniform1f(Uniform(name), f); }
  void Set(const char* name, int i) const { glUniform1i(Uniform(name), i); }

 private:
  GLuint program_ = 0;
  mutable std::unordered_map<const char*, GLint> locations_;
};

// A static mesh in GPU memory.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  void Draw() const;
  size_t triangleCount() const { return count_ / 3; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

// Vertices of coloured, optionally textured triangles, refilled every frame
// (UI quads, particles, health bars).
struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

class StreamBuffer {
 public:
  StreamBuffer();
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  // Uploads and draws the triangles in one call.
  void Draw(const std::vector<QuadVertex>& vertices);

 private:
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
};

// Two triangles of a quad given by its four corners (counter-clockwise).
void PushQuad(std::vector<QuadVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color,
              Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});

}  // namespace prowl::frontend
