/*
 * Describes a region of a texture in pixels from the top-left and converts it to UVs with v
 * pointing up. The constructor fits the region inside the texture once, and later UV queries rely
 * on that. Loading checks the path before touching the texture, and gives nullptr if either step
 * fails.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <set>

namespace engine {

UVRect PixelRectToUV(glm::vec4 rect, int width, int height) {
  if (width <= 0 || height <= 0) return UVRect{};
  float w = static_cast<float>(width), h = static_cast<float>(height);
  UVRect uv;
  // Flips y: in a picture 100 high, a region at y = 10 with height 20 gets v from 0.7 to 0.9.
  uv.min = glm::vec2(rect.x / w, 1.0f - (rect.y + rect.w) / h);
  uv.max = glm::vec2((rect.x + rect.z) / w, 1.0f - rect.y / h);
  return uv;
}

UISprite::UISprite(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec4 border,
                   std::string path)
    : texture_(std::move(texture)), rect_(rect), border_(glm::max(border, glm::vec4(0.0f))),
      path_(std::move(path)) {
  float tw = texture_ ? static_cast<float>(texture_->width()) : 0.0f;
  float th = texture_ ? static_cast<float>(texture_->height()) : 0.0f;
  // An empty region stands for the whole texture; without a texture it stays zero-sized.
  if (rect_.z <= 0.0f || rect_.w <= 0.0f) rect_ = glm::vec4(0.0f, 0.0f, tw, th);
  // The corner is clamped before the size, whose limit depends on it: x = 50 and width 30 in a 64
  // wide texture leave width 14.
  rect_.x = std::clamp(rect_.x, 0.0f, tw);
  rect_.y = std::clamp(rect_.y, 0.0f, th);
  rect_.z = std::clamp(rect_.z, 0.0f, tw - rect_.x);
  rect_.w = std::clamp(rect_.w, 0.0f, th - rect_.y);
}

UVRect UISprite::uv() const {
  if (!texture_) return UVRect{};
  return PixelRectToUV(rect_, texture_->width(), texture_->height());
}

glm::vec2 UISprite::TexelSize() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return glm::vec2(0.0f);
  return glm::vec2(1.0f / static_cast<float>(texture_->width()),
                   1.0f / static_cast<float>(texture_->height()));
}

bool UISprite::IsContentPath(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path p(path);
  // On Windows "C:a.png" and "/a.png" are not absolute, so the root parts are checked as well.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b.png" passes while "ui/../a.png" is refused.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::shared_ptr<const UISprite> UISprite::Load(const std::string& path, glm::vec4 rect,
                                               glm::vec4 border) {
  if (!IsContentPath(path)) {
    // Said once per path: a panel refreshes its icons ten times a second.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
      LogError(fmt::format("UI picture \"{}\": expected a path inside the content folder", path));
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::Load(path);
  if (!texture) return nullptr;
  return std::make_shared<UISprite>(std::move(texture), rect, border, path);
}

} // namespace engine
