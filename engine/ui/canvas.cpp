/*
 * Sizes, places and orders canvases. Enabled ones sit in a shared list, from which
 * RootsInDrawOrder picks the active roots; ForceUpdateCanvases then runs UpdateLayout on each,
 * which fits the root and passes on to its RectTransform for the tree below. ViewCamera supplies
 * the one camera used for facing, ray casts and distance sorting alike.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

FK_COMPONENT(Canvas)

Canvas::Canvas() {
  RectTransform::TouchStructure();
}
Canvas::~Canvas() {
  RectTransform::TouchStructure();
}

void Canvas::Awake() {
  // UpdateLayout returns without doing anything when there is no rectangle.
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  list_.Add(this);
}
void Canvas::OnDisable() {
  list_.Remove(this);
}

bool Canvas::IsRootCanvas() const {
  // The climb starts at the parent, so the canvas doesn't find itself. The enabled state of a
  // canvas above isn't checked here.
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // No early exit: each canvas found higher up replaces the last, leaving the outermost.
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rect() const {
  return gameObject().GetComponent<RectTransform>();
}

Camera* Canvas::ViewCamera() const {
  // A chosen camera that is disabled or inactive counts as none, and the main camera takes over.
  if (Camera* camera = world_camera.Get(); camera && camera->IsActiveAndEnabled()) return camera;
  return Camera::Main();
}

std::optional<Ray> Canvas::ScreenRay(glm::vec2 screen) const {
  // World units are pixels here, so the screen point serves directly as x and y. Starting at z -1,
  // the ray meets the canvas plane at z 0, where UpdateLayout puts it.
  if (IsScreenSpace()) return Ray(glm::vec3(screen, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  Camera* camera = ViewCamera();
  if (!camera || !camera->ContainsScreenPoint(screen)) return std::nullopt;
  return camera->ScreenPointToRay(screen);
}

void Canvas::UpdateLayout() {
  RectTransform* root = rect();
  if (!root) return;
  Transform& t = transform();
  if (IsScreenSpace()) {
    glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    scale_factor_ = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // Size and scale cancel out: a 1600x1200 screen at factor 2 gives 800x600 units, and the local
    // scale of 2 set below stretches them back over 1600x1200 pixels.
    root->size_delta = screen / scale_factor_;
    // World units of a screen-space canvas are screen pixels.
    glm::vec3 position(root->pivot * screen, 0.0f);
    // This setter and the two below run only on a difference, so a layout that changes nothing
    // leaves the transform alone.
    if (t.Position() != position) t.SetPosition(position);
    glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (t.Rotation() != identity) t.SetRotation(identity);
    glm::vec3 scale(scale_factor_, scale_factor_, 1.0f);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
  } else {
    scale_factor_ = 1.0f;
    if (face_camera) {
      if (Camera* camera = ViewCamera()) {
        // Copies the camera's rotation instead of aiming at its position, so the canvas stays
        // parallel to the view plane even off-centre.
        glm::quat facing = camera->transform().Rotation();
        if (t.Rotation() != facing) t.SetRotation(facing);
      }
    }
  }
  // Must come last: the tree is laid out from the size set above.
  root->ApplyLayout();
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  struct Entry {
    Canvas* canvas;
    float distance;
  };
  std::vector<Entry> world, screen;
  for (Canvas* c : list_.All()) {
    if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    if (c->IsScreenSpace()) {
      screen.push_back({c, 0.0f});
    } else {
      Camera* camera = c->ViewCamera();
      // Without a camera the distance is 0, which sorts the canvas after those farther away: 5,
      // 12, 0 becomes 12, 5, 0.
      float d =
          camera ? glm::distance(camera->transform().Position(), c->transform().Position()) : 0.0f;
      world.push_back({c, d});
    }
  }
  std::stable_sort(world.begin(), world.end(),
                   [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
  std::stable_sort(screen.begin(), screen.end(), [](const Entry& a, const Entry& b) {
    return a.canvas->sort_order < b.canvas->sort_order;
  });
  std::vector<Canvas*> out;
  out.reserve(world.size() + screen.size());
  for (const Entry& e : world) out.push_back(e.canvas);
  for (const Entry& e : screen) out.push_back(e.canvas);
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootsInDrawOrder()) c->UpdateLayout();
}

} // namespace engine
