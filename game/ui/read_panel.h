#pragma once
// A reading panel: a title with a text (a sign, a book) or with a picture
// (a map), shown until the player confirms. Panels are told apart by
// `panel_id` (0 text, 1 picture in the shipped UI); the read actions reach
// them through ReadObject's events.

#include "game/ui/ui_panel.h"

#include <map>
#include <string>

namespace engine {
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class ReadPanel : public UIPanel {
public:
  // ---- settings ----
  int panel_id = 0;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> desc;
  engine::Handle<engine::UIImage> image;

  FK_REFLECT_DERIVED(ReadPanel, UIPanel)
  FK_FIELD(panel_id)
  FK_FIELD(title)
  FK_FIELD(desc)
  FK_FIELD(image)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowPanel(const std::string& stitle, const std::string& sdesc);
  void ShowPanelImage(const std::string& stitle, const std::string& sprite);
  void ClickOK();

  static ReadPanel* Get(int id);
  static bool IsAnyVisible();

private:
  static inline std::map<int, ReadPanel*> panel_list;
};

} // namespace Furrowkin
