// Broken content never crashes the loader or the objects made from it:
// thousands of files with one value swapped for something of the wrong kind.

#include "content_test_types.h"

#include "engine/content/content_set.h"
#include "engine/content/scene.h"

#include <nlohmann/json.hpp>

#include <random>

namespace fk_test {
namespace {

using nlohmann::json;

// Covers each JSON kind, and also strings and objects that look like real references, colours or
// templates. Those can pass a first check and reach code further in.
const json kReplacements[] = {
    nullptr,
    0,
    -1,
    1e30,
    2.5,
    "x",
    "items/hoe",
    "templates/door",
    "Hinge/Lamp",
    ".",
    "/",
    "",
    "#FF0000",
    true,
    json::array(),
    json::object(),
    json::array({1, 2, 3}),
    json::array({json::array({0, 1}), "x"}),
    json::object({{"type", "TestLamp"}}),
    json::object({{"template", "templates/door"}}),
    "TestDoor.parts[99]",
};

// Every value in the document, depth first.
void CollectValues(json& j, std::vector<json*>& out) {
  // The pointers lead into the document itself and hold only until it is changed. The root is
  // included, so the list is never empty and even the whole document can be replaced.
  out.push_back(&j);
  if (j.is_object() || j.is_array())
    for (auto& child : j) CollectValues(child, out);
}

// Makes one random change in place: it either renames a key of an object or overwrites a value.
// Values are collected again on each call, because the change before may have moved or removed
// them.
void Mutate(json& doc, std::mt19937& rng) {
  std::vector<json*> values;
  CollectValues(doc, values);
  json& target = *values[rng() % values.size()];
  if (target.is_object() && !target.empty() && rng() % 3 == 0) {
    // Rename a key: unknown fields, missing required ones, "$type" games.
    auto it = target.begin();
    std::advance(it, static_cast<long>(rng() % target.size()));
    // Value and key are copied before the erase, which invalidates the iterator; `names` also
    // points into the key's text.
    json value = *it;
    std::string key = it.key();
    target.erase(it);
    const char* names[] = {"$type", "type", "overrides", "children", key.c_str()};
    // Half of the names get an "x", so "type" may become "typex". A name already in the object has
    // its value overwritten.
    target[std::string(names[rng() % std::size(names)]) + (rng() % 2 ? "" : "x")] = value;
    return;
  }
  target = kReplacements[rng() % std::size(kReplacements)];
}

TEST_F(ContentTest, MutatedContentNeverCrashes) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TestContent("basic"))) {
    if (!entry.is_regular_file()) continue;
    std::optional<std::string> text = engine::ReadFile(entry.path());
    ASSERT_TRUE(text);
    files[std::filesystem::relative(entry.path(), TestContent("basic")).generic_string()] = *text;
  }
  std::vector<std::string> mutable_files;
  // Files that are not valid JSON even with comments allowed stay in the set but are never picked,
  // as parsing them below would throw.
  for (const auto& [name, text] : files)
    if (json::accept(text, true)) mutable_files.push_back(name);

  engine::LogCapture quiet;
  // A fixed seed makes each run try the same 800 changes, so a crash can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 800; ++round) {
    std::map<std::string, std::string> changed = files;
    const std::string& name = mutable_files[rng() % mutable_files.size()];
    json doc = json::parse(changed[name], nullptr, true, true);
    // One to three changes in the same document; a later one can hit what an earlier one put
    // there.
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) Mutate(doc, rng);
    changed[name] = doc.dump();

    // Local to the round, so it is destroyed after the world reset below, and the objects made
    // from its assets are gone first.
    engine::ContentSet set;
    set.LoadFromMemory(changed, {});
    for (engine::Asset* asset : set.all()) {
      if (auto* tpl = dynamic_cast<engine::Template*>(asset)) tpl->Instantiate();
      if (auto* scene = dynamic_cast<engine::Scene*>(asset)) scene->Instantiate();
    }
    engine::World::Get().Frame(1.0f / 60.0f);
    engine::World::Get().Reset();
    // Keeps the captured log from growing through all the rounds.
    quiet.Clear();
  }
}

} // namespace
} // namespace fk_test
