/*
 * Keeps a static map from identifier to live object and builds the keys under which an object's
 * custom values sit in PlayerData. Awake registers the object, OnDestroy unregisters it, and
 * SetUID does both around a change, so the map follows the identifier. The custom-value calls turn
 * a tag into a key through GetSubUID, whose cache doubles as the list of keys that
 * RemoveAllSubUIDs clears. GenerateUIDEditor, GenerateAll and ClearAll write unique_id directly
 * and leave the map alone.
 */
#include "game/core/unique_id.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"

#include <set>

namespace Furrowkin {

FK_COMPONENT(UniqueID)

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMinLength = 11;
constexpr int kMaxLength = 17; // excluded
// Only objects of the first scene are checked for a missing identifier.
constexpr double kEmptyWarningWindow = 0.1;

} // namespace

// ---- lifecycle ----

void UniqueID::Awake() {
  Register();
}

void UniqueID::Start() {
  if (HasUID()) {
    const PlayerData* record = PlayerData::Get();
    // Hiding does not undo the registration made in Awake: the entry stays until OnDestroy or
    // SetUID takes it out.
    if (record && record->IsObjectHidden(unique_id)) gameObject().SetActive(false);
  } else if (engine::Time::TimeSinceStart() < kEmptyWarningWindow) {
    engine::LogWarning("UID is empty on " + gameObject().name() +
                       ". Make sure to generate UIDs with Furrowkin->Generate UID");
  }
}

void UniqueID::OnDestroy() {
  Unregister();
}

void UniqueID::Register() {
  if (!unique_id.empty()) dict_id[unique_id] = engine::Handle<UniqueID>(this);
}

// Only this object's own entry goes: a later object that took over the
// identifier stays registered.
void UniqueID::Unregister() {
  if (unique_id.empty()) return; // never registered
  auto it = dict_id.find(unique_id);
  // An entry whose handle has gone dead is erased too, so it does not linger under the identifier.
  if (it != dict_id.end() && (it->second.Get() == this || !it->second.Get())) dict_id.erase(it);
}

// ---- identifier ----

std::string UniqueID::GenerateUniqueID(int min, int max) {
  // The upper bound is excluded, so (11, 17) gives 11 to 16 characters. A length of zero or less
  // leaves the string empty.
  int length = engine::Random::Range(min, max);
  std::string id;
  id.reserve(size_t(std::max(length, 0)));
  for (int i = 0; i < length; ++i)
    id += kAlphabet[size_t(engine::Random::Range(0, int(kAlphabet.size())))];
  return id;
}

void UniqueID::SetUID(const std::string& uid) {
  // The old entry must go while unique_id still holds its key; after the assignment it could no
  // longer be found.
  Unregister();
  unique_id = uid;
  Register();
  // Cached keys begin with the old identifier: "a1_water" must become "b2_water" once the object
  // changes from "a1" to "b2".
  sub_dict.clear();
}

void UniqueID::GenerateUID() {
  SetUID(uid_prefix + GenerateUniqueID(kMinLength, kMaxLength));
}

void UniqueID::GenerateUIDEditor() {
  unique_id = uid_prefix + GenerateUniqueID(kMinLength, kMaxLength);
}

// ---- custom values ----

std::string UniqueID::GetSubUID(const std::string& sub_tag) {
  if (auto it = sub_dict.find(sub_tag); it != sub_dict.end()) return it->second;
  // Nothing is cached for an empty identifier, so a later one still gets
  // correct keys.
  if (unique_id.empty()) return "";
  std::string sub_uid = unique_id + "_" + sub_tag;
  sub_dict.emplace(sub_tag, sub_uid);
  return sub_uid;
}

// Like the two setters below, this does nothing while there is no record.
void UniqueID::SetCustomInt(const std::string& sub_id, int value) {
  if (PlayerData* record = PlayerData::Get()) record->SetCustomInt(GetSubUID(sub_id), value);
}

void UniqueID::SetCustomFloat(const std::string& sub_id, float value) {
  if (PlayerData* record = PlayerData::Get()) record->SetCustomFloat(GetSubUID(sub_id), value);
}

void UniqueID::SetCustomString(const std::string& sub_id, const std::string& value) {
  if (PlayerData* record = PlayerData::Get()) record->SetCustomString(GetSubUID(sub_id), value);
}

// Reading caches the tag in GetSubUID, so the getters are not const and a tag merely read is also
// cleared by RemoveAllSubUIDs.
int UniqueID::GetCustomInt(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record ? record->GetCustomInt(GetSubUID(sub_id)) : 0;
}

float UniqueID::GetCustomFloat(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record ? record->GetCustomFloat(GetSubUID(sub_id)) : 0.0f;
}

std::string UniqueID::GetCustomString(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record ? record->GetCustomString(GetSubUID(sub_id)) : std::string();
}

// Lets a caller tell a stored 0 from no value at all, which GetCustomInt alone cannot.
bool UniqueID::HasCustomInt(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record && record->HasCustomInt(GetSubUID(sub_id));
}

bool UniqueID::HasCustomFloat(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record && record->HasCustomFloat(GetSubUID(sub_id));
}

bool UniqueID::HasCustomString(const std::string& sub_id) {
  const PlayerData* record = PlayerData::Get();
  return record && record->HasCustomString(GetSubUID(sub_id));
}

void UniqueID::RemoveAllSubUIDs() {
  // Walks the keys cached by GetSubUID, so a tag must have been set, read or tested on this object
  // before its value goes.
  if (PlayerData* record = PlayerData::Get())
    for (const auto& [tag, sub_uid] : sub_dict) record->RemoveAllCustom(sub_uid);
  sub_dict.clear();
}

// ---- hidden objects ----

void UniqueID::Hide() {
  if (PlayerData* record = PlayerData::Get()) record->HideObject(unique_id);
  gameObject().SetActive(false);
}

void UniqueID::Show() {
  if (PlayerData* record = PlayerData::Get()) record->ShowObject(unique_id);
  gameObject().SetActive(true);
}

// ---- registry ----

bool UniqueID::HasID(const std::string& id) {
  return GetByID(id) != nullptr;
}

engine::GameObject* UniqueID::GetByID(const std::string& id) {
  auto it = dict_id.find(id);
  if (it == dict_id.end()) return nullptr;
  // A handle whose object is gone counts as not found.
  UniqueID* holder = it->second.Get();
  return holder ? &holder->gameObject() : nullptr;
}

// ---- content tools ----

void UniqueID::GenerateAll(const std::vector<UniqueID*>& objs) {
  // The first pass collects every identifier that is kept before the second draws new ones, so a
  // fresh one cannot equal one held further down the list. With "a", "a" and "", the first object
  // keeps "a" and the other two draw.
  std::set<std::string> taken;
  for (UniqueID* obj : objs) {
    if (obj->unique_id.empty()) continue;
    if (!taken.insert(obj->unique_id).second) obj->unique_id.clear(); // a later duplicate
  }
  for (UniqueID* obj : objs) {
    if (!obj->unique_id.empty()) continue;
    std::string uid;
    do {
      uid = obj->uid_prefix + GenerateUniqueID(kMinLength, kMaxLength);
    } while (taken.count(uid) > 0);
    obj->unique_id = uid;
    taken.insert(uid);
  }
}

void UniqueID::ClearAll(const std::vector<UniqueID*>& objs) {
  for (UniqueID* obj : objs) obj->unique_id.clear();
}

} // namespace Furrowkin
