#pragma once
// A font as texts name it: a primary face and the faces that supply the
// glyphs it lacks. Every font falls back to WenQuanYi Micro Hei (Chinese)
// and then DejaVu Sans (Latin), so a text mixing both draws whole.
//
// Known names: "DejaVuSans" (the default), "DejaVuSans-Bold",
// "DejaVuSansMono", "WenQuanYiMicroHei". Font files are looked for in the
// content folder's fonts/ first, then in the system's font folders; a game
// can register more names. Faces load on first use (the Chinese face is
// large and only read when a text needs it); a missing file is said once in
// the log and its glyphs are taken from the next face.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;

class Font {
public:
  static constexpr std::string_view kDefaultName = "DejaVuSans";
  static constexpr std::string_view kChineseName = "WenQuanYiMicroHei";

  // The font of that name ("" for the default). An unknown name gives the
  // default font, with one warning.
  static const Font& Get(std::string_view name);
  // Adds or replaces a name before its first use: a file name (looked for as
  // above) or a path, and the face index inside a collection.
  static void Register(std::string_view name, std::filesystem::path file, int index = 0);

  struct Glyph {
    const FontFace* face = nullptr; // nullptr: no face could be loaded
    int glyph = 0;
  };
  // The first face (primary, then fallbacks) that has the code point; when
  // none has it, the primary face's missing-glyph box.
  Glyph Resolve(uint32_t codepoint) const;
  // The face line metrics come from: the first that loads, or nullptr.
  const FontFace* Primary() const;
  const std::string& name() const { return name_; }

private:
  explicit Font(std::string name, std::vector<std::string> chain);
  friend class FontRegistry;

  std::string name_;
  std::vector<std::string> chain_; // face names, primary first
};

} // namespace engine
