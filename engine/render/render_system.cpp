#include "engine/render/render_system.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/i18n/tr.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/null_device.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The system constructed last, or null once that one is destroyed.
RenderSystem* g_current = nullptr;

// What a slot without a material draws with.
Material& DefaultMaterial() {
  static Material material;
  return material;
}

struct Frustum {
  std::array<glm::vec4, 6> planes;

  // GLM stores columns, so m[c][r] gathers the rows. A point is inside when -w <= x <= w, and
  // likewise for y and z; written as r3 + r0 >= 0, r3 - r0 >= 0 and so on, that gives the six
  // planes. They aren't scaled to unit length, which does no harm because Visible only looks at a
  // sign.
  explicit Frustum(const glm::mat4& m) {
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  }
  // Rejects a box only when it lies wholly behind one plane, so a box near a corner may pass
  // though out of sight. With n = (1, 0, 0), w = 5 and extents 2, a centre at x = -6 gives -1 + 2
  // and stays; at -8 it gives -3 + 2 and goes.
  bool Visible(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
      glm::vec3 n(p);
      float d = glm::dot(n, b.center) + p.w;
      float r = glm::dot(glm::abs(n), b.extents);
      if (d + r < 0.0f) return false;
    }
    return true;
  }
};

glm::vec3 Rgb(glm::vec4 c) {
  return glm::vec3(c);
}

DrawState StateOf(const Material& m, bool receive_shadows) {
  DrawState s;
  // Clamped first because casting a float outside the target's range is undefined.
  s.src_blend = static_cast<uint8_t>(std::clamp(m.GetFloat("_SrcBlend"), 0.0f, 10.0f));
  s.dst_blend = static_cast<uint8_t>(std::clamp(m.GetFloat("_DstBlend"), 0.0f, 10.0f));
  s.depth_write = m.GetFloat("_ZWrite") != 0.0f;
  s.alpha_test = m.IsKeywordEnabled("_ALPHATEST_ON");
  s.premultiply = m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  s.lit = m.IsLit();
  s.receive_shadows = receive_shadows;
  s.double_sided = m.double_sided;
  s.cutoff = m.cutoff;
  s.color = m.color;
  s.uv_scale_offset = glm::vec4(m.texture_scale, m.texture_offset);
  return s;
}

// The level of detail to draw for something `size` pixels in radius: its
// stand-in below `proxy_pixels`, else the mesh's first coarser level below
// `lod_pixels` and each further level below half the size of the one
// before. Levels that do not keep the mesh's submeshes are not used.
const Mesh& DetailFor(const Mesh& mesh, float size, float lod_pixels, float proxy_pixels) {
  if (size < proxy_pixels) return mesh.Proxy();
  const Mesh* m = &mesh;
  for (float below = lod_pixels;
       m->lod && size < below && m->lod->SubMeshCount() == mesh.SubMeshCount(); below *= 0.5f)
    m = m->lod.get();
  return *m;
}

// Hands a pass to the device in a few pieces, so that a rasteriser that
// starts on a piece when it is handed over (a software one) draws while the
// rest is still being issued: pieces of at least RenderSettings::
// flush_triangles, at most RenderSystem::kMaxPieces of them.
class Pieces {
public:
  Pieces(RenderDevice& device, FrameStats& stats, size_t total_triangles)
      : device_(device), stats_(stats) {
    if (RenderSettings::flush_triangles > 0)
      piece_ = std::max(size_t(RenderSettings::flush_triangles),
                        total_triangles / RenderSystem::kMaxPieces + 1);
  }
  // Before each draw of `triangles`.
  void Draw(size_t triangles) {
    if (piece_ && since_flush_ >= piece_) {
      device_.Flush();
      ++stats_.flushes;
      since_flush_ = 0;
    }
    since_flush_ += triangles;
  }

private:
  RenderDevice& device_;
  FrameStats& stats_;
  size_t piece_ = 0, since_flush_ = 0;
};

} // namespace

