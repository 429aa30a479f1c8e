#pragma once
// The one texture every text draws from. Glyphs are rasterized into it the
// first time a text needs them, at the pixel size they are drawn at, so a
// large Chinese font costs only the characters the game shows.
//
// The atlas starts small and doubles when full (up to kMaxSize); at full
// size a full atlas is cleared, at most once per frame. Either way glyphs
// move, `generation()` changes, and whatever was laid out before must be
// laid out again (the UI system rebuilds that frame's draw list).
//
// Pixels are white with the coverage in alpha, rows from the top, so the
// renderer draws text with the same textured, vertex-coloured quads as
// pictures. `Commit()` hands new pixels to the texture once per frame.

#include "engine/ui/ui_mesh.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>

namespace engine {

class FontFace;
class Texture;

struct AtlasGlyph {
  glm::ivec4 rect{0}; // x, y, width, height in atlas pixels from the top-left
  int x_offset = 0;   // bitmap top-left from the pen on the baseline, y down
  int y_offset = 0;
  bool blank = false; // a space: nothing to draw
};

class GlyphAtlas {
public:
  static constexpr int kInitialSize = 512;
  static constexpr int kMaxSize = 2048;

  static GlyphAtlas& Get();

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at `pixel_size`, rasterized on first use; nullptr when it
  // cannot be placed even after making room (said once in the log).
  const AtlasGlyph* Find(const FontFace& face, int glyph, int pixel_size);
  UVRect UV(const AtlasGlyph& glyph) const;

  const Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& shared_texture() const { return texture_; }
  int size() const { return size_; }
  size_t GlyphCount() const;
  uint64_t generation() const { return generation_; }

  // A new frame of drawing: the atlas may be cleared once if it fills.
  void BeginFrame() { cleared_this_frame_ = false; }
  // Gives the texture the pixels written since the last commit.
  void Commit();
  // Empties the atlas at `size` pixels square (tests; a new generation).
  void Reset(int size = kInitialSize);

private:
  struct Packer;
  bool Place(int width, int height, int* x, int* y);
  void Clear(int size);

  std::unique_ptr<Packer> packer_;
  std::shared_ptr<Texture> texture_;
  int size_ = kInitialSize;
  uint64_t generation_ = 1;
  bool dirty_ = false;
  bool cleared_this_frame_ = false;
  bool warned_full_ = false;
};

} // namespace engine
