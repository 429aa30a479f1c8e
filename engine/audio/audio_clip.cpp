/*
 * Turns a path into a shared clip by way of a process-wide cache. A miss reads the file, checks
 * its format and, if an audio system is running, has it preload the clip; success or failure is
 * then stored under the path as given. Two spellings of one file therefore make two clips.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <unordered_map>

namespace engine {

namespace {
// Failed paths stay in the cache as nullptr so they are reported only once.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}
} // namespace

// name_ is read from file before file_ moves it away. Members initialise in declaration order, so
// name_ must stay declared ahead of file_.
AudioClip::AudioClip(std::string path, std::filesystem::path file, ClipFormat format)
    : path_(std::move(path)), name_(file.stem().string()), file_(std::move(file)), format_(format) {
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  std::string key(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<AudioClip> clip;
  std::filesystem::path file(key);
  if (key.empty()) {
    LogWarning("Sound file: empty path");
  } else {
    if (file.is_relative()) file = ContentFolder() / file;
    std::string error;
    if (auto bytes = ReadFile(file, &error); !bytes) {
      LogWarning("Sound file not found: " + key);
    } else if (auto format = ReadClipFormat(*bytes, &error); !format) {
      LogWarning("Sound file " + key + ": " + error);
    } else {
      clip = std::make_shared<AudioClip>(key, file, *format);
      if (AudioSystem* audio = AudioSystem::Get()) audio->Preload(*clip);
    }
  }
  // The key is moved only here, after the messages and the clip have used it.
  cache.emplace(std::move(key), clip);
  return clip;
}

void AudioClip::ClearCache() {
  Cache().clear();
}

} // namespace engine