struct RenderSystem::DrawItem {
  const Mesh* source; // the renderer's own mesh, before the level of detail
  const Mesh* mesh;
  float pixels; // its size on screen (the radius of its bounds)
  int submesh;
  Material* material;
  bool receive_shadows;
  bool cast_shadows;
  bool in_view; // drawn in this camera's opaque pass (else a shadow caster only)
  glm::mat4 matrix;
  float distance; // squared, from the camera
};

// One draw of the overlay being gathered.
struct RenderSystem::OverlayBatch {
  const Texture* texture = nullptr;
  glm::ivec4 clip{0};
  glm::vec2 min{0.0f}, max{0.0f}; // what its triangles cover, in pixels
  std::vector<QuadVertex> vertices;
};

// Gathers the overlay's triangles into as few draws as it can, and draws
// them when the overlays are done. Triangles join an earlier draw of the
// same clip whose texture agrees (plain colour goes with any texture, its
// vertices marked to skip it) when nothing drawn in between overlaps them,
// so the picture is the one drawn in order. Counts every draw it issues.
class RenderSystem::Painter final : public OverlayPainter {
public:
  Painter(RenderSystem& system, int width, int height)
      : system_(system), width_(width), height_(height) {
    for (OverlayBatch& b : batches_) b.vertices.clear();
  }
  ~Painter() override { Flush(); }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void DrawTriangles(const QuadVertex* vertices, size_t vertex_count, const Texture* texture,
                     glm::ivec4 clip) override {
    if (vertex_count < 3) return;
    if (clip.z <= 0 || clip.w <= 0) clip = glm::ivec4(0);
    glm::vec2 min(vertices[0].position), max(min);
    for (size_t i = 1; i < vertex_count; ++i) {
      min = glm::min(min, glm::vec2(vertices[i].position));
      max = glm::max(max, glm::vec2(vertices[i].position));
    }
    // The latest draw these may join: looking back past draws they do not overlap.
    OverlayBatch* target = nullptr;
    constexpr size_t kLookBack = 24;
    for (size_t back = 0; back < std::min(used_, kLookBack); ++back) {
      OverlayBatch& b = batches_[used_ - 1 - back];
      if (b.clip == clip && (!texture || !b.texture || texture == b.texture)) {
        target = &b;
        break;
      }
      if (min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y) break;
    }
    if (!target) {
      if (used_ == batches_.size()) batches_.emplace_back();
      target = &batches_[used_++];
      target->texture = texture;
      target->clip = clip;
      target->min = min;
      target->max = max;
      target->vertices.clear();
    }
    std::vector<QuadVertex>& out = target->vertices;
    size_t first = out.size();
    out.insert(out.end(), vertices, vertices + vertex_count);
    target->min = glm::min(target->min, min);
    target->max = glm::max(target->max, max);
    if (texture && !target->texture) {
      // Plain colour so far: it keeps its look under this texture.
      MarkPlain(out, 0, first);
      target->texture = texture;
    } else if (!texture && target->texture) {
      MarkPlain(out, first, out.size());
    }
  }
  void Flush() {
    for (size_t i = 0; i < used_; ++i) {
      OverlayBatch& b = batches_[i];
      system_.device_->DrawOverlayTriangles(b.vertices.data(), b.vertices.size(), b.texture,
                                            b.clip);
      ++system_.stats_.draw_calls;
      system_.stats_.triangles += b.vertices.size() / 3;
    }
    used_ = 0;
  }

private:
  static void MarkPlain(std::vector<QuadVertex>& v, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) v[i].uv = glm::vec2(kPlainColourUv);
  }

  RenderSystem& system_;
  int width_, height_;
  std::vector<OverlayBatch>& batches_ = system_.overlay_batches_;
  size_t used_ = 0;
};

// ---- creation ----

