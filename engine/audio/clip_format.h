#pragma once
// What a sound file holds, read from its header without decoding it: the
// sample rate, the channel count and the length. The null audio device plays
// clips by this length, so a headless run hears nothing but keeps the same
// timing as a real one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ClipFormat {
  enum class Container : uint8_t { Wav, Ogg };
  Container container = Container::Wav;
  int frequency = 0;   // samples per second
  int channels = 0;    // 1 mono, 2 stereo
  uint64_t frames = 0; // samples per channel
  double Length() const { return frequency > 0 ? double(frames) / frequency : 0.0; }
};

// Reads a RIFF/WAVE or Ogg Vorbis header; none (with the reason in `error`)
// for anything else or a file cut short.
std::optional<ClipFormat> ReadClipFormat(std::string_view bytes, std::string* error = nullptr);

} // namespace engine
