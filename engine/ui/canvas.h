#pragma once
// The root of a piece of UI. A screen-space canvas covers the screen: its
// rectangle is the screen divided by its scale factor (from a CanvasScaler
// on the same object), and its world units are screen pixels, origin at the
// bottom-left. A world-space canvas is placed by its Transform like any
// object, sized by its RectTransform, seen through a camera and may turn to
// face that camera every frame (hit-point bars, progress circles).
//
// Draw order: world-space canvases first (the farthest from their camera
// first), then screen-space ones by `sort_order` (higher on top), ties in
// creation order. Within a canvas, parents draw before their children and
// children in sibling order. A canvas below another canvas is part of it.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/ray.h"

#include <optional>
#include <vector>

namespace engine {

class RectTransform;

enum class CanvasRenderMode {
  ScreenSpaceOverlay = 0,
  ScreenSpaceCamera = 1, // drawn as an overlay too: kept so content can name it
  WorldSpace = 2,
};
FK_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Component {
public:
  CanvasRenderMode render_mode = CanvasRenderMode::ScreenSpaceOverlay;
  // Screen-space canvases: higher draws later, on top.
  int sort_order = 0;
  // World-space canvases: the camera they are seen through (empty: the main camera).
  Handle<Camera> world_camera;
  // World-space canvases: turn to the camera's rotation every layout.
  bool face_camera = false;

  FK_REFLECT(Canvas)
  FK_FIELD(render_mode)
  FK_FIELD(sort_order)
  FK_FIELD(world_camera)
  FK_FIELD(face_camera)
  FK_REFLECT_END

  Canvas();
  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsScreenSpace() const { return render_mode != CanvasRenderMode::WorldSpace; }
  // No canvas above it.
  bool IsRootCanvas() const;
  // The outermost canvas this one belongs to (itself for a root).
  Canvas* RootCanvas();
  RectTransform* rect() const;
  // Screen pixels per canvas unit (screen space), as of the last layout.
  float ScaleFactor() const { return scale_factor_; }
  // The camera a world-space canvas is seen through, or nullptr.
  Camera* ViewCamera() const;
  // The ray through a screen point toward this canvas: straight into the
  // screen for screen-space canvases, the camera's ray for world-space ones
  // (none when the point is outside the camera's view or there is no camera).
  std::optional<Ray> ScreenRay(glm::vec2 screen) const;

  // Sizes and places this root from the screen and its scaler (screen
  // space) or turns it to its camera (world space), then lays out its tree.
  void UpdateLayout();

  // ---- every canvas ----
  // Enabled canvases on active objects, in creation order.
  static const std::vector<Canvas*>& All() { return list_.All(); }
  // Root canvases in draw order (see above).
  static std::vector<Canvas*> RootsInDrawOrder();
  // Lays out every root canvas now.
  static void ForceUpdateCanvases();

private:
  float scale_factor_ = 1.0f;
  static inline InstanceList<Canvas> list_;
};

} // namespace engine
