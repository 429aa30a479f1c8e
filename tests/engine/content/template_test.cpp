/*
 * Checks how template files become live objects, and what happens when parts of them are wrong.
 * AssetDatabase::Load reads a folder, Get finds a template by its path, and Instantiate builds the
 * object tree, fills in fields and references, and only then lets components wake. The same rules
 * are tested for copies of live objects, for templates that nest and override others, and for
 * components added by class name. Loading replaces the shared database and instances go into the
 * shared world, so a test that loads several folders resets the world between them.
 */
#include "content_test_types.h"

#include "engine/core/mathf.h"
#include "engine/core/transform.h"

#include <memory>

namespace fk_test {
namespace {

using engine::AssetDatabase;
using engine::GameObject;
using engine::Template;

// Compares each axis on its own, so a failure names the axis. The tolerance of 1e-4 absorbs
// rounding from combining poses.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

class TemplateTest : public ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::LogCapture quiet;
    AssetDatabase::Load(TestContent("basic"));
    door_ = AssetDatabase::Get<Template>("templates/door");
    // A fatal failure in SetUp keeps the test body from running, so tests can use door_ without
    // checking it again.
    ASSERT_NE(door_, nullptr);
  }
  const Template* door_ = nullptr;
};

TEST_F(TemplateTest, InstanceHasTheFieldsAndItsOwnReferences) {
  // This overload sets only the position. The rotation still comes from the template, as the angle
  // check below shows.
  GameObject* door = door_->Instantiate(glm::vec3(1, 2, 3));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->name(), "Door");
  EXPECT_EQ(door->tag(), "Door");
  EXPECT_EQ(door->layer(), 3);
  ExpectNear(door->transform().Position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(engine::mathf::Angle(door->transform().Rotation(), engine::mathf::Euler(0, 90, 0)),
              0.0f, 0.01f); // the template's own rotation

  engine::Transform* hinge = door->transform().Find("Hinge");
  ASSERT_NE(hinge, nullptr);
  ExpectNear(hinge->LocalPosition(), glm::vec3(0.5f, 0, 0));
  engine::Transform* lamp_object = door->transform().Find("Hinge/Lamp");
  ASSERT_NE(lamp_object, nullptr);
  ExpectNear(lamp_object->LocalPosition(), glm::vec3(0, 2, 0));
  auto* lamp = lamp_object->gameObject().GetComponent<TestLamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_FLOAT_EQ(lamp->brightness, 3.0f); // the nested instance's override
  EXPECT_EQ(lamp->color, glm::vec4(1, 0.5f, 0, 1));

  auto* d = door->GetComponent<TestDoor>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->open_angle, 75.0f);
  EXPECT_EQ(d->label, "front");
  EXPECT_EQ(d->kind, Kind::Grand);
  // References must lead to objects of this instance, so they are compared with what a search from
  // the new root finds.
  EXPECT_EQ(d->hinge.Get(), &hinge->gameObject());
  EXPECT_EQ(d->lamp.Get(), lamp);
  ASSERT_EQ(d->parts.size(), 3u);
  EXPECT_EQ(d->parts[0].Get(), &hinge->gameObject());
  // A reference may also name the root that holds it.
  EXPECT_EQ(d->parts[1].Get(), door);
  EXPECT_EQ(d->parts[2].Get(), &lamp_object->gameObject());
  // Assets are shared, not copied with the instance: the field holds the very pointer that the
  // database returns.
  EXPECT_EQ(d->key_item, AssetDatabase::Get<TestItem>("items/stick"));
  EXPECT_EQ(d->sounds.at("open"), 0.5f);
  ASSERT_EQ(d->slots.size(), 2u);
  EXPECT_EQ(d->slots[0].anchor.Get(), &lamp_object->gameObject()); // inside a struct in a list
  EXPECT_TRUE(d->slots[1].anchor.IsEmpty());
}

