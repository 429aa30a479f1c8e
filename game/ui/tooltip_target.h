#pragma once
// A world object that shows a tooltip while the pointer rests on it: its
// own title, text and icon (Custom), or the definition it was made from
// (Automatic: its construction, plant, item or creature).

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <string>

namespace Furrowkin {

class Selectable;
class SObject;

enum class TooltipTargetType : int32_t {
  Automatic = 0,
  Custom = 10,
};
FK_ENUM(TooltipTargetType, Automatic, Custom)

class TooltipTarget : public engine::Component {
public:
  // Seconds the pointer must rest before the tooltip opens.
  static constexpr float kRestTime = 0.25f;

  TooltipTargetType type = TooltipTargetType::Automatic;
  std::string title;
  std::string icon; // picture path
  std::string text;
  int text_size = 22;
  int width = 400;
  int height = 200;

  FK_REFLECT(TooltipTarget)
  FK_FIELD(type)
  FK_FIELD(title)
  FK_FIELD(icon)
  FK_FIELD(text)
  FK_FIELD(text_size)
  FK_FIELD(width)
  FK_FIELD(height)
  FK_REFLECT_END

  engine::Handle<Selectable> select;
  engine::Handle<SObject> sobject; // the object's construction, plant, item or creature

  void Awake() override;
  void Update() override;
};

} // namespace Furrowkin
