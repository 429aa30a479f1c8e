#pragma once
// The listener: the master volume every sound is multiplied by. It is kept
// even while no audio system runs, so a volume set at start-up holds.

namespace engine {

class AudioListener {
public:
  static float Volume();
  // Clamped to 0..1; applied at once to everything playing.
  static void SetVolume(float volume);
};

} // namespace engine
