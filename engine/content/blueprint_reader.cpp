#include "engine/content/blueprint_reader.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Keeps empty parts, so callers can reject them: "A/B" gives "A" and "B", "A/" gives "A" and an
// empty part, and an empty path gives one empty part, so the result has at least one entry. The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> out;
  while (true) {
    size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

// True for equal paths too, and an empty prefix matches any path. A path a[2].b starts with a and
// with a[2], but not with a[3].
bool StartsWith(const FieldPath& path, const FieldPath& prefix) {
  if (prefix.size() > path.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (!(path[i] == prefix[i])) return false;
  return true;
}

// The keys a node may have; others draw a warning. ReadProperty handles the plain ones, while
// template, components, children and overrides have their own steps in ReadNode. A new property
// needs an entry here as well as a branch in ReadProperty.
constexpr std::string_view kNodeKeys[] = {"template",   "name",     "tag",      "layer",
                                          "active",     "position", "rotation", "scale",
                                          "components", "children", "overrides"};

class Reader {
public:
  Reader(BlueprintSource& source, Blueprint& out)
      : source_(source), reader_(*source.reader), out_(out) {}

  void Run(const json& nodes, const std::string& path) {
    // Hooked up for this run so that reference fields met by the FieldReader come back to
    // RecordReference, which knows the nodes.
    reader_.resolve_object = [this](std::string_view target, const ValueType& type,
                                    const FieldPath& steps, std::string* error) {
      return RecordReference(target, type, steps, error);
    };
    if (source_.scene_scope) {
      if (!nodes.is_array()) {
        reader_.Error(path, "expected a list of objects, got " + DescribeJson(nodes));
      } else {
        for (size_t i = 0; i < nodes.size(); ++i)
          ReadNode(nodes[i], -1, path + "[" + std::to_string(i) + "]");
      }
    } else if (!nodes.is_object()) {
      reader_.Error(path, "expected the root object, got " + DescribeJson(nodes));
    } else {
      ReadNode(nodes, -1, path);
    }
    // The order matters: RecordReference looks for a matching component on the target node, so
    // every component has to exist before the first field is read. Overrides come last because
    // they replace values and references that are already in place.
    CreateComponents();
    ReadComponentFields();
    ApplyOverrides();
    // The callback holds this Reader, which is a temporary in ReadBlueprint, while the FieldReader
    // belongs to the caller and lives on.
    reader_.resolve_object = nullptr;
  }

private:
  // A node's "components" value, noted in the node pass and turned into prototypes by
  // CreateComponents.
  struct ComponentList {
    int node;
    const json* list;
    std::string path;
  };
  // A prototype that exists but whose fields are still unread. It is named by two indices and not
  // by a pointer, because the component vector can move its entries as it grows.
  struct PendingComponent {
    int node;
    int component;
    const json* json_value;
    std::string path;
    // The class was named by "$type", which leaves "type" free to be one of the component's own
    // fields.
    bool dollar_type;
  };
  struct PendingOverrides {
    // Index of the instance's first node, from which override paths start.
    int base;
    const json* overrides;
    std::string path;
  };

  // The returned reference lasts only until a node is added, since that can move the vector;
  // ReadNode therefore keeps the index and looks the node up again.
  Blueprint::Node& Node(int index) { return out_.nodes()[static_cast<size_t>(index)]; }

  // Adds one node, or a whole copy of a template, and then recurses into "children". A node is
  // added before its children, so a parent's index is smaller than theirs, as Blueprint requires.
  // An early return drops the node together with everything below it.
  void ReadNode(const json& j, int parent, const std::string& path) {
    if (!j.is_object()) {
      reader_.Error(path, "expected an object, got " + DescribeJson(j));
      return;
    }
    int index;
    auto tpl = j.find("template");
    if (tpl != j.end()) {
      if (!tpl->is_string()) {
        reader_.Error(path + ".template", "expected a template path, got " + DescribeJson(*tpl));
        return;
      }
      std::string error;
      const Blueprint* blueprint = source_.find_template(tpl->get<std::string>(), &error);
      if (!blueprint) {
        reader_.Error(path + ".template", error);
        return;
      }
      // Append copies the template's nodes and yields the index of the first, which stands for
      // this JSON object from here on. Properties read below thus replace the template's values,
      // and "components" and "children" add to what the template brought.
      index = out_.Append(*blueprint, parent);
      if (auto o = j.find("overrides"); o != j.end())
        overrides_.push_back(PendingOverrides{index, &*o, path + ".overrides"});
    } else {
      out_.nodes().emplace_back();
      index = static_cast<int>(out_.nodes().size()) - 1;
      Node(index).parent = parent;
      Node(index).name = "GameObject";
      if (j.contains("overrides"))
        reader_.Warning(path + ".overrides", "only template instances take overrides");
    }
    for (const auto& [key, value] : j.items()) {
      // Keys starting with "$" are passed over without a warning.
      if (!key.empty() && key[0] == '$') continue;
      bool known = false;
      for (std::string_view k : kNodeKeys) known |= key == k;
      if (!known) {
        reader_.Warning(path + "." + key, "not an object property");
        continue;
      }
      if (key != "template" && key != "components" && key != "children" && key != "overrides")
        ReadProperty(index, key, value, path + "." + key);
    }
    if (auto c = j.find("components"); c != j.end())
      lists_.push_back(ComponentList{index, &*c, path + ".components"});
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) {
        reader_.Error(path + ".children", "expected a list of objects, got " + DescribeJson(*c));
      } else {
        for (size_t i = 0; i < c->size(); ++i)
          ReadNode((*c)[i], index, path + ".children[" + std::to_string(i) + "]");
      }
    }
  }

  // An object property; false when `key` names none.
  bool ReadProperty(int index, std::string_view key, const json& value, const std::string& path) {
    // Holding a reference is fine here, as reading a property adds no nodes.
    Blueprint::Node& node = Node(index);
    if (key == "name") {
      // The last argument is the field path used for references; it is empty because node
      // properties hold none.
      reader_.ReadValue(ValueTypeOf<std::string>(), &node.name, value, path, {});
    } else if (key == "tag") {
      reader_.ReadValue(ValueTypeOf<std::string>(), &node.tag, value, path, {});
    } else if (key == "active") {
      reader_.ReadValue(ValueTypeOf<bool>(), &node.active, value, path, {});
    } else if (key == "layer") {
      // Read into a copy so that a bad value leaves the node's layer as it was: 31 is stored, 32
      // is reported and dropped.
      int layer = node.layer;
      if (reader_.ReadValue(ValueTypeOf<int>(), &layer, value, path, {})) {
        if (layer < 0 || layer > 31)
          reader_.Error(path, "expected a layer 0..31, got " + DescribeJson(value));
        else
          node.layer = layer;
      }
    } else if (key == "position") {
      reader_.ReadValue(ValueTypeOf<glm::vec3>(), &node.position, value, path, {});
    } else if (key == "rotation") {
      reader_.ReadValue(ValueTypeOf<glm::quat>(), &node.rotation, value, path, {});
    } else if (key == "scale") {
      // A single number scales all axes alike: 2 becomes (2, 2, 2).
      if (value.is_number())
        node.scale = glm::vec3(value.get<float>());
      else
        reader_.ReadValue(ValueTypeOf<glm::vec3>(), &node.scale, value, path, {});
    } else {
      // Lets ApplyOverride report an unknown name; ReadNode has already filtered its keys.
      return false;
    }
    return true;
  }

  // Makes the prototypes without their fields. New entries go behind those copied from a template,
  // so the component indices in the template's references stay right. A faulty entry is reported
  // and left out, so an index in the prototype list can differ from the position in the JSON list.
  void CreateComponents() {
    for (const ComponentList& list : lists_) {
      if (!list.list->is_array()) {
        reader_.Error(list.path, "expected a list of components, got " + DescribeJson(*list.list));
        continue;
      }
      for (size_t i = 0; i < list.list->size(); ++i) {
        const json& cj = (*list.list)[i];
        std::string path = list.path + "[" + std::to_string(i) + "]";
        if (!cj.is_object()) {
          reader_.Error(path, "expected a component object, got " + DescribeJson(cj));
          continue;
        }
        bool dollar = cj.contains("$type");
        auto t = cj.find(dollar ? "$type" : "type");
        if (t == cj.end() || !t->is_string()) {
          reader_.Error(path, "expected a \"type\" naming the component class");
          continue;
        }
        std::string name = t->get<std::string>();
        const TypeInfo* type = TypeRegistry::FindComponent(name);
        if (!type || !type->create_component) {
          // Tells three cases apart: the name is not registered at all, it is a component that has
          // no factory, or it is registered as something else.
          std::string why = !TypeRegistry::Find(name) ? "unknown component type \"" + name + "\""
                            : type                    ? "\"" + name + "\" is an abstract class"
                                                      : "\"" + name + "\" is not a component";
          reader_.Error(path + ".type", why);
          continue;
        }
        Blueprint::ComponentEntry entry;
        entry.type = type;
        entry.prototype = type->create_component();
        if (auto e = cj.find("enabled"); e != cj.end())
          reader_.ReadValue(ValueTypeOf<bool>(), &entry.enabled, *e, path + ".enabled", {});
        auto& components = Node(list.node).components;
        components.push_back(std::move(entry));
        pending_.push_back(PendingComponent{list.node, static_cast<int>(components.size()) - 1, &cj,
                                            path, dollar});
      }
    }
  }

  // Fills the prototypes from their JSON. The names that are not fields, "enabled" and perhaps
  // "type", are handed over as keys to leave out.
  void ReadComponentFields() {
    for (const PendingComponent& p : pending_) {
      const Blueprint::ComponentEntry& entry =
          Node(p.node).components[static_cast<size_t>(p.component)];
      // RecordReference takes the owner of a reference from these two members, so they must be set
      // before any field is read.
      current_node_ = p.node;
      current_component_ = p.component;
      void* object = entry.type->component_address(entry.prototype.get());
      if (p.dollar_type)
        reader_.ReadFields(*entry.type, object, *p.json_value, p.path, {}, {"enabled"});
      else
        reader_.ReadFields(*entry.type, object, *p.json_value, p.path, {}, {"type", "enabled"});
    }
  }

  // Walks from name to name with FindChild and returns a node index, or -1. In a scene
  // "House/Door" first looks for "House" among the roots, then for "Door" below it. In a template
  // the walk starts at node 0, the root, so "./Hinge/Panel" and "Hinge/Panel" are the same node.
  int ResolveNode(std::string_view target) const {
    if (out_.nodes().empty()) return -1;
    int node;
    std::vector<std::string_view> parts;
    if (source_.scene_scope) {
      if (target.empty()) return -1;
      parts = SplitPath(target);
      node = out_.FindChild(-1, parts.front());
      parts.erase(parts.begin());
    } else {
      if (target.substr(0, 2) == "./") target.remove_prefix(2);
      if (target.empty() || target == ".") return 0;
      parts = SplitPath(target);
      node = 0;
    }
    for (std::string_view part : parts) {
      // Also catches a first part that was not found among the roots.
      if (node < 0 || part.empty()) return -1;
      node = out_.FindChild(node, part);
    }
    return node;
  }

  // Called by the FieldReader for an object or component reference. It stores the indices instead
  // of a pointer, because the objects do not exist until the blueprint is instantiated. For a
  // component reference the first component the type accepts is taken, in list order; for an
  // object reference the component stays -1.
  bool RecordReference(std::string_view target, const ValueType& type, const FieldPath& steps,
                       std::string* error) {
    int node = ResolveNode(target);
    if (node < 0) {
      *error = "no object \"" + std::string(target) + "\"";
      return false;
    }
    int component = -1;
    if (type.kind == ValueKind::ComponentRef) {
      const auto& components = Node(node).components;
      for (size_t i = 0; i < components.size(); ++i) {
        if (type.accepts_component(components[i].prototype.get())) {
          component = static_cast<int>(i);
          break;
        }
      }
      if (component < 0) {
        *error = "object \"" + std::string(target) + "\" has no " + type.name;
        return false;
      }
    }
    out_.references().push_back(
        Blueprint::Reference{current_node_, current_component_, steps, node, component});
    return true;
  }

  // Runs after the whole tree is read, so an override also reaches objects and components that the
  // instance added itself. Overrides of an outer node are applied before those of nodes below it.
  void ApplyOverrides() {
    for (const PendingOverrides& p : overrides_) {
      if (!p.overrides->is_object()) {
        reader_.Error(p.path,
                      "expected an object of \"target\": value, got " + DescribeJson(*p.overrides));
        continue;
      }
      for (const auto& [key, value] : p.overrides->items())
        if (key.empty() || key[0] != '$')
          ApplyOverride(p.base, key, value, p.path + "[\"" + key + "\"]");
    }
  }

  // "[child/path:]Component[#n].field.sub[2][\"key\"]" or "[child/path:]property".
  void ApplyOverride(int base, std::string_view key, const json& value, const std::string& path) {
    int node = base;
    size_t colon = key.find(':');
    if (colon != std::string_view::npos) {
      for (std::string_view part : SplitPath(key.substr(0, colon))) {
        int child = part.empty() ? -1 : out_.FindChild(node, part);
        if (child < 0) {
          reader_.Error(path, "no object \"" + std::string(part) + "\" in the instance");
          return;
        }
        node = child;
      }
      key.remove_prefix(colon + 1);
    }
    size_t end = key.find_first_of(".[");
    std::string_view head = key.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : key.substr(end);
    if (tail.empty()) {
      if (!ReadProperty(node, head, value, path))
        reader_.Error(path, "expected an object property (name, tag, layer, active, position, "
                            "rotation, scale) or Component.field");
      return;
    }
    int nth = 0;
    if (size_t hash = head.find('#'); hash != std::string_view::npos) {
      nth = std::atoi(std::string(head.substr(hash + 1)).c_str());
      head = head.substr(0, hash);
    }
    const TypeInfo* wanted = TypeRegistry::Find(head);
    if (!wanted) {
      reader_.Error(path, "unknown component type \"" + std::string(head) + "\"");
      return;
    }
    auto& components = Node(node).components;
    int component = -1;
    for (size_t i = 0, seen = 0; i < components.size(); ++i) {
      if (components[i].type->IsA(*wanted) && static_cast<int>(seen++) == nth) {
        component = static_cast<int>(i);
        break;
      }
    }
    if (component < 0) {
      reader_.Error(path, "no " + std::string(head) + " on \"" + Node(node).name + "\"");
      return;
    }
    Blueprint::ComponentEntry& entry = components[static_cast<size_t>(component)];
    if (tail == ".enabled" && !entry.type->FindField("enabled")) {
      reader_.ReadValue(ValueTypeOf<bool>(), &entry.enabled, value, path, {});
      return;
    }

    void* address = entry.type->component_address(entry.prototype.get());
    const ValueType* vt = nullptr;
    const FieldInfo* last_field = nullptr; // when the path ends at a field
    FieldPath steps;
    size_t pos = 0;
    while (pos < tail.size()) {
      last_field = nullptr;
      if (tail[pos] == '.') {
        size_t stop = tail.find_first_of(".[", pos + 1);
        std::string name(tail.substr(
            pos + 1, stop == std::string_view::npos ? std::string_view::npos : stop - pos - 1));
        pos = stop == std::string_view::npos ? tail.size() : stop;
        if (vt && vt->kind == ValueKind::Map) {
          address = vt->map_slot(address, name);
          vt = vt->element;
          steps.push_back(FieldStep::OfKey(name));
          continue;
        }
        const TypeInfo* st = !vt                             ? entry.type
                             : vt->kind == ValueKind::Struct ? vt->struct_type()
                                                             : nullptr;
        const FieldInfo* field = st ? st->FindField(name) : nullptr;
        if (!field) {
          reader_.Error(path, "no field \"" + name + "\" in " + (st ? st->name : vt->name));
          return;
        }
        address = field->Address(address);
        vt = field->type;
        last_field = field;
        steps.push_back(FieldStep::OfField(field));
      } else if (tail[pos] == '[' && pos + 1 < tail.size() && tail[pos + 1] == '"') {
        size_t close = tail.find("\"]", pos + 2);
        if (close == std::string_view::npos || !vt || vt->kind != ValueKind::Map) {
          reader_.Error(path, "[\"key\"] needs a map field");
          return;
        }
        std::string name(tail.substr(pos + 2, close - pos - 2));
        pos = close + 2;
        address = vt->map_slot(address, name);
        vt = vt->element;
        steps.push_back(FieldStep::OfKey(name));
      } else if (tail[pos] == '[') {
        size_t close = tail.find(']', pos);
        if (close == std::string_view::npos || !vt || vt->kind != ValueKind::List) {
          reader_.Error(path, "[index] needs a list field");
          return;
        }
        std::string digits(tail.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        char* stop = nullptr;
        unsigned long index = std::strtoul(digits.c_str(), &stop, 10);
        size_t size = vt->size(address);
        if (digits.empty() || *stop != '\0' || index > size) {
          reader_.Error(path, "index " + digits + " is outside the list (" + std::to_string(size) +
                                  " entries; the next index appends)");
          return;
        }
        if (index == size) vt->resize(address, size + 1);
        address = vt->at(address, index);
        vt = vt->element;
        steps.push_back(FieldStep::OfIndex(index));
      } else {
        reader_.Error(path, "cannot read the field path \"" + std::string(tail) + "\"");
        return;
      }
    }
    // The new value replaces any reference the template set inside it.
    std::erase_if(out_.references(), [&](const Blueprint::Reference& r) {
      return r.node == node && r.component == component && StartsWith(r.path, steps);
    });
    current_node_ = node;
    current_component_ = component;
    if (last_field)
      reader_.ReadField(*last_field, address, value, path, steps);
    else
      reader_.ReadValue(*vt, address, value, path, steps);
  }

  BlueprintSource& source_;
  FieldReader& reader_;
  Blueprint& out_;
  std::vector<ComponentList> lists_;
  std::vector<PendingComponent> pending_;
  std::vector<PendingOverrides> overrides_;
  int current_node_ = 0;
  int current_component_ = 0;
};

} // namespace

void ReadBlueprint(const json& nodes, const std::string& text_path, BlueprintSource& source,
                   Blueprint& out) {
  Reader(source, out).Run(nodes, text_path);
}

} // namespace engine
