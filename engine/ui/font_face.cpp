/*
 * Wraps stb_truetype behind FontFace. Load reads the whole file, checks the face index and fills
 * an stbtt_fontinfo, which the other methods then query. Advance and Kerning answer in font units;
 * callers multiply by the result of ScaleForPixelSize and pass the same scale to Rasterize.
 */
#include "engine/ui/font_face.h"

#include "engine/core/file_util.h"
#include "engine/core/log.h"

#include <fmt/format.h>
#include <optional>
#include <stb_truetype.h>

namespace engine {

struct FontFace::Impl {
  std::string bytes; // stbtt reads straight from these
  stbtt_fontinfo info{};
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, int index) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) {
    LogError(fmt::format("{}: cannot read the font ({})", path.string(), error));
    return nullptr;
  }
  std::shared_ptr<FontFace> face(new FontFace());
  // The bytes must be in their final place before data() is taken: moving a short string can
  // change its address.
  face->impl_->bytes = std::move(*bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(face->impl_->bytes.data());
  int count = stbtt_GetNumberOfFonts(data);
  // In a file of two faces, index 2 gives -1 and the load fails. A count of 0 leaves the answer to
  // stbtt, which returns -1 for data it does not recognise.
  int offset =
      index >= 0 && (count <= 0 || index < count) ? stbtt_GetFontOffsetForIndex(data, index) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->impl_->info, data, offset)) {
    LogError(fmt::format("{}: not a font file with a face {}", path.string(), index));
    return nullptr;
  }
  // Numbers start at 1 and are given only to faces that loaded, so 0 never names a loaded face.
  static uint32_t next_id = 1;
  face->id_ = next_id++;
  face->name_ = path.filename().string();
  stbtt_GetFontVMetrics(&face->impl_->info, &face->ascent_, &face->descent_, &face->line_gap_);
  return face;
}

int FontFace::FindGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float FontFace::ScaleForPixelSize(float pixel_size) const {
  return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixel_size);
}

int FontFace::Advance(int glyph) const {
  int advance = 0, left_bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &left_bearing);
  return advance;
}

int FontFace::Kerning(int left_glyph, int right_glyph) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, left_glyph, right_glyph);
}

GlyphBitmap FontFace::Rasterize(int glyph, float scale) const {
  GlyphBitmap out;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // A space has an empty box; the bitmap stays at zero size with no coverage.
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  // The box is y down from the baseline: one from (1, -9) to (8, 0) gives 7 by 9 pixels with
  // y_offset -9.
  out.x_offset = x0;
  out.y_offset = y0;
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale,
                        scale, glyph);
  return out;
}

} // namespace engine
