#include "game/stations/read_object.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_COMPONENT(ReadObject)

void ReadObject::ShowText(int panel_id, const std::string& title, const std::string& text) {
  onRead.Invoke(panel_id, title, text);
}

void ReadObject::ShowImage(int panel_id, const std::string& title, const std::string& image) {
  onReadImage.Invoke(panel_id, title, image);
}

} // namespace Furrowkin
