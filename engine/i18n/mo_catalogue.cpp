#include "engine/i18n/mo_catalogue.h"

#include "engine/core/file_util.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;

struct Reader {
  std::string_view bytes;
  bool swap = false;

  bool U32(size_t offset, uint32_t& out) const {
    if (offset > bytes.size() || bytes.size() - offset < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    out = swap ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
               : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    return true;
  }

  // The string described by table entry `index` (length, offset), up to the
  // first NUL: the singular of a plural entry.
  bool String(uint32_t table, uint32_t index, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    size_t at = size_t(table) + size_t(index) * 8;
    if (!U32(at, length) || !U32(at + 4, offset)) return false;
    if (offset > bytes.size() || bytes.size() - offset < size_t(length)) return false;
    out = bytes.substr(offset, length);
    if (size_t nul = out.find('\0'); nul != std::string_view::npos) out = out.substr(0, nul);
    return true;
  }
};

std::nullopt_t Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

} // namespace

std::optional<MoCatalogue> MoCatalogue::Parse(std::string_view bytes, std::string* error) {
  Reader r{bytes};
  uint32_t magic = 0;
  if (!r.U32(0, magic)) return Fail(error, "too short for a .mo file");
  if (magic != kMagic) {
    r.swap = true;
    r.U32(0, magic);
    if (magic != kMagic) return Fail(error, "not a .mo file (wrong magic number)");
  }
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!r.U32(4, revision) || !r.U32(8, count) || !r.U32(12, originals) || !r.U32(16, translations))
    return Fail(error, "the header is cut short");
  // Major revision 1 adds system-dependent strings after the same tables.
  if ((revision >> 16) > 1)
    return Fail(error, "unknown revision " + std::to_string(revision >> 16));
  // Both tables must fit in the file (8 bytes an entry), which also bounds the count.
  for (uint32_t table : {originals, translations})
    if (table > bytes.size() || (bytes.size() - table) / 8 < count)
      return Fail(error, "the string tables run past the end of the file");

  MoCatalogue catalogue;
  catalogue.entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    if (!r.String(originals, i, source) || !r.String(translations, i, translation))
      return Fail(error, "entry " + std::to_string(i) + " points past the end of the file");
    if (source.empty() || translation.empty()) continue;
    catalogue.entries_.insert_or_assign(std::string(source), std::string(translation));
  }
  return catalogue;
}

std::optional<MoCatalogue> MoCatalogue::Read(const std::filesystem::path& file,
                                             std::string* error) {
  std::string read_error;
  std::optional<std::string> bytes = ReadFile(file, &read_error);
  if (!bytes) return Fail(error, file.string() + ": " + read_error);
  std::string parse_error;
  std::optional<MoCatalogue> catalogue = Parse(*bytes, &parse_error);
  if (!catalogue) return Fail(error, file.string() + ": " + parse_error);
  return catalogue;
}

const std::string* MoCatalogue::Find(std::string_view source) const {
  auto it = entries_.find(source);
  return it == entries_.end() ? nullptr : &it->second;
}

void MoCatalogue::Add(std::string source, std::string translation) {
  entries_.insert_or_assign(std::move(source), std::move(translation));
}

} // namespace engine
