/*
 * Turns an image's fields into quads. Populating the mesh first brings the cached sprite up to
 * date with the fields, then fits the rectangle to the sprite's proportions if asked, and hands
 * over to the sliced, filled or plain path. The helpers read the cached sprite directly, so they
 * rely on that refresh having run. Filled shapes are worked out in a unit square whose points
 * serve for both position and UV, so a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/ui_image.h"

#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

FK_COMPONENT(UIImage)

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A filled part of the rectangle, given in 0..1 of its width and height.
void AddPart(UIMesh& mesh, const UIRect& rect, const UVRect& uv, glm::vec2 lo, glm::vec2 hi,
             glm::vec4 color, const Texture* texture) {
  glm::vec2 p0 = rect.Min() + lo * rect.Size(), p1 = rect.Min() + hi * rect.Size();
  mesh.AddRect(UIRect::MinMax(p0, p1), UVRect{uv.At(lo), uv.At(hi)}, color, texture);
}

// Where the ray from the centre of the unit square at `degrees` leaves it.
glm::vec2 EdgePoint(float degrees) {
  glm::vec2 dir(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
  // Scales the direction until its larger component is 0.5, which puts the point on the square's
  // edge: 0 degrees gives (1, 0.5), and 45 degrees gives the corner (1, 1).
  float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
  return glm::vec2(0.5f) + dir * reach;
}

} // namespace

void UIImage::SetSprite(std::shared_ptr<const UISprite> s) {
  sprite_ = std::move(s);
  sprite = sprite_ ? sprite_->path() : std::string();
  sprite_rect = sprite_ ? sprite_->rect() : glm::vec4(0.0f);
  sprite_border = sprite_ ? sprite_->border() : glm::vec4(0.0f);
  // Recording the fields as already loaded keeps GetSprite from replacing the handed-over sprite
  // with one loaded from its path.
  loaded_path_ = sprite;
  loaded_rect_ = sprite_rect;
  loaded_border_ = sprite_border;
}

void UIImage::SetSprite(const std::string& path) {
  // Only the path changes here; the rectangle and border stay, and loading waits for the next
  // GetSprite.
  sprite = path;
}

const UISprite* UIImage::GetSprite() {
  if (sprite != loaded_path_ || sprite_rect != loaded_rect_ || sprite_border != loaded_border_) {
    // The fields are recorded before loading, so a picture that fails to load is not tried again
    // on every call, only after a field changes.
    loaded_path_ = sprite;
    loaded_rect_ = sprite_rect;
    loaded_border_ = sprite_border;
    sprite_ = sprite.empty() ? nullptr : UISprite::Load(sprite, sprite_rect, sprite_border);
  }
  return sprite_.get();
}

void UIImage::SetNativeSize() {
  const UISprite* s = GetSprite();
  RectTransform* rect = rectTransform();
  if (s && rect) rect->SetSize(s->PixelSize());
}

void UIImage::SetFillAmount(float amount) {
  fill_amount = std::clamp(amount, 0.0f, 1.0f);
}

void UIImage::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UIRect rect = rt->Rect();
  const UISprite* s = GetSprite();
  glm::vec4 color = DrawColor();
  // Shrinks the side that is too long, never growing the rectangle: a square sprite in a 200 x 100
  // rectangle has 2 > 1, so it is drawn 100 x 100 about the same centre. The size checks keep the
  // divisions away from zero.
  if (preserve_aspect && s && type != ImageType::Sliced && s->PixelSize().x > 0.0f &&
      s->PixelSize().y > 0.0f && rect.width > 0.0f && rect.height > 0.0f) {
    float aspect = s->PixelSize().x / s->PixelSize().y;
    glm::vec2 size(rect.width, rect.height);
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    glm::vec2 centre = rect.Center();
    rect = UIRect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
  }
  switch (type) {
  case ImageType::Sliced:
    AddSliced(mesh, rect, color);
    break;
  case ImageType::Filled:
    AddFilled(mesh, rect, color);
    break;
  case ImageType::Simple:
  default:
    mesh.AddRect(rect, s ? s->uv() : UVRect{}, color, s ? s->texture() : nullptr);
    break;
  }
}

void UIImage::AddSliced(UIMesh& mesh, const UIRect& rect, glm::vec4 color) {
  const UISprite* s = sprite_.get();
  glm::vec4 b = s ? s->border() : glm::vec4(0.0f);
  if (!s || b == glm::vec4(0.0f)) {
    mesh.AddRect(rect, s ? s->uv() : UVRect{}, color, s ? s->texture() : nullptr);
    return;
  }
  // Borders wider than the rectangle shrink together.
  glm::vec4 d = b; // left, bottom, right, top in canvas units
  // Borders of 30 and 10 in a rectangle 20 wide give k = 0.5, so they become 15 and 5 and just
  // meet, leaving no middle.
  if (d.x + d.z > rect.width && d.x + d.z > 0.0f) {
    float k = rect.width / (d.x + d.z);
    d.x *= k;
    d.z *= k;
  }
  if (d.y + d.w > rect.height && d.y + d.w > 0.0f) {
    float k = rect.height / (d.y + d.w);
    d.y *= k;
    d.w *= k;
  }
  UVRect uv = s->uv();
  glm::vec2 texel = s->TexelSize();
  float xs[4] = {rect.x, rect.x + d.x, rect.x + rect.width - d.z, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + d.y, rect.y + rect.height - d.w, rect.y + rect.height};
  // UVs use the original border b, not the shrunk d, so a shrunk border still shows its whole
  // strip of the picture.
  float us[4] = {uv.min.x, uv.min.x + b.x * texel.x, uv.max.x - b.z * texel.x, uv.max.x};
  float vs[4] = {uv.min.y, uv.min.y + b.y * texel.y, uv.max.y - b.w * texel.y, uv.max.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips parts without area, such as the column of a zero border or a middle squeezed out by
      // the borders.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      mesh.AddRect(UIRect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                   UVRect{{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, color, s->texture());
    }
  }
}

void UIImage::AddFilled(UIMesh& mesh, const UIRect& rect, glm::vec4 color) {
  float amount = std::clamp(fill_amount, 0.0f, 1.0f);
  // The field is public and can hold anything; written this way, the test also stops NaN.
  if (!(amount > 0.0f)) return;
  const UISprite* s = sprite_.get();
  UVRect uv = s ? s->uv() : UVRect{};
  const Texture* texture = s ? s->texture() : nullptr;
  switch (fill_method) {
  case FillMethod::Horizontal:
    // At 0.25 from the right, the bar covers x from 0.75 to 1 and shows that same part of the
    // picture.
    if (fill_origin == 1)
      AddPart(mesh, rect, uv, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, color, texture);
    else
      AddPart(mesh, rect, uv, {0.0f, 0.0f}, {amount, 1.0f}, color, texture);
    break;
  case FillMethod::Vertical:
    if (fill_origin == 1)
      AddPart(mesh, rect, uv, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, color, texture);
    else
      AddPart(mesh, rect, uv, {0.0f, 0.0f}, {1.0f, amount}, color, texture);
    break;
  case FillMethod::Radial360:
  default:
    AddRadial(mesh, rect, color, amount);
    break;
  }
}

// The sweep is cut into the four quarters around the centre; in each
// quarter the swept part is a convex piece (the centre, where the sweep's
// edges leave the square, and the quarter's outer corner when the sweep
// passes it), drawn as one quad. Angles are in the unit square, so a
// non-square image sweeps as its square picture would.
void UIImage::AddRadial(UIMesh& mesh, const UIRect& rect, glm::vec4 color, float amount) {
  const UISprite* s = sprite_.get();
  UVRect uv = s ? s->uv() : UVRect{};
  const Texture* texture = s ? s->texture() : nullptr;
  // A full turn needs no cutting, so one rectangle does.
  if (amount >= 1.0f) {
    mesh.AddRect(rect, uv, color, texture);
    return;
  }
  // Degrees counter-clockwise from +x: bottom, right, top, left.
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  float start = kStart[std::clamp(fill_origin, 0, 3)];
  float sweep = amount * 360.0f;
  // Clockwise means falling angles, so the sweep runs back from the start; lo stays below hi
  // either way. The range can leave 0..360 on both sides.
  float lo = fill_clockwise ? start - sweep : start;
  float hi = fill_clockwise ? start : start + sweep;
  static constexpr glm::vec2 kCorner[4] = {{1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
  auto place = [&](glm::vec2 t) { return rect.Min() + t * rect.Size(); };
  for (int q = 0; q < 4; ++q) {
    float qa = static_cast<float>(q) * 90.0f;
    // Each quarter is also tried one turn earlier and later, to catch sweeps that cross 0 or 360.
    // Half a turn counter-clockwise from the bottom spans 270..450; quarter 0 meets it only at
    // shift 360, giving a0 = 0 and a1 = 90.
    for (float shift : {-360.0f, 0.0f, 360.0f}) {
      float a0 = std::max(lo, qa + shift) - shift;
      float a1 = std::min(hi, qa + 90.0f + shift) - shift;
      if (a1 - a0 <= 1e-4f) continue;
      // Clockwise corner order, like every other quad: centre, then the
      // later edge, the corner, the earlier edge.
      glm::vec2 c(0.5f), e1 = EdgePoint(a1), e0 = EdgePoint(a0);
      // A quarter's outer corner lies at its 45 degree mark. If the sweep does not pass it, mid
      // repeats e0 and the quad becomes a triangle.
      bool has_corner = a0 < qa + 45.0f - 1e-4f && a1 > qa + 45.0f + 1e-4f;
      glm::vec2 mid = has_corner ? kCorner[q] : e0;
      std::array<glm::vec2, 4> t = {c, e1, mid, e0};
      std::array<glm::vec2, 4> pos, uvs;
      for (size_t i = 0; i < 4; ++i) {
        pos[i] = place(t[i]);
        uvs[i] = uv.At(t[i]);
      }
      mesh.AddQuad(pos, uvs, color, texture);
    }
  }
}

} // namespace engine
