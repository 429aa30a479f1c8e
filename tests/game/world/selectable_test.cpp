// Selectable: the finders' strict-nearer ties and surface penalties, the
// distance switch, identifiers, interaction points, Use's order of choice,
// the outline and Destroy.

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/actions/a_action.h"
#include "game/actions/m_action.h"
#include "game/core/unique_id.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "world_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fk_world_test {
namespace {

using Furrowkin::GroupData;
using Furrowkin::ItemData;
using Furrowkin::ItemSlot;
using Furrowkin::PlayerCharacter;
using Furrowkin::Selectable;
using Furrowkin::SelectableType;
using Furrowkin::UniqueID;

// Actions that write down what ran.
struct Journal {
  // Kept in the order things ran, so comparing the whole list checks the sequence as well as what
  // happened.
  std::vector<std::string> lines;
};

// DoAction is const, so it reports through the pointer to a journal outside. The journal must be
// set before the action can run, while can decides whether it is offered at all.
struct TestAuto : Furrowkin::AAction {
  Journal* journal = nullptr;
  bool can = true;
  bool CanDoAction(PlayerCharacter*, Selectable*) const override { return can; }
  void DoAction(PlayerCharacter*, Selectable*) const override { journal->lines.push_back("auto"); }
};

// Replaces the base class's check with a plain switch, so a test decides directly whether the
// merge may happen.
struct TestMerge : Furrowkin::MAction {
  Journal* journal = nullptr;
  bool can = true;
  bool CanDoAction(PlayerCharacter*, ItemSlot*, Selectable*) const override { return can; }
  void DoAction(PlayerCharacter*, ItemSlot*, Selectable*) const override {
    journal->lines.push_back("merge");
  }
};

// Neither automatic nor a merge: it gives an object something to do, but using it takes the menu.
struct TestPlain : Furrowkin::SAction {};

class SelectableTest : public WorldObjectsTest {};

TEST_F(SelectableTest, NearestKeepsTheFirstOfEquallyNearAndNothingAtTheRange) {
  // Both are exactly 2 from the origin. A later object must be strictly nearer to replace an
  // earlier one, so the first created wins.
  Selectable* first = Select("first", {2, 0, 0});
  Selectable* second = Select("second", {-2, 0, 0});
  Select("far", {0, 0, 5});

  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 10.0f), first);
  // The range is strict as well: 2 is not below 2, while 2.001 lets the object in.
  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 2.0f), nullptr) << "exactly at the range";
  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 2.001f), first);

  // Switched off and on again, the first keeps its place in the order.
  first->SetActive(false, false);
  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 10.0f), second);
  first->SetActive(true, false);
  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 10.0f), first);
  // It was switched on last, yet it leads the active list again. Going to the back instead would
  // change who wins a tie.
  EXPECT_EQ(Selectable::GetAllActive().front(), first);
}

TEST_F(SelectableTest, SurfacesLoseByTwoMetresForUseAndOneForGroups) {
  GroupData soil;
  struct Case {
    float surface_x;    // the walkable surface's distance
    float object_x;     // an ordinary object's distance
    bool surface_auto;  // the surface wins the auto-interaction search
    bool surface_group; // the surface wins the group search
  };
  // A surface competes with its distance plus a penalty, 2 for use and 1 for groups. At 1.5
  // against an object at 3 it counts as 3.5 for use and loses, but as 2.5 for groups and wins. At
  // 2 it counts as 3 for groups, which only ties.
  const Case cases[] = {
      {3.0f, 3.0f, false, false}, // equally near: the object wins both
      {1.5f, 3.0f, false, true},  // 1.5 nearer: beats the 1 m penalty, not the 2 m one
      {0.5f, 3.0f, true, true},   // 2.5 nearer: wins both
      {2.0f, 3.0f, false, false}, // exactly 1 nearer: a tie is no win
  };
  // The automatic search ignores objects with nothing to do, so both get a listener, empty as it
  // is.
  auto listener = [](PlayerCharacter*) {};
  for (const Case& c : cases) {
    // Clears the objects of the case before, which would otherwise be found too. The soil group is
    // declared outside the loop and outlives them.
    engine::World::Get().Reset();
    // Created before the surface, so that the object is the one kept in a tie.
    Selectable* object =
        Select("object", {c.object_x, 0, 0}, [&](auto&, Selectable& s) { s.groups = {&soil}; });
    Selectable* surface = Select("field", {-c.surface_x, 0, 0}, [&](auto&, Selectable& s) {
      s.type = SelectableType::InteractSurface;
      s.groups = {&soil};
    });
    object->onUse.AddListener(listener);
    surface->onUse.AddListener(listener);

    EXPECT_EQ(Selectable::GetNearestAutoInteract({0, 0, 0}, 50.0f),
              c.surface_auto ? surface : object)
        << "surface at " << c.surface_x;
    EXPECT_EQ(Selectable::GetNearestGroup(&soil, {0, 0, 0}, 50.0f),
              c.surface_group ? surface : object)
        << "surface at " << c.surface_x;
    EXPECT_EQ(Selectable::GetNearestGroup(std::vector<const GroupData*>{&soil}, {0, 0, 0}, 50.0f),
              c.surface_group ? surface : object)
        << "surface at " << c.surface_x;
  }
}

