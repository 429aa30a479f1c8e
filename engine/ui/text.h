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
// `text` as written in the content is a source text; with `localize` the
// player sees its translation (engine::Tr), which follows a change of
// language at once. Code sets a catalogue text with SetSourceText, with
// arguments for its "{0}" places (SetSourceText("天数 {0}", {"3"}) reads
// "Day 3" in English, and follows a change of language too), and a text that
// is no catalogue's (a name, a number) with SetText, which shows it as given.

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

  // Shows `value` exactly as given.
  void SetText(std::string_view value);
  // Shows the translation of `source`, its "{0}", "{1}"... filled with
  // `args` as given, and follows changes of language; `text` holds what is
  // shown.
  void SetSourceText(std::string_view source, std::vector<std::string> args = {});
  // Shows what `other` shows, following changes of language as it does.
  void ShowSameAs(const Text& other);
  // What the player sees.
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

  // What is laid out this frame: `text`, or its translation, looked up again
  // only when the text or the language changed.
  const std::string& Current();

  // Set by SetSourceText: the catalogue text and its arguments.
  bool from_source_ = false;
  std::string source_;
  std::vector<std::string> args_;
  // The translation of `translated_from_` (a localized text) in language
  // generation `translated_at_` (0: none yet).
  std::string translated_, translated_from_;
  uint64_t translated_at_ = 0;
  Key key_;
  std::string laid_text_, laid_font_;
  bool has_layout_ = false;
  TextLayout layout_;
};

} // namespace engine
