#pragma once
// The identifier of a persistent object: its key in the world-state record.
//
// Objects placed by a scene's author carry an identifier set with the
// "Generate UID" content command (furrowkin-uid); objects created at run time
// receive the identifier of their record entry when they are spawned. An
// object keeps custom values in the record under sub-identifiers: its
// identifier, "_" and a tag ("water", "grow_time"), or its identifier and a
// suffix beginning with "_" ("_hp", "_fire"); both give the same keys. An
// empty identifier marks an object that is not saved: its sub-identifiers are
// "", setters store nothing and getters read defaults.
//
// Every live object with an identifier is registered, so that GetByID finds
// it; when two objects share an identifier the later one wins.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class UniqueID : public engine::Component {
public:
  // ---- settings ----
  std::string uid_prefix; // put before a generated identifier (may be empty)
  std::string unique_id;  // "" for an object that is not saved

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- identifier ----
  // A random string of `min` to `max - 1` characters from A-Z, a-z and 0-9.
  // Every caller uses (11, 17).
  static std::string GenerateUniqueID(int min, int max);
  bool HasUID() const { return !unique_id.empty(); }
  // Re-registers the object under `uid` ("" unregisters it) and forgets the
  // cached sub-identifiers.
  void SetUID(const std::string& uid);
  void GenerateUID();
  // A new identifier without touching the registry (content tools).
  void GenerateUIDEditor();

  // ---- custom values kept in the record ----
  // unique_id + "_" + tag; "" while the object has no identifier.
  std::string GetSubUID(const std::string& sub_tag);
  void SetCustomInt(const std::string& sub_id, int value);
  void SetCustomFloat(const std::string& sub_id, float value);
  void SetCustomString(const std::string& sub_id, const std::string& value);
  int GetCustomInt(const std::string& sub_id);
  float GetCustomFloat(const std::string& sub_id);
  std::string GetCustomString(const std::string& sub_id);
  bool HasCustomInt(const std::string& sub_id);
  bool HasCustomFloat(const std::string& sub_id);
  bool HasCustomString(const std::string& sub_id);
  // Removes the values of every tag asked for since the identifier was set.
  void RemoveAllSubUIDs();

  // ---- hidden objects ----
  // Records the object as hidden (it starts deactivated in later visits) and
  // deactivates it.
  void Hide();
  void Show();

  // ---- registry ----
  static bool HasID(const std::string& id);
  static engine::GameObject* GetByID(const std::string& id);

  // ---- content tools ----
  // Gives every object an identifier unique among them: the first holder of
  // a duplicate keeps it, later holders and empty ones get fresh identifiers.
  static void GenerateAll(const std::vector<UniqueID*>& objs);
  static void ClearAll(const std::vector<UniqueID*>& objs);

  FK_REFLECT(UniqueID)
  FK_FIELD(uid_prefix)
  FK_FIELD(unique_id)
  FK_REFLECT_END

private:
  void Register();
  void Unregister();

  std::map<std::string, std::string> sub_dict; // sub-identifier by tag

  // Every live object with an identifier (only ever looked up, never walked,
  // so its order does not matter).
  static inline std::unordered_map<std::string, engine::Handle<UniqueID>> dict_id;
};

} // namespace Furrowkin
