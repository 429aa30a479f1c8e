#pragma once
// A way out of the scene: a player walking into its trigger volume goes to
// `scene`, arriving at the exit there whose `entry_index` is `go_to_index`.
// The game controller places arriving players at `entry_offset` from the
// exit they came in by. A player standing in an exit when the scene starts
// does not leave: the exit arms itself 0.1 s after it is created.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace Furrowkin {

class ExitZone : public engine::Component {
public:
  // Seconds after creation before a player entering counts.
  static constexpr float kArmDelay = 0.1f;

  // ---- settings ----
  std::string scene;            // the scene to go to
  int go_to_index = 0;          // the entry to arrive at there
  int entry_index = 1;          // this exit's own entry number
  glm::vec3 entry_offset{0.0f}; // where arriving players stand, from the exit
  // Players starting a new morning in this scene (after a night's sleep, or a
  // save loaded into the next day) stand at this entry instead of where
  // they lay down. An entry without a scene and trigger is only that.
  bool morning_entry = false;

  FK_REFLECT(ExitZone)
  FK_FIELD(scene)
  FK_FIELD(go_to_index)
  FK_FIELD(entry_index)
  FK_FIELD(entry_offset)
  FK_FIELD(morning_entry)
  FK_REFLECT_END

  // ---- state ----
  float timer = 0.0f; // seconds since created

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Goes to `scene` (nothing when it is blank).
  void EnterZone();

  // The first exit whose entry_index is `index`, or nullptr.
  static ExitZone* GetIndex(int index);
  // The first exit that is the scene's morning entry, or nullptr.
  static ExitZone* GetMorningEntry();
  static const std::vector<ExitZone*>& GetAll() { return exit_list.All(); }

private:
  static inline engine::InstanceList<ExitZone> exit_list;
};

} // namespace Furrowkin