std::unique_ptr<RenderSystem> RenderSystem::CreateWindowed(const WindowOptions& options) {
  std::unique_ptr<Window> window = Window::Create(options);
  if (!window) return nullptr;
  std::unique_ptr<RenderDevice> device = CreateGlDevice(*window);
  if (!device && !window->IsGles()) {
    // A desktop context that cannot run the renderer: try OpenGL ES instead.
    LogWarning("Render: trying OpenGL ES instead");
    // The first window closes before the second opens, so the two never exist together. If the
    // second fails to open, device stays null and the caller gets null.
    window.reset();
    WindowOptions es = options;
    es.prefer_gles = true;
    window = Window::Create(es);
    if (window) device = CreateGlDevice(*window);
  }
  if (!device) return nullptr;
  return std::make_unique<RenderSystem>(std::move(device), std::move(window));
}

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless() {
  return std::make_unique<RenderSystem>(std::make_unique<NullDevice>(), nullptr);
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, std::unique_ptr<Window> window)
    : device_(std::move(device)), window_(std::move(window)) {
  g_current = this;
}

RenderSystem::~RenderSystem() {
  // A newer system may have taken the place; an older one must not clear it.
  if (g_current == this) g_current = nullptr;
  // The device goes before the window that holds its context.
  device_.reset();
  window_.reset();
}

RenderSystem* RenderSystem::Get() {
  return g_current;
}

void RenderSystem::Render() {
  RenderFrame();
}

