/*
 * Wraps OpenGL objects so that their lifetime follows a C++ object: shader programs, fixed meshes
 * and a vertex buffer refilled for quads. Constructors create the GL names and destructors delete
 * them, so both need the context to be current. The vertex layouts set up here must match the
 * structs Vertex and QuadVertex and the attribute locations 0 to 2 in the shaders. PushQuad builds
 * the triangles that StreamBuffer uploads and draws.
 */
#include "frontend/GlResources.h"

#include <cstdio>
#include <stdexcept>

namespace prowl::frontend {

namespace {
GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    // The log has to be read before the shader is deleted.
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL only marks an attached shader for deletion, so the program keeps what it needs and the
  // shaders go away together with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

// The cache is keyed by the address of the name, not its text. A name must therefore stay valid
// and unchanged for the program's lifetime, as a literal does. A missing uniform is cached as -1,
// which the glUniform calls silently ignore.
GLint ShaderProgram::Uniform(const char* name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint at = glGetUniformLocation(program_, name);
  locations_.emplace(name, at);
  return at;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  // This binding is recorded in the vertex array, so Draw only has to bind vao_. Unbinding the
  // element buffer while the vertex array is bound would lose the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this call, so vbo_ must be
  // bound first. The last argument is a byte offset into that buffer, not a real pointer.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

StreamBuffer::StreamBuffer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Leaves its vertex array bound; the other draw calls here bind their own first.
void StreamBuffer::Draw(const std::vector<QuadVertex>& vertices) {
  if (vertices.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices.size() * sizeof(QuadVertex);
  // Growing to twice the need avoids a reallocation whenever the count creeps up. One quad is 6
  // vertices of 36 bytes, 216 in total, so the first such call reserves 432 bytes, enough for two
  // quads. The buffer name stays the same, so the attribute setup remains valid.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void PushQuad(std::vector<QuadVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color k, Vector2 uv0,
              Vector2 uv1) {
  const QuadVertex va{a.x, a.y, a.z, uv0.x, uv0.y, k.r, k.g, k.b, k.a};
  const QuadVertex vb{b.x, b.y, b.z, uv1.x, uv0.y, k.r, k.g, k.b, k.a};
  const QuadVertex vc{c.x, c.y, c.z, uv1.x, uv1.y, k.r, k.g, k.b, k.a};
  const QuadVertex vd{d.x, d.y, d.z, uv0.x, uv1.y, k.r, k.g, k.b, k.a};
  // The quad is cut along the diagonal from a to c, and both triangles keep the winding of the
  // corners. uv0 belongs to a, uv1 to c.
  out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

}  // namespace prowl::frontend
