// Doors, ladders, remembered hide and show, zones, equipment models and the
// counts of world objects by data.

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/door.h"
#include "game/world/equip_attach.h"
#include "game/world/equip_item.h"
#include "game/world/hide_show_object.h"
#include "game/world/ladder.h"
#include "game/world/s_object.h"
#include "game/world/zone.h"
#include "world_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace fk_world_test {
namespace {

using Furrowkin::PlayerCharacter;
using Furrowkin::Selectable;

// Adds what the shared world scene lacks for these tests: a player record that does not outlive
// its test, and a way to push bodies in and out of triggers.
class WorldPropsTest : public WorldObjectsTest {
protected:
  // The record goes last. The base teardown finishes the physics scene and puts the saved hooks
  // back first, so nothing it runs finds the record already unloaded.
  void TearDown() override {
    WorldObjectsTest::TearDown();
    Furrowkin::PlayerData::Unload();
  }

  // Moves a body somewhere and lets the physics world report the contact.
  void MoveTo(engine::GameObject* body, glm::vec3 position) {
    // The body must carry a Rigidbody, as the result is not checked for null. The steps matter as
    // much as the move: the zone test reads its enter and exit events straight after.
    body->GetComponent<engine::Rigidbody>()->SetPosition(position);
    Steps(2);
  }
};

// ---- doors ----

TEST_F(WorldPropsTest, DoorOpensToLetThingsThroughAndClosesAgain) {
  // Select runs the setup lambda before it returns, so the pointer captured by reference is filled
  // by the time the test uses it.
  Furrowkin::Door* door = nullptr;
  Selectable* select = Select("Door", {0, 1, 3}, [&](engine::GameObject& o, Selectable&) {
    o.AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    o.AddComponent<engine::Animator>();
    door = o.AddComponent<Furrowkin::Door>();
  });
  PlayerCharacter* player = Player({0, 1, 0});
  Steps(1);
  // The ray starts 0.6 in front of the player's centre and reaches z 5.6. The closed door, 0.2
  // thick around z 3, lies across it with its near face at z 2.9. Each call casts anew, so it sees
  // the door's present state.
  auto blocked = [] { return engine::Physics::Raycast({0, 1, 0.6f}, {0, 0, 1}, 5.0f); };
  auto* animator = select->gameObject().GetComponent<engine::Animator>();

  EXPECT_TRUE(blocked());
  EXPECT_TRUE(select->CanAutoInteract()) << "the door listens to its use";
  // The same call opens and closes. No step runs between a use and its checks, so the door's
  // state, the animator flag and the collider must all have changed when Use returns.
  select->Use(player, select->GetPosition());
  EXPECT_TRUE(door->IsOpen());
  EXPECT_TRUE(animator->GetBool("Open"));
  EXPECT_FALSE(blocked());
  select->Use(player, select->GetPosition());
  EXPECT_FALSE(door->IsOpen());
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_TRUE(blocked());
}

// ---- ladders ----

TEST_F(WorldPropsTest, LadderKnowsWhichSideIsAgainstAWall) {
  Box("Wall", {0, 1, 0.8f}, {4, 2, 0.2f});
  Furrowkin::Ladder* ladder = nullptr;
  Selectable* select = Select("Ladder", {0, 0, 0}, [&](engine::GameObject& o, Selectable&) {
    o.AddComponent<engine::BoxCollider>()->size = {0.8f, 3, 0.3f}; // its own: never a wall
    ladder = o.AddComponent<Furrowkin::Ladder>();
  });
  Steps(1);

  EXPECT_TRUE(ladder->IsFrontBlocked());
  EXPECT_FALSE(ladder->IsBackBlocked());
  EXPECT_TRUE(ladder->IsSideBlocked({0.3f, 0, 1}));
  EXPECT_FALSE(ladder->IsSideBlocked({0, 0, -1}));
  EXPECT_EQ(ladder->GetOffsetDir({2, 5, -1.5f}), glm::vec3(0, 0, -1.5f));

  PlayerCharacter* player = Player({0, 1, -1});
  select->Use(player, select->GetPosition());
  EXPECT_FALSE(player->IsClimbing()) << "a character without a climbing mode stays at the foot";
  EXPECT_FLOAT_EQ(ladder->GetBounds().Size().y, 3.0f);
}

// ---- hide and show ----

TEST_F(WorldPropsTest, HiddenStateComesFromTheRecordElseTheStartSetting) {
  // The record has to be filled before the objects wake, because the expected states are checked
  // after a single step and depend on what it holds.
  Furrowkin::PlayerData* record = Furrowkin::PlayerData::NewGame("world_props");
  record->HideObject("bridge");
  record->ShowObject("gate");
  struct Case {
    const char* uid;
    bool visible_at_start;
    bool present;
  };
  // The first two rows set the record against the start setting, and the record wins. The last two
  // have no entry, so the setting decides.
  const Case cases[] = {
      {"bridge", true, false}, // hidden in the record
      {"gate", false, true},   // shown in the record
      {"rock", true, true},    // never hidden or shown
      {"bush", false, false},
  };
  std::vector<engine::GameObject*> objects;
  // The batch holds back waking until each object has its identifier and start setting; otherwise
  // the component could start with neither.
  engine::World::Get().BeginBatch();
  for (const Case& c : cases) {
    engine::GameObject* o = engine::GameObject::Create(c.uid);
    o->AddComponent<Furrowkin::UniqueID>()->unique_id = c.uid;
    o->AddComponent<Furrowkin::HideShowObject>()->visible_at_start = c.visible_at_start;
    objects.push_back(o);
  }
  engine::World::Get().EndBatch();
  Steps(1);
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i]->ActiveSelf(), cases[i].present) << cases[i].uid;

  // Shown now, the next visit shows it too.
  objects[0]->GetComponent<Furrowkin::HideShowObject>()->Show();
  EXPECT_TRUE(objects[0]->ActiveSelf());
  EXPECT_FALSE(record->IsObjectHidden("bridge"));
  // This object had no entry before. Hiding it must write one as well as switch the object off, or
  // it would be back on the next visit.
  objects[2]->GetComponent<Furrowkin::HideShowObject>()->Hide();
  EXPECT_FALSE(objects[2]->ActiveSelf());
  EXPECT_TRUE(record->IsObjectHidden("rock"));
}

