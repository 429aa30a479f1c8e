#include "engine/ui/text_layout.h"

#include "engine/core/utf8.h"
#include "engine/ui/font.h"
#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// U+3000 is the full-width space. The no-break space U+00A0 is left out on purpose of breaking:
// CanBreakBetween does not treat it as a gap.
bool IsSpace(uint32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces between words: a line may break between
// any two of their characters.
bool IsEastAsian(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool IsClosing(uint32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u3011"
      U"\u300B\u3009\u3015\u2026\u2025\u30FC\u3005\uFF5E\u201D\u2019";
  return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Punctuation that must not end a line.
bool IsOpening(uint32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\uFF08\u300C\u300E\u3010\u300A\u3008\u3014\u201C\u2018";
  return kOpening.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// One decoded character while Build runs; the index matches the decoded text, and line ranges are
// ranges of these.
struct Item {
  uint32_t codepoint = 0;
  Font::Glyph glyph;
  float advance = 0.0f;
  bool drawn = true; // line feeds and control characters take no glyph
};

} // namespace

// The order of the tests sets their rank: spaces first, then punctuation, then script. So a full
// stop U+3002 stays with the ideograph before it, although both count as East Asian.
bool TextLayout::CanBreakBetween(uint32_t before, uint32_t after) {
  // A run of spaces stays together and the break comes after it.
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  if (IsClosing(after) || IsOpening(before)) return false;
  if (IsEastAsian(before) || IsEastAsian(after)) return true;
  return before == '-';
}

TextLayout TextLayout::Build(std::string_view utf8, const Font& font, const TextLayoutSettings& s) {
  TextLayout layout;
  layout.pixel_size_ = std::clamp(s.pixel_size, 1, 512);
  const float px = static_cast<float>(layout.pixel_size_);
  const FontFace* primary = font.Primary();
  float scale = primary ? primary->ScaleForPixelSize(px) : 0.0f;
  float ascent = primary ? static_cast<float>(primary->Ascent()) * scale : px;
  float descent = primary ? static_cast<float>(-primary->Descent()) * scale : 0.0f;
  float gap = primary ? static_cast<float>(primary->LineGap()) * scale : 0.0f;
  layout.line_height_ = (ascent + descent + gap) * s.line_spacing;

  // Characters with their faces and advances (kerning folded into the
  // advance of the character before).
  std::u32string text = DecodeUtf8(utf8);
  std::vector<Item> items(text.size());
  const FontFace* scale_face = nullptr;
  float face_scale = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    Item& it = items[i];
    it.codepoint = static_cast<uint32_t>(text[i]);
    if (it.codepoint == '\n' || (it.codepoint < 0x20 && it.codepoint != '\t')) {
      it.drawn = false;
      continue;
    }
    uint32_t lookup = it.codepoint == '\t' ? ' ' : it.codepoint;
    it.glyph = font.Resolve(lookup);
    if (!it.glyph.face) continue;
    if (it.glyph.face != scale_face) {
      scale_face = it.glyph.face;
      face_scale = scale_face->ScaleForPixelSize(px);
    }
    it.advance = static_cast<float>(it.glyph.face->Advance(it.glyph.glyph)) * face_scale;
    if (it.codepoint == '\t') it.advance *= 4.0f;
    if (i > 0 && items[i - 1].drawn && items[i - 1].glyph.face == it.glyph.face)
      items[i - 1].advance +=
          static_cast<float>(it.glyph.face->Kerning(items[i - 1].glyph.glyph, it.glyph.glyph)) *
          face_scale;
  }

  // Greedy line breaking: [start, end) ranges of items.
  struct Range {
    size_t start, end;
  };
  std::vector<Range> ranges;
  const bool wrap = s.wrap_width > 0.0f;
  size_t start = 0;
  while (!items.empty()) {
    float x = 0.0f;
    size_t last_break = start;
    size_t j = start;
    bool hard = false, wrapped = false;
    for (; j < items.size(); ++j) {
      uint32_t c = items[j].codepoint;
      if (c == '\n') {
        hard = true;
        break;
      }
      if (j > start && CanBreakBetween(items[j - 1].codepoint, c)) last_break = j;
      if (wrap && j > start && !IsSpace(c) && x + items[j].advance > s.wrap_width + 0.01f) {
        size_t end = last_break > start ? last_break : j;
        if (last_break <= start) layout.fits_ = false;
        ranges.push_back({start, end});
        start = end;
        wrapped = true;
        break;
      }
      x += items[j].advance;
    }
    if (wrapped) continue;
    ranges.push_back({start, j});
    if (!hard) break;
    start = j + 1;
  }

  // Lines that fit (the first always does), then alignment.
  size_t kept = 0;
  for (size_t k = 0; k < ranges.size(); ++k) {
    float bottom = ascent + static_cast<float>(k) * layout.line_height_ + descent;
    if (k > 0 && s.max_height > 0.0f && bottom > s.max_height + 0.5f) break;
    kept = k + 1;
  }
  if (kept < ranges.size()) layout.fits_ = false;
  float block =
      kept > 0 ? ascent + descent + static_cast<float>(kept - 1) * layout.line_height_ : 0.0f;
  int row = static_cast<int>(s.alignment) / 3, column = static_cast<int>(s.alignment) % 3;
  float top = row == 0 ? 0.0f : row == 1 ? (s.box.y - block) * 0.5f : s.box.y - block;
  top = std::round(top);

  float widest = 0.0f;
  for (size_t k = 0; k < kept; ++k) {
    const Range& r = ranges[k];
    TextLine line;
    size_t visible_end = r.end;
    while (visible_end > r.start && IsSpace(items[visible_end - 1].codepoint)) --visible_end;
    for (size_t i = r.start; i < r.end; ++i) {
      AppendUtf8(line.text, items[i].codepoint);
      if (i < visible_end) line.width += items[i].advance;
    }
    widest = std::max(widest, line.width);
    float left = column == 0   ? 0.0f
                 : column == 1 ? (s.box.x - line.width) * 0.5f
                               : s.box.x - line.width;
    line.baseline = std::round(top + ascent + static_cast<float>(k) * layout.line_height_);
    line.first_glyph = layout.glyphs_.size();
    float pen = std::round(left);
    for (size_t i = r.start; i < r.end; ++i) {
      const Item& it = items[i];
      if (it.drawn && it.glyph.face && !IsSpace(it.codepoint))
        layout.glyphs_.push_back(PlacedGlyph{it.glyph.face, it.glyph.glyph, it.codepoint,
                                             std::round(pen), line.baseline});
      pen += it.advance;
    }
    line.glyph_count = layout.glyphs_.size() - line.first_glyph;
    layout.lines_.push_back(std::move(line));
  }
  layout.size_ = glm::vec2(widest, block);
  return layout;
}

void TextLayout::AppendQuads(UIMesh& mesh, const UIRect& rect, float pixels_per_unit,
                             glm::vec4 color) const {
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(pixels_per_unit > 0.0f)) return;
  GlyphAtlas& atlas = GlyphAtlas::Get();
  float unit = 1.0f / pixels_per_unit;
  float top = rect.y + rect.height;
  for (const PlacedGlyph& g : glyphs_) {
    const AtlasGlyph* entry = atlas.Find(*g.face, g.glyph, pixel_size_);
    if (!entry || entry->blank) continue;
    float x0 = rect.x + (g.x + static_cast<float>(entry->x_offset)) * unit;
    // Flips the y axis. With top 50, 2 pixels per unit, baseline 24 and y_offset -18, the glyph's
    // top edge is 50 - 6 * 0.5 = 47.
    float y1 = top - (g.baseline + static_cast<float>(entry->y_offset)) * unit;
    float x1 = x0 + static_cast<float>(entry->rect.z) * unit;
    float y0 = y1 - static_cast<float>(entry->rect.w) * unit;
    mesh.AddRect(UIRect::MinMax({x0, y0}, {x1, y1}), atlas.UV(*entry), color, atlas.texture());
  }
}

} // namespace engine
