// Pets and mounts in the pasture: a tamed scene animal becomes the master's
// pet record and comes back alone after a reload; it follows and stays, digs
// up a dig spot near its master, chases enemies but not what needs a tool;
// a pet that dies leaves its master's list. A ridden animal's own behaviour
// stays off until the rider gets off, also across a save.

#include "game/creatures/creature_fixture.h"

#include "game/core/player_character_data.h"
#include "game/core/scene_restorers.h"
#include "game/core/unique_id.h"
#include "game/core/world_records.h"
#include "game/creatures/animal_livestock.h"
#include "game/creatures/animal_ride.h"
#include "game/creatures/pet.h"
#include "game/crops/dig_spot.h"
#include "game/player/player_character.h"
#include "game/player/player_character_ride.h"
#include "game/world/destructible.h"

#include "engine/core/handle.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

constexpr const char* kSceneDog = "pasture_houndRex01";

class PetTest : public CreatureTest {
protected:
  void SetUp() override {
    CreatureTest::SetUp();
    player_ = SpawnPlayer();
  }

  static PlayerCharacter* SpawnPlayer() {
    engine::GameObject* go = Place("templates/player", glm::vec3(0.0f));
    if (!go) return nullptr;
    go->AddComponent<PlayerCharacterRide>();
    Frame(kStep);
    return go->GetComponent<PlayerCharacter>();
  }
  // A hound as the scene would place it: an identifier of its own, no record.
  static Pet* SceneHound(glm::vec3 pos) {
    engine::GameObject* go = Place("templates/hound", pos);
    if (!go) return nullptr;
    go->GetComponent<UniqueID>()->SetUID(kSceneDog);
    engine::Handle<Pet> pet(go->GetComponent<Pet>());
    Frame(kStep); // a removed copy destroys itself here
    return pet.Get();
  }
  static std::vector<Pet*> Hounds() {
    std::vector<Pet*> out;
    for (Pet* pet : Pet::GetAll())
      if (!pet->IsDead()) out.push_back(pet);
    return out;
  }
  // Walks the master to `pos` (it has no controls here).
  void MoveMaster(glm::vec3 pos) {
    player_->MoveTo(pos);
    Run(4.0f);
  }

  PlayerCharacter* player_ = nullptr;
};

TEST_F(PetTest, ATamedSceneAnimalIsTheMastersPetAndComesBackAloneAfterAReload) {
  Pet* hound = SceneHound(glm::vec3(2, 0, 0));
  ASSERT_NE(hound, nullptr);
  ASSERT_FALSE(hound->HasMaster());
  hound->TamePet(player_);
  ASSERT_TRUE(hound->HasMaster());
  EXPECT_EQ(hound->GetMaster(), player_);
  const std::string uid = hound->GetUID();
  EXPECT_NE(uid, kSceneDog) << "a trained animal under a new identifier";
  EXPECT_TRUE(Record().IsObjectRemoved(kSceneDog));
  ASSERT_NE(Record().GetCharacter(uid), nullptr);
  EXPECT_EQ(player_->Data()->PetUIDs(), std::vector<std::string>{uid});

  // Taming again, or by someone, does nothing.
  hound->TamePet(player_);
  EXPECT_EQ(player_->Data()->PetUIDs().size(), 1u);

  Run(1.0f);
  SaveAndReload();
  player_ = SpawnPlayer();
  // The scene would place its copy again: it knows it was removed.
  SceneHound(glm::vec3(2, 0, 0));
  Run(0.5f);
  std::vector<Pet*> hounds = Hounds();
  ASSERT_EQ(hounds.size(), 1u);
  EXPECT_EQ(hounds[0]->GetUID(), uid);
  EXPECT_EQ(hounds[0]->GetMaster(), player_);
  EXPECT_TRUE(hounds[0]->IsFollow());
}

// The controller's pet entry, run as a scene starts: every pet of a player
// in the scene is put a metre from its master, in this scene.
TEST_F(PetTest, AtSceneStartAPetIsPlacedAMetreFromItsMaster) {
  Pet* hound = SceneHound(glm::vec3(2, 0, 0));
  hound->TamePet(player_);
  const std::string uid = hound->GetUID();
  Record().GetCharacter(uid)->scene = "meadow";
  player_->Teleport(glm::vec3(6, 0, -4));
  const SceneRestorer& pets = SceneRestorers::Get(RestoreKind::Pets);
  ASSERT_NE(pets.place, nullptr);
  pets.place(Record(), "pasture");
  std::shared_ptr<TrainedCharacterData> record = Record().GetCharacter(uid);
  EXPECT_EQ(record->scene, "pasture") << "the pet comes along to its master's scene";
  EXPECT_NEAR(glm::distance(glm::vec3(record->pos), glm::vec3(6, 0, -4)), 1.0f, 0.01f);
}

