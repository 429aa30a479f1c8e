/*
 * Turns font names into loaded faces and finds a face for each code point. A Font holds only face
 * names, while the single FontRegistry owns the files, the faces and the Font objects. Resolve and
 * Primary walk the chain of names through Face, which loads a file when it is first asked for.
 * Since names are looked up at each call, a face registered again also reaches Fonts already
 * handed out.
 */
#include "engine/ui/font.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/ui/font_face.h"

#include <fmt/format.h>
#include <map>
#include <memory>
#include <set>

namespace engine {

// The table of names, files and loaded faces behind Font. Everything here
// lives for the run: fonts are few and shared by every text.
class FontRegistry {
public:
  static FontRegistry& Get() {
    static FontRegistry registry;
    return registry;
  }

  struct FaceEntry {
    std::filesystem::path file;
    int index = 0;
    // Set before the load, so a failed load is neither repeated nor logged again.
    bool tried = false;
    std::shared_ptr<FontFace> face;
  };

  // Only records names and files; nothing is opened until Face asks for it.
  FontRegistry() {
    Register(std::string(Font::kDefaultName), "DejaVuSans.ttf", 0);
    Register("DejaVuSans-Bold", "DejaVuSans-Bold.ttf", 0);
    Register("DejaVuSansMono", "DejaVuSansMono.ttf", 0);
    Register(std::string(Font::kChineseName), "wqy-microhei.ttc", 0);
  }

  void Register(const std::string& name, std::filesystem::path file, int index) {
    // Laid-out texts may still point at a face being replaced: keep it.
    if (auto it = faces_.find(name); it != faces_.end() && it->second.face)
      retired_.push_back(it->second.face);
    // The fresh entry clears `tried`, so the next Face call loads the new file even if the old one
    // had failed.
    faces_[name] = FaceEntry{std::move(file), index, false, nullptr};
  }

  const FontFace* Face(const std::string& name) {
    auto it = faces_.find(name);
    if (it == faces_.end()) return nullptr;
    FaceEntry& e = it->second;
    if (!e.tried) {
      e.tried = true;
      std::filesystem::path path = Locate(e.file);
      if (path.empty()) {
        LogError(fmt::format("Font \"{}\": no file {} in the content fonts or the system fonts",
                             name, e.file.string()));
      } else {
        e.face = FontFace::Load(path, e.index);
      }
    }
    return e.face.get();
  }

  const Font& FontNamed(std::string_view requested) {
    std::string name(requested.empty() ? Font::kDefaultName : requested);
    if (!faces_.count(name)) {
      // insert() reports true only the first time, which limits the warning to one per name. The
      // unknown name itself is not stored in fonts_, so registering it later makes the next Get
      // find it.
      if (warned_.insert(name).second)
        LogWarning(fmt::format("Font \"{}\" is not known; using {}", name, Font::kDefaultName));
      name = std::string(Font::kDefaultName);
    }
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
      // "DejaVuSans-Bold" gets the chain Bold, WenQuanYiMicroHei, DejaVuSans; the default gets
      // DejaVuSans, WenQuanYiMicroHei, without itself a second time.
      std::vector<std::string> chain{name};
      for (std::string_view fallback : {Font::kChineseName, Font::kDefaultName})
        if (name != fallback) chain.emplace_back(fallback);
      // The constructor is private and open to this class as a friend; std::make_unique could not
      // call it.
      it = fonts_.emplace(name, std::unique_ptr<Font>(new Font(name, std::move(chain)))).first;
    }
    return *it->second;
  }

private:
  static std::filesystem::path Locate(const std::filesystem::path& file) {
    // With an error code exists() does not throw, and a path that cannot be checked counts as
    // missing.
    std::error_code ec;
    if (file.is_absolute())
      return std::filesystem::exists(file, ec) ? file : std::filesystem::path();
    std::vector<std::filesystem::path> folders{
        ContentFolder() / "fonts", "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype"};
    // The first hit wins, so a file in the content folder takes precedence over a system font of
    // the same name.
    for (const auto& folder : folders) {
      std::filesystem::path candidate = folder / file;
      if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return {};
  }

  std::map<std::string, FaceEntry, std::less<>> faces_;
  // Fonts are handed out by reference: stable addresses.
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
  std::set<std::string> warned_;
  std::vector<std::shared_ptr<FontFace>> retired_;
};

Font::Font(std::string name, std::vector<std::string> chain)
    : name_(std::move(name)), chain_(std::move(chain)) {}

const Font& Font::Get(std::string_view name) {
  return FontRegistry::Get().FontNamed(name);
}

void Font::Register(std::string_view name, std::filesystem::path file, int index) {
  FontRegistry::Get().Register(std::string(name), std::move(file), index);
}

Font::Glyph Font::Resolve(uint32_t codepoint) const {
  FontRegistry& registry = FontRegistry::Get();
  for (const std::string& face_name : chain_) {
    const FontFace* face = registry.Face(face_name);
    if (!face) continue;
    // Glyph 0 means the face lacks the code point, so the search moves on to the next name.
    if (int glyph = face->FindGlyph(codepoint)) return Glyph{face, glyph};
  }
  return Glyph{Primary(), 0};
}

const FontFace* Font::Primary() const {
  FontRegistry& registry = FontRegistry::Get();
  for (const std::string& face_name : chain_)
    if (const FontFace* face = registry.Face(face_name)) return face;
  return nullptr;
}

} // namespace engine
