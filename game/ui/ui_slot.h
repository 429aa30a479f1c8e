#pragma once
// One clickable cell of a slot panel (an inventory cell, a menu entry, a
// recipe). It turns the pointer into slot events: click, right click,
// double click (a second left press within 0.3 s), long press (a left press
// held for 0.5 s), drag (a left press that leaves the cell) and drop on
// another cell; and the number key of its index into a key event. The
// owning panel forwards them all under its own events.
//
// One press gives one click: the slot's Button, when it has one, clicks
// only for presses that did not come from the pointer (keys, code).

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace Furrowkin {

class UISlotPanel;

class UISlot : public engine::Component,
               public engine::PointerDownHandler,
               public engine::PointerUpHandler,
               public engine::PointerExitHandler {
public:
  static constexpr float kDoubleClickTime = 0.3f;
  static constexpr float kLongClickTime = 0.5f;
  // Canvas units within which a drop finds the slot it lands on.
  static constexpr float kDropRange = 50.0f;

  // ---- settings: explicit neighbours for key navigation ----
  engine::Handle<UISlot> top;
  engine::Handle<UISlot> down;
  engine::Handle<UISlot> left;
  engine::Handle<UISlot> right;

  FK_REFLECT(UISlot)
  FK_FIELD(top)
  FK_FIELD(down)
  FK_FIELD(left)
  FK_FIELD(right)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<UISlot*> onClick;
  engine::Event<UISlot*> onClickRight;
  engine::Event<UISlot*> onClickLong;
  engine::Event<UISlot*> onClickDouble;
  engine::Event<UISlot*> onDragStart;
  engine::Event<UISlot*> onDragEnd;
  engine::Event<UISlot*, UISlot*> onDragTo;
  engine::Event<UISlot*> onPressKey;
  engine::Event<UISlot*> onPressAccept;
  engine::Event<UISlot*> onPressCancel;
  engine::Event<UISlot*> onPressUse;

  // ---- run-time state ----
  int index = -1; // position in the owning panel
  engine::Handle<engine::Button> button;
  engine::Handle<engine::RectTransform> rect;
  engine::Handle<UISlotPanel> parent;
  bool active = true;
  bool selected = false;
  bool key_hover = false;
  bool is_holding = false;
  bool is_dragging = false;
  float holding_timer = 0.0f;
  float double_timer = 0.0f; // negative during the double-click window

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- pointer ----
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

  // ---- selection and visibility ----
  void SelectSlot() { selected = true; }
  void UnselectSlot() { selected = false; }
  void SetSelected(bool sel) { selected = sel; }
  bool IsSelected() const { return selected; }
  virtual void Show();
  virtual void Hide();
  // Active and the owning panel, if any, is visible.
  bool IsVisible() const;

  // ---- raising events from code ----
  void ClickSlot();
  void ClickRightSlot();
  void KeyPressAccept();
  void KeyPressCancel();
  void KeyPressUse();

  bool IsDrag() const { return is_dragging; }
  engine::RectTransform* GetRect() const;
  UISlotPanel* GetParent() const;
  // Where the slot's centre is in the UI root's canvas units.
  glm::vec2 GetCanvasPos() const;

  // ---- class-wide ----
  static UISlot* GetDrag();
  // Among slots active in the scene, the one whose canvas position is
  // nearest to `anchor_pos` and strictly nearer than `range`.
  static UISlot* GetNearestActive(glm::vec2 anchor_pos, float range);
  static const std::vector<UISlot*>& GetAll();
  // The digit key that presses the slot of this index: "1".."9" for 0..8,
  // "0" for 9, none (-1) for the others.
  static int ShortcutDigit(int slot_index);

protected:
  // The slot step of one frame (Update calls it).
  void UpdateSlot();

private:
  // A left release reached this slot: the Button's click that follows it
  // (delivered with the release, before any update) is the same press.
  bool release_pending_ = false;
  // The press under way may still become a long press: not the second press
  // of a double click, which has already opened the item's menu.
  bool long_press_allowed_ = true;
  static inline engine::InstanceList<UISlot> slot_list;
};

} // namespace Furrowkin
