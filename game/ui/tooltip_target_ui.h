#pragma once
// A UI element that shows a tooltip after the pointer has rested on it for
// `delay` seconds: its own title and description (Custom), or the item of
// its slot.

#include "game/ui/tooltip_target.h"

#include "engine/ui/pointer_event.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace Furrowkin {

class CraftData;
class ItemSlot;

class TooltipTargetUI : public engine::Component,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler,
                        public engine::PointerDownHandler {
public:
  TooltipTargetType type = TooltipTargetType::Automatic;
  std::string title;
  std::string desc;
  std::string icon; // picture path
  float delay = 0.5f;
  int text_size = 22;
  int width = 400;
  int height = 200;

  FK_REFLECT(TooltipTargetUI)
  FK_FIELD(type)
  FK_FIELD(title)
  FK_FIELD(desc)
  FK_FIELD(icon)
  FK_FIELD(delay)
  FK_FIELD(text_size)
  FK_FIELD(width)
  FK_FIELD(height)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<ItemSlot> slot;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> rect;
  float timer = 0.0f;
  bool hover = false;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  // A press closes the tooltip for this hover: what the press opens (an
  // action menu, a drag) must not sit under it.
  void OnPointerDown(const engine::PointerEvent& event) override;

  void SetTooltip(const std::string& atitle, const std::string& text, const std::string& aicon);
  void SetTooltip(const CraftData* data);
  bool IsHover() const { return hover; }
  engine::Canvas* GetCanvas() const;
  engine::RectTransform* GetRect() const;

private:
  bool shown_ = false; // opened for this hover
};

} // namespace Furrowkin
