#pragma once
// Something to read in the world (a sign, a notice board): the read action
// shows its title and text on the reading panel. The class also carries
// the events by which reading anything (a book, a map) reaches the panels.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class ReadObject : public engine::Component {
public:
  std::string title;
  std::string text;

  FK_REFLECT(ReadObject)
  FK_FIELD(title)
  FK_FIELD(text)
  FK_REFLECT_END

  // ---- events: the reading panels listen ----
  // (panel id, title, text): a text to read.
  static inline engine::Event<int, const std::string&, const std::string&> onRead;
  // (panel id, title, picture path): a picture to look at.
  static inline engine::Event<int, const std::string&, const std::string&> onReadImage;

  // Reading panel `panel_id` shows `title` and `text` / the picture.
  static void ShowText(int panel_id, const std::string& title, const std::string& text);
  static void ShowImage(int panel_id, const std::string& title, const std::string& image);
};

} // namespace Furrowkin
