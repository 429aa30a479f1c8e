#include "tools/scene_uid_pass.h"

#include "engine/core/file_util.h"
#include "engine/core/type_registry.h"
#include "game/core/unique_id.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace furrowkin_tools {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kMaxTemplateDepth = 32; // a template that includes itself stops here
constexpr size_t kLineLength = 96;    // of the written file, indentation included

// A UniqueID inside a template, as seen from the root of an instance of it.
struct TemplateSlot {
  std::string node_path; // "" for the root, "Roof/Chimney" below it
  int nth = 0;           // among the UniqueIDs of that object
  std::string prefix;
  std::string id;
  bool reachable = true; // an override can name the object (its name is not shadowed)
};

// A UniqueID of the scene and how to write its identifier back.
struct SceneSlot {
  std::string where;
  bool reachable = true;
  std::unique_ptr<Furrowkin::UniqueID> uid; // a detached component, never in the World
  // Empty until the caller of NewSlot sets it; Run calls it only for a reachable slot whose
  // identifier changed.
  std::function<void(const std::string&)> write;
};

bool IsUniqueIDType(const Json& component) {
  if (!component.is_object()) return false;
  // "$type" takes precedence over "type". A type known to the registry also counts when it derives
  // from UniqueID; an unregistered name has to be exactly "UniqueID".
  auto t = component.find("$type");
  if (t == component.end()) t = component.find("type");
  if (t == component.end() || !t->is_string()) return false;
  const std::string name = t->get<std::string>();
  const engine::TypeInfo* type = engine::TypeRegistry::FindComponent(name);
  if (!type) return name == "UniqueID";
  return type->IsA(engine::TypeInfoOf<Furrowkin::UniqueID>());
}

