#pragma once
// The tooltip that follows the pointer: a title, an optional icon and a
// description in a box that opens toward the middle of the screen. World
// objects (TooltipTarget) and UI elements (TooltipTargetUI) fill it; it
// closes when what it describes is no longer under the pointer. Only on
// builds that are not touch builds.

#include "game/ui/ui_panel.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class CraftData;
class Selectable;
class TooltipTargetUI;

class TooltipPanel : public UIPanel {
public:
  // ---- settings ----
  engine::Handle<engine::RectTransform> box;
  engine::Handle<engine::GameObject> icon_group;      // layout with an icon
  engine::Handle<engine::GameObject> text_only_group; // layout without
  engine::Handle<engine::Text> title;
  engine::Handle<engine::UIImage> icon;
  engine::Handle<engine::Text> desc;
  engine::Handle<engine::Text> title2;
  engine::Handle<engine::Text> desc2;

  FK_REFLECT_DERIVED(TooltipPanel, UIPanel)
  FK_FIELD(box)
  FK_FIELD(icon_group)
  FK_FIELD(text_only_group)
  FK_FIELD(title)
  FK_FIELD(icon)
  FK_FIELD(desc)
  FK_FIELD(title2)
  FK_FIELD(desc2)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::RectTransform> rect;
  engine::Handle<Selectable> target;         // the world object described
  engine::Handle<TooltipTargetUI> ui_target; // the UI element described
  int start_width = 400;
  int start_height = 200;
  int start_text_size = 22;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- filling ----
  void Set(const CraftData* data);
  void Set(Selectable* target, const CraftData* data);
  void Set(const std::string& atitle, const std::string& adesc, const std::string& aicon);
  void Set(Selectable* target, const std::string& atitle, const std::string& adesc,
           const std::string& aicon);
  void SetSize(int width, int height, int text_size);
  void ResetSize();
  // Hides and forgets what it described.
  void Hide(bool instant = false) override;
  Selectable* GetTarget() const;

  // The box's pivot for a pointer at `canvas_pos` on a canvas of
  // `canvas_size` (origin at its centre): it opens toward the middle.
  static glm::vec2 PivotFor(glm::vec2 canvas_pos, glm::vec2 canvas_size);

  static TooltipPanel* Get();

private:
  void Place();
  static inline engine::Handle<TooltipPanel> _instance;
};

} // namespace Furrowkin
