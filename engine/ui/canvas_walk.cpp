#include "engine/ui/canvas_walk.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct WalkState {
  CanvasGroup::State groups;
  bool clipped = false;
  UIRect clip;
};

void Visit(GameObject& object, Canvas* root, CanvasWalk::Purpose purpose, WalkState state,
           std::vector<CanvasElement>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  const auto& components = object.Components();
  for (Component* c : components) {
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->IsActiveAndEnabled())
      state.groups = group->Apply(state.groups);
    // A nested canvas switched off hides its part of the tree.
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas != root && !canvas->enabled())
      return;
  }
  if (purpose == CanvasWalk::Purpose::Draw && !(state.groups.alpha > 0.0f)) return;
  if (purpose == CanvasWalk::Purpose::Raycast && !state.groups.blocks_raycasts) return;

  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect && root->IsScreenSpace()) {
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
      UIRect box = rect->WorldRect2D();
      state.clip = state.clipped ? state.clip.Intersect(box) : box;
      state.clipped = true;
    }
  }
  if (rect) {
    for (Component* c : components) {
      auto* graphic = dynamic_cast<Graphic*>(c);
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      out.push_back(
          CanvasElement{graphic, rect, root, state.groups.alpha, state.clipped, state.clip});
    }
  }
  for (Transform* child : object.transform().Children())
    Visit(child->gameObject(), root, purpose, state, out);
}

} // namespace

void CanvasWalk::Collect(Purpose purpose, std::vector<CanvasElement>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    // Groups above a canvas root still count (a panel whose canvas is a child).
    WalkState state;
    if (Transform* parent = canvas->transform().Parent())
      state.groups = CanvasGroup::Resolve(parent->gameObject());
    Visit(canvas->gameObject(), canvas, purpose, state, out);
  }
}

} // namespace engine
