/*
 * Checks what the type registry knows of components and assets that describe their fields through
 * macros: field kinds and names, bases, execution order and per-frame calls. The small types here
 * cover the field kinds between them. The last test uses those descriptions on live objects,
 * creating a component by its type name, copying its fields and walking its references.
 */
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace registry_test {

// The values are not consecutive, so a table that mixed up value and position would fail: 5 is
// Cross, and 2 has no name at all.
enum class Mood { Calm = 1, Cross = 5 };
FK_ENUM(Mood, Calm, Cross)

enum class Unnamed { A = 3 };

struct Reading {
  int count = 0;
  FK_REFLECT(Reading)
  FK_FIELD(count)
  FK_REFLECT_END
};

// Deriving from Asset is what makes a pointer to it an asset reference in the registry; Reading, a
// plain struct, is held by value.
struct Note : engine::Asset {
  std::string text;
  FK_REFLECT(Note)
  FK_FIELD(text)
  FK_REFLECT_END
};

// The order of the field lines below matters, because the test compares the registered fields with
// its table by index.
class Probe : public engine::Component {
public:
  static constexpr int kExecutionOrder = 7;
  bool flag = false;
  // The narrow type tests that the integer range comes from the C++ type: 0 to 255.
  unsigned char small = 0;
  double precise = 0.0;
  Mood mood = Mood::Calm;
  // This enum has no FK_ENUM line, so it is expected to be described as "enum number" instead of
  // by its own name.
  Unnamed unnamed = Unnamed::A;
  std::vector<Reading> readings;
  std::map<std::string, std::vector<const Note*>> notes;
  engine::Handle<engine::GameObject> target;
  engine::Handle<Probe> other;
  int runtime = 0; // not reflected

  void FixedUpdate() override {}

  FK_REFLECT(Probe)
  FK_FIELD(flag)
  FK_FIELD(small)
  FK_FIELD(precise)
  FK_FIELD(mood)
  FK_FIELD(unnamed)
  FK_FIELD(readings)
  FK_FIELD(notes)
  FK_FIELD(target)
  FK_FIELD(other)
  FK_REFLECT_END
};

// Declares neither an execution order nor FixedUpdate, so the 7 and the fixed phase found in the
// registry must come from its base.
class LoudProbe : public Probe {
public:
  float volume = 1.0f;
  void Update() override {}
  FK_REFLECT_DERIVED(LoudProbe, Probe)
  FK_FIELD(volume)
  FK_REFLECT_END
};

// Registers the types under their bare names, without the namespace, and fixes whether each is
// found as a component or as an asset.
FK_COMPONENT(Probe)
FK_COMPONENT(LoudProbe)
FK_ASSET(Note)

using engine::TypeRegistry;
using engine::ValueKind;

TEST(TypeRegistry, DescribesEveryFieldOnce) {
  const engine::TypeInfo* probe = TypeRegistry::FindComponent("Probe");
  ASSERT_NE(probe, nullptr);
  struct Case {
    const char* field;
    ValueKind kind;
    const char* type_name;
  };
  const Case cases[] = {
      {"flag", ValueKind::Bool, "bool"},
      {"small", ValueKind::Int, "integer"},
      {"precise", ValueKind::Float, "number"},
      {"mood", ValueKind::Enum, "Mood"},
      {"unnamed", ValueKind::Enum, "enum number"},
      {"readings", ValueKind::List, "list of Reading"},
      {"notes", ValueKind::Map, "map of list of Note"},
      {"target", ValueKind::ObjectRef, "object"},
      {"other", ValueKind::ComponentRef, "Probe"},
  };
  // Has to stop the test on a mismatch, since the loop indexes both lists. It also proves that
  // "runtime" was left out.
  ASSERT_EQ(probe->fields.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].field);
    EXPECT_EQ(probe->fields[i].name, cases[i].field);
    EXPECT_EQ(probe->fields[i].type->kind, cases[i].kind);
    EXPECT_EQ(probe->fields[i].type->name, cases[i].type_name);
  }
  const engine::ValueType& small = *probe->FindField("small")->type;
  EXPECT_EQ(small.min_int, 0);
  EXPECT_EQ(small.max_int, 255);
  const engine::EnumTable* moods = probe->FindField("mood")->type->enum_table;
  ASSERT_NE(moods, nullptr);
  EXPECT_EQ(moods->NameList(), "Calm, Cross");
  EXPECT_EQ(moods->ValueOf("Cross"), 5);
  EXPECT_EQ(*moods->NameOf(1), "Calm");
  EXPECT_EQ(moods->NameOf(2), nullptr);
}