TEST_F(WorldPropsTest, HideShowWithoutIdentifierIsReported) {
  // The capture must exist before the object does, or the message could be logged before anything
  // listens.
  engine::LogCapture log;
  engine::GameObject* o = engine::GameObject::Create("Nameless Bridge");
  o->AddComponent<Furrowkin::HideShowObject>();
  Steps(1);
  EXPECT_TRUE(log.Contains("UID is empty on Nameless Bridge. It is required for HideShowObject"));
  // Without an identifier there is no entry to look up, and the object stays visible.
  EXPECT_TRUE(o->ActiveSelf());
}

// ---- zones ----

TEST_F(WorldPropsTest, ZoneTellsWhoEnteredAndLeft) {
  Furrowkin::Zone* zone = nullptr;
  engine::World::Get().BeginBatch();
  engine::GameObject* area = engine::GameObject::Create("Pasture");
  area->transform().SetPosition({10, 1, 0});
  auto* trigger = area->AddComponent<engine::BoxCollider>();
  trigger->size = {4, 2, 4};
  trigger->is_trigger = true;
  zone = area->AddComponent<Furrowkin::Zone>();
  engine::World::Get().EndBatch();

  std::vector<std::string> events;
  // The zone reports bodies that are not players too, passing null for them, so listeners have to
  // check the pointer. The crate gives that case.
  auto name = [](PlayerCharacter* p) { return p ? "player" : "none"; };
  zone->onEnter.AddListener(
      [&](PlayerCharacter* p) { events.push_back(std::string("enter ") + name(p)); });
  zone->onExit.AddListener(
      [&](PlayerCharacter* p) { events.push_back(std::string("exit ") + name(p)); });

  // Both bodies start outside the box, which spans x 8 to 12 and z -2 to 2, so each first move is
  // a true entry.
  engine::GameObject* crate = Walker("Crate", {0, 1, 0});
  PlayerCharacter* player = Player({0, 1, -5});
  Steps(2);
  MoveTo(crate, {10, 1, 0});
  MoveTo(crate, {0, 1, 0});
  MoveTo(&player->gameObject(), {10, 1, 0.5f});
  MoveTo(&player->gameObject(), {0, 1, -5});
  // Comparing the whole list also catches repeats: a body that stays inside for the second step
  // must not enter again.
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter none", "exit none", "enter player", "exit player"}));
}

