#pragma once
// One TrueType face read from a font file (a .ttf, or one face of a .ttc
// collection), with the glyph look-ups, metrics and rasterization text
// needs. Metrics are in font units unless named otherwise.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph's coverage (0..255, rows from the top) and where it sits: the
// top-left of the bitmap is (x_offset, y_offset) pixels from the pen on the
// baseline, y down.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int x_offset = 0;
  int y_offset = 0;
  std::vector<uint8_t> coverage;
};

class FontFace {
public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // nullptr (and a log line naming the file) when the file cannot be read or
  // holds no face at `index`.
  static std::shared_ptr<FontFace> Load(const std::filesystem::path& path, int index = 0);

  const std::string& name() const { return name_; }
  // A number unique to this face for the run (glyph cache keys).
  uint32_t id() const { return id_; }

  // The glyph for a Unicode code point; 0 when the face has none.
  int FindGlyph(uint32_t codepoint) const;
  // Pixels per font unit for an em of `pixel_size` pixels.
  float ScaleForPixelSize(float pixel_size) const;
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; } // negative: below the baseline
  int LineGap() const { return line_gap_; }
  int Advance(int glyph) const;
  int Kerning(int left_glyph, int right_glyph) const;
  // Coverage at `scale` pixels per font unit; an empty bitmap for a blank glyph.
  GlyphBitmap Rasterize(int glyph, float scale) const;

private:
  FontFace();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  uint32_t id_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  int line_gap_ = 0;
};

} // namespace engine