void RenderSystem::WorldReset() {
  // The items hold plain pointers to meshes and materials, which may not outlive the world.
  items_.clear();
  transparent_.clear();
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  // Held by plain pointer and not owned: the overlay must be removed before it is destroyed.
  // Adding it twice has no effect, so it is drawn once a frame.
  if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::RequestScreenshot(std::string path) {
  // Only queued here; the file is written when RenderFrame next reaches its capture step.
  screenshot_paths_.push_back(std::move(path));
}

bool RenderSystem::SaveLastFrame(const std::string& path) const {
  // last_frame_ is filled only in frames that capture, so this can be older than what is on the
  // screen.
  if (last_frame_.Empty()) {
    LogError(fmt::format("{}: no rendered frame to write", path));
    return false;
  }
  return last_frame_.WritePng(path);
}

// ---- the frame ----

void RenderSystem::EndStage(FrameStats::Stage stage) {
  if (!RenderSettings::profile_stages) return;
  device_->Finish();
  auto now = std::chrono::steady_clock::now();
  stats_.stage_ms[stage] += std::chrono::duration<double, std::milli>(now - stage_start_).count();
  stage_start_ = now;
}

void RenderSystem::RenderFrame() {
  auto start = std::chrono::steady_clock::now();
  for (uint64_t id : Mesh::TakeReleasedIds()) device_->ReleaseMesh(id);
  for (uint64_t id : Texture::TakeReleasedIds()) device_->ReleaseTexture(id);

  int width = Screen::Width(), height = Screen::Height();
  if (window_) {
    glm::ivec2 size = window_->DrawableSize();
    width = size.x;
    height = size.y;
    Screen::SetSize(width, height);
  }
  stats_ = FrameStats{};
  stage_start_ = start;
  device_->SetQuality({RenderSettings::shadow_filter_taps, RenderSettings::render_scale,
                       RenderSettings::vertex_lighting});
  device_->BeginFrame(width, height);
  for (Renderer* r : Renderer::Active()) r->visible_ = false;

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::GetAll())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) DrawCamera(*camera, width, height);

  EndStage(FrameStats::kEffects);
  device_->BeginOverlay(width, height);
  EndStage(FrameStats::kUpscale);
  Painter painter(*this, width, height);
  if (Camera* main = Camera::Main()) DrawWorldText(*main, painter);
  std::vector<RenderOverlay*> overlays = overlays_;
  std::stable_sort(overlays.begin(), overlays.end(), [](RenderOverlay* a, RenderOverlay* b) {
    return a->OverlayOrder() < b->OverlayOrder();
  });
  for (RenderOverlay* overlay : overlays) overlay->DrawOverlay(painter);
  painter.Flush();
  EndStage(FrameStats::kOverlay);

  if (capture_next_ || !screenshot_paths_.empty()) {
    capture_next_ = false;
    Image frame;
    if (device_->ReadPixels(frame)) {
      last_frame_ = std::move(frame);
      for (const std::string& path : screenshot_paths_)
        if (last_frame_.WritePng(path)) LogInfo(fmt::format("Screenshot written to {}", path));
    } else {
      for (const std::string& path : screenshot_paths_)
        LogError(
            fmt::format("{}: no screenshot: the {} renderer has no pixels", path, device_->Name()));
    }
    screenshot_paths_.clear();
  }
  device_->Present();
  EndStage(FrameStats::kPresent);
  stats_.frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::CollectVisible(Camera& camera, const glm::mat4& view_projection) {
  items_.clear();
  transparent_.clear();
  Frustum frustum(view_projection);
  glm::vec3 eye = camera.transform().Position();
  double now = Time::TimeSinceStart();

  // Pixels per metre of radius at one metre away: sizes on screen for the
  // level of detail.
  float fov = glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f));
  float pixels_per_radian = camera.PixelRect().w * 0.5f / std::tan(fov * 0.5f);
  const float lod_pixels = std::max(RenderSettings::lod_pixels, 0.0f);
  const float proxy_pixels = std::max(RenderSettings::proxy_pixels, 0.0f);
  const float cull_pixels = std::max(RenderSettings::detail_cull_pixels, 0.0f);
  const float caster_pixels = std::max(RenderSettings::shadow_caster_pixels, 0.0f);
  const float receiver_pixels = std::max(RenderSettings::shadow_receiver_pixels, 0.0f);

  // Shadows are seen out to the shadow distance: a caster counts when its
  // box, swept along the sunlight, reaches that part of the view.
  Light* sun = Light::Sun();
  bool shadows = RenderSettings::shadows && sun && sun->shadows && sun->shadow_strength > 0.0f &&
                 sun->intensity > 0.0f;
  glm::vec3 light_dir = sun ? glm::normalize(sun->transform().Forward()) : glm::vec3(0, -1, 0);
  float near_d = std::max(camera.near_clip, 0.01f);
  float shadow_far =
      std::min(camera.far_clip, std::max(RenderSettings::shadow_distance, near_d + 1.0f));
  Frustum shadow_view(
      glm::perspectiveLH_NO(fov, std::max(camera.Aspect(), 0.01f), near_d, shadow_far) *
      camera.ViewMatrix());

  for (Renderer* r : Renderer::Active()) {
    r->PrepareDraw();
    const Mesh* mesh = r->RenderMesh();
    if (!mesh || mesh->VertexCount() == 0) continue;
    glm::mat4 matrix = r->RenderMatrix(camera);
    if (r->motion_) {
      if (!r->animator_looked_up_) {
        r->animator_looked_up_ = true;
        r->animator_ = Handle<Component>(r->gameObject().GetComponentInParent<Animator>());
      }
      auto* animator = static_cast<const Animator*>(r->animator_.Get());
      matrix = matrix * r->motion_->Pose(*r, animator, now);
    }
    Bounds bounds = mesh->bounds().Transformed(matrix);
    float distance = glm::dot(bounds.center - eye, bounds.center - eye);
    float pixels =
        glm::length(bounds.extents) * pixels_per_radian / std::sqrt(std::max(distance, 1e-6f));
    bool visible = frustum.Visible(bounds) && pixels >= cull_pixels;
    bool casts = shadows && r->cast_shadows && pixels >= caster_pixels;
    if (casts) {
      glm::vec3 reach = light_dir * std::min(100.0f, (2.0f * bounds.extents.y + 1.0f) /
                                                         std::max(-light_dir.y, 0.2f));
      Bounds swept = bounds;
      swept.Encapsulate(Bounds{bounds.center + reach, bounds.extents});
      casts = shadow_view.Visible(swept);
    }
    if (!visible && !casts) {
      ++stats_.culled_renderers;
      continue;
    }
    if (visible) {
      ++stats_.visible_renderers;
      r->visible_ = true;
    } else {
      ++stats_.culled_renderers;
    }
    const Mesh* source = mesh;
    mesh = &DetailFor(*mesh, pixels, lod_pixels, proxy_pixels);
    bool receives = r->receive_shadows && pixels >= receiver_pixels;
    int submeshes = mesh->SubMeshCount();
    size_t slots =
        r->materials.empty() ? size_t(submeshes) : std::min(r->materials.size(), size_t(submeshes));
    for (size_t s = 0; s < slots; ++s) {
      if (mesh->Triangles(int(s)).empty()) continue;
      Material* m = r->materials.empty() ? nullptr : r->materials[s];
      if (!m) m = &DefaultMaterial();
      DrawItem item{source, mesh, pixels, int(s), m, receives, casts, visible, matrix, distance};
      // Items outside the view stay only as shadow casters; transparent ones
      // are drawn in their own pass and cast from here.
      if (visible && m->IsTransparentQueue()) {
        transparent_.push_back(item);
        item.in_view = false;
        if (casts) items_.push_back(item);
      } else {
        items_.push_back(item);
      }
    }
  }
}

