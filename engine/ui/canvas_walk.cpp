/*
 * Flattens the canvas trees into a list of graphics by recursive descent. Collect seeds a state
 * for each root canvas from the groups above it; Visit adds the groups and masks of each object to
 * that state and copies the result into the elements it appends. The state goes down by value, so
 * what one branch folds in does not reach its siblings.
 */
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

// `rect` is the object's rectangle (nullptr for an object without one,
// whose parts are then looked up the slow way).
void Visit(GameObject& object, RectTransform* rect, Canvas* root, CanvasWalk::Purpose purpose,
           WalkState state, std::vector<CanvasElement>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  RectTransform::Parts scanned;
  if (!rect) {
    for (Component* c : object.Components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(c))
        scanned.groups.push_back(g);
      else if (auto* canvas = dynamic_cast<Canvas*>(c))
        scanned.canvas = canvas;
    }
  }
  const RectTransform::Parts& parts = rect ? rect->parts() : scanned;
  // A nested canvas switched off hides its part of the tree.
  if (parts.canvas && parts.canvas != root && !parts.canvas->enabled()) return;
  for (CanvasGroup* group : parts.groups)
    if (group->IsActiveAndEnabled()) state.groups = group->Apply(state.groups);
  // Written as a negated test so that a NaN alpha is skipped too. Returning here drops the
  // children as well.
  if (purpose == CanvasWalk::Purpose::Draw && !(state.groups.alpha > 0.0f)) return;
  if (purpose == CanvasWalk::Purpose::Raycast && !state.groups.blocks_raycasts) return;

  if (rect) {
    if (parts.mask && parts.mask->IsActiveAndEnabled() && root->IsScreenSpace()) {
      UIRect box = rect->WorldRect2D();
      // The first mask has nothing to intersect with. Spans of 0 to 100 and 50 to 200 leave 50 to
      // 100. This runs before the graphics are appended, so an object's own mask clips them too.
      state.clip = state.clipped ? state.clip.Intersect(box) : box;
      state.clipped = true;
    }
    for (Graphic* graphic : parts.graphics)
      if (graphic->IsActiveAndEnabled())
        out.push_back(
            CanvasElement{graphic, rect, root, state.groups.alpha, state.clipped, state.clip});
    const std::vector<RectTransform*>& rects = rect->ChildRects();
    const std::vector<Transform*>& children = object.transform().Children();
    // The two lists are read in step, so ChildRects must have an entry for each child, in the same
    // order.
    for (size_t i = 0; i < children.size(); ++i)
      Visit(children[i]->gameObject(), rects[i], root, purpose, state, out);
  } else {
    for (Transform* child : object.transform().Children())
      Visit(child->gameObject(), child->gameObject().GetComponent<RectTransform>(), root, purpose,
            state, out);
  }
}

} // namespace

void CanvasWalk::Collect(Purpose purpose, std::vector<CanvasElement>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    // Groups above a canvas root still count (a panel whose canvas is a child).
    WalkState state;
    // Starts at the parent because Visit applies the root's own groups; starting at the root would
    // count them twice.
    if (Transform* parent = canvas->transform().Parent())
      state.groups = CanvasGroup::Resolve(parent->gameObject());
    Visit(canvas->gameObject(), canvas->rect(), canvas, purpose, state, out);
  }
}

} // namespace engine
