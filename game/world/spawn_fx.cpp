#include "game/world/spawn_fx.h"

#include "game/core/the_audio.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/render/renderer.h"

namespace Furrowkin {

FK_COMPONENT(SpawnFX)
FK_COMPONENT(SpriteShadow)
FK_COMPONENT(PlayAudioAnim)

void SpawnFX::Start() {
  engine::GameObject::Destroy(&gameObject(), lifetime);
}

void SpriteShadow::Start() {
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
    renderer->receive_shadows = true;
}

void PlayAudioAnim::PlaySound(const std::string& clip) {
  if (channel.empty() || clip.empty()) return;
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(channel, clip, volume, false);
}

void PlayAudioAnim::PlayMusic(const std::string& clip) {
  if (channel.empty() || clip.empty()) return;
  if (TheAudio* audio = TheAudio::Get()) audio->PlayMusic(channel, clip, volume);
}

FK_METHOD_STRING(PlayAudioAnim, PlaySound)
FK_METHOD_STRING(PlayAudioAnim, PlayMusic)
FK_METHOD_STRING(PlayAudioAnim, SetChannel)

} // namespace Furrowkin
