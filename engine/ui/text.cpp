#include "engine/ui/text.h"

#include "engine/core/type_registry.h"
#include "engine/i18n/language.h"
#include "engine/i18n/tr.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

FK_COMPONENT(Text)

namespace {
constexpr int kMaxRasterSize = 256; // bigger glyphs are drawn scaled up
}

// Glyphs are drawn one raster pixel per screen pixel, at the font size
// rounded to whole pixels, so small text stays sharp; only glyphs larger
// than kMaxRasterSize are drawn scaled up.
Text::Raster Text::RasterFor(float pixels_per_unit) const {
  Raster r;
  float size = static_cast<float>(font_size) * pixels_per_unit;
  if (!(size > 0.0f) || !std::isfinite(size)) return r;
  r.pixel_size = std::clamp(static_cast<int>(std::lround(size)), 1, kMaxRasterSize);
  r.per_unit =
      size > kMaxRasterSize ? static_cast<float>(kMaxRasterSize) / font_size : pixels_per_unit;
  return r;
}

void Text::SetText(std::string_view value) {
  text = std::string(value);
  localize = false;
  from_source_ = false;
  source_.clear();
  args_.clear();
}

void Text::SetSourceText(std::string_view source, std::vector<std::string> args) {
  source_ = std::string(source);
  args_ = std::move(args);
  from_source_ = true;
  localize = false;
  text = Shown();
  translated_at_ = Language::Generation();
}

void Text::ShowSameAs(const Text& other) {
  text = other.text;
  localize = other.localize;
  from_source_ = other.from_source_;
  source_ = other.source_;
  args_ = other.args_;
  translated_at_ = 0;
}

std::string Text::Shown() const {
  if (from_source_) return Tr(source_, args_);
  return localize ? Tr(text) : text;
}

const std::string& Text::Current() {
  uint64_t generation = Language::Generation();
  if (from_source_) {
    if (translated_at_ != generation) {
      text = Tr(source_, args_);
      translated_at_ = generation;
    }
    return text;
  }
  if (!localize) return text;
  if (translated_at_ != generation || translated_from_ != text) {
    translated_ = Tr(text);
    translated_from_ = text;
    translated_at_ = generation;
  }
  return translated_;
}

const TextLayout& Text::Cached(const Key& key) {
  // Compared in place: most texts do not change from one frame to the next.
  const std::string& shown = Current();
  if (!has_layout_ || !(key == key_) || laid_text_ != shown || laid_font_ != font) {
    TextLayoutSettings s;
    s.pixel_size = key.pixel_size;
    s.wrap_width = key.wrap_width;
    s.max_height = key.max_height;
    s.box = key.box;
    s.alignment = key.alignment;
    s.line_spacing = key.line_spacing;
    const Font& face = Font::Get(font);
    layout_ = TextLayout::Build(shown, face, s);
    // Best fit: the largest size from the minimum up that fits, found by
    // halving the range (a few layouts, and only when the text changes).
    // When even the minimum does not fit, it is drawn at the minimum.
    if (!layout_.Fits() && key.min_pixel_size > 0 && key.min_pixel_size < key.pixel_size) {
      int lo = key.min_pixel_size, hi = key.pixel_size - 1;
      s.pixel_size = lo;
      TextLayout best = TextLayout::Build(shown, face, s);
      if (best.Fits()) {
        while (lo < hi) {
          int mid = (lo + hi + 1) / 2;
          s.pixel_size = mid;
          TextLayout trial = TextLayout::Build(shown, face, s);
          if (trial.Fits()) {
            lo = mid;
            best = std::move(trial);
          } else {
            hi = mid - 1;
          }
        }
      }
      layout_ = std::move(best);
    }
    key_ = key;
    laid_text_ = shown;
    laid_font_ = font;
    has_layout_ = true;
  }
  return layout_;
}

const TextLayout& Text::Layout(float pixels_per_unit) {
  Raster raster = RasterFor(pixels_per_unit);
  Key key;
  key.pixel_size = raster.pixel_size;
  key.alignment = alignment;
  key.line_spacing = line_spacing;
  if (RectTransform* rt = rectTransform()) {
    key.box = rt->Size() * raster.per_unit;
    if (horizontal_overflow == HorizontalWrapMode::Wrap) key.wrap_width = std::max(key.box.x, 1.0f);
    if (vertical_overflow == VerticalWrapMode::Truncate) key.max_height = std::max(key.box.y, 1.0f);
  }
  if (best_fit) {
    float smallest = min_font_size > 0 ? static_cast<float>(std::min(min_font_size, font_size))
                                       : static_cast<float>(font_size) * 0.5f;
    key.min_pixel_size = std::max(1, static_cast<int>(std::lround(smallest * raster.per_unit)));
  }
  return Cached(key);
}

glm::vec2 Text::PreferredSize(float wrap_width) {
  if (font_size <= 0) return glm::vec2(0.0f);
  // Measured at the font size itself, independent of any canvas.
  TextLayoutSettings s;
  s.pixel_size = std::clamp(font_size, 1, kMaxRasterSize);
  float raster_per_unit = static_cast<float>(s.pixel_size) / font_size;
  s.wrap_width = wrap_width > 0.0f ? wrap_width * raster_per_unit : 0.0f;
  s.line_spacing = line_spacing;
  return TextLayout::Build(Shown(), Font::Get(font), s).Size() / raster_per_unit;
}

void Text::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || font_size <= 0) return;
  Raster raster = RasterFor(mesh.pixels_per_unit);
  if (raster.pixel_size <= 0) return;
  const TextLayout& layout = Layout(mesh.pixels_per_unit);
  layout.AppendQuads(mesh, rt->Rect(), raster.per_unit, DrawColor());
}

} // namespace engine