TEST(TypeRegistry, KnowsBasesOrderAndPerFrameCalls) {
  const engine::TypeInfo* loud = TypeRegistry::Find("LoudProbe");
  const engine::TypeInfo* probe = TypeRegistry::Find("Probe");
  ASSERT_TRUE(loud && probe);
  EXPECT_EQ(loud->Base(), probe);
  EXPECT_TRUE(loud->IsA(*probe));
  EXPECT_FALSE(probe->IsA(*loud));
  // Probe's fields are counted in and "volume" comes last, so an index into the base's fields
  // stays valid for the derived type.
  EXPECT_EQ(loud->fields.size(), probe->fields.size() + 1); // base fields first
  EXPECT_EQ(loud->fields.back().name, "volume");
  EXPECT_EQ(loud->execution_order, 7);
  EXPECT_EQ(probe->phases, engine::kPhaseFixedUpdate);
  EXPECT_EQ(loud->phases, engine::kPhaseFixedUpdate | engine::kPhaseUpdate);
  EXPECT_EQ(TypeRegistry::FindAsset("Note")->category, engine::TypeCategory::Asset);
  EXPECT_EQ(TypeRegistry::FindAsset("Probe"), nullptr);
  EXPECT_EQ(TypeRegistry::FindComponent("Note"), nullptr);
}

TEST(TypeRegistry, CopiesFieldsAndFindsReferences) {
  // There is no fixture to clear the world here, so the test resets it on both sides.
  engine::World::Get().Reset();
  engine::GameObject* a = engine::GameObject::Create("A");
  auto* p = a->AddComponent<LoudProbe>();
  p->volume = 3.0f;
  p->readings = {Reading{4}};
  p->target = a;
  p->other = p;
  p->runtime = 9;
  Note note;
  // One real pointer and one null, inside a list inside a map. Both are counted as asset
  // references below, so the walk reaches nested containers and reports empty references too.
  p->notes["x"] = {&note, nullptr};

  engine::GameObject* b = engine::GameObject::Create("B");
  engine::Component* copy = b->AddComponentByTypeName("LoudProbe");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->TypeName(), "LoudProbe");
  const engine::TypeInfo* type = TypeRegistry::Of(*p);
  // The destination comes first. The copy is known only as a Component, so both sides ask the type
  // for the address its fields are reached from.
  type->CopyFields(type->component_address(copy), type->component_address(p));
  // The cast holds because the component was created by that very name, and its type name was
  // checked above.
  auto* q = static_cast<LoudProbe*>(copy);
  EXPECT_EQ(q->volume, 3.0f);
  EXPECT_EQ(q->readings[0].count, 4);
  // The source holds 9, but the field is not reflected, so the copy keeps its initial value.
  EXPECT_EQ(q->runtime, 0);

  int objects = 0, components = 0, assets = 0;
  engine::ForEachReference(*type, type->component_address(p),
                           [&](const engine::ValueType& t, void*) {
                             objects += t.kind == ValueKind::ObjectRef;
                             components += t.kind == ValueKind::ComponentRef;
                             assets += t.kind == ValueKind::AssetRef;
                           });
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(components, 1);
  EXPECT_EQ(assets, 2);
  // Clears the objects while "note" still exists, because the source and its copy point to it.
  engine::World::Get().Reset();
}

} // namespace registry_test