void RenderSystem::ShadowPass(Camera& camera, FrameConstants& frame) {
  Light* sun = Light::Sun();
  frame.shadows = false;
  if (!RenderSettings::shadows || !sun || !sun->shadows || sun->shadow_strength <= 0.0f ||
      sun->intensity <= 0.0f)
    return;

  // Fit a sphere around the near part of the view; a sphere keeps the map
  // steady while the camera turns, and snapping to texels while it moves.
  float near_d = std::max(camera.near_clip, 0.01f);
  float far_d = std::min(camera.far_clip, std::max(RenderSettings::shadow_distance, near_d + 1.0f));
  glm::vec4 rect = camera.PixelRect();
  std::array<glm::vec2, 4> corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.z, rect.y),
                                      glm::vec2(rect.x, rect.y + rect.w),
                                      glm::vec2(rect.x + rect.z, rect.y + rect.w)};
  glm::vec3 centre =
      camera.transform().Position() + camera.transform().Forward() * ((near_d + far_d) * 0.5f);
  float radius = 0.0f;
  for (glm::vec2 c : corners)
    for (float d : {near_d, far_d})
      radius = std::max(radius, glm::distance(centre, camera.ScreenToWorldPoint(glm::vec3(c, d))));
  radius = std::ceil(radius);

  int size = std::clamp(RenderSettings::shadow_resolution, 256, 8192);
  glm::vec3 light_dir = glm::normalize(sun->transform().Forward());
  glm::vec3 up = std::fabs(light_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 light_rotation = glm::lookAtLH(glm::vec3(0.0f), light_dir, up);
  glm::vec3 c = glm::vec3(light_rotation * glm::vec4(centre, 1.0f));
  float texel = 2.0f * radius / float(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Casters up to 100 m toward the sun still throw their shadow in.
  constexpr float kBehind = 100.0f;
  glm::mat4 light_projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius,
                                               c.y + radius, c.z - radius - kBehind, c.z + radius);
  glm::mat4 light_vp = light_projection * light_rotation;

  // Gather casters that fall inside the light's box, by mesh. A caster's
  // detail goes by its size in the shadow map, as a mesh's by its size on
  // screen: a crop a few texels across throws the same shadow as its stand-in.
  // It is never finer than what the view draws, so the two keep the same parts.
  Frustum light_frustum(light_vp);
  const float lod_texels = std::max(RenderSettings::lod_pixels, 0.0f);
  const float proxy_texels = std::max(RenderSettings::proxy_pixels, 0.0f);
  // Solid casters batch by mesh alone; alpha-tested ones by their material too.
  struct Caster {
    const Mesh* mesh;
    int submesh;
    const Material* cutout;
    const glm::mat4* matrix;
  };
  std::vector<Caster> casters;
  for (const DrawItem& item : items_) {
    if (!item.cast_shadows) continue;
    Bounds bounds = item.mesh->bounds().Transformed(item.matrix);
    if (!light_frustum.Visible(bounds)) continue;
    const Material* cutout =
        item.material->IsKeywordEnabled("_ALPHATEST_ON") ? item.material : nullptr;
    // Cut-out casters keep the drawn mesh: their texture needs its UVs.
    const Mesh* mesh = item.mesh;
    if (!cutout) {
      float texels = glm::length(bounds.extents) / texel;
      mesh = &DetailFor(*item.source, std::min(texels, item.pixels), lod_texels, proxy_texels);
      if (mesh->Triangles(item.submesh).empty()) continue; // a stand-in has one submesh
    }
    casters.push_back({mesh, item.submesh, cutout, &item.matrix});
  }
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
    if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return (a.cutout ? a.cutout->id() : 0) < (b.cutout ? b.cutout->id() : 0);
  });

  device_->BeginShadowPass(light_vp, size);
  size_t total = 0;
  for (const Caster& c : casters) total += c.mesh->Triangles(c.submesh).size() / 3;
  Pieces pieces(*device_, stats_, total);
  for (size_t i = 0; i < casters.size();) {
    size_t j = i;
    matrices_.clear();
    while (j < casters.size() && casters[j].mesh == casters[i].mesh &&
           casters[j].submesh == casters[i].submesh && casters[j].cutout == casters[i].cutout &&
           matrices_.size() < kMaxInstancesPerDraw) {
      matrices_.push_back(*casters[j].matrix);
      ++j;
    }
    pieces.Draw(casters[i].mesh->Triangles(casters[i].submesh).size() / 3 * matrices_.size());
    ShadowCutout cut;
    if (const Material* m = casters[i].cutout) {
      cut.texture = m->GetTexture("_MainTex");
      cut.alpha = m->color.a;
      cut.cutoff = m->cutoff;
      cut.uv_scale_offset = glm::vec4(m->texture_scale, m->texture_offset);
    }
    device_->DrawShadowCasters(*casters[i].mesh, casters[i].submesh,
                               casters[i].cutout ? &cut : nullptr, matrices_.data(),
                               matrices_.size());
    ++stats_.draw_calls;
    ++stats_.shadow_draw_calls;
    stats_.triangles +=
        casters[i].mesh->Triangles(casters[i].submesh).size() / 3 * matrices_.size();
    i = j;
  }
  device_->EndShadowPass();

  const glm::mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f,
                       0.5f, 0.5f, 1.0f);
  frame.shadows = true;
  frame.shadow_matrix = bias * light_vp;
  frame.shadow_strength = std::clamp(sun->shadow_strength, 0.0f, 1.0f);
  frame.shadow_texel_world = texel;
}