TEST_F(SelectableTest, AutoInteractNeedsSomethingToDoAndAUsableType) {
  TestPlain plain;
  // The two nearest objects are passed over for different reasons: this one has a usable type but
  // nothing to do, and the next has an action but a type that cannot be used.
  Selectable* idle = Select("idle", {1, 0, 0});
  Selectable* walk_only = Select("walk only", {1.5f, 0, 0}, [&](auto&, Selectable& s) {
    s.type = SelectableType::CantInteract;
    s.actions = {&plain};
  });
  Selectable* with_action =
      Select("with action", {3, 0, 0}, [&](auto&, Selectable& s) { s.actions = {&plain}; });
  EXPECT_EQ(Selectable::GetNearestAutoInteract({0, 0, 0}, 10.0f), with_action);
  // Clicking and interacting are separate: a CantInteract object still takes clicks.
  EXPECT_TRUE(walk_only->CanBeClicked());
  EXPECT_FALSE(walk_only->CanBeInteracted());

  // A listener on the use event is enough to count as something to do, even without any action.
  idle->onUse.AddListener([](PlayerCharacter*) {});
  EXPECT_EQ(Selectable::GetNearestAutoInteract({0, 0, 0}, 10.0f), idle);
  idle->SetEnabled(false);
  EXPECT_EQ(Selectable::GetNearestAutoInteract({0, 0, 0}, 10.0f), with_action);
}

TEST_F(SelectableTest, DistanceSwitch) {
  Selectable* kept =
      Select("kept", {0, 0, 0}, [](auto&, Selectable& s) { s.dont_optimize = true; });
  kept->SetActive(false, false);
  EXPECT_TRUE(kept->IsActive()) << "never switched off";

  // Switched off before it was marked, it is switched on again by the pass.
  kept->dont_optimize = false;
  kept->SetActive(false, false);
  EXPECT_FALSE(kept->IsActive());
  kept->dont_optimize = true;
  // The mark blocks only switching off. Switching on has to work while it is set, or an object
  // marked late would stay off for good.
  kept->SetActive(true, false);
  EXPECT_TRUE(kept->IsActive());
  // Turned off and on again, it must be listed once, not twice.
  EXPECT_EQ(Selectable::GetAllActive().size(), 1u);

  // Whole objects: deactivated, still listed among all selectables.
  Selectable* far = Select("far", {100, 0, 0});
  // Hover is set first because switching the object off has to clear it, or it would come back
  // still highlighted.
  far->SetHover(true);
  // The second argument chooses what is switched: true deactivates the whole game object, false
  // only the selectable and its scripts.
  far->SetActive(false, true);
  EXPECT_FALSE(far->gameObject().ActiveSelf());
  EXPECT_FALSE(far->IsHovered());
  EXPECT_EQ(Selectable::GetAll().size(), 2u);
  EXPECT_EQ(Selectable::GetAllActive().size(), 1u);
  far->SetActive(true, true);
  EXPECT_TRUE(far->gameObject().ActiveSelf());
  EXPECT_TRUE(far->IsActive());
}

