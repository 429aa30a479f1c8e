#pragma once
// A picture element: a plain coloured rectangle, or a sprite drawn simple,
// sliced (nine parts, the border unscaled) or filled. A filled image shows
// `fill_amount` (0..1) of itself: a horizontal or vertical bar growing from
// `fill_origin`, or a radial sweep (a clock, a cooldown) starting at
// `fill_origin` and turning clockwise or counter-clockwise.
//
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
//
// Content names its sprite by picture path (`sprite`, with an optional
// pixel rectangle and slicing border); code may also hand it a UISprite.

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

#include <memory>
#include <string>

namespace engine {

class UISprite;

enum class ImageType {
  Simple = 0,
  Sliced = 1,
  Filled = 3,
};
FK_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod {
  Horizontal = 0,
  Vertical = 1,
  Radial360 = 4,
};
FK_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class UIImage : public Graphic {
public:
  // Picture path under the content folder; "" draws the plain colour.
  std::string sprite;
  // (x, y, width, height) pixels from the picture's top-left; zero: all of it.
  glm::vec4 sprite_rect{0.0f};
  // (left, bottom, right, top) pixels kept unscaled when sliced.
  glm::vec4 sprite_border{0.0f};
  ImageType type = ImageType::Simple;
  // Simple and filled images keep the sprite's proportions, centred.
  bool preserve_aspect = false;
  FillMethod fill_method = FillMethod::Radial360;
  int fill_origin = 0;
  float fill_amount = 1.0f;
  bool fill_clockwise = true;

  FK_REFLECT_DERIVED(UIImage, Graphic)
  FK_FIELD(sprite)
  FK_FIELD(sprite_rect)
  FK_FIELD(sprite_border)
  FK_FIELD(type)
  FK_FIELD(preserve_aspect)
  FK_FIELD(fill_method)
  FK_FIELD(fill_origin)
  FK_FIELD(fill_amount)
  FK_FIELD(fill_clockwise)
  FK_REFLECT_END

  // ---- the picture ----
  // Shows `s` (nullptr: the plain colour); the fields follow it.
  void SetSprite(std::shared_ptr<const UISprite> s);
  // Shows the picture at `path` (loaded once per path change).
  void SetSprite(const std::string& path);
  // The sprite drawn, loaded from the fields when they changed; nullptr for
  // none or a picture that cannot be read.
  const UISprite* GetSprite();
  // The sprite as last drawn (shared with whoever else holds it).
  const std::shared_ptr<const UISprite>& SharedSprite() const { return sprite_; }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void SetFillAmount(float amount);

  void PopulateMesh(UIMesh& mesh) override;

private:
  void AddSliced(UIMesh& mesh, const UIRect& rect, glm::vec4 color);
  void AddFilled(UIMesh& mesh, const UIRect& rect, glm::vec4 color);
  void AddRadial(UIMesh& mesh, const UIRect& rect, glm::vec4 color, float amount);

  std::shared_ptr<const UISprite> sprite_;
  // What sprite_ was made from, to notice field changes.
  std::string loaded_path_;
  glm::vec4 loaded_rect_{0.0f};
  glm::vec4 loaded_border_{0.0f};
};

} // namespace engine