TEST_F(WorldPropsTest, ZoneBoxIsOpenAtItsBoundary) {
  engine::World::Get().BeginBatch();
  engine::GameObject* area = engine::GameObject::Create("Field");
  area->transform().SetPosition({0, 1, 0});
  auto* trigger = area->AddComponent<engine::BoxCollider>();
  trigger->size = {4, 2, 6};
  trigger->is_trigger = true;
  area->AddComponent<Furrowkin::UniqueID>()->unique_id = "field_zone";
  auto* zone = area->AddComponent<Furrowkin::Zone>();
  engine::World::Get().EndBatch();

  struct Case {
    glm::vec3 point;
    bool inside, inside_xz;
  };
  // The box spans x -2 to 2, y 0 to 2 and z -3 to 3. Points on a face, such as x 2 or z -3, are
  // outside. The flat check ignores height, so y 2 and even y 5 pass it while the full check
  // refuses them.
  const Case cases[] = {
      {{0, 1, 0}, true, true},  {{2, 1, 0}, false, false}, {{1.99f, 1, 2.99f}, true, true},
      {{0, 2, 0}, false, true}, {{0, 5, 0}, false, true},  {{0, 1, -3}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone->IsInside(c.point), c.inside)
        << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_EQ(zone->IsInsideXZ(c.point), c.inside_xz) << c.point.x << "," << c.point.z;
  }
  // The picks are random, so many are drawn. The limits include the faces here, unlike IsInside,
  // so a pick on the very edge is accepted.
  for (int i = 0; i < 50; ++i) {
    glm::vec3 p = zone->PickRandomPosition();
    EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= 0 && p.y <= 2 && p.z >= -3 && p.z <= 3);
  }
  EXPECT_EQ(Furrowkin::Zone::Get("field_zone"), zone);
  EXPECT_EQ(Furrowkin::Zone::Get(""), nullptr);
  // The zone's centre is about 5.099 away, the root of 1 + 25, so 5.1 reaches it and 5.0 does not.
  // Measured to the nearest edge, 2 away on the ground, both calls would have found it.
  EXPECT_EQ(Furrowkin::Zone::GetNearest({0, 0, 5}, 5.1f), zone);
  EXPECT_EQ(Furrowkin::Zone::GetNearest({0, 0, 5}, 5.0f), nullptr);
}

// ---- equipment ----

TEST_F(WorldPropsTest, EquippedModelFollowsItsPointAndGoesWithIt) {
  PlayerCharacter* player = Player({0, 0, 0});
  engine::World::Get().BeginBatch();
  engine::GameObject* hand = engine::GameObject::Create("Hand", &player->transform());
  hand->transform().SetLocalPosition({0.4f, 1, 0.2f});
  auto* point = hand->AddComponent<Furrowkin::EquipAttach>();
  point->slot = Furrowkin::EquipSlot::Hand;
  point->scale = 2.0f;
  engine::GameObject* model = engine::GameObject::Create("Hoe");
  model->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto* item = model->AddComponent<Furrowkin::EquipItem>();
  item->target = engine::Handle<Furrowkin::EquipAttach>(point);
  engine::World::Get().EndBatch();
  Steps(1);

  EXPECT_EQ(point->GetCharacter(), player);
  EXPECT_EQ(item->GetCharacter(), player);
  EXPECT_EQ(model->transform().Position(), hand->transform().Position());
  // The point's scale multiplies the model's own: 2 times 0.5 gives 1.
  EXPECT_EQ(model->transform().LocalScale(), glm::vec3(1.0f));

  // The hand moves at once as the player's child. The model is no child of either, so it catches
  // up during the step.
  player->transform().SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_EQ(model->transform().Position(), hand->transform().Position());

  // A handle is taken because the model is about to be destroyed: it can be asked afterwards
  // whether its object still exists, which a raw pointer cannot.
  engine::Handle<engine::GameObject> model_handle(model->handle());
  engine::GameObject::Destroy(hand);
  Steps(2);
  EXPECT_FALSE(model_handle.Get()) << "the model goes with its attachment point";
}