TEST_F(SelectableTest, ScriptsAndAnimatorsStopWhileSwitchedOffUnlessAlwaysRunning) {
  engine::Component* script = nullptr;
  Selectable* select = Select("cow", {0, 0, 0}, [&](engine::GameObject& o, Selectable&) {
    // Any game component would do as the script here. It is created inside the callback, hence the
    // capture by reference.
    script = o.AddComponent<UniqueID>();
    o.AddComponent<engine::BoxCollider>();
  });
  auto* collider = select->gameObject().GetComponent<engine::BoxCollider>();
  select->SetActive(false, false);
  EXPECT_FALSE(select->enabled());
  EXPECT_FALSE(script->enabled());
  EXPECT_TRUE(collider->enabled()) << "the engine's own components are left alone";
  select->SetActive(true, false);
  EXPECT_TRUE(script->enabled());

  select->always_run_scripts = true;
  // The selectable is switched off as before, but this time its scripts are left running.
  select->SetActive(false, false);
  EXPECT_TRUE(script->enabled());
  EXPECT_TRUE(select->AreScriptsActive());
}

TEST_F(SelectableTest, ByIdentifierOnlyWhileSwitchedOn) {
  Selectable* select = Select("well", {0, 0, 0}, [](engine::GameObject& o, Selectable&) {
    o.AddComponent<UniqueID>()->unique_id = "farm_well";
  });
  Select("no id", {1, 0, 0});
  EXPECT_EQ(select->GetUID(), "farm_well");
  EXPECT_EQ(Selectable::GetByUID("farm_well"), select);
  EXPECT_EQ(Selectable::GetByUID(""), nullptr) << "the object without identifier is not found";
  select->SetActive(false, false);
  // The object and its identifier still exist, but the lookup covers only those that are switched
  // on.
  EXPECT_EQ(Selectable::GetByUID("farm_well"), nullptr);
}

TEST_F(SelectableTest, InteractionPoints) {
  Selectable* bare = Select("bare", {5, 0, 0},
                            [](auto&, Selectable& s) { s.type = SelectableType::InteractBound; });
  EXPECT_EQ(bare->GetClosestPoint({0, 0, 0}), glm::vec3(5, 0, 0)) << "no colliders: its position";

  Selectable* wall = Select("wall", {5, 0, 0}, [](engine::GameObject& o, Selectable& s) {
    s.type = SelectableType::InteractBound;
    o.AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  });
  // The box is 2 wide around x 5, so its face nearest the origin is at x 4.
  EXPECT_EQ(wall->GetClosestInteractPoint({0, 0, 0}), glm::vec3(4, 0, 0));
  // The point passed in is ignored for a bounded object: the answer is still the nearest spot on
  // its collider.
  EXPECT_EQ(wall->GetClosestInteractPoint({0, 0, 0}, {9, 9, 9}), glm::vec3(4, 0, 0));

  Selectable* field = Select("field", {5, 0, 0}, [](engine::GameObject& o, Selectable& s) {
    s.type = SelectableType::InteractSurface;
    o.AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  });
  // A surface is used where it was pointed at, so here the given point comes back unchanged.
  EXPECT_EQ(field->GetClosestInteractPoint({0, 0, 0}, {5.5f, 1, 0}), glm::vec3(5.5f, 1, 0));

  Selectable* crop = Select("crop", {5, 0, 0}, [](engine::GameObject& o, Selectable&) {
    o.AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  });
  // The default type answers with its own position. It has the same collider as the wall, yet
  // gives x 5 and not 4.
  EXPECT_EQ(crop->GetClosestInteractPoint({0, 0, 0}), glm::vec3(5, 0, 0));

  PlayerCharacter* player = Player({1.5f, 0, 0});
  player->interact_range = 0.5f;
  // The range is the player's 0.5 plus 2 from the object. From x 1.5 the wall's face at 4 is
  // exactly 2.5 away, which still counts, unlike in the finders. The crop is measured to its
  // centre, 3.5 away.
  EXPECT_FLOAT_EQ(wall->GetUseRange(player), 2.5f);
  EXPECT_TRUE(wall->IsInUseRange(player)) << "2.5 from the wall's face";
  EXPECT_FALSE(crop->IsInUseRange(player)) << "3.5 from the crop";
}

