#pragma once
// A 2D colour image the device samples: made from pixels or read from an
// image file under the content folder. Shared by std::shared_ptr; loading
// the same path twice gives the same texture.

#include "engine/render/image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
  explicit Texture(Image image, std::string name = "Texture");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A content-relative path ("textures/grass.png") or an absolute one;
  // nullptr (and a log line naming the file) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // 1x1 white: what a material without a texture samples.
  static const std::shared_ptr<Texture>& White();

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  // Replaces the pixels (the device uploads them again).
  void SetImage(Image image);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  static std::vector<uint64_t> TakeReleasedIds();

private:
  Image image_;
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
};

} // namespace engine