void RenderSystem::IssueMesh(const Mesh& mesh, int submesh, const Material& material,
                             bool receive_shadows, const glm::mat4* instances, size_t count) {
  DrawState state = StateOf(material, receive_shadows);
  device_->DrawMesh(mesh, submesh, material.GetTexture("_MainTex"), state, instances, count);
  ++stats_.draw_calls;
  stats_.triangles += mesh.Triangles(submesh).size() / 3 * count;
  stats_.instances += static_cast<uint32_t>(count);
}

void RenderSystem::DrawOpaque() {
  std::vector<const DrawItem*> order;
  order.reserve(items_.size());
  for (const DrawItem& item : items_)
    if (item.in_view) order.push_back(&item);
  // Instances of one mesh and material draw together, nearest first.
  std::sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) {
    int qa = a->material->RenderQueue(), qb = b->material->RenderQueue();
    if (qa != qb) return qa < qb;
    if (a->material->id() != b->material->id()) return a->material->id() < b->material->id();
    if (a->mesh->id() != b->mesh->id()) return a->mesh->id() < b->mesh->id();
    if (a->submesh != b->submesh) return a->submesh < b->submesh;
    if (a->receive_shadows != b->receive_shadows) return a->receive_shadows < b->receive_shadows;
    return a->distance < b->distance;
  });
  struct Batch {
    size_t first, end;
  };
  std::vector<Batch> batches;
  for (size_t i = 0; i < order.size();) {
    const DrawItem& first = *order[i];
    size_t j = i + 1;
    while (j < order.size() && j - i < kMaxInstancesPerDraw &&
           order[j]->material == first.material && order[j]->mesh == first.mesh &&
           order[j]->submesh == first.submesh && order[j]->receive_shadows == first.receive_shadows)
      ++j;
    batches.push_back({i, j});
    i = j;
  }
  // Batches by their nearest instance, so near surfaces hide far ones
  // before those are shaded.
  std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) {
    int qa = order[a.first]->material->RenderQueue(), qb = order[b.first]->material->RenderQueue();
    if (qa != qb) return qa < qb;
    return order[a.first]->distance < order[b.first]->distance;
  });
  auto triangles_of = [&](const Batch& b) {
    const DrawItem& first = *order[b.first];
    return first.mesh->Triangles(first.submesh).size() / 3 * (b.end - b.first);
  };
  size_t total = 0;
  for (const Batch& b : batches) total += triangles_of(b);
  Pieces pieces(*device_, stats_, total);
  for (const Batch& batch : batches) {
    const DrawItem& first = *order[batch.first];
    pieces.Draw(triangles_of(batch));
    matrices_.clear();
    for (size_t k = batch.first; k < batch.end; ++k) matrices_.push_back(order[k]->matrix);
    IssueMesh(*first.mesh, first.submesh, *first.material, first.receive_shadows, matrices_.data(),
              matrices_.size());
    ++stats_.batches;
  }
}

