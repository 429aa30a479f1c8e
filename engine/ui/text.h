#pragma once
// A text element: a UTF-8 string drawn in its rectangle with a font, a size
// in canvas units, an alignment and wrapping. Glyphs are rasterized at the
// size they reach on screen (font size times the canvas scale), so text is
// sharp at any window size. Chinese characters come from the Chinese face
// whatever the font, and lines break between them.
//
// Wrap breaks lines at the rectangle's width; Overflow lets them run on.
// Truncate drops the lines that would reach below the rectangle (the first
// line always shows); Overflow lets them hang below it. With `best_fit` a
// text that would lose lines or have a word broken is drawn smaller, down to
// `min_font_size`, so a long translation still shows whole.
//
// `text` is the source text as written in the content; with `localize` the
// player sees its translation (engine::Tr), which follows a change of
// language at once. Code that composes a text in the player's language
// (numbers, names, "Day 3") sets it with SetText, which shows it as given.

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <string>
#include <string_view>

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
FK_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
FK_ENUM(VerticalWrapMode, Truncate, Overflow)

class Text : public Graphic {
public:
  std::string text;
  std::string font; // a Font name; "" for the default
  int font_size = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float line_spacing = 1.0f;
  HorizontalWrapMode horizontal_overflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_overflow = VerticalWrapMode::Truncate;
  bool localize = true;  // show Tr(text) rather than text
  bool best_fit = true;  // shrink to fit the rectangle rather than lose lines
  int min_font_size = 0; // the smallest size best_fit goes to; 0: half of font_size

  FK_REFLECT_DERIVED(Text, Graphic)
  FK_FIELD(text)
  FK_FIELD(font)
  FK_FIELD(font_size)
  FK_FIELD(alignment)
  FK_FIELD(line_spacing)
  FK_FIELD(horizontal_overflow)
  FK_FIELD(vertical_overflow)
  FK_FIELD(localize)
  FK_FIELD(best_fit)
  FK_FIELD(min_font_size)
  FK_REFLECT_END

  // Shows `value` exactly as given (already in the player's language).
  void SetText(std::string_view value) {
    text = std::string(value);
    localize = false;
  }
  // Shows the translation of `source`, and follows changes of language.
  void SetSourceText(std::string_view source) {
    text = std::string(source);
    localize = true;
  }
  // What the player sees: the translation of `text`, or `text` itself.
  std::string Shown() const;
  // The size the text needs at its font size in canvas units: on one line
  // per line feed, or wrapped at `wrap_width` when it is above 0.
  glm::vec2 PreferredSize(float wrap_width = 0.0f);
  // The layout for drawing at `pixels_per_unit` screen pixels per canvas
  // unit, in raster pixels (kept until something it depends on changes).
  const TextLayout& Layout(float pixels_per_unit = 1.0f);

  void PopulateMesh(UIMesh& mesh) override;

private:
  // The glyph size in raster pixels and raster pixels per canvas unit for
  // drawing at `pixels_per_unit` screen pixels per unit (0 size: nothing).
  struct Raster {
    int pixel_size = 0;
    float per_unit = 1.0f;
  };
  Raster RasterFor(float pixels_per_unit) const;

  // What a layout depends on besides the text and the font name.
  struct Key {
    int pixel_size = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float line_spacing = 0.0f;
    float wrap_width = 0.0f, max_height = 0.0f;
    glm::vec2 box{0.0f};
    int min_pixel_size = 0; // best fit: 0 for none
    bool operator==(const Key&) const = default;
  };
  const TextLayout& Cached(const Key& key);

  Key key_;
  std::string laid_text_, laid_font_;
  bool has_layout_ = false;
  TextLayout layout_;
};

} // namespace engine
