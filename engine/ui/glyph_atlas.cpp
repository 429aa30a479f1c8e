/*
 * Packs rasterized glyphs into one square RGBA image and hands that image to a texture. Find
 * returns a cached entry or rasterizes, places and writes the glyph, then marks the image dirty
 * for the next Commit. Clear drops every glyph and raises the generation, which ends the validity
 * of earlier AtlasGlyph pointers and UVs.
 */
#include "engine/ui/glyph_atlas.h"

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_sprite.h"

#include <algorithm>
#include <stb_rect_pack.h>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
constexpr int kPadding = 1; // keeps bilinear sampling from bleeding into neighbours
}

struct GlyphAtlas::Packer {
  stbrp_context context{};
  // The stbrp context points into this vector, so it may only be resized together with a new
  // stbrp_init_target, as Clear does.
  std::vector<stbrp_node> nodes;
  Image image;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs;
};

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : packer_(std::make_unique<Packer>()) {
  Clear(kInitialSize);
  texture_ = std::make_shared<Texture>(packer_->image, "UI glyph atlas");
  texture_->filter = TextureFilter::Bilinear;
  texture_->wrap = TextureWrap::Clamp;
  texture_->mipmaps = false;
  // The texture was just built from this image, so there is nothing to commit yet.
  dirty_ = false;
}

GlyphAtlas::~GlyphAtlas() = default;

size_t GlyphAtlas::GlyphCount() const {
  return packer_->glyphs.size();
}

void GlyphAtlas::Clear(int size) {
  size_ = size;
  Packer& p = *packer_;
  p.glyphs.clear();
  // One node per pixel of width lets stbrp pack without rounding widths up.
  p.nodes.assign(static_cast<size_t>(size), stbrp_node{});
  stbrp_init_target(&p.context, size, size, p.nodes.data(), size);
  p.image.width = p.image.height = size;
  p.image.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  // Only alpha goes to 0. Colour stays white, so bilinear sampling at a glyph's edge does not mix
  // in a dark fringe.
  for (size_t i = 3; i < p.image.pixels.size(); i += 4) p.image.pixels[i] = 0;
  ++generation_;
  dirty_ = true;
}

void GlyphAtlas::Reset(int size) {
  Clear(std::clamp(size, 16, kMaxSize));
  warned_full_ = false;
  cleared_this_frame_ = false;
  Commit();
}

bool GlyphAtlas::Place(int width, int height, int* x, int* y) {
  stbrp_rect r{};
  // The gap is added on the right and bottom only; the neighbours on the other sides bring their
  // own.
  r.w = width + kPadding;
  r.h = height + kPadding;
  if (!stbrp_pack_rects(&packer_->context, &r, 1) || !r.was_packed) return false;
  *x = r.x;
  *y = r.y;
  return true;
}

const AtlasGlyph* GlyphAtlas::Find(const FontFace& face, int glyph, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 0xffff);
  // The face id starts at bit 40, the glyph takes bits 16 to 39 and the size the low 16 bits,
  // hence the clamp above.
  uint64_t key = (static_cast<uint64_t>(face.id()) << 40) |
                 (static_cast<uint64_t>(glyph & 0xffffff) << 16) |
                 static_cast<uint64_t>(pixel_size);
  if (auto it = packer_->glyphs.find(key); it != packer_->glyphs.end()) return &it->second;

  GlyphBitmap bitmap =
      face.Rasterize(glyph, face.ScaleForPixelSize(static_cast<float>(pixel_size)));
  AtlasGlyph entry;
  entry.x_offset = bitmap.x_offset;
  entry.y_offset = bitmap.y_offset;
  // Blank glyphs are cached too, so a space is not rasterized again and takes no atlas room.
  if (bitmap.width == 0 || bitmap.height == 0) {
    entry.blank = true;
    return &packer_->glyphs.emplace(key, entry).first->second;
  }
  int x = 0, y = 0;
  bool placed = Place(bitmap.width, bitmap.height, &x, &y);
  // Each doubling empties the atlas: from 512 to 1024, then 2048, with a new generation each time.
  while (!placed && size_ < kMaxSize) {
    Clear(size_ * 2);
    placed = Place(bitmap.width, bitmap.height, &x, &y);
  }
  // One clear between BeginFrame calls: a frame that needs more than a full atlas gets nullptr for
  // the rest instead of clearing again and again.
  if (!placed && !cleared_this_frame_) {
    cleared_this_frame_ = true;
    Clear(size_);
    placed = Place(bitmap.width, bitmap.height, &x, &y);
  }
  if (!placed) {
    if (!warned_full_) {
      warned_full_ = true;
      LogWarning("UI glyph atlas is full this frame: some characters are not drawn");
    }
    return nullptr;
  }
  Image& image = packer_->image;
  for (int row = 0; row < bitmap.height; ++row) {
    // At size 512, x 10 and y 2, the first row starts at byte (2 * 512 + 10) * 4 = 4136.
    uint8_t* dst = &image.pixels[(static_cast<size_t>(y + row) * size_ + x) * 4];
    const uint8_t* src = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
    for (int col = 0; col < bitmap.width; ++col) dst[col * 4 + 3] = src[col];
  }
  dirty_ = true;
  entry.rect = glm::ivec4(x, y, bitmap.width, bitmap.height);
  // An unordered_map keeps its elements in place when it grows, so the pointer holds until the
  // next Clear.
  return &packer_->glyphs.emplace(key, entry).first->second;
}

UVRect GlyphAtlas::UV(const AtlasGlyph& glyph) const {
  return PixelRectToUV(glm::vec4(glyph.rect), size_, size_);
}

void GlyphAtlas::Commit() {
  if (!dirty_ || !texture_) return;
  texture_->SetImage(packer_->image);
  dirty_ = false;
}

} // namespace engine
