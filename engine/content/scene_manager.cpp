/*
 * Switches the game from one scene to another, by name or by build index. LoadScene checks its
 * target and leaves a request in the shared SceneState, which a callback carries out at the frame
 * boundary, while LoadSceneNow does the same work at once. Either way CarryOut removes the old
 * objects, creates the new ones and then raises the scene_loaded event.
 */
#include "engine/content/scene_manager.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <set>

namespace engine {

namespace {

// "scenes/farm" gives "farm"; a path without a slash comes back whole. The result points into the
// argument's text and must not outlive it.
std::string_view LastPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Forgets the active scene and any pending load when the World is torn down.
class SceneState final : public EngineSystem {
public:
  std::string active_name;
  int active_index = -1;
  int pending_index = -1;
  bool request_queued = false;
  // Not put back by WorldReset, so scene numbers are not reused after a reset. The listeners of
  // scene_loaded stay as well.
  int next_world_scene = 1;
  Event<const std::string&, int> scene_loaded;

  void WorldReset() override {
    active_name.clear();
    active_index = -1;
    pending_index = -1;
    request_queued = false;
  }
};

// The lambda runs on the first call only, so the state is registered with the World once, and its
// static lifetime keeps the registered pointer valid.
SceneState& State() {
  static SceneState* state = [] {
    static SceneState s;
    World::Get().AddSystem(&s);
    return &s;
  }();
  return *state;
}

bool CheckIndex(int build_index) {
  // The range test must come first because the index is then used on the build list. A listed
  // scene whose asset can't be found also counts as not existing.
  if (build_index >= 0 && build_index < SceneManager::SceneCountInBuild() &&
      AssetDatabase::Get<Scene>(AssetDatabase::BuildScenes()[static_cast<size_t>(build_index)]))
    return true;
  LogError("Scene with build index " + std::to_string(build_index) + " does not exist");
  return false;
}

bool CheckName(std::string_view name, int* index) {
  *index = SceneManager::BuildIndexOf(name);
  if (*index >= 0 && SceneManager::SceneExists(name)) return true;
  LogError("Scene \"" + std::string(name) + "\" does not exist");
  return false;
}

void CarryOut(int build_index) {
  const Scene* scene =
      AssetDatabase::Get<Scene>(AssetDatabase::BuildScenes()[static_cast<size_t>(build_index)]);
  if (!scene) return;
  World& world = World::Get();
  std::set<int> loaded;
  // The scene numbers are gathered first so that nothing is destroyed while the object list is
  // being walked. Surviving objects are left out and live on.
  for (GameObject* o : world.AllObjects())
    if (o->scene() != GameObject::kSurvivorScene) loaded.insert(o->scene());
  for (int s : loaded) world.DestroyScene(s);
  // Old objects are flushed out before the first new one is created.
  world.FlushDestroyed();

  SceneState& state = State();
  // Each load takes a fresh number, even when the same scene is loaded again. Name and index are
  // set before Instantiate so that Awake code already sees the new scene as active.
  world.SetActiveScene(state.next_world_scene++);
  state.active_name = scene->name();
  state.active_index = build_index;
  scene->Instantiate();
  state.scene_loaded.Invoke(state.active_name, build_index);
}

void Request(int build_index) {
  SceneState& state = State();
  state.pending_index = build_index;
  // One callback serves all requests made before it runs, and the last one wins: LoadScene(1)
  // followed by LoadScene(2) loads only 2.
  if (state.request_queued) return;
  state.request_queued = true;
  World::Get().RequestAtFrameBoundary([] {
    SceneState& s = State();
    // WorldReset may have dropped the request after the callback was queued.
    if (!s.request_queued) return;
    // Cleared before the load starts, so a LoadScene call made from Awake or a scene_loaded
    // listener queues a new request and is not lost.
    s.request_queued = false;
    int index = s.pending_index;
    s.pending_index = -1;
    if (index >= 0) CarryOut(index);
  });
}

} // namespace

bool SceneManager::LoadScene(std::string_view name) {
  int index;
  if (!CheckName(name, &index)) return false;
  Request(index);
  return true;
}

bool SceneManager::LoadScene(int build_index) {
  if (!CheckIndex(build_index)) return false;
  Request(build_index);
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  int index;
  if (!CheckName(name, &index)) return false;
  // A request still waiting from LoadScene is not cancelled by this and runs at the frame boundary
  // as usual.
  CarryOut(index);
  return true;
}

bool SceneManager::LoadSceneNow(int build_index) {
  if (!CheckIndex(build_index)) return false;
  CarryOut(build_index);
  return true;
}

bool SceneManager::ReloadScene() {
  int index = State().active_index;
  if (index < 0) {
    LogError("No scene is loaded to reload");
    return false;
  }
  // Goes through LoadScene, so the reload also waits for the frame boundary.
  return LoadScene(index);
}

bool SceneManager::IsLoadPending() {
  return State().request_queued;
}

bool SceneManager::SceneExists(std::string_view name) {
  int index = BuildIndexOf(name);
  return index >= 0 &&
         AssetDatabase::Get<Scene>(AssetDatabase::BuildScenes()[static_cast<size_t>(index)]);
}

// Accepts the full path or just its last part and returns the first match, so of two scenes with
// the same file name the later one needs its full path. Empty entries never match but still take
// up an index.
int SceneManager::BuildIndexOf(std::string_view name) {
  if (name.empty()) return -1;
  const std::vector<std::string>& scenes = AssetDatabase::BuildScenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (!scenes[i].empty() && (LastPart(scenes[i]) == name || scenes[i] == name))
      return static_cast<int>(i);
  return -1;
}

int SceneManager::SceneCountInBuild() {
  return static_cast<int>(AssetDatabase::BuildScenes().size());
}

std::string SceneManager::SceneNameAt(int build_index) {
  if (build_index < 0 || build_index >= SceneCountInBuild()) return "";
  return std::string(LastPart(AssetDatabase::BuildScenes()[static_cast<size_t>(build_index)]));
}

const std::string& SceneManager::ActiveSceneName() {
  return State().active_name;
}

int SceneManager::ActiveSceneBuildIndex() {
  return State().active_index;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  World::Get().DontDestroyOnLoad(object);
}

Event<const std::string&, int>& SceneManager::SceneLoaded() {
  return State().scene_loaded;
}

} // namespace engine