TEST_F(TemplateTest, AwakeComesAfterEveryFieldAndReference) {
  GameObject* door = door_->Instantiate();
  auto* d = door->GetComponent<TestDoor>();
  // The door stores what it sees in Awake. Equal values prove that the hinge was set by then, and
  // the 3 on the next line proves that the nested lamp had its override before its own Awake ran.
  EXPECT_EQ(d->hinge_at_awake.Get(), d->hinge.Get());
  EXPECT_FLOAT_EQ(d->lamp_brightness_at_awake, 3.0f);
  // Execution order first (the door's is -10), then creation order.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"Door.Awake Door", "Lamp.Awake Lamp", "Lamp.OnEnable Lamp"}));
}

TEST_F(TemplateTest, InstancesAreIndependentCopies) {
  GameObject* a = door_->Instantiate(glm::vec3(0));
  GameObject* b = door_->Instantiate(glm::vec3(5, 0, 0), engine::mathf::Euler(0, 0, 0));
  auto* da = a->GetComponent<TestDoor>();
  auto* db = b->GetComponent<TestDoor>();
  da->open_angle = 10.0f;
  // Emptying one instance's list must leave the other's three entries alone, which would fail if
  // the two shared storage.
  da->parts.clear();
  EXPECT_FLOAT_EQ(db->open_angle, 75.0f);
  EXPECT_NE(da->hinge.Get(), db->hinge.Get());
  EXPECT_EQ(db->parts.size(), 3u);
  // A rotation passed in replaces the template's 90 degrees about Y instead of being added to it.
  EXPECT_NEAR(engine::mathf::Angle(b->transform().Rotation(), engine::mathf::Identity()), 0.0f,
              0.01f);
  // A third instance made after the edits shows that changing an instance does not write back into
  // the template.
  GameObject* c = door_->Instantiate();
  EXPECT_FLOAT_EQ(c->GetComponent<TestDoor>()->open_angle, 75.0f);
}

TEST_F(TemplateTest, InstanceUnderAParentKeepsTheWorldPose) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition(glm::vec3(100, 0, 0));
  GameObject* door =
      door_->Instantiate(glm::vec3(1, 0, 0), engine::mathf::Identity(), &parent->transform());
  EXPECT_EQ(door->transform().Parent(), &parent->transform());
  // The pose passed with a parent is a world pose. With the parent at x = 100 and the door at x =
  // 1, its local x has to be -99.
  ExpectNear(door->transform().Position(), glm::vec3(1, 0, 0));
  GameObject* local = door_->Instantiate(&parent->transform());
  // With a parent and no pose, the placement is local instead: the door sits on its parent, at
  // world x = 100.
  ExpectNear(local->transform().LocalPosition(), glm::vec3(0));
}

TEST_F(TemplateTest, CopyOfALiveObjectRemapsReferencesInsideIt) {
  GameObject* sun = GameObject::Create("Sun");
  TestLamp* sun_lamp = sun->AddComponent<TestLamp>();
  GameObject* door = door_->Instantiate(glm::vec3(0));
  auto* d = door->GetComponent<TestDoor>();
  d->open_angle = 33.0f;
  // `opens` and `flickers` are given values other than zero so that a copy which wrongly took them
  // over would be noticed.
  d->opens = 4;
  // This adds a fourth entry that leads outside the door's tree, next to three that stay inside
  // it.
  d->parts.push_back(sun->handle());
  door->transform().Find("Hinge/Lamp")->gameObject().GetComponent<TestLamp>()->flickers = 9;

  // The source is the live door, not its template, so the copy starts from the edited values.
  GameObject* copy = GameObject::Instantiate(*door, glm::vec3(7, 0, 0), engine::mathf::Identity());
  ASSERT_NE(copy, door);
  auto* c = copy->GetComponent<TestDoor>();
  EXPECT_FLOAT_EQ(c->open_angle, 33.0f); // reflected fields travel
  EXPECT_EQ(c->opens, 0);                // run-time state does not
  EXPECT_EQ(c->hinge.Get(), &copy->transform().Find("Hinge")->gameObject());
  ASSERT_EQ(c->parts.size(), 4u);
  // Entry 1 pointed at the source's root, and in the copy it points at the copy's root.
  EXPECT_EQ(c->parts[1].Get(), copy);
  EXPECT_EQ(c->parts[3].Get(), sun); // outside the tree: kept
  // Remapping also reaches handles stored in a struct inside a list, not just those held directly
  // by the component.
  EXPECT_EQ(c->slots[0].anchor.Get(), &copy->transform().Find("Hinge/Lamp")->gameObject());
  auto* copied_lamp = copy->transform().Find("Hinge/Lamp")->gameObject().GetComponent<TestLamp>();
  EXPECT_EQ(c->lamp.Get(), copied_lamp);
  EXPECT_EQ(copied_lamp->flickers, 0);
  EXPECT_FLOAT_EQ(copied_lamp->brightness, 3.0f);
  ExpectNear(copy->transform().Position(), glm::vec3(7, 0, 0));

  // The same field is now aimed outside the tree. Whether a reference is remapped depends on its
  // target, not on the field that holds it.
  d->lamp = sun_lamp;
  GameObject* second = GameObject::Instantiate(*door, glm::vec3(0), engine::mathf::Identity());
  EXPECT_EQ(second->GetComponent<TestDoor>()->lamp.Get(), sun_lamp);
}

