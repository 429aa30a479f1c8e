#include "engine/render/image.h"

#include "engine/core/log.h"

#include <algorithm>
#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

glm::vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return glm::vec4(0.0f);
  // Widening y first keeps the product out of int range trouble. At width 4, pixel (1, 2) starts
  // at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::FlipVertically() {
  size_t row = static_cast<size_t>(width) * 4;
  // Stopping at half height avoids swapping rows back; with 5 rows, row 2 stays put.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + long(y * row), pixels.begin() + long((y + 1) * row),
                     pixels.begin() + long((height - 1 - y) * row));
}

Image Image::Load(const std::string& path) {
  std::string error;
  Image image = Decode(path, &error);
  if (image.Empty()) LogError(fmt::format("{}: {}", path, error));
  return image;
}

Image Image::Decode(const std::string& path, std::string* error) {
  Image image;
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) {
    if (error) *error = fmt::format("cannot read the image ({})", stbi_failure_reason());
    return Image{};
  }
  image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

bool Image::WritePng(const std::string& path) const {
  if (Empty()) {
    LogError(fmt::format("{}: nothing to write (empty image)", path));
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    LogError(fmt::format("{}: cannot write the PNG", path));
    return false;
  }
  return true;
}

} // namespace engine
