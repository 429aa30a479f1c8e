#pragma once
// A sound from the content folder ("sounds/hoe.wav"): loaded once per path
// and shared, so two sources playing the same file hold the same clip. The
// clip knows its format and length; the sound device decodes the samples
// when the clip is first played (AudioSystem::Preload does it ahead).

#include "engine/audio/clip_format.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
  // The clip of `path` (relative to the content folder, or absolute); the
  // same object on every call. nullptr when the file is missing or is not a
  // WAV/OGG file, which is logged once per path.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // Forgets every cached clip (tests; clips still held stay valid).
  static void ClearCache();

  // The path as it was asked for; also the key of the decoded samples.
  const std::string& path() const { return path_; }
  // The file name without folder and extension ("hoe").
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  const ClipFormat& format() const { return format_; }
  // Seconds of sound.
  float length() const { return float(format_.Length()); }

  AudioClip(std::string path, std::filesystem::path file, ClipFormat format);

private:
  std::string path_;
  std::string name_;
  std::filesystem::path file_;
  ClipFormat format_;
};

} // namespace engine
