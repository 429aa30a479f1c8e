/*
 * Holds the master volume outside any audio system and asks a running one to refresh when it
 * changes.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float g_volume = 1.0f;
}

float AudioListener::Volume() {
  return g_volume;
}

void AudioListener::SetVolume(float volume) {
  // std::clamp would let NaN through, so it is turned into silence first.
  g_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = AudioSystem::Get()) audio->RefreshVolumes();
}

} // namespace engine
