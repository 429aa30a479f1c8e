// Feeds arbitrary bytes to the content loader as a small content folder: the
// input is split at "\n---\n" into an item, a template, a scene and the build
// list. Whatever loads is instantiated and run for a frame.

#include "engine/content/content_set.h"
#include "engine/content/scene.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

// The fields give the loader one of each shape to parse: a number, a list of references to the
// same type, a map keyed by text and a reference to a template.
struct FuzzItem : engine::Asset {
  int count = 0;
  std::vector<const FuzzItem*> parts;
  std::map<std::string, glm::vec3> points;
  const engine::Template* prefab = nullptr;
  FK_REFLECT(FuzzItem)
  FK_FIELD(count)
  FK_FIELD(parts)
  FK_FIELD(points)
  FK_FIELD(prefab)
  FK_REFLECT_END
};

// The component side covers handles too. A handle to an object and a handle to a component of its
// own class are both resolved inside the tree or scene being instantiated.
class FuzzPart : public engine::Component {
public:
  float speed = 0.0f;
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Curve curve;
  std::vector<engine::Handle<engine::GameObject>> links;
  engine::Handle<FuzzPart> partner;
  const FuzzItem* item = nullptr;
  void Update() override {}
  FK_REFLECT(FuzzPart)
  FK_FIELD(speed)
  FK_FIELD(turn)
  FK_FIELD(curve)
  FK_FIELD(links)
  FK_FIELD(partner)
  FK_FIELD(item)
  FK_REFLECT_END
};

FK_ASSET(FuzzItem)
FK_COMPONENT(FuzzPart)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A function-local static is initialised once, so logging is switched off by the first input and
  // stays off for the rest.
  static const bool quiet = [] {
    engine::SetLogEnabled(false);
    return true;
  }();
  (void)quiet;
  const char* names[] = {"items/a.json", "templates/t.json", "scenes/s.json", "build.json"};
  std::string input(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> files;
  size_t start = 0;
  for (const char* name : names) {
    // The separator is 5 characters long. "A\n---\nB" gives end = 1 and start = 6, so the item is
    // "A" and the template is "B". The next search finds nothing, and the loop stops without
    // adding a scene or a build list.
    size_t end = input.find("\n---\n", start);
    files[name] = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 5;
  }
  engine::ContentSet set;
  set.LoadFromMemory(files, {});
  for (engine::Asset* asset : set.all()) {
    if (auto* tpl = dynamic_cast<engine::Template*>(asset)) tpl->Instantiate();
    if (auto* scene = dynamic_cast<engine::Scene*>(asset)) scene->Instantiate();
  }
  engine::World::Get().Frame(1.0f / 60.0f);
  // The world is emptied while `set` still exists, because live components can point at its
  // assets. The next input then starts without leftovers.
  engine::World::Get().Reset();
  return 0;
}