std::string StringField(const Json& object, const char* key) {
  // An absent field and one that is not a string both read as empty.
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string JoinPath(const std::string& parent, const std::string& child) {
  // Skipping an empty side matters because "" is the path of a template's root: joining "Shed" and
  // "" gives "Shed", not "Shed/".
  if (parent.empty()) return child;
  if (child.empty()) return parent;
  return parent + "/" + child;
}

// The override key a template instance uses for a field of the nth UniqueID
// on the object at `node_path`.
std::string OverrideKey(const std::string& node_path, int nth, const char* field,
                        bool explicit_nth = false) {
  // For example, "Roof/Chimney" with nth 1 gives "Roof/Chimney:UniqueID#1.unique_id", while the
  // root with nth 0 gives plain "UniqueID.unique_id".
  std::string key = node_path.empty() ? std::string() : node_path + ":";
  key += "UniqueID";
  if (nth > 0 || explicit_nth) key += "#" + std::to_string(nth);
  return key + "." + field;
}

// Applies the overrides of one instance to a field of a slot inside it.
void ApplyOverride(const Json& node, const std::string& node_path, int nth, const char* field,
                   std::string& value) {
  auto overrides = node.find("overrides");
  if (overrides == node.end() || !overrides->is_object()) return;
  // The first UniqueID of an object can be addressed both as "UniqueID" and as "UniqueID#0"; the
  // second spelling is read last and wins if both are present. For a higher nth the two keys would
  // be identical, so one lookup is enough.
  for (bool explicit_nth : {false, true}) {
    if (explicit_nth && nth > 0) break;
    auto it = overrides->find(OverrideKey(node_path, nth, field, explicit_nth));
    if (it != overrides->end() && it->is_string()) value = it->get<std::string>();
  }
}

class Pass {
public:
  Pass(fs::path content, bool clear) : content_(std::move(content)), clear_(clear) {}

  UidPassResult Run(const std::string& scene_text) {
    UidPassResult result;
    Json doc;
    try {
      doc = Json::parse(scene_text, nullptr, true, true);
    } catch (const Json::exception& e) {
      result.error = std::string("not valid JSON: ") + e.what();
      return result;
    }
    if (!Json::accept(scene_text)) warnings_.push_back("comments in the file are not kept");
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (objects == doc.end() || !objects->is_array()) {
      result.error = "expected a scene with a list of \"objects\"";
      return result;
    }
    for (Json& node : *objects) WalkScene(node, "");
    if (!error_.empty()) {
      result.error = error_;
      return result;
    }

    std::vector<Furrowkin::UniqueID*> uids;
    for (SceneSlot& slot : slots_) uids.push_back(slot.uid.get());
    std::vector<std::string> before;
    for (Furrowkin::UniqueID* uid : uids) before.push_back(uid->unique_id);
    if (clear_)
      Furrowkin::UniqueID::ClearAll(uids);
    else
      Furrowkin::UniqueID::GenerateAll(uids);

    for (size_t i = 0; i < slots_.size(); ++i) {
      const std::string& now = slots_[i].uid->unique_id;
      if (now == before[i]) continue;
      if (!slots_[i].reachable) {
        warnings_.push_back(slots_[i].where +
                            ": left as it is; another object of the same name comes first in "
                            "its template, so an override cannot reach it");
        continue;
      }
      slots_[i].write(now);
      result.changes.push_back(slots_[i].where + ": '" + before[i] + "' -> '" + now + "'");
    }
    result.ok = true;
    result.identified = int(slots_.size());
    result.warnings = warnings_;
    result.text = Dump(doc);
    // Never hand back a file that reads as something else than what was meant.
    if (Json::parse(result.text, nullptr, false) != doc) {
      result.ok = false;
      result.error = "the written scene does not read back as the same JSON";
    }
    return result;
  }

private:
  // An object of the scene file. Its own components are edited in place, so
  // scene objects need no unique names; objects inside a template instance
  // are reached through the instance's overrides.
  void WalkScene(Json& node, const std::string& parent_where) {
    if (!node.is_object()) return;
    const std::string where = JoinPath(parent_where, NodeName(node));
    if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
      std::optional<std::vector<TemplateSlot>> inner = TemplateSlots(tpl->get<std::string>(), 0);
      // The failure is already recorded by Fail. Siblings are still walked, but Run discards the
      // outcome.
      if (!inner) return;
      for (const TemplateSlot& t : *inner) {
        SceneSlot* slot = NewSlot(JoinPath(where, t.node_path), t.reachable);
        slot->uid->uid_prefix = t.prefix;
        slot->uid->unique_id = t.id;
        // Values from the template come first and this instance's overrides replace them, so the
        // component starts with what the instance really has.
        ApplyOverride(node, t.node_path, t.nth, "uid_prefix", slot->uid->uid_prefix);
        ApplyOverride(node, t.node_path, t.nth, "unique_id", slot->uid->unique_id);
        std::string key = OverrideKey(t.node_path, t.nth, "unique_id");
        Json* instance = &node;
        // Capturing a pointer is sound because `node` is an element of an "objects" or "children"
        // array. Writes add keys to objects but never resize those arrays, so the element stays
        // put even when "overrides" is created here.
        slot->write = [instance, key](const std::string& id) {
          (*instance)["overrides"][key] = id;
        };
      }
    }
    if (auto components = node.find("components");
        components != node.end() && components->is_array()) {
      for (Json& component : *components) {
        if (!IsUniqueIDType(component)) continue;
        SceneSlot* slot = NewSlot(where, true);
        slot->uid->uid_prefix = StringField(component, "uid_prefix");
        slot->uid->unique_id = StringField(component, "unique_id");
        Json* target = &component;
        slot->write = [target](const std::string& id) { (*target)["unique_id"] = id; };
      }
    }
    // Slots are added in the order template, own components, children. That order decides which
    // holder of a duplicate comes first, so changing it changes who keeps the identifier.
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (Json& child : *children) WalkScene(child, where);
    }
  }

  SceneSlot* NewSlot(std::string where, bool reachable) {
    slots_.push_back(
        SceneSlot{std::move(where), reachable, std::make_unique<Furrowkin::UniqueID>(), nullptr});
    // Points into the vector, so it is valid only until the next NewSlot. The components live on
    // the heap and do not move, which lets Run gather raw pointers to them.
    return &slots_.back();
  }

  // The UniqueIDs of a template file, from its root; none (and the pass
  // fails) when the template cannot be read.
  std::optional<std::vector<TemplateSlot>> TemplateSlots(const std::string& path, int depth) {
    // The cached slots carry no overrides of the instance that asked; each caller applies its own
    // to its copy.
    if (auto cached = templates_.find(path); cached != templates_.end()) return cached->second;
    // The scene asks with depth 0 and each nesting adds 1, so depth 32 is still read and 33 fails.
    // The cache cannot end such a loop, since a template enters it only once fully walked.
    if (depth > kMaxTemplateDepth) {
      Fail("template \"" + path + "\" includes itself");
      return std::nullopt;
    }
    std::string file = path;
    if (fs::path(file).extension() != ".json") file += ".json";
    std::string read_error;
    std::optional<std::string> text = engine::ReadFile(content_ / file, &read_error);
    if (!text) {
      Fail("template \"" + path + "\" cannot be read: " + read_error);
      return std::nullopt;
    }
    Json doc;
    try {
      doc = Json::parse(*text, nullptr, true, true);
    } catch (const Json::exception& e) {
      Fail(file + ": not valid JSON: " + e.what());
      return std::nullopt;
    }
    auto root = doc.is_object() ? doc.find("root") : doc.end();
    if (root == doc.end() || !root->is_object()) {
      Fail(file + ": a template needs a root object");
      return std::nullopt;
    }
    std::vector<TemplateSlot> out;
    std::map<std::string, int> nth;
    // The root's path is empty, whatever its name, because override keys start below it. A
    // template without UniqueIDs yields an empty list, which is not a failure.
    if (!WalkTemplate(*root, "", true, depth, nth, out)) return std::nullopt;
    templates_[path] = out;
    return out;
  }

  bool WalkTemplate(const Json& node, const std::string& path, bool reachable, int depth,
                    std::map<std::string, int>& nth, std::vector<TemplateSlot>& out) {
    if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
      std::optional<std::vector<TemplateSlot>> inner =
          TemplateSlots(tpl->get<std::string>(), depth + 1);
      if (!inner) return false;
      for (TemplateSlot t : *inner) {
        // Overrides must be applied while node_path is still relative to this instance, hence
        // before the join below. Outer templates run later than inner ones, so the outermost
        // override wins.
        ApplyOverride(node, t.node_path, t.nth, "uid_prefix", t.prefix);
        ApplyOverride(node, t.node_path, t.nth, "unique_id", t.id);
        t.node_path = JoinPath(path, t.node_path);
        t.reachable = t.reachable && reachable;
        // Components added on the instance itself are numbered after those of its template: if the
        // template's root has one UniqueID with nth 0, the counter becomes 1 and the next gets nth
        // 1.
        nth[t.node_path] = std::max(nth[t.node_path], t.nth + 1);
        out.push_back(std::move(t));
      }
    }
    if (auto components = node.find("components");
        components != node.end() && components->is_array()) {
      for (const Json& component : *components) {
        if (!IsUniqueIDType(component)) continue;
        out.push_back(TemplateSlot{path, nth[path]++, StringField(component, "uid_prefix"),
                                   StringField(component, "unique_id"), reachable});
      }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      std::set<std::string> names;
      for (const Json& child : *children) {
        if (!child.is_object()) continue;
        std::string name = NodeName(child);
        // Overrides find the first child of a name; later ones are shadowed.
        bool first = names.insert(name).second;
        // Being shadowed is inherited: everything below a second "Door" is unreachable too, even
        // if its own name is unique there.
        if (!WalkTemplate(child, JoinPath(path, name), reachable && first, depth, nth, out))
          return false;
      }
    }
    return true;
  }

  // The object's name as the loader gives it: its own, its template root's,
  // or "GameObject".
  std::string NodeName(const Json& node) {
    if (auto n = node.find("name"); n != node.end() && n->is_string()) return n->get<std::string>();
    if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
      std::string file = tpl->get<std::string>();
      if (fs::path(file).extension() != ".json") file += ".json";
      if (std::optional<std::string> text = engine::ReadFile(content_ / file)) {
        // This parse does not throw; broken text gives a value that is not an object and the name
        // falls back to "GameObject". Reporting the bad template is left to TemplateSlots.
        Json doc = Json::parse(*text, nullptr, false, true);
        if (doc.is_object() && doc.contains("root") && doc["root"].is_object())
          return NodeName(doc["root"]);
      }
    }
    return "GameObject";
  }

  void Fail(std::string message) {
    // Keeps the first failure, since later ones may come from walking on after it.
    if (error_.empty()) error_ = std::move(message);
  }

  // Laid out like the hand-written content files: an object or list of
  // plain values that fits the line stays on one line ({ "type": "TheGame" },
  // [0, 1, 0]); everything else is indented by two.
  static std::string Dump(const Json& j) {
    std::string out;
    DumpValue(j, 0, out);
    out += "\n";
    return out;
  }
  static bool IsPlain(const Json& j) {
    if (!j.is_structured()) return true;
    if (!j.is_array()) return false;
    for (const Json& e : j)
      if (e.is_structured()) return false;
    return true;
  }
  // The one-line form, or "" when the value does not fit or holds nested
  // objects. A plain value is always written whole, however long: a line
  // width is a matter of looks, never a reason to drop or split a value.
  static std::string OneLine(const Json& j, size_t room) {
    if (!j.is_structured()) return j.dump();
    std::string line;
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!IsPlain(it.value())) return "";
        std::string value = OneLine(it.value(), room);
        if (value.empty()) return "";
        line += (line.empty() ? "{ " : ", ") + Json(it.key()).dump() + ": " + value;
      }
      line = line.empty() ? "{}" : line + " }";
    } else {
      for (const Json& e : j) {
        if (e.is_structured()) return "";
        line += (line.empty() ? "[" : ", ") + e.dump();
      }
      line = line.empty() ? "[]" : line + "]";
    }
    return line.size() <= room ? line : "";
  }
  static void DumpValue(const Json& j, size_t indent, std::string& out) {
    std::string line = OneLine(j, kLineLength > indent ? kLineLength - indent : 0);
    if (!line.empty()) {
      out += line;
      return;
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += pad;
      if (j.is_object()) out += Json(it.key()).dump() + ": ";
      DumpValue(it.value(), indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (j.is_object() ? "}" : "]");
  }

  fs::path content_;
  bool clear_ = false;
  std::vector<SceneSlot> slots_;
  // Keyed by the path as written in the file, so "templates/shed" and "templates/shed.json" are
  // read and stored separately.
  std::map<std::string, std::vector<TemplateSlot>> templates_;
  std::vector<std::string> warnings_;
  std::string error_;
};

} // namespace

UidPassResult GenerateSceneUIDs(const std::string& scene_text, const fs::path& content,
                                bool clear) {
  Pass pass(content, clear);
  return pass.Run(scene_text);
}

} // namespace furrowkin_tools