TEST_F(ContentTest, ComponentsByClassName) {
  GameObject* o = GameObject::Create("O");
  engine::Component* door = o->AddComponentByTypeName("TestDoor");
  ASSERT_NE(dynamic_cast<TestDoor*>(door), nullptr);
  // The call returns the base class, so the name reported by the object itself shows which class
  // was really built.
  EXPECT_EQ(door->TypeName(), "TestDoor");
  EXPECT_EQ(door->execution_order(), -10);
  EXPECT_EQ(o->AddComponentByTypeName("TestBigDoor")->TypeName(), "TestBigDoor");
  EXPECT_EQ(o->AddComponentByTypeName("Nope"), nullptr);
  EXPECT_EQ(o->AddComponentByTypeName("TestAbstract"), nullptr);
  EXPECT_EQ(o->AddComponentByTypeName("TestItem"), nullptr); // an asset class
  // Only the two doors are attached. The three refused names, which are unknown, abstract and not
  // a component, leave nothing behind.
  EXPECT_EQ(o->Components().size(), 2u);
}

// A variant template overrides the door; each case is one override.
TEST_F(ContentTest, OverridesSetFieldsInsideAnInstance) {
  struct Case {
    const char* overrides;
    const char* error; // "" when it applies
    // Null in the rows that expect an error, since it is called only when `error` is empty.
    void (*check)(GameObject* root, TestDoor* door);
  };
  const Case cases[] = {
      {R"("TestDoor.open_angle": 10)", "",
       [](GameObject*, TestDoor* d) { EXPECT_FLOAT_EQ(d->open_angle, 10.0f); }},
      {R"("TestDoor.enabled": false)", "",
       [](GameObject*, TestDoor* d) { EXPECT_FALSE(d->enabled()); }},
      {R"("TestDoor.sounds[\"close\"]": 0.25)", "",
       [](GameObject*, TestDoor* d) {
         // The template's map holds just "open", so setting a new key adds a second entry and does
         // not replace the map.
         EXPECT_EQ(d->sounds.size(), 2u);
         EXPECT_EQ(d->sounds.at("close"), 0.25f);
       }},
      {R"("TestDoor.sounds.open": 2)", "",
       [](GameObject*, TestDoor* d) { EXPECT_EQ(d->sounds.at("open"), 2.0f); }},
      {R"("TestDoor.parts[3]": "Hinge")", "",
       [](GameObject*, TestDoor* d) {
         // The list has three entries, so index 3 is one past the end and appends. A row further
         // down uses index 9, which would leave a gap and is refused.
         ASSERT_EQ(d->parts.size(), 4u);
         EXPECT_EQ(d->parts[3].Get(), d->hinge.Get());
       }},
      {R"("TestDoor.parts": ["."])", "",
       [](GameObject* root, TestDoor* d) {
         // Naming the list without an index replaces it whole, leaving one entry. "." stands for
         // the instance's root.
         ASSERT_EQ(d->parts.size(), 1u);
         EXPECT_EQ(d->parts[0].Get(), root);
       }},
      {R"("TestDoor.hinge": null)", "",
       [](GameObject*, TestDoor* d) { EXPECT_TRUE(d->hinge.IsEmpty()); }},
      {R"("Hinge:name": "Pivot", "active": false)", "",
       [](GameObject* root, TestDoor* d) {
         // The part before the colon is the path to a child. Without it, as with "active", the
         // override applies to the root.
         EXPECT_EQ(d->hinge->name(), "Pivot");
         EXPECT_FALSE(root->ActiveSelf());
       }},
      {R"("Hinge/Lamp:TestLamp.color": "#00FF00")", "",
       [](GameObject*, TestDoor* d) { EXPECT_EQ(d->lamp->color, glm::vec4(0, 1, 0, 1)); }},
      {R"("Nope:TestDoor.label": "x")", R"(no object "Nope" in the instance)", nullptr},
      {R"("TestLamp.brightness": 1)", R"(no TestLamp on "Door")", nullptr},
      {R"("TestDoor.nothing": 1)", R"(no field "nothing" in TestDoor)", nullptr},
      {R"("TestDoor.parts[9]": ".")", "index 9 is outside the list (3 entries", nullptr},
      {R"("TestDoor.hinge": "Hinge/Nope")", R"(no object "Hinge/Nope")", nullptr},
      {R"("TestDoor.lamp": "Hinge")", R"(object "Hinge" has no TestLamp)", nullptr},
      {R"("TestDoor.label": 5)", "expected a string, got 5", nullptr},
      {R"("Unknown.x": 5)", R"(unknown component type "Unknown")", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides);
    // The previous row's instance leaves the world before the next Load replaces the assets it may
    // point to.
    engine::World::Get().Reset();
    TempContent content;
    // The real door and the files copied with it go into the temporary folder. The door refers to
    // items/stick, for example, and a missing asset would log an error and fail the rows that
    // should apply.
    for (const char* path :
         {"items/stick.json", "groups/tool.json", "templates/door.json", "templates/lamp.json"}) {
      std::optional<std::string> text = engine::ReadFile(TestContent("basic") / path);
      ASSERT_TRUE(text);
      content.Write(path, *text);
    }
    // The row's text goes between the braces of "overrides", and the three closing braces end the
    // overrides, the root and the file. The first row yields "overrides": {"TestDoor.open_angle":
    // 10}.
    content.Write("templates/variant.json",
                  std::string(R"({"type": "Template", "root": {"template": "templates/door", )"
                              R"("overrides": {)") +
                      c.overrides + "}}}");
    // Opened before Load and kept through Instantiate, so messages from both steps are seen.
    engine::LogCapture log;
    AssetDatabase::Load(content.path());
    auto* variant = AssetDatabase::Get<Template>("templates/variant");
    ASSERT_NE(variant, nullptr);
    GameObject* root = variant->Instantiate();
    // This holds for the error rows too: a bad override is skipped and the template still builds.
    ASSERT_NE(root, nullptr);
    auto* door = root->GetComponent<TestDoor>();
    ASSERT_NE(door, nullptr);
    if (*c.error) {
      EXPECT_TRUE(log.Contains(std::string("templates/variant.json: root.overrides[")) &&
                  log.Contains(c.error))
          << (log.Lines().empty() ? "" : log.Lines().back().text);
      EXPECT_FLOAT_EQ(door->open_angle, 75.0f); // the rest is the door as it was
    } else {
      // Only error lines count against a row that should apply; lines of lower levels are allowed.
      for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
      c.check(root, door);
    }
  }
}

