/*
 * Chooses the object's active state at start and lets it be changed later. Awake finds the
 * identifier, Start applies the recorded state or the default, and Show and Hide pass the change
 * to the identifier when there is one.
 */
#include "game/world/hide_show_object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"

namespace Furrowkin {

FK_COMPONENT(HideShowObject)

namespace {

// Only objects of the first scene are checked for a missing identifier.
constexpr double kEmptyWarningWindow = 0.1;

} // namespace

void HideShowObject::Awake() {
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void HideShowObject::Start() {
  const PlayerData* record = PlayerData::Get();
  const UniqueID* uid = unique_id.Get();
  // The record decides only if it has an entry for this identifier. A missing component, an empty
  // identifier or no current record all fall back to `visible_at_start`.
  if (uid && uid->HasUID() && record && record->HasHiddenState(uid->unique_id)) {
    gameObject().SetActive(!record->IsObjectHidden(uid->unique_id));
  } else {
    gameObject().SetActive(visible_at_start);
  }
  if (!HasUID() && engine::Time::TimeSinceStart() < kEmptyWarningWindow)
    engine::LogError("UID is empty on " + gameObject().name() +
                     ". It is required for HideShowObject");
}

void HideShowObject::Show() {
  // Without an identifier component just the active flag changes and nothing is recorded here.
  if (UniqueID* uid = unique_id.Get())
    uid->Show();
  else
    gameObject().SetActive(true);
}

void HideShowObject::Hide() {
  if (UniqueID* uid = unique_id.Get())
    uid->Hide();
  else
    gameObject().SetActive(false);
}

bool HideShowObject::HasUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID();
}

} // namespace Furrowkin
