#include "game/world/exit_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/core/the_game.h"
#include "game/world/avatar.h"

#include <algorithm>
#include <cctype>

namespace Furrowkin {

FK_COMPONENT(ExitZone)

namespace {

// True for an empty string as well. The lambda takes unsigned char because isspace is undefined
// for negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void ExitZone::Awake() {
  exit_list.Add(this);
}

void ExitZone::OnDestroy() {
  exit_list.Remove(this);
}

void ExitZone::Update() {
  timer += engine::Time::DeltaTime();
}

void ExitZone::OnTriggerEnter(engine::Collider* other) {
  if (timer <= kArmDelay || !other) return;
  if (other->gameObject().GetComponentInParent<Avatar>()) EnterZone();
}

void ExitZone::EnterZone() {
  if (IsBlank(scene)) return;
  if (TheGame* game = TheGame::Get())
    game->TransitionToScene(scene, go_to_index);
  else
    TheGame::GoToScene(scene, go_to_index);
}

ExitZone* ExitZone::GetIndex(int index) {
  for (ExitZone* exit : exit_list.All())
    if (exit->entry_index == index) return exit;
  return nullptr;
}

ExitZone* ExitZone::GetMorningEntry() {
  for (ExitZone* exit : exit_list.All())
    if (exit->morning_entry) return exit;
  return nullptr;
}

} // namespace Furrowkin