// TestLamp has a field called "type", which clashes with the key that normally names the class.
// When "$type" is present it names the class and "type" goes to the field. Otherwise "type" is the
// class name and the field keeps its default, as the second lamp shows.
TEST_F(ContentTest, AComponentWithATypeFieldIsNamedByDollarType) {
  TempContent content;
  content.Write("templates/t.json", R"({"type": "Template", "root": {"components": [
    {"$type": "TestLamp", "type": "Grand"}, {"type": "TestLamp", "brightness": 4}]}})");
  AssetDatabase::Load(content.path());
  GameObject* root = AssetDatabase::Get<Template>("templates/t")->Instantiate();
  std::vector<TestLamp*> lamps = root->GetComponents<TestLamp>();
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_EQ(lamps[0]->type, Kind::Grand);
  EXPECT_EQ(lamps[1]->type, Kind::Plain);
  EXPECT_FLOAT_EQ(lamps[1]->brightness, 4.0f);
  // The root in the file has no name, so it gets the default one.
  EXPECT_EQ(root->name(), "GameObject");
}

TEST_F(ContentTest, BrokenPartsOfATemplateAreLeftOut) {
  TempContent content;
  content.Write("templates/shed.json", R"({
    "type": "Template",
    "root": {
      "name": "Shed",
      "components": [
        {"type": "Nope"},
        {"type": "TestAbstract"},
        {"type": "TestLamp", "brightness": "dim", "color": [0, 0, 1, 1]},
        {"type": "TestDoor", "key_item": "items/gone", "label": "shed"}
      ],
      "children": [
        {"template": "templates/gone"},
        {"name": "Roof", "layer": 40}
      ]
    }
  })");
  // These two templates contain each other. The loop is reported once, for b, which is left
  // without objects; a then fails because b is empty.
  content.Write("templates/a.json", R"({"type": "Template", "root": {"template": "templates/b"}})");
  content.Write("templates/b.json", R"({"type": "Template", "root": {"template": "templates/a"}})");
  engine::LogCapture log;
  AssetDatabase::Load(content.path());
  const char* lines[] = {
      R"(templates/shed.json: root.components[0].type: unknown component type "Nope")",
      R"(templates/shed.json: root.components[1].type: "TestAbstract" is an abstract class)",
      R"(templates/shed.json: root.components[2].brightness: expected a number, got "dim")",
      R"(templates/shed.json: root.components[3].key_item: no asset "items/gone")",
      R"(templates/shed.json: root.children[0].template: no template "templates/gone")",
      R"(templates/shed.json: root.children[1].layer: expected a layer 0..31, got 40)",
      R"(templates/b.json: root.template: template "templates/a" contains itself)",
  };
  // The count is taken before anything is instantiated, so these problems are reported by Load
  // itself.
  for (const char* line : lines) EXPECT_EQ(log.Count(line), 1u) << line;

  GameObject* shed = AssetDatabase::Get<Template>("templates/shed")->Instantiate();
  ASSERT_NE(shed, nullptr);
  // The unknown and the abstract component are dropped, while the lamp and the door stay although
  // each has a bad field.
  ASSERT_EQ(shed->Components().size(), 2u);
  auto* lamp = shed->GetComponent<TestLamp>();
  EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);       // the bad value keeps its default
  EXPECT_EQ(lamp->color, glm::vec4(0, 0, 1, 1)); // the good one is set
  EXPECT_EQ(shed->GetComponent<TestDoor>()->label, "shed");
  ASSERT_EQ(shed->transform().ChildCount(), 1u);
  // Roof is the only child left. Its layer of 40 is outside 0..31 and is ignored, so the layer
  // stays 0.
  EXPECT_EQ(shed->transform().GetChild(0)->gameObject().layer(), 0);

  // A template that could not be built creates nothing and says so.
  auto* a = AssetDatabase::Get<Template>("templates/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(log.Count(R"(templates/a.json: root.template: template "templates/b" has no objects)"),
            1u);
  // The count is compared before and after so that a half-built object left in the world would
  // show up.
  size_t before = engine::World::Get().ObjectCount();
  EXPECT_EQ(a->Instantiate(), nullptr);
  EXPECT_EQ(engine::World::Get().ObjectCount(), before);
  EXPECT_TRUE(log.Contains(R"(Template "templates/a" could not be loaded)"));
}

} // namespace
} // namespace fk_test