TEST_F(SelectableTest, GroupsAreACopyChangedInPlace) {
  GroupData tree, wood;
  Selectable* select = Select("tree", {0, 0, 0}, [&](auto&, Selectable& s) { s.groups = {&tree}; });
  select->AddGroup(&wood);
  // Adding a group the object already has changes nothing, so there are two groups and not three.
  // The public groups list stays as it was set up.
  select->AddGroup(&wood);
  EXPECT_EQ(select->GetGroups().size(), 2u);
  EXPECT_EQ(select->groups.size(), 1u);
  select->RemoveGroup(&tree);
  EXPECT_FALSE(select->HasGroup(&tree));
  // One match in the list is enough: tree was just removed, but wood is still there. An empty list
  // matches nothing.
  EXPECT_TRUE(select->HasGroup(std::vector<const GroupData*>{&tree, &wood}));
  EXPECT_FALSE(select->HasGroup(std::vector<const GroupData*>{}));
}

// Use: a merge with the selected item first, else an auto action, else the
// menu; the use event fires every time.
TEST_F(SelectableTest, UseFallsThroughMergeAutoAndMenu) {
  GroupData plant_group;
  Journal journal;
  TestMerge item_merge;
  item_merge.journal = &journal;
  item_merge.merge_target = &plant_group;
  TestAuto water;
  water.journal = &journal;
  TestPlain inspect;
  ItemData can;
  can.actions = {&item_merge};

  int slot_storage = 0;
  ItemSlot* slot = reinterpret_cast<ItemSlot*>(&slot_storage); // only passed along

  Selectable* plant = Select("plant", {0, 0, 0}, [&](auto&, Selectable& s) {
    s.groups = {&plant_group};
    s.actions = {&water, &inspect};
  });
  plant->onUse.AddListener([&journal](PlayerCharacter*) { journal.lines.push_back("used"); });
  PlayerCharacter* player = Player({1, 0, 0});
  // What Use does after the decision: the HUD's selection is cleared after a
  // merge, the menu opens for the rest.
  auto use = [&](Selectable* select) {
    switch (select->UseWith(player, slot, &can)) {
    case Selectable::UseResult::Merged:
      journal.lines.push_back("cancel");
      break;
    case Selectable::UseResult::Menu:
      journal.lines.push_back("menu");
      break;
    default:
      break;
    }
    journal.lines.push_back("used");
  };

  struct Case {
    bool merge_can, auto_can;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, true, {"merge", "cancel", "used"}},
      {false, true, {"auto", "used"}},
      {false, false, {"menu", "used"}},
  };
  for (const Case& c : cases) {
    journal.lines.clear();
    item_merge.can = c.merge_can;
    water.can = c.auto_can;
    use(plant);
    EXPECT_EQ(journal.lines, c.expected) << "merge " << c.merge_can << ", auto " << c.auto_can;
  }

  // The object's own merge action for the item, when the item has none for it.
  TestMerge object_merge;
  object_merge.journal = &journal;
  can.actions.clear();
  plant->actions = {&object_merge, &water};
  journal.lines.clear();
  use(plant);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"merge", "cancel", "used"}));

  // Switched off: nothing at all.
  journal.lines.clear();
  plant->SetEnabled(false);
  plant->Use(player, {0, 0, 0});
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SelectableTest, MergeActionsOnWorldObjectsFollowTheirTargetGroup) {
  GroupData soil, water;
  TestPlain plain;
  // Adds nothing of its own, so the base class's checks are what is tested here.
  struct DefaultMerge : Furrowkin::MAction {
  } to_soil, to_anything;
  to_soil.merge_target = &soil;
  Selectable* field = Select("field", {0, 0, 0}, [&](auto&, Selectable& s) {
    s.groups = {&soil};
    s.actions = {&plain, &to_soil};
  });
  EXPECT_TRUE(to_soil.CanDoAction(nullptr, nullptr, field));
  // No target group means that any object will do, but there has to be an object: null is refused
  // below.
  EXPECT_TRUE(to_anything.CanDoAction(nullptr, nullptr, field));
  // The cast picks the overload that takes a world object, since a bare nullptr does not say which
  // pointer is meant.
  EXPECT_FALSE(to_soil.CanDoAction(nullptr, nullptr, static_cast<Selectable*>(nullptr)));

  ItemData seed, bucket;
  seed.groups = {&soil};
  bucket.groups = {&water};
  // For an object's own merge actions the target group is looked for on the item: seed is in soil,
  // bucket is not. The plain action listed first is passed over, as it is no merge.
  EXPECT_EQ(field->FindMergeAction(&seed), &to_soil);
  EXPECT_EQ(field->FindMergeAction(&bucket), nullptr);
  EXPECT_EQ(field->FindMergeAction(nullptr), nullptr);

  // From an item's menu: the nearest object of the group, in use range.
  PlayerCharacter* player = Player({2.5f, 0, 0});
  EXPECT_FALSE(to_soil.CanDoAction(player, static_cast<ItemSlot*>(nullptr))) << "2.5 away";
  // The use range becomes 1 plus the object's 2, so the field at 2.5 is now within reach.
  player->interact_range = 1.0f;
  EXPECT_TRUE(to_soil.CanDoAction(player, static_cast<ItemSlot*>(nullptr)));
  EXPECT_FALSE(to_anything.CanDoAction(player, static_cast<ItemSlot*>(nullptr)))
      << "no target group, nothing to find";
}

