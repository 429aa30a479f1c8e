#pragma once
// Lays out a UTF-8 string in a font: picks a face for every character,
// breaks lines and aligns them in a box. Everything is in raster pixels
// (the size glyphs are drawn at), measured from the box's top-left with y
// down, and pixel-snapped so small text stays sharp.
//
// Line breaking: at line feeds; when a line gets too long, after the last
// space before the overflow (spaces at a line's end hang past the edge and
// do not count toward its width), or between two characters when either is
// Chinese (or other East Asian script), except before closing punctuation
// such as "，" or "。" and after opening punctuation such as "（". A word
// longer than the whole line is broken between characters.

#include "engine/core/enum_table.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontFace;
class UIMesh;

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
FK_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight)

struct TextLayoutSettings {
  int pixel_size = 14;       // em size in raster pixels
  float wrap_width = 0.0f;   // lines longer than this break (0: only at line feeds)
  float max_height = 0.0f;   // lines reaching below this are dropped (0: none); the first stays
  glm::vec2 box{0.0f, 0.0f}; // the box lines are aligned in
  TextAnchor alignment = TextAnchor::UpperLeft;
  float line_spacing = 1.0f; // times the font's line height
};

struct PlacedGlyph {
  const FontFace* face = nullptr;
  int glyph = 0;
  uint32_t codepoint = 0;
  float x = 0.0f;        // pen position from the box's left edge
  float baseline = 0.0f; // from the box's top edge, downward
};

struct TextLine {
  std::string text;      // the characters of the line (UTF-8), trailing spaces included
  float width = 0.0f;    // without trailing spaces
  float baseline = 0.0f; // from the box's top edge, downward
  size_t first_glyph = 0;
  size_t glyph_count = 0;
};

class TextLayout {
public:
  static TextLayout Build(std::string_view utf8, const Font& font,
                          const TextLayoutSettings& settings);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  // The widest line and the height of the kept lines.
  glm::vec2 Size() const { return size_; }
  float line_height() const { return line_height_; }
  // Whether every line was kept and no word had to be broken between its
  // letters: the text fits its box.
  bool Fits() const { return fits_; }
  int pixel_size() const { return pixel_size_; }

  // Appends a quad per visible glyph, from the glyph atlas, placing the
  // layout's box at `rect` (local units) with `pixels_per_unit` raster
  // pixels per local unit.
  void AppendQuads(UIMesh& mesh, const UIRect& rect, float pixels_per_unit, glm::vec4 color) const;

  // Whether a line may break between these two characters.
  static bool CanBreakBetween(uint32_t before, uint32_t after);

private:
  std::vector<PlacedGlyph> glyphs_;
  std::vector<TextLine> lines_;
  glm::vec2 size_{0.0f};
  float line_height_ = 0.0f;
  int pixel_size_ = 14;
  bool fits_ = true;
};

} // namespace engine
