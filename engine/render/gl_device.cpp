#include "engine/render/gl_device.h"

#include "engine/core/log.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Feeds vertex attribute `index` with `count` floats at `offset` within each
// `stride`-byte vertex of the bound array buffer.
void FloatAttribute(GLuint index, GLint count, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

// Interleaved vertex: position, normal, uv, colour.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// GL objects of one mesh, built by Upload. The version is that of the mesh data last uploaded; a
// different one on the mesh causes a new upload.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  // Ranges in the shared index buffer, counted in indices and not in bytes.
  std::vector<std::pair<size_t, size_t>> submeshes; // (first index, count)
};

struct GpuTexture {
  GLuint texture = 0;
  uint64_t version = 0;
};

// Maps the blend numbers carried by DrawState to GL factors; an unknown number becomes GL_ONE.
// ApplyState relies on 1 and 0 meaning one and zero.
GLenum BlendFactor(uint8_t f) {
  switch (f) {
  case 0:
    return GL_ZERO;
  case 1:
    return GL_ONE;
  case 2:
    return GL_DST_COLOR;
  case 3:
    return GL_SRC_COLOR;
  case 4:
    return GL_ONE_MINUS_DST_COLOR;
  case 5:
    return GL_SRC_ALPHA;
  case 6:
    return GL_ONE_MINUS_SRC_COLOR;
  case 7:
    return GL_DST_ALPHA;
  case 8:
    return GL_ONE_MINUS_DST_ALPHA;
  case 9:
    return GL_SRC_ALPHA_SATURATE;
  case 10:
    return GL_ONE_MINUS_SRC_ALPHA;
  default:
    return GL_ONE;
  }
}

// What a mesh program does, one bit each (the shader's defines).
enum MeshFeature {
  kTextured = 1,
  kAlphaTest = 2,
  kPremultiply = 4,
  kLit = 8,
  kShadows = 16,
  kPointLights = 32,
  kVertexLit = 64,    // sun and ambient per vertex (not with point lights)
  kDoubleSided = 128, // vertex lighting for both faces
};