TEST_F(SelectableTest, OutlineFromTheMeshesShowsOnlyWhileHovered) {
  engine::Material outline_material;
  Selectable* select = Select("rock", {3, 0, 0}, [&](engine::GameObject& o, Selectable& s) {
    s.generate_outline = true;
    s.outline_material = &outline_material;
    o.AddComponent<engine::MeshFilter>()->mesh = "Box";
    o.AddComponent<engine::MeshRenderer>();
    engine::GameObject* top = engine::GameObject::Create("top", &o.transform());
    top->transform().SetLocalPosition({0, 1, 0});
    top->AddComponent<engine::MeshFilter>()->mesh = "Sphere";
    top->AddComponent<engine::MeshRenderer>();
  });
  Steps(1); // Start

  // Built on the first step from the meshes set up in the callback, and hidden until the object is
  // hovered.
  engine::GameObject* outline = select->outline.Get();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->name(), "OutlineMesh");
  EXPECT_FALSE(outline->ActiveSelf());
  // With the second copy under the first, switching the one root object shows or hides the whole
  // outline.
  ASSERT_EQ(outline->transform().ChildCount(), 1u) << "the second mesh goes under the first";
  auto* copy = outline->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->SharedMaterial(), &outline_material);
  EXPECT_FALSE(copy->cast_shadows);
  EXPECT_EQ(outline->GetComponent<Selectable>(), nullptr) << "no behaviours are copied";

  select->SetHover(true);
  EXPECT_TRUE(outline->ActiveInHierarchy());
  EXPECT_TRUE(outline->transform().GetChild(0)->gameObject().ActiveInHierarchy())
      << "every mesh of the outline shows";
  select->SetHover(false);
  EXPECT_FALSE(outline->ActiveSelf());
}

// Asking to stay stops only the removal. The destroy event fires for both objects, once each.
TEST_F(SelectableTest, DestroyFiresItsEventAndKeepsObjectsThatAskToStay) {
  int fired = 0;
  Selectable* kept = Select("kept", {0, 0, 0}, [](auto&, Selectable& s) { s.dont_destroy = true; });
  Selectable* gone = Select("gone", {1, 0, 0});
  kept->onDestroy.AddListener([&fired] { ++fired; });
  gone->onDestroy.AddListener([&fired] { ++fired; });
  // Handles are used because the raw pointer to the destroyed object may not be followed after the
  // step, while its handle then gives null.
  engine::Handle<Selectable> kept_handle(kept), gone_handle(gone);
  kept->Destroy();
  gone->Destroy();
  Steps(1);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(kept_handle.Get());
  EXPECT_FALSE(gone_handle.Get());
  EXPECT_EQ(Selectable::GetAll().size(), 1u);
  EXPECT_EQ(Selectable::GetAllActive().size(), 1u);
}

} // namespace
} // namespace fk_world_test