TEST_F(PetTest, AFollowingPetKeepsUpAndAStayingOneStaysPut) {
  Pet* hound = SceneHound(glm::vec3(1, 0, 0));
  hound->TamePet(player_);
  Run(2.5f); // the petting ends
  MoveMaster(glm::vec3(10, 0, 0));
  EXPECT_EQ(hound->GetState(), PetState::Follow);
  EXPECT_LT(glm::distance(hound->transform().Position(), player_->GetPosition()), 3.5f);

  hound->StopFollow();
  glm::vec3 stays = hound->transform().Position();
  MoveMaster(glm::vec3(-6, 0, 6));
  EXPECT_EQ(hound->GetState(), PetState::Idle);
  EXPECT_LT(glm::distance(hound->transform().Position(), stays), 0.3f);
  hound->Follow();
  Run(5.0f);
  EXPECT_LT(glm::distance(hound->transform().Position(), player_->GetPosition()), 3.5f);
}

TEST_F(PetTest, APetDigsUpADigSpotNearItsMasterButNotWhileStaying) {
  Pet* hound = SceneHound(glm::vec3(1, 0, 0));
  hound->TamePet(player_);
  Run(2.5f);
  engine::GameObject* go = Place("templates/dig_spot", glm::vec3(-3, 0, 2));
  ASSERT_NE(go, nullptr);
  engine::Handle<Destructible> spot(go->GetComponent<Destructible>());
  auto is_dug = [&] { return !spot.Get() || spot.Get()->IsDead(); };
  hound->StopFollow();
  Run(2.0f);
  EXPECT_FALSE(is_dug()) << "a staying pet does not look";

  hound->Follow();
  bool dug = false;
  for (int step = 0; step < 300 && !dug; ++step) {
    Frame(kStep);
    dug = is_dug();
  }
  EXPECT_TRUE(dug);
  EXPECT_LT(glm::distance(hound->transform().Position(), glm::vec3(-3, 0, 2)), 1.2f);
}

TEST_F(PetTest, APetChasesEnemiesButNotOnesThatNeedAToolNorOtherTeams) {
  struct Case {
    const char* what;
    AttackTeam team;
    bool needs_tool;
    bool attacked;
  };
  const Case cases[] = {
      {"an enemy", AttackTeam::Enemy, false, true},
      {"an enemy that needs a tool", AttackTeam::Enemy, true, false},
      {"a neutral thing", AttackTeam::Neutral, false, false},
  };
  Pet* hound = SceneHound(glm::vec3(1, 0, 0));
  hound->TamePet(player_);
  Run(2.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* raider = Place("templates/raider", glm::vec3(3, 0, 3));
    auto* target = raider->GetComponent<Destructible>();
    target->target_team = c.team;
    if (c.needs_tool) target->required_item = Asset<GroupData>("groups/meat");
    Run(1.0f);
    EXPECT_EQ(hound->GetAttackTarget() == target, c.attacked);
    EXPECT_EQ(hound->GetState() == PetState::Attack, c.attacked);
    engine::GameObject::Destroy(raider);
    Run(0.5f);
  }
}

TEST_F(PetTest, APetThatDiesLeavesItsMastersListAndDoesNotComeBack) {
  Pet* hound = SceneHound(glm::vec3(1, 0, 0));
  hound->TamePet(player_);
  const std::string uid = hound->GetUID();
  hound->GetCharacter()->Kill();
  EXPECT_TRUE(hound->IsDead());
  EXPECT_TRUE(player_->Data()->PetUIDs().empty());
  Run(2.0f);
  SaveAndReload();
  player_ = SpawnPlayer();
  Run(0.5f);
  EXPECT_TRUE(Hounds().empty());
  EXPECT_TRUE(player_->Data()->PetUIDs().empty());
}

TEST_F(PetTest, ARiddenAnimalsOwnBehaviourStaysOffUntilTheRiderGetsOffAlsoAcrossASave) {
  Character* mare = Character::Create(Kind("mare"), glm::vec3(2, 0, 0));
  Frame(kStep);
  const std::string uid = mare->GetUID();
  auto* livestock = mare->gameObject().GetComponent<AnimalLivestock>();
  ASSERT_TRUE(livestock->enabled());
  auto* ride = player_->gameObject().GetComponent<PlayerCharacterRide>();
  ride->RideAnimal(mare->gameObject().GetComponent<AnimalRide>());
  ASSERT_TRUE(player_->IsRiding());
  EXPECT_FALSE(livestock->enabled());
  // Something that switches scripts on as the camera nears does not wake it.
  livestock->SetEnabled(true);
  Run(0.5f);
  EXPECT_FALSE(livestock->enabled());

  SaveAndReload();
  player_ = SpawnPlayer();
  Run(0.2f);
  Character* back = Character::GetByUID(uid);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(player_->IsRiding()) << "the rider is still seated";
  livestock = back->gameObject().GetComponent<AnimalLivestock>();
  EXPECT_FALSE(livestock->enabled());
  Run(2.0f);
  EXPECT_FALSE(livestock->enabled());

  player_->gameObject().GetComponent<PlayerCharacterRide>()->StopRide();
  EXPECT_TRUE(livestock->enabled()) << "its behaviour resumes exactly when the ride ends";
  SaveAndReload();
  player_ = SpawnPlayer();
  Run(0.2f);
  EXPECT_FALSE(player_->IsRiding());
}

} // namespace
} // namespace fk_creatures
