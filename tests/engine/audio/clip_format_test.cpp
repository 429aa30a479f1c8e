/*
 * Tests the reader that finds container, sample rate, channel count and length in the bytes of a
 * sound file. Real content files cover WAV and OGG, while a small builder makes WAV images in
 * memory whose data chunk can claim a size other than its true one. Broken input must give no
 * format and a non-empty error text.
 */
#include "engine/audio/clip_format.h"
#include "engine/core/file_util.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ClipFormat;
using engine::ReadClipFormat;

// A 16-bit PCM WAV header followed by `data_bytes` of silence; `claimed`
// is the size the data chunk says it has.
std::string Wav(int frequency, int channels, uint32_t data_bytes, uint32_t claimed) {
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Bytes for one sample on every channel: stereo gives 4, so 8000 Hz makes 32000 bytes a second.
  uint16_t block = uint16_t(channels * 2);
  std::string fmt = u16(1) + u16(uint16_t(channels)) + u32(frequency) + u32(frequency * block) +
                    u16(block) + u16(16);
  // The LIST chunk has an odd size of 3 and is followed by a pad byte. A reader that ignores the
  // padding would look for "data" one byte too early.
  std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" +
                     std::string(1, '\0') + "data" + u32(claimed) + std::string(data_bytes, '\0');
  return "RIFF" + u32(uint32_t(body.size())) + body;
}

TEST(ClipFormat, ReadsTheGamesOwnSounds) {
  struct Case {
    const char* file;
    ClipFormat::Container container;
    double seconds;
  } cases[] = {
      {"sounds/steps.wav", ClipFormat::Container::Wav, 0.11},
      {"sounds/furnace.wav", ClipFormat::Container::Wav, 2.0},
      {"sounds/music_day.ogg", ClipFormat::Container::Ogg, 8.0},
      {"sounds/music_evening.ogg", ClipFormat::Container::Ogg, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto bytes = engine::ReadFile(std::filesystem::path(FURROWKIN_CONTENT_DIR) / c.file);
    ASSERT_TRUE(bytes);
    std::string error;
    auto format = ReadClipFormat(*bytes, &error);
    ASSERT_TRUE(format) << error;
    EXPECT_EQ(format->container, c.container);
    EXPECT_EQ(format->frequency, 22050);
    EXPECT_EQ(format->channels, 1);
    EXPECT_NEAR(format->Length(), c.seconds, 0.01);
  }
}

TEST(ClipFormat, SkipsOtherChunksAndTrustsOnlyTheBytesPresent) {
  auto format = ReadClipFormat(Wav(8000, 2, 8000 * 4, 8000 * 4));
  ASSERT_TRUE(format);
  EXPECT_EQ(format->channels, 2);
  EXPECT_DOUBLE_EQ(format->Length(), 1.0);
  // A streamed file may claim more data than it has.
  format = ReadClipFormat(Wav(8000, 1, 4000, 0xFFFFFFFFu));
  ASSERT_TRUE(format);
  // 4000 bytes present at 16000 bytes a second are 0.25 s, whatever the header claims.
  EXPECT_DOUBLE_EQ(format->Length(), 0.25);
}

TEST(ClipFormat, RejectsBrokenFilesWithAReason) {
  std::string good = Wav(8000, 1, 100, 100);
  // Cutting at 30 leaves the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format
  // bytes. The last row passes its length, 24, because the literal contains zero bytes that would
  // otherwise end it.
  const std::string cases[] = {
      "",
      "hello, this is text",
      good.substr(0, 12),                                      // RIFF header only
      good.substr(0, 30),                                      // format chunk cut short
      "OggS" + std::string(30, '\0'),                          // an Ogg page without Vorbis
      std::string("RIFF\x04\0\0\0WAVEdata\x04\0\0\0abcd", 24), // data before format
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(ReadClipFormat(bytes, &error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

} // namespace
