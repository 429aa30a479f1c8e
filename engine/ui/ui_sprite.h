#pragma once
// A picture for the UI: a texture and the part of it to show, with an
// optional border that stays unscaled when the picture is drawn sliced
// (panels and buttons that stretch without blurring their frames).
//
// Pixel rectangles count from the texture's top-left, as image editors do.
// UVs follow the engine's convention, (0, 0) at the bottom-left of the
// picture. One sprite pixel is one canvas unit (native size, borders).

#include "engine/ui/ui_mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

class Texture;

class UISprite {
public:
  // `rect` is (x, y, width, height) in pixels; a zero size means the whole
  // texture. `border` is (left, bottom, right, top) in pixels.
  explicit UISprite(std::shared_ptr<Texture> texture, glm::vec4 rect = glm::vec4(0.0f),
                    glm::vec4 border = glm::vec4(0.0f), std::string path = "");

  // A picture file under the content folder ("icons/hoe.png"). nullptr and a
  // log line when the path is absolute or leaves the content folder, or the
  // file cannot be read. Textures are loaded once and shared.
  static std::shared_ptr<const UISprite> Load(const std::string& path,
                                              glm::vec4 rect = glm::vec4(0.0f),
                                              glm::vec4 border = glm::vec4(0.0f));
  // A relative path with no "..": what content may name.
  static bool IsContentPath(const std::string& path);

  const Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& shared_texture() const { return texture_; }
  const std::string& path() const { return path_; }
  // The shown part, clamped to the texture.
  glm::vec4 rect() const { return rect_; }
  glm::vec4 border() const { return border_; }
  glm::vec2 PixelSize() const { return glm::vec2(rect_.z, rect_.w); }
  UVRect uv() const;
  // The UV size of one texture pixel.
  glm::vec2 TexelSize() const;

private:
  std::shared_ptr<Texture> texture_;
  glm::vec4 rect_;
  glm::vec4 border_;
  std::string path_;
};

// The UV rectangle of a pixel rectangle (x, y, w, h from the top-left) of a
// `width` x `height` image.
UVRect PixelRectToUV(glm::vec4 rect, int width, int height);

} // namespace engine
