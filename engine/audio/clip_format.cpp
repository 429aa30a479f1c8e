#include "engine/audio/clip_format.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint32_t Read32(std::string_view b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(std::string_view b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return uint16_t(p[0] | p[1] << 8);
}
uint64_t Read64(std::string_view b, size_t at) {
  return uint64_t(Read32(b, at)) | uint64_t(Read32(b, at + 4)) << 32;
}

std::optional<ClipFormat> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::optional<ClipFormat> ReadWav(std::string_view b, std::string* error) {
  ClipFormat format;
  format.container = ClipFormat::Container::Wav;
  uint32_t block_align = 0;
  bool have_fmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = Read32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return Fail(error, "WAV format chunk is cut short");
      format.channels = Read16(b, body + 2);
      format.frequency = int(Read32(b, body + 4));
      block_align = Read16(b, body + 12);
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) return Fail(error, "WAV data comes before its format");
      if (format.channels <= 0 || format.frequency <= 0 || block_align == 0)
        return Fail(error, "WAV format has no channels, rate or sample size");
      // A streamed file may give a bogus size; the bytes present are what plays.
      uint64_t present = std::min<uint64_t>(size, b.size() - body);
      format.frames = present / block_align;
      return format;
    }
    at = body + size + (size & 1); // chunks are padded to even sizes
  }
  return Fail(error, have_fmt ? "WAV file has no data" : "WAV file has no format chunk");
}

// An Ogg page: "OggS", version, flags, granule position (8), serial (4),
// sequence (4), checksum (4), segment count, segment table, then the data.
constexpr size_t kPageHeader = 27;

std::optional<ClipFormat> ReadOgg(std::string_view b, std::string* error) {
  ClipFormat format;
  format.container = ClipFormat::Container::Ogg;
  if (b.size() < kPageHeader) return Fail(error, "Ogg file is cut short");
  size_t segments = static_cast<unsigned char>(b[26]);
  size_t packet = kPageHeader + segments;
  // The first packet is the Vorbis identification header.
  if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis")
    return Fail(error, "Ogg file holds no Vorbis stream");
  format.channels = static_cast<unsigned char>(b[packet + 11]);
  format.frequency = int(Read32(b, packet + 12));
  if (format.channels <= 0 || format.frequency <= 0)
    return Fail(error, "Vorbis header has no channels or rate");
  // The last page's granule position is the stream's length in frames.
  for (size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
    if (b.compare(at, 4, "OggS") != 0) continue;
    uint64_t granule = Read64(b, at + 6);
    if (granule == ~uint64_t(0)) continue; // a page where no packet ends
    format.frames = granule;
    return format;
  }
  return Fail(error, "Ogg file has no end page");
}

} // namespace

std::optional<ClipFormat> ReadClipFormat(std::string_view bytes, std::string* error) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return ReadWav(bytes, error);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadOgg(bytes, error);
  return Fail(error, "not a WAV or OGG file");
}

} // namespace engine