class Program {
public:
  // `defines` ("#define NAME VALUE" lines) go between the version header and the body.
  bool Build(bool gles, const char* name, const char* vertex, const char* fragment,
             const std::string& defines = "") {
    std::string header = (gles ? gl_shaders::kHeaderEs : gl_shaders::kHeaderCore) + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, header.c_str(), vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header.c_str(), fragment, name);
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      if (fs) glDeleteShader(fs);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id, sizeof(log), nullptr, log);
      LogError(fmt::format("Render: the {} shader does not link: {}", name, log));
      return false;
    }
    return true;
  }
  GLint Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    uniforms_[name] = loc;
    return loc;
  }
  void Use() const { glUseProgram(id); }
  void Set(const char* n, const glm::mat4& m) {
    glUniformMatrix4fv(Uniform(n), 1, GL_FALSE, glm::value_ptr(m));
  }
  void Set(const char* n, glm::vec4 v) { glUniform4fv(Uniform(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, glm::vec3 v) { glUniform3fv(Uniform(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, glm::vec2 v) { glUniform2fv(Uniform(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, float v) { glUniform1f(Uniform(n), v); }
  void Set(const char* n, int v) { glUniform1i(Uniform(n), v); }

  GLuint id = 0;
  // The main pass whose constants this program holds.
  uint64_t frame_serial = 0;

private:
  static GLuint Compile(GLenum type, const char* header, const char* body, const char* name) {
    GLuint shader = glCreateShader(type);
    // GL joins the two strings into one source, header first. The null length array means both end
    // in a zero byte.
    const char* parts[2] = {header, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
      LogError(fmt::format("Render: the {} {} shader does not compile: {}", name,
                           type == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
      glDeleteShader(shader);
      return 0;
    }
    return shader;
  }
  std::unordered_map<std::string, GLint> uniforms_;
};

class GlDevice final : public RenderDevice {
public:
  explicit GlDevice(Window& window) : window_(window) {}
  ~GlDevice() override;

  bool Init();

  std::string_view Name() const override { return name_; }
  bool HasGpu() const override { return true; }
  void ReleaseMesh(uint64_t mesh_id) override;
  void ReleaseTexture(uint64_t texture_id) override;
  void BeginFrame(int width, int height) override;
  void BeginShadowPass(const glm::mat4& light_view_projection, int size) override;
  void DrawShadowCasters(const Mesh& mesh, int submesh, const ShadowCutout* cutout,
                         const glm::mat4* instances, size_t count) override;
  void EndShadowPass() override;
  void BeginMainPass(const FrameConstants& frame, glm::ivec4 viewport, bool clear_color,
                     glm::vec4 color, bool clear_depth) override;
  void DrawSky() override;
  void DrawMesh(const Mesh& mesh, int submesh, const Texture* texture, const DrawState& state,
                const glm::mat4* instances, size_t count) override;
  void DrawTriangles(const QuadVertex* vertices, size_t vertex_count, const Texture* texture,
                     const DrawState& state) override;
  void BeginOverlay(int width, int height) override;
  void DrawOverlayTriangles(const QuadVertex* vertices, size_t vertex_count, const Texture* texture,
                            glm::ivec4 clip) override;
  bool ReadPixels(Image& out) override;
  void Present() override;
  void Finish() override { glFinish(); }
  void Flush() override { glFlush(); }
  void SetQuality(const DeviceQuality& quality) override;

private:
  GpuMesh* Upload(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  void UploadInstances(const glm::mat4* instances, size_t count);
  void ApplyState(const DrawState& state);
  void EnsureShadowMap(int size);
  void UploadQuads(const QuadVertex* vertices, size_t count);
  // The mesh program for one combination of features (built on first use),
  // holding the current main pass's constants; nullptr when it cannot build.
  Program* MeshProgram(int features);
  void SetFrameUniforms(Program& program);
  // The off-screen target the scene is drawn into when it is scaled.
  void EnsureSceneTarget(int width, int height);
  void ResolveScene();

  Window& window_;
  std::string name_ = "gl";
  bool gles_ = false;
  Program shadow_program_, cutout_shadow_program_, sky_program_, quad_program_;
  std::unordered_map<int, Program> mesh_programs_; // by feature bits
  uint64_t frame_serial_ = 0;                      // counts main passes
  DeviceQuality quality_;
  // Scaled scene target: colour and depth, and whether this frame drew into it.
  GLuint scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;
  int scene_width_ = 0, scene_height_ = 0;
  bool scene_scaled_ = false;
  bool scene_resolved_ = false;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  GLuint instance_vbo_ = 0;
  GLuint quad_vao_ = 0, quad_vbo_ = 0;
  GLuint empty_vao_ = 0;
  // Overlay pictures are drawn about their own size: the first level only.
  GLuint overlay_samplers_[2] = {0, 0}; // clamped, repeated
  GLuint shadow_fbo_ = 0, shadow_texture_ = 0;
  int shadow_size_ = 0;
  int width_ = 0, height_ = 0;
  // Copied in BeginMainPass and read by the sky, mesh and effect draws until the next one.
  FrameConstants frame_;
  glm::mat4 overlay_projection_{1.0f};
  bool error_reported_ = false;
};

GlDevice::~GlDevice() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
  glDeleteBuffers(1, &instance_vbo_);
  glDeleteBuffers(1, &quad_vbo_);
  glDeleteVertexArrays(1, &quad_vao_);
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteSamplers(2, overlay_samplers_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
  for (Program* p : {&shadow_program_, &cutout_shadow_program_, &sky_program_, &quad_program_})
    if (p->id) glDeleteProgram(p->id);
  for (auto& [taps, p] : mesh_programs_)
    if (p.id) glDeleteProgram(p.id);
  if (scene_fbo_) glDeleteFramebuffers(1, &scene_fbo_);
  if (scene_color_) glDeleteRenderbuffers(1, &scene_color_);
  if (scene_depth_) glDeleteRenderbuffers(1, &scene_depth_);
}

bool GlDevice::Init() {
  int version = gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress));
  if (!version) {
    LogError("Render: the GL functions could not be loaded");
    return false;
  }
  gles_ = window_.IsGles();
  // An ES context reports its own version (3.0 .. 3.2), so the loader skips
  // the later desktop entry points ES 3.0 also has; fetch those by name, and
  // every time: a pointer kept from an earlier context may point into a GL
  // library SDL has unloaded since.
  glad_glDrawElementsInstanced = reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDPROC>(
      SDL_GL_GetProcAddress("glDrawElementsInstanced"));
  glad_glDrawArraysInstanced = reinterpret_cast<PFNGLDRAWARRAYSINSTANCEDPROC>(
      SDL_GL_GetProcAddress("glDrawArraysInstanced"));
  glad_glVertexAttribDivisor = reinterpret_cast<PFNGLVERTEXATTRIBDIVISORPROC>(
      SDL_GL_GetProcAddress("glVertexAttribDivisor"));
  if (!glad_glDrawElementsInstanced || !glad_glVertexAttribDivisor || !glad_glGenVertexArrays) {
    LogError("Render: the GL context lacks instanced drawing");
    return false;
  }
  const char* gl_version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  name_ = fmt::format("{} ({})", gl_version ? gl_version : "?", renderer ? renderer : "?");
  LogInfo(fmt::format("Render: {}", name_));

  if (!MeshProgram(kLit | kShadows) ||
      !shadow_program_.Build(gles_, "shadow", gl_shaders::kShadowVertex,
                             gl_shaders::kShadowFragment, "#define ALPHA_TEST 0\n") ||
      !cutout_shadow_program_.Build(gles_, "shadow", gl_shaders::kShadowVertex,
                                    gl_shaders::kShadowFragment, "#define ALPHA_TEST 1\n") ||
      !sky_program_.Build(gles_, "sky", gl_shaders::kSkyVertex, gl_shaders::kSkyFragment) ||
      !quad_program_.Build(gles_, "effect", gl_shaders::kQuadVertex, gl_shaders::kQuadFragment))
    return false;

  cutout_shadow_program_.Use();
  cutout_shadow_program_.Set("u_main_tex", 0);
  quad_program_.Use();
  quad_program_.Set("u_main_tex", 0);

  glGenBuffers(1, &instance_vbo_);
  glGenVertexArrays(1, &empty_vao_);
  glGenSamplers(2, overlay_samplers_);
  for (int i = 0; i < 2; ++i) {
    GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(overlay_samplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(overlay_samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(overlay_samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(overlay_samplers_[i], GL_TEXTURE_WRAP_T, wrap);
  }
  glGenVertexArrays(1, &quad_vao_);
  glGenBuffers(1, &quad_vbo_);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  FloatAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
  FloatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
  FloatAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
  glBindVertexArray(0);

  // Clockwise front faces: the engine's left-handed convention.
  glFrontFace(GL_CW);
  return true;
}

Program* GlDevice::MeshProgram(int features) {
  int taps = quality_.shadow_filter_taps <= 1 ? 1 : quality_.shadow_filter_taps <= 4 ? 4 : 9;
  if (!(features & kShadows)) taps = 1;
  int key = features | taps << 8;
  auto [it, added] = mesh_programs_.try_emplace(key);
  Program& program = it->second;
  if (added) {
    std::string defines = fmt::format(
        "#define TEXTURED {}\n#define ALPHA_TEST {}\n#define PREMULTIPLY {}\n#define LIT {}\n"
        "#define SHADOWS {}\n#define POINT_LIGHTS {}\n#define SHADOW_TAPS {}\n"
        "#define VERTEX_LIT {}\n#define DOUBLE_SIDED {}\n",
        features & kTextured ? 1 : 0, features & kAlphaTest ? 1 : 0,
        features & kPremultiply ? 1 : 0, features & kLit ? 1 : 0, features & kShadows ? 1 : 0,
        features & kPointLights ? 1 : 0, taps, features & kVertexLit ? 1 : 0,
        features & kDoubleSided ? 1 : 0);
    if (program.Build(gles_, "mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, defines)) {
      program.Use();
      program.Set("u_main_tex", 0);
      program.Set("u_shadow_map", 1);
    } else {
      program.id = 0;
    }
  }
  if (!program.id) return nullptr;
  if (program.frame_serial != frame_serial_) {
    program.frame_serial = frame_serial_;
    program.Use();
    SetFrameUniforms(program);
  }
  return &program;
}

void GlDevice::SetQuality(const DeviceQuality& quality) {
  quality_ = quality;
  quality_.scene_scale = std::clamp(quality_.scene_scale, 0.25f, 1.0f);
}

void GlDevice::EnsureSceneTarget(int width, int height) {
  if (scene_fbo_ && scene_width_ == width && scene_height_ == height) return;
  if (!scene_fbo_) {
    glGenFramebuffers(1, &scene_fbo_);
    glGenRenderbuffers(1, &scene_color_);
    glGenRenderbuffers(1, &scene_depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, scene_color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("Render: the scaled scene target is incomplete; drawing at full size");
  scene_width_ = width;
  scene_height_ = height;
}

// The scaled scene, stretched over the window before the UI goes on top.
void GlDevice::ResolveScene() {
  if (!scene_scaled_ || scene_resolved_) return;
  scene_resolved_ = true;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Half size and less is drawn as whole blocks of pixels: sharp, and cheaper.
  bool blocks = scene_width_ * 2 <= width_ + 1;
  glBlitFramebuffer(0, 0, scene_width_, scene_height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                    blocks ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Drops the GPU copy; an unknown id is ignored. If the mesh is drawn again, Upload builds a new
// copy.
void GlDevice::ReleaseMesh(uint64_t mesh_id) {
  auto it = meshes_.find(mesh_id);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ebo);
  meshes_.erase(it);
}

void GlDevice::ReleaseTexture(uint64_t texture_id) {
  auto it = textures_.find(texture_id);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.texture);
  textures_.erase(it);
}

// Returns the GPU copy of a mesh, rebuilding it in full when its version differs. The vertex array
// is set up once, while vertex and index data are replaced on every change. The pointer is into
// the map, so it must not be kept past a ReleaseMesh of the same mesh.
GpuMesh* GlDevice::Upload(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  if (gpu.version == mesh.version()) return &gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    // The per-instance model matrix comes from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // A matrix attribute takes four slots, one per column: slots 4 to 7 at byte offsets 0, 16, 32
    // and 48 of each 64-byte matrix. The divisor 1 advances them per instance instead of per
    // vertex.
    for (int c = 0; c < 4; ++c) {
      FloatAttribute(GLuint(4 + c), 4, sizeof(glm::mat4), sizeof(glm::vec4) * size_t(c));
      glVertexAttribDivisor(GLuint(4 + c), 1);
    }
    // The index buffer binding is part of the vertex array, so it must be made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  }
  // Bound before the index upload below, which would otherwise change the index buffer of whatever
  // array was bound.
  glBindVertexArray(gpu.vao);
  const auto& positions = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.UVs();
  const auto& colors = mesh.Colors();
  std::vector<Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    vertices[i].position = positions[i];
    // Streams shorter than the positions are filled up: normals point up, UVs are zero and colours
    // are white, which leaves a multiplied colour unchanged.
    vertices[i].normal = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    vertices[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
    vertices[i].color = i < colors.size() ? colors[i] : glm::vec4(1.0f);
  }
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  std::vector<uint32_t> indices;
  indices.reserve(mesh.IndexCount());
  // Submeshes are laid end to end. Two of 36 and 6 indices give the ranges (0, 36) and (36, 6).
  // The old ranges go first, or a changed mesh would keep them in front.
  gpu.submeshes.clear();
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& tris = mesh.Triangles(s);
    gpu.submeshes.emplace_back(indices.size(), tris.size());
    indices.insert(indices.end(), tris.begin(), tris.end());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Recorded last, once the buffers hold this version.
  gpu.version = mesh.version();
  return &gpu;
}

// Returns the GL texture for an image, uploading it when its version differs. An upload binds it
// to the active unit, so callers select unit 0 first; otherwise it would displace the shadow map
// on unit 1. When nothing changed nothing is bound, so callers bind the result themselves.
GLuint GlDevice::TextureFor(const Texture* texture) {
  // Without an image the plain white texture stands in, so the shaders always have something to
  // sample.
  if (!texture || texture->image().Empty()) texture = Texture::White().get();
  GpuTexture& gpu = textures_[texture->id()];
  if (gpu.version == texture->version()) return gpu.texture;
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  const Image& image = texture->image();
  // Images keep their top row first; GL's first row is v = 0, which the
  // engine's UVs put at the bottom. Upload the rows bottom first.
  const size_t row = size_t(image.width) * 4;
  std::vector<uint8_t> flipped(image.pixels.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(flipped.data() + size_t(y) * row,
                image.pixels.data() + size_t(image.height - 1 - y) * row, row);
  // The rows are packed without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  bool linear = texture->filter == TextureFilter::Bilinear;
  if (texture->mipmaps) {
    // The smaller levels are computed from level 0, so this must follow the upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
  } else {
    // GL's default minifying filter expects mipmaps; without this a texture that has none would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.version = texture->version();
  return gpu.texture;
}

// Replaces the whole shared buffer, so it holds the matrices of one draw only and must be filled
// just before that draw. Giving new storage lets the driver keep the old data for draws still in
// flight. The vertex arrays refer to the buffer by name and stay valid.
void GlDevice::UploadInstances(const glm::mat4* instances, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(glm::mat4)), instances, GL_STREAM_DRAW);
}

void GlDevice::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  scene_scaled_ = quality_.scene_scale < 0.999f;
  scene_resolved_ = false;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  if (scene_scaled_) {
    EnsureSceneTarget(std::max(1, int(std::lround(width * quality_.scene_scale))),
                      std::max(1, int(std::lround(height * quality_.scene_scale))));
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    glViewport(0, 0, scene_width_, scene_height_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The window is cleared only when the scene does not cover it.
  if (!scene_scaled_) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Creates the depth texture and its framebuffer at first use and replaces the texture when the
// size changes; the same size returns at once. Leaves the shadow framebuffer bound.
void GlDevice::EnsureShadowMap(int size) {
  if (shadow_fbo_ && shadow_size_ == size) return;
  if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
  if (!shadow_fbo_) glGenFramebuffers(1, &shadow_fbo_);
  glGenTextures(1, &shadow_texture_);
  // Work on unit 1 so that the colour texture on unit 0 stays bound.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns whether the given depth is at or in front of the
  // stored one. Linear filtering then blends the results of neighbouring texels, which softens the
  // edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
  GLenum none = GL_NONE;
  // The framebuffer has depth only, so colour drawing and reading are switched off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("Render: the shadow map framebuffer is incomplete; shadows will be missing");
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  shadow_size_ = size;
}

void GlDevice::BeginShadowPass(const glm::mat4& light_view_projection, int size) {
  EnsureShadowMap(size);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Slope-scaled offset: surfaces at a grazing angle to the sun need more.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glDisable(GL_CULL_FACE);
  for (Program* program : {&shadow_program_, &cutout_shadow_program_}) {
    program->Use();
    program->Set("u_light_view_projection", light_view_projection);
  }
  // The map being drawn must not sit on a unit the program reads.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(nullptr));
}

void GlDevice::DrawShadowCasters(const Mesh& mesh, int submesh, const ShadowCutout* cutout,
                                 const glm::mat4* instances, size_t count) {
  GpuMesh* gpu = Upload(mesh);
  if (submesh < 0 || submesh >= int(gpu->submeshes.size()) || count == 0) return;
  auto [first, n] = gpu->submeshes[size_t(submesh)];
  if (n == 0) return;
  Program& program = cutout ? cutout_shadow_program_ : shadow_program_;
  program.Use();
  if (cutout) {
    program.Set("u_alpha", cutout->alpha);
    program.Set("u_cutoff", cutout->cutoff);
    program.Set("u_uv_scale_offset", cutout->uv_scale_offset);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(cutout->texture));
  }
  UploadInstances(instances, count);
  glBindVertexArray(gpu->vao);
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(first * sizeof(uint32_t)), GLsizei(count));
}

void GlDevice::EndShadowPass() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_scaled_ ? scene_fbo_ : 0);
  glViewport(0, 0, width_, height_);
}

void GlDevice::BeginMainPass(const FrameConstants& frame, glm::ivec4 viewport, bool clear_color,
                             glm::vec4 color, bool clear_depth) {
  frame_ = frame;
  if (scene_scaled_) {
    // Window pixels to the scaled target's.
    float sx = float(scene_width_) / float(std::max(width_, 1));
    float sy = float(scene_height_) / float(std::max(height_, 1));
    glm::ivec4 scaled(int(std::lround(viewport.x * sx)), int(std::lround(viewport.y * sy)),
                      std::max(1, int(std::lround(viewport.z * sx))),
                      std::max(1, int(std::lround(viewport.w * sy))));
    viewport = scaled;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  GLbitfield bits = 0;
  if (clear_color) {
    glClearColor(color.r, color.g, color.b, color.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (clear_depth) {
    glDepthMask(GL_TRUE);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
  glDisable(GL_SCISSOR_TEST);

  ++frame_serial_;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glActiveTexture(GL_TEXTURE0);
}

void GlDevice::SetFrameUniforms(Program& program) {
  program.Set("u_view_projection", frame_.view_projection);
  program.Set("u_shadow_matrix", frame_.shadow_matrix);
  program.Set("u_to_sun", frame_.to_sun);
  program.Set("u_sun_color", frame_.sun_color);
  program.Set("u_ambient_sky", frame_.ambient_sky);
  program.Set("u_ambient_ground", frame_.ambient_ground);
  program.Set("u_shadow_strength", frame_.shadows ? frame_.shadow_strength : 0.0f);
  float texel = shadow_size_ > 0 ? 1.0f / float(shadow_size_) : 0.0f;
  program.Set("u_shadow_texel", glm::vec2(texel));
  program.Set("u_normal_offset", frame_.shadow_texel_world * 1.5f);
  program.Set("u_point_count", frame_.point_light_count);
  glUniform4fv(program.Uniform("u_point_position_range"), FrameConstants::kMaxPointLights,
               glm::value_ptr(frame_.point_light_position_range[0]));
  glUniform3fv(program.Uniform("u_point_color"), FrameConstants::kMaxPointLights,
               glm::value_ptr(frame_.point_light_color[0]));
}

void GlDevice::DrawSky() {
  sky_program_.Use();
  sky_program_.Set("u_inverse_view_projection", glm::inverse(frame_.view_projection));
  sky_program_.Set("u_camera", frame_.camera_position);
  sky_program_.Set("u_zenith", frame_.sky_zenith);
  sky_program_.Set("u_horizon", frame_.sky_horizon);
  // Below the horizon: the horizon's haze, a little toward the ground colour.
  sky_program_.Set("u_ground", glm::mix(frame_.sky_horizon, frame_.ambient_ground, 0.35f));
  sky_program_.Set("u_to_sun", frame_.to_sun);
  sky_program_.Set("u_sun_color", frame_.sun_color);
  // On the far plane behind what is drawn already: only uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Sets depth, blending and culling in full from the draw's state, so nothing is inherited from the
// draw before.
void GlDevice::ApplyState(const DrawState& state) {
  if (state.depth_test) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(state.depth_write ? GL_TRUE : GL_FALSE);
  // One times the source plus zero times the target is plain replacement, the same as no blending.
  if (state.src_blend == 1 && state.dst_blend == 0) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(BlendFactor(state.src_blend), BlendFactor(state.dst_blend));
  }
  if (state.double_sided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
}

void GlDevice::DrawMesh(const Mesh& mesh, int submesh, const Texture* texture,
                        const DrawState& state, const glm::mat4* instances, size_t count) {
  GpuMesh* gpu = Upload(mesh);
  if (submesh < 0 || submesh >= int(gpu->submeshes.size()) || count == 0) return;
  auto [first, n] = gpu->submeshes[size_t(submesh)];
  if (n == 0) return;
  int features = (texture && !texture->image().Empty() ? kTextured : 0) |
                 (state.alpha_test ? kAlphaTest : 0) | (state.premultiply ? kPremultiply : 0);
  if (state.lit) {
    features |= kLit;
    if (state.receive_shadows && frame_.shadows) features |= kShadows;
    if (frame_.point_light_count > 0)
      features |= kPointLights;
    else if (quality_.vertex_lighting)
      features |= kVertexLit | (state.double_sided ? kDoubleSided : 0);
  }
  Program* found = MeshProgram(features);
  if (!found) return;
  Program& program = *found;
  ApplyState(state);
  program.Use();
  program.Set("u_color", state.color);
  program.Set("u_cutoff", state.cutoff);
  program.Set("u_uv_scale_offset", state.uv_scale_offset);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
  UploadInstances(instances, count);
  glBindVertexArray(gpu->vao);
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(first * sizeof(uint32_t)), GLsizei(count));
  glBindVertexArray(0);
}

void GlDevice::UploadQuads(const QuadVertex* vertices, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(QuadVertex)), vertices, GL_STREAM_DRAW);
}

// Draws loose triangles in world space with the main pass's matrix. Nothing is indexed, so every
// three vertices form a triangle and a quad takes six.
void GlDevice::DrawTriangles(const QuadVertex* vertices, size_t vertex_count,
                             const Texture* texture, const DrawState& state) {
  if (vertex_count < 3) return;
  ApplyState(state);
  quad_program_.Use();
  quad_program_.Set("u_mvp", frame_.view_projection);
  quad_program_.Set("u_color", state.color);
  quad_program_.Set("u_cutoff", state.cutoff);
  quad_program_.Set("u_flags", (state.alpha_test ? 1 : 0) | (state.premultiply ? 2 : 0));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
  UploadQuads(vertices, vertex_count);
  glBindVertexArray(quad_vao_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertex_count));
  glBindVertexArray(0);
}

void GlDevice::BeginOverlay(int width, int height) {
  ResolveScene();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  overlay_projection_ = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDevice::DrawOverlayTriangles(const QuadVertex* vertices, size_t vertex_count,
                                    const Texture* texture, glm::ivec4 clip) {
  if (vertex_count < 3) return;
  if (clip.z > 0 && clip.w > 0) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.z, clip.w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  quad_program_.Use();
  quad_program_.Set("u_mvp", overlay_projection_);
  quad_program_.Set("u_color", glm::vec4(1.0f));
  quad_program_.Set("u_flags", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
  // Mipmapped pictures sample their full-size level alone: the overlay
  // draws them near their own size, where choosing levels buys nothing but time.
  bool one_level = texture && !texture->image().Empty() && texture->mipmaps &&
                   texture->filter == TextureFilter::Bilinear;
  glBindSampler(0, one_level ? overlay_samplers_[texture->wrap == TextureWrap::Repeat ? 1 : 0] : 0);
  UploadQuads(vertices, vertex_count);
  glBindVertexArray(quad_vao_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertex_count));
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
}

bool GlDevice::ReadPixels(Image& out) {
  if (width_ <= 0 || height_ <= 0) return false;
  ResolveScene();
  out.width = width_;
  out.height = height_;
  out.pixels.assign(size_t(width_) * size_t(height_) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  while (glGetError() != GL_NO_ERROR) {
  }
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  out.FlipVertically();
  // The window's alpha is not part of the picture.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

void GlDevice::Present() {
  ResolveScene();
  // A GL error means a draw did not happen as asked: say so once, not every frame.
  GLenum error = glGetError();
  if (error != GL_NO_ERROR && !error_reported_) {
    error_reported_ = true;
    LogError(fmt::format("Render: the GL reported error 0x{:x} this frame", error));
  }
  window_.Swap();
}

} // namespace

// Returns a ready device, or nullptr when loading, the check for instancing or a shader build
// fails. The window must outlive the device, which keeps a reference to it.
std::unique_ptr<RenderDevice> CreateGlDevice(Window& window) {
  auto device = std::make_unique<GlDevice>(window);
  if (!device->Init()) return nullptr;
  return device;
}

} // namespace engine
