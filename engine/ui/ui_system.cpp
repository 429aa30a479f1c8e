/*
 * Drives the UI through a frame from one heap-allocated instance that the World calls as a system
 * and the renderer calls as an overlay. Data flows from laid-out canvases through the element walk
 * into a scratch mesh, then into the draw list that the overlay paints. Quads hold glyph UVs, so
 * the list is valid just for the atlas generation it was built against; that generation is stored
 * beside it and checked again before painting.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/world_text_drawer.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

namespace {
// Owned here: allocated by Start, deleted by Shutdown, null in between.
UISystem* g_system = nullptr;
// Glyphs that moved while the list was built force another build; a third
// attempt is the last (a frame that needs more than the whole atlas).
constexpr int kMaxBuilds = 3;
} // namespace

UISystem* UISystem::Get() {
  return g_system;
}

UISystem& UISystem::Start() {
  // Ends a running instance first, so that it is neither leaked nor left registered. References
  // returned by an earlier Start dangle from here on.
  Shutdown();
  g_system = new UISystem();
  World::Get().AddSystem(g_system);
  return *g_system;
}

void UISystem::Shutdown() {
  if (!g_system) return;
  // The World was given the raw pointer, so it has to let go of it before the delete.
  World::Get().RemoveSystem(g_system);
  delete g_system;
  g_system = nullptr;
}

bool UISystem::IsPointerOverUI() {
  return g_system && g_system->PointerTarget() != nullptr;
}

UISystem::UISystem()
    : pointer_(std::make_unique<PointerDispatcher>()),
      world_text_(std::make_unique<WorldTextDrawer>()) {
  JoinRenderer();
}

UISystem::~UISystem() {
  LeaveRenderer();
}

// Every frame, so that a renderer made after the UI, or a new one, is
// joined (adding twice is a no-op).
void UISystem::JoinRenderer() {
  if (RenderSystem* renderer = RenderSystem::Get()) {
    renderer->AddOverlay(this);
    renderer->SetWorldTextBackend(world_text_.get());
  }
}

// The renderer was handed raw pointers to this object and to world_text_. The destructor body runs
// before members are destroyed, so both are withdrawn while they are still valid.
void UISystem::LeaveRenderer() {
  if (RenderSystem* renderer = RenderSystem::Get()) {
    renderer->RemoveOverlay(this);
    renderer->SetWorldTextBackend(nullptr);
  }
}

void UISystem::BeginFrame() {
  // Last frame's immediate-mode boxes are drawn; this frame asks anew.
  ImmediateGui::Clear();
  // Layout comes before the pointer, so that hit tests see this frame's rectangles rather than
  // last frame's.
  Canvas::ForceUpdateCanvases();
  ProcessPointer();
}

void UISystem::EndFrame() {
  JoinRenderer();
  BuildDrawList();
}

void UISystem::WorldReset() {
  pointer_->Reset();
  draw_list_.Clear();
  ImmediateGui::Clear();
}

void UISystem::ProcessPointer() {
  if (pointer_events_) pointer_->Process();
}

GameObject* UISystem::PointerTarget() const {
  // The flag is checked here as well, so switching events off makes the answer null at once,
  // whatever the dispatcher still holds.
  return pointer_events_ ? pointer_->Hovered() : nullptr;
}

GameObject* UISystem::PressedObject(MouseButton button) const {
  return pointer_events_ ? pointer_->Pressed(button) : nullptr;
}

void UISystem::SetPointerEventsEnabled(bool enabled) {
  pointer_events_ = enabled;
  if (!enabled) pointer_->Reset();
}

void UISystem::BuildDrawList() {
  // Laid out again because components may have changed the UI since BeginFrame. The onGui event is
  // raised here and not in Build, which may loop or run again from DrawOverlay: a rebuild then
  // appends the same boxes without calling the handlers twice.
  Canvas::ForceUpdateCanvases();
  ImmediateGui::RaiseOnGui();
  GlyphAtlas::Get().BeginFrame();
  Build();
}

// Repeats the whole walk until the atlas generation is the same before and after it. If a pass
// starts at generation 7 and ends at 8, quads appended early may carry old UVs, so the list is
// thrown away; a second pass that starts and ends at 8 is kept. After the last attempt the list is
// kept as it is.
void UISystem::Build() {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (int attempt = 0; attempt < kMaxBuilds; ++attempt) {
    uint64_t generation = atlas.generation();
    draw_list_.Clear();
    CanvasWalk::Collect(CanvasWalk::Purpose::Draw, elements_);
    for (const CanvasElement& e : elements_) AppendElement(e);
    ImmediateGui::AppendTo(draw_list_);
    if (atlas.generation() == generation) break;
  }
  atlas.Commit();
  built_generation_ = atlas.generation();
}

void UISystem::DrawOverlay(OverlayPainter& painter) {
  if (GlyphAtlas::Get().generation() != built_generation_) Build();
  draw_list_.Paint(painter);
}

// Turns one element into draw-list quads, or into nothing when it is transparent, clipped away,
// without a camera or scaled to zero.
void UISystem::AppendElement(const CanvasElement& e) {
  Graphic& graphic = *e.graphic;
  if (!(graphic.DrawColor().a > 0.0f)) return;
  // All zeros stands for no clipping, which is why an empty clip area has to return below instead
  // of being passed on.
  glm::ivec4 clip(0);
  if (e.clipped) {
    // Rounded outwards so that partly covered pixels stay visible: a clip from 10.4 to 20.2
    // becomes 10 to 21, a width of 11.
    glm::vec2 lo = glm::floor(e.clip.Min()), hi = glm::ceil(e.clip.Max());
    if (hi.x <= lo.x || hi.y <= lo.y) return; // clipped away entirely
    clip = glm::ivec4(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  const glm::mat4& m = e.rect->transform().LocalToWorldMatrix();
  bool world = !e.canvas->IsScreenSpace();
  const Camera* camera = world ? e.canvas->ViewCamera() : nullptr;
  if (world && !camera) return; // nothing sees it
  // Screen pixels per local unit along x: what text is rasterized for.
  float ppu = glm::length(glm::vec3(m[0]));
  if (world) {
    const CanvasScaler* scaler = e.canvas->gameObject().GetComponent<CanvasScaler>();
    float root = glm::length(glm::vec3(e.canvas->transform().LocalToWorldMatrix()[0]));
    float dynamic = scaler ? scaler->dynamic_pixels_per_unit : 1.0f;
    // A world canvas is scaled to world units, so its own scale is divided out. With a canvas
    // scale of 0.01, an element scale of 0.02 and 10 dynamic pixels per unit, text is rasterized
    // at 10 * 0.02 / 0.01 = 20.
    ppu = root > 0.0f ? dynamic * ppu / root : dynamic;
  }
  // Written as a negated comparison so that NaN is rejected along with zero.
  if (!(ppu > 0.0f) || !std::isfinite(ppu)) return;
  mesh_.Clear();
  mesh_.pixels_per_unit = ppu;
  graphic.PopulateMesh(mesh_);
  // The list may be painted after the image has switched or dropped its sprite, so it shares
  // ownership of the sprite.
  if (auto* image = dynamic_cast<UIImage*>(&graphic);
      image && image->SharedSprite() && !mesh_.empty())
    draw_list_.KeepAlive(image->SharedSprite());
  for (const UIQuad& q : mesh_.quads()) {
    std::array<QuadVertex, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
      const UIMeshVertex& v = q.corners[i];
      glm::vec3 p(m * glm::vec4(v.position, 0.0f, 1.0f));
      // Screen canvases are flat: any depth from the transform is dropped, while world canvases
      // keep it for their camera.
      if (!world) p.z = 0.0f;
      glm::vec4 color = v.color;
      // Group opacity multiplies the vertex's own: 0.8 under an alpha of 0.5 gives 0.4.
      color.a *= e.alpha;
      corners[i] = QuadVertex{p, v.uv, color};
    }
    draw_list_.AddQuad(corners, q.texture, clip, camera);
  }
}

} // namespace engine
