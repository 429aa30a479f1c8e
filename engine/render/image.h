#pragma once
// Pixels in memory: 8-bit RGBA, rows from the top. Screenshots are read into
// one and written as PNG; textures are made from one.

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels; // width * height * 4, top row first

  bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  // The pixel at (x, y) counted from the top-left, as 0..1 colour.
  glm::vec4 At(int x, int y) const;
  // Mirrors the rows (GL reads bottom row first).
  void FlipVertically();

  // Reads a PNG, JPEG, TGA or BMP file; an empty image and a log line when
  // it cannot be read.
  static Image Load(const std::string& path);
  // The same without the log line: an empty image and the reason in `error`.
  static Image Decode(const std::string& path, std::string* error);
  // Writes a PNG; false and a log line on failure.
  bool WritePng(const std::string& path) const;
};

} // namespace engine