void RenderSystem::DrawTransparent(const glm::vec3& /*eye*/) {
  // Farthest first within a queue, as blending depends on what is already there; drawing one item
  // at a time keeps that order. Submeshes of one renderer share a distance, and the stable sort
  // leaves them in sequence.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
                     if (qa != qb) return qa < qb;
                     return a.distance > b.distance;
                   });
  for (const DrawItem& item : transparent_) {
    IssueMesh(*item.mesh, item.submesh, *item.material, item.receive_shadows, &item.matrix, 1);
    ++stats_.batches;
  }
}

void RenderSystem::DrawEffects(Camera& camera) {
  glm::vec3 eye = camera.transform().Position();
  std::vector<ParticleSystem*> systems;
  for (ParticleSystem* p : ParticleSystem::Active())
    if (p->ParticleCount() > 0) systems.push_back(p);
  // Ordered by the position of the objects, not the particles: overlapping systems are drawn one
  // whole system after another.
  std::sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
    return glm::distance(a->transform().Position(), eye) >
           glm::distance(b->transform().Position(), eye);
  });
  for (ParticleSystem* p : systems) {
    quads_.clear();
    p->BuildTriangles(camera, quads_);
    if (quads_.empty()) continue;
    device_->DrawTriangles(quads_.data(), quads_.size(), p->DrawTexture(), p->DrawSettings());
    ++stats_.draw_calls;
    stats_.triangles += quads_.size() / 3;
  }
}

void RenderSystem::DrawWorldText(Camera& camera, OverlayPainter& painter) {
  if (WorldText::Active().empty()) return;
  std::vector<WorldTextItem> items;
  glm::vec3 eye = camera.transform().Position();
  for (WorldText* t : WorldText::Active()) {
    if (t->text.empty()) continue;
    glm::vec3 world = t->transform().Position() + t->offset;
    glm::vec3 s = camera.WorldToScreenPoint(world);
    if (s.z <= camera.near_clip || glm::distance(world, eye) > t->max_distance) continue;
    if (!camera.ContainsScreenPoint(glm::vec2(s))) continue;
    items.push_back(WorldTextItem{t->localize ? Tr(t->text) : t->text, world, glm::vec2(s), s.z,
                                  t->size, t->color, t->max_width});
  }
  std::sort(items.begin(), items.end(),
            [](const WorldTextItem& a, const WorldTextItem& b) { return a.distance > b.distance; });
  if (world_text_ && !items.empty()) world_text_->DrawWorldTexts(items, painter);
}