// ---- counts by data ----

class Planted : public Furrowkin::SObject {
public:
  const Furrowkin::IdData* data = nullptr;
  const Furrowkin::IdData* GetData() const override { return data; }
};

TEST_F(WorldPropsTest, WorldObjectsAreCountedByTheirData) {
  // Carrot and radish are both default-made, so only their addresses tell them apart, and the
  // counts must compare pointers.
  Furrowkin::PlantData carrot, radish;
  Furrowkin::ItemData stone;
  auto plant = [](const Furrowkin::IdData* data, glm::vec3 pos) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create("planted");
    o->transform().SetPosition(pos);
    o->AddComponent<Planted>()->data = data;
    engine::World::Get().EndBatch();
    return o;
  };
  plant(&carrot, {0, 0, 0});
  engine::GameObject* second = plant(&carrot, {3, 0, 0});
  plant(&radish, {1, 0, 0});

  engine::World::Get().BeginBatch();
  engine::GameObject* area = engine::GameObject::Create("Bed");
  // The bed covers x 1.5 to 3.5, which takes in the second carrot at 3 but neither the first at 0
  // nor the radish at 1.
  area->transform().SetPosition({2.5f, 0, 0});
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->size = {2, 2, 2};
  box->is_trigger = true;
  auto* zone = area->AddComponent<Furrowkin::Zone>();
  engine::World::Get().EndBatch();

  using Furrowkin::SObject;
  EXPECT_EQ(SObject::CountInRange(&carrot, {0, 0, 0}, 3.0f), 1) << "3 away is not closer than 3";
  EXPECT_EQ(SObject::CountInRange(&carrot, {0, 0, 0}, 3.01f), 2);
  EXPECT_EQ(SObject::CountSceneObjects(&carrot), 2);
  EXPECT_EQ(SObject::CountSceneObjects(&radish), 1);
  EXPECT_EQ(SObject::CountSceneObjects(&stone), 0);
  // Null data matches nothing; it does not mean every object.
  EXPECT_EQ(SObject::CountSceneObjects(nullptr), 0);
  EXPECT_EQ(SObject::CountInRegion(&carrot, zone), 1);
  EXPECT_EQ(SObject::GetAllOf(&carrot).size(), 2u);
  engine::GameObject::Destroy(second);
  // The count is read after a step, which gives the destroyed plant time to leave the list.
  Steps(1);
  EXPECT_EQ(SObject::CountSceneObjects(&carrot), 1);
  EXPECT_EQ(SObject::Create(nullptr, {0, 0, 0}), nullptr);
}

// A requirement ("a well near") counts what stands in the world: not the
// placement ghost that follows the pointer, nor one that died or is going.
TEST_F(WorldPropsTest, OnlyPlacedLiveObjectsAreCounted) {
  Furrowkin::ConstructionData well;
  engine::World::Get().BeginBatch();
  engine::GameObject* area = engine::GameObject::Create("Yard");
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->size = {20, 20, 20};
  box->is_trigger = true;
  auto* zone = area->AddComponent<Furrowkin::Zone>();
  engine::World::Get().EndBatch();
  struct Case {
    const char* what;
    std::function<void(engine::GameObject&)> make;
  } cases[] = {
      {"the placement ghost",
       [](engine::GameObject& o) { o.AddComponent<Furrowkin::Buildable>()->building_mode = true; }},
      {"a dead one",
       [](engine::GameObject& o) { o.AddComponent<Furrowkin::Destructible>()->dead = true; }},
      {"one being destroyed", [](engine::GameObject& o) { engine::GameObject::Destroy(&o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create("well");
    o->transform().SetPosition({1, 0, 0});
    o->AddComponent<Planted>()->data = &well;
    engine::World::Get().EndBatch();
    c.make(*o);
    using Furrowkin::SObject;
    EXPECT_EQ(SObject::CountSceneObjects(&well), 0);
    EXPECT_EQ(SObject::CountInRange(&well, {0, 0, 0}, 5.0f), 0);
    EXPECT_EQ(SObject::CountInRegion(&well, zone), 0);
    EXPECT_TRUE(SObject::GetAllOf(&well).empty());
    engine::GameObject::Destroy(o);
    Steps(1);
  }
}

} // namespace
} // namespace fk_world_test
