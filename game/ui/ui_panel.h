#pragma once
// A block of UI that fades in and out: every window, bar and pop-up of the
// game is one. The panel's opacity lives on a CanvasGroup on its object;
// `Show` activates the object and fades it in, `Hide` fades it out and
// deactivates the object once it is transparent. Panels start hidden.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class CanvasGroup;
}

namespace Furrowkin {

class UIPanel : public engine::Component {
public:
  // Below this speed every show and hide is instant.
  static constexpr float kInstantSpeed = 0.01f;

  // ---- settings ----
  float display_speed = 4.0f; // opacity change per second while fading

  FK_REFLECT(UIPanel)
  FK_FIELD(display_speed)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onShow;
  engine::Event<> onHide;

  // ---- run-time state ----
  engine::Handle<engine::CanvasGroup> canvas_group; // carries the opacity
  bool visible = false;                             // shown or fading in

  // ---- lifecycle (derived panels call these first) ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- showing and hiding ----
  virtual void Toggle(bool instant = false);
  virtual void Show(bool instant = false);
  virtual void Hide(bool instant = false);
  // Deactivates the panel's object (the fade out reached 0).
  virtual void AfterHide();
  // Shows a hidden panel or hides a visible one, with the fade; else nothing.
  void SetVisible(bool visi);

  bool IsVisible() const { return visible; }
  bool IsFullyVisible() const;
  bool IsFullyHidden() const;
  float GetAlpha() const;

protected:
  void SetAlpha(float alpha);
  // The fade of one frame (Update calls it).
  void UpdatePanel();
};

} // namespace Furrowkin