void RenderSystem::DrawCamera(Camera& camera, int width, int height) {
  glm::mat4 view = camera.ViewMatrix();
  glm::mat4 projection = camera.ProjectionMatrix();
  FrameConstants frame;
  frame.view = view;
  frame.projection = projection;
  frame.view_projection = projection * view;
  frame.camera_position = camera.transform().Position();
  frame.time = static_cast<float>(Time::TimeSinceStart());

  Light* sun = Light::Sun();
  if (sun) {
    frame.to_sun = -glm::normalize(sun->transform().Forward());
    frame.sun_color = Rgb(sun->color) * std::max(sun->intensity, 0.0f);
  } else {
    frame.to_sun = glm::vec3(0.0f, 1.0f, 0.0f);
    frame.sun_color = glm::vec3(0.0f);
  }
  // The point lights nearest the camera.
  std::vector<const Light*> points;
  for (const Light* l : Light::GetAll())
    if (l->type == LightType::Point && l->intensity > 0.0f && l->range > 0.0f &&
        l->IsActiveAndEnabled())
      points.push_back(l);
  std::stable_sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    return glm::distance(a->transform().Position(), frame.camera_position) - a->range <
           glm::distance(b->transform().Position(), frame.camera_position) - b->range;
  });
  frame.point_light_count = std::min(int(points.size()), FrameConstants::kMaxPointLights);
  for (int i = 0; i < frame.point_light_count; ++i) {
    frame.point_light_position_range[i] =
        glm::vec4(points[i]->transform().Position(), points[i]->range);
    frame.point_light_color[i] = Rgb(points[i]->color) * points[i]->intensity;
  }

  float ambient = std::max(RenderSettings::ambient_intensity, 0.0f);
  frame.ambient_sky = Rgb(RenderSettings::ambient_sky_color) * ambient;
  frame.ambient_ground = Rgb(RenderSettings::ambient_ground_color) * ambient;
  float sky_level = std::clamp(ambient, 0.05f, 1.5f);
  frame.sky_zenith = Rgb(RenderSettings::sky_zenith_color) * sky_level;
  frame.sky_horizon = Rgb(RenderSettings::sky_horizon_color) * sky_level;

  CollectVisible(camera, frame.view_projection);
  EndStage(FrameStats::kCollect);
  ShadowPass(camera, frame);
  EndStage(FrameStats::kShadows);

  glm::vec4 r = camera.PixelRect();
  glm::ivec4 viewport(int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.z)),
                      int(std::lround(r.w)));
  viewport.z = std::clamp(viewport.z, 1, width);
  viewport.w = std::clamp(viewport.w, 1, height);
  bool sky = camera.clear == CameraClear::Sky && RenderSettings::sky;
  bool clear_color = camera.clear == CameraClear::Sky || camera.clear == CameraClear::SolidColor;
  glm::vec4 background = camera.clear == CameraClear::Sky ? glm::vec4(frame.sky_horizon, 1.0f)
                                                          : camera.background_color;
  device_->BeginMainPass(frame, viewport, clear_color, background,
                         camera.clear != CameraClear::Nothing);
  DrawOpaque();
  EndStage(FrameStats::kOpaque);
  if (sky) {
    device_->DrawSky();
    ++stats_.draw_calls;
    ++stats_.triangles;
  }
  EndStage(FrameStats::kSky);
  DrawTransparent(frame.camera_position);
  EndStage(FrameStats::kTransparent);
  DrawEffects(camera);
  EndStage(FrameStats::kEffects);
}

} // namespace engine
