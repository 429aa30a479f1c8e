#pragma once
// Small components and assets for the content tests, registered in
// content_test_types.cpp, and a fixture that gives each test a fresh World
// and asset database.

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/enum_table.h"
#include "engine/core/file_util.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

namespace fk_test {

enum class Kind { Plain = 0, Fancy = 10, Grand = 20 };
FK_ENUM(Kind, Plain, Fancy, Grand)

// What lifecycle calls arrived, in order ("Door.Awake Front").
std::vector<std::string>& Journal();

struct TestGroup : engine::Asset {
  std::string group_id;
  FK_REFLECT(TestGroup)
  FK_FIELD(group_id)
  FK_REFLECT_END
};

struct TestItem;

struct TestLoot {
  const TestItem* item = nullptr;
  int quantity = 1;
  FK_REFLECT(TestLoot)
  FK_FIELD(item)
  FK_FIELD(quantity)
  FK_REFLECT_END
};

struct TestItem : engine::Asset {
  std::string id;
  Kind type = Kind::Plain;
  int inventory_max = 20;
  float weight = 1.0f;
  bool stackable = false;
  std::vector<const TestGroup*> groups;
  const TestItem* container = nullptr;
  const engine::Template* prefab = nullptr;
  std::vector<TestLoot> loot;
  std::map<std::string, int> values;
  glm::vec3 offset{0.0f};
  glm::vec4 tint{1.0f};
  glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Curve growth;
  int code_only = 0;

  int loaded_calls = 0; // run-time state, not reflected
  void OnLoaded() override { ++loaded_calls; }

  FK_REFLECT(TestItem)
  FK_FIELD(id)
  FK_FIELD(type)
  FK_FIELD(inventory_max)
  FK_FIELD(weight)
  FK_FIELD(stackable)
  FK_FIELD(groups)
  FK_FIELD(container)
  FK_FIELD(prefab)
  FK_FIELD(loot)
  FK_FIELD(values)
  FK_FIELD(offset)
  FK_FIELD(tint)
  FK_FIELD(facing)
  FK_FIELD(growth)
  FK_FIELD(code_only, engine::FieldOptions::kNotLoaded)
  FK_REFLECT_END
};

struct TestTool : TestItem {
  float durability = 10.0f;
  FK_REFLECT_DERIVED(TestTool, TestItem)
  FK_FIELD(durability)
  FK_REFLECT_END
};

// An asset class with a required field.
struct TestRecipe : engine::Asset {
  const TestItem* result = nullptr;
  FK_REFLECT(TestRecipe)
  FK_FIELD(result, engine::FieldOptions::kRequired)
  FK_REFLECT_END
};

class TestLamp : public engine::Component {
public:
  float brightness = 1.0f;
  glm::vec4 color{1.0f};
  Kind type = Kind::Plain; // a field named like the class key
  int flickers = 0;        // run-time state

  void Awake() override;
  void OnEnable() override;

  FK_REFLECT(TestLamp)
  FK_FIELD(brightness)
  FK_FIELD(color)
  FK_FIELD(type)
  FK_REFLECT_END
};

// A struct inside a component that holds a reference.
struct TestSlot {
  std::string name;
  engine::Handle<engine::GameObject> anchor;
  FK_REFLECT(TestSlot)
  FK_FIELD(name)
  FK_FIELD(anchor)
  FK_REFLECT_END
};

class TestDoor : public engine::Component {
public:
  static constexpr int kExecutionOrder = -10;

  float open_angle = 90.0f;
  std::string label;
  Kind kind = Kind::Plain;
  engine::Handle<engine::GameObject> hinge;
  engine::Handle<TestLamp> lamp;
  std::vector<engine::Handle<engine::GameObject>> parts;
  const TestItem* key_item = nullptr;
  std::map<std::string, float> sounds;
  std::vector<TestSlot> slots;

  int opens = 0;                                     // run-time state
  engine::Handle<engine::GameObject> hinge_at_awake; // what Awake saw
  float lamp_brightness_at_awake = -1.0f;

  void Awake() override;
  void Update() override {}

  FK_REFLECT(TestDoor)
  FK_FIELD(open_angle)
  FK_FIELD(label)
  FK_FIELD(kind)
  FK_FIELD(hinge)
  FK_FIELD(lamp)
  FK_FIELD(parts)
  FK_FIELD(key_item)
  FK_FIELD(sounds)
  FK_FIELD(slots)
  FK_REFLECT_END
};

// A derived component that inherits its base's reflection.
class TestBigDoor : public TestDoor {
public:
  void LateUpdate() override {}
};

// A component that must exist first in a scene.
class TestFirst : public engine::Component {
public:
  static constexpr int kExecutionOrder = -100;
  void Awake() override;
};

// Registered but abstract.
class TestAbstract : public engine::Component {
public:
  virtual void Act() = 0;
};

// A file kind: the asset reads its own file when asked.
struct TestSound : engine::Asset {
  FK_REFLECT(TestSound)
  FK_REFLECT_END
};

// Writes JSON files into a fresh temporary content folder.
class TempContent {
public:
  TempContent();
  ~TempContent();
  void Write(const std::string& relative, const std::string& text) const;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// The checked-in test content of tests/data/content/NAME.
std::filesystem::path TestContent(const std::string& name);

class ContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::AssetDatabase::Unload();
    Journal().clear();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::AssetDatabase::Unload();
  }
};

} // namespace fk_test
