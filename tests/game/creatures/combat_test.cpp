// The player's fighting: damage through armour and bonuses, invulnerability,
// the timed strikes of an attack, projectiles, an axe felling a tree, the
// walk toward a target that only pauses for a strike, and creatures' bites
// reaching the player's health.

#include "game/creatures/combat_fixture.h"

#include "engine/core/game_object.h"
#include "game/creatures/character.h"
#include "game/player/projectile.h"
#include "game/world/item.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

TEST_F(CombatTest, IncomingDamageGoesThroughArmourAndInvulnerability) {
  struct Case {
    int damage;
    int armour;
    float armour_boost;
    float invulnerable;
    float lost;
  };
  const Case cases[] = {
      {10, 0, 0.0f, 0.0f, 10.0f}, {10, 12, 0.0f, 0.0f, 1.0f}, // never below one point
      {10, 0, 0.0f, 0.5f, 5.0f},  {10, 0, 0.0f, 0.6f, 0.0f},  // above one half: nothing
      {15, 4, 0.0f, 0.5f, 5.0f}, // 11 - round(5.5) = 11 - 6 (halves to even)
      {10, 3, 0.5f, 0.0f, 5.0f}, // armour 3 + round(1.5) = 5
      {10, 5, 0.5f, 0.0f, 3.0f}, // armour 5 + round(2.5) = 7 (halves to even)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " vs armour " << c.armour << " boost "
                                    << c.armour_boost << " invulnerable " << c.invulnerable);
    PlayerCharacter* player = Fighter(glm::vec3(0.0f));
    PlayerCharacterCombat* combat = CombatOf(player);
    combat->base_armor = c.armour;
    PlayerCharacterData* data = player->Data();
    data->timed_bonus_effects.Clear();
    if (c.armour_boost > 0.0f) data->AddTimedBonus(BonusType::ArmorBoost, c.armour_boost, 10.0f);
    if (c.invulnerable > 0.0f) data->AddTimedBonus(BonusType::Invulnerable, c.invulnerable, 10.0f);
    float before = Health(player);
    combat->TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(before - Health(player), c.lost);
    engine::GameObject::DestroyImmediate(&player->transform().Parent()->gameObject());
  }
}

TEST_F(CombatTest, OutgoingDamageRoundsTheAttackBonusHalfToEven) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Destructible* target = Target("templates/fight_target", glm::vec3(0, 0, 1.2f));
  player->Data()->AddTimedBonus(BonusType::AttackBoost, 0.5f, 10.0f);
  combat->hand_damage = 5; // 7.5 -> 8
  EXPECT_EQ(combat->GetAttackDamage(target), 8);
  combat->hand_damage = 3; // 4.5 -> 4
  EXPECT_EQ(combat->GetAttackDamage(target), 4);
  Equip(player, "fight_blade"); // 15 exactly
  EXPECT_EQ(combat->GetAttackDamage(target), 15);
}

TEST_F(CombatTest, DeathAtZeroHealthIsFinal) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  combat->TakeDamage(500);
  Frame(kStep);
  EXPECT_TRUE(combat->IsDead());
  EXPECT_TRUE(player->IsDead());
  float health = Health(player);
  combat->TakeDamage(10);
  EXPECT_FLOAT_EQ(Health(player), health) << "the dead take no more damage";
  combat->DoAttackNoTarget();
  EXPECT_FALSE(combat->IsAttacking());
}

TEST_F(CombatTest, AnAttackWindsUpStrikesAtItsIntervalsAndWindsOut) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Equip(player, "fight_blade"); // 3 strikes 0.2 s apart, 10 each
  Destructible* target = Target("templates/fight_target", glm::vec3(0, 0, 1.2f));
  Run(1.2f); // past the cool-down
  float energy = AttributesOf(player)->GetAttributeValue(AttributeType::Energy);
  float durability = player->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability;

  combat->DoAttack(target);
  EXPECT_TRUE(player->IsBusy());
  EXPECT_TRUE(combat->IsAttacking());
  Run(0.45f);
  EXPECT_EQ(target->hp, 100) << "nothing during the wind-up";
  Run(0.1f);
  EXPECT_EQ(target->hp, 90) << "the first strike after 0.5 s";
  Run(0.2f);
  EXPECT_EQ(target->hp, 80);
  Run(0.2f);
  EXPECT_EQ(target->hp, 70);
  Run(0.2f);
  EXPECT_EQ(target->hp, 70) << "three strikes only";
  EXPECT_TRUE(player->IsBusy()) << "still winding out";
  combat->DoAttack(target);
  Run(0.4f); // 0.5 + 3 x 0.2 + 0.3, each wait ending on a frame
  EXPECT_FALSE(player->IsBusy());
  EXPECT_EQ(target->hp, 70) << "refused while busy";

  EXPECT_FLOAT_EQ(AttributesOf(player)->GetAttributeValue(AttributeType::Energy), energy - 1.0f);
  EXPECT_FLOAT_EQ(player->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability,
                  durability - 1.0f);
  combat->DoAttack(target);
  EXPECT_FALSE(combat->IsAttacking()) << "refused during the cool-down";
  Run(1.1f);
  combat->DoAttack(target);
  EXPECT_TRUE(combat->IsAttacking());
}

TEST_F(CombatTest, ClickToHitClearsTheWalkWhenTheStrikeEnds) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  combat->attack_type = PlayerAttackBehavior::ClickToHit;
  Destructible* target = Target("templates/fight_target", glm::vec3(0, 0, 1.2f));
  Run(1.2f);
  player->AttackTarget(target);
  ASSERT_EQ(player->GetAutoAttackTarget(), target);
  combat->DoAttack(target);
  Run(1.0f);
  EXPECT_EQ(target->hp, 95);
  EXPECT_EQ(player->GetAutoAttackTarget(), nullptr);
}

TEST_F(CombatTest, TheAutoAttackPausesTheWalkAndFollowsAMovingTarget) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  Destructible* target = Target("templates/fight_target", glm::vec3(0, 0, 4.0f));
  // Enemies are attacked by a click. (A shaking target would go back to
  // where it was hit.)
  target->target_team = AttackTeam::Enemy;
  target->shake_on_hit = false;
  Run(1.2f);
  player->AttackMove(target);
  ASSERT_TRUE(player->IsAutoMove());
  bool paused = false;
  for (int i = 0; i < 200 && !paused; ++i) {
    Frame(kStep);
    paused = !player->IsAutoMove() && CombatOf(player)->IsAttacking();
  }
  ASSERT_TRUE(paused) << "in reach, the walk pauses for the strike";
  EXPECT_EQ(player->GetAutoAttackTarget(), target) << "the target is kept";
  Run(1.0f);
  EXPECT_LT(target->hp, 100);
  // The target moves off: the walk goes on toward it.
  target->transform().SetPosition(glm::vec3(0, 0, 9.0f));
  Run(0.1f);
  EXPECT_TRUE(player->IsAutoMove());
  Run(3.0f);
  EXPECT_GT(player->GetPosition().z, 6.0f);
}

TEST_F(CombatTest, AnAllyWithoutARequiredItemCannotBeAttacked) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Destructible* target = Target("templates/fight_target", glm::vec3(0, 0, 1.2f));
  target->target_team = AttackTeam::Ally;
  EXPECT_FALSE(combat->CanAttack(target));
  target->target_team = AttackTeam::Neutral;
  EXPECT_TRUE(combat->CanAttack(target));
  combat->attack_type = PlayerAttackBehavior::NoAttack;
  EXPECT_FALSE(combat->CanAttack(target));
}

TEST_F(CombatTest, TheAxeFellsATreeThatDropsItsLog) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Destructible* tree = Target("templates/fight_tree", glm::vec3(0, 0, 1.2f));
  EXPECT_FALSE(combat->CanAttack(tree)) << "not with bare hands";
  Equip(player, "fight_axe");
  ASSERT_TRUE(combat->CanAutoAttack(tree));
  player->AttackTarget(tree);
  engine::Handle<Destructible> felled(tree);
  Run(4.0f);
  EXPECT_EQ(felled.Get(), nullptr) << "two hits of 4 fell it and it goes";
  EXPECT_EQ(player->GetAutoAttackTarget(), nullptr);
  int logs = 0;
  for (Item* item : Item::GetAll())
    if (item->data && item->data->id == "fight_log") ++logs;
  EXPECT_EQ(logs, 1);
}

TEST_F(CombatTest, TheBowShootsAnArrowThatFliesInAnArcAndHitsTheFirstTarget) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Equip(player, "fight_bow");
  EXPECT_FLOAT_EQ(combat->GetAttackRange(), combat->attack_range) << "no arrows: no reach";
  Give(player, "fight_arrow", 2);
  EXPECT_FLOAT_EQ(combat->GetAttackRange(), 12.0f);
  Destructible* near = Target("templates/fight_target", glm::vec3(0, 0, 5.0f));
  Destructible* far = Target("templates/fight_target", glm::vec3(0, 0, 8.0f));
  Run(1.2f);
  combat->DoAttack(far);
  Run(0.55f); // the shot leaves
  Projectile* shot = nullptr;
  for (engine::GameObject* object : engine::World::Get().AllObjects())
    if (auto* p = object->GetComponent<Projectile>()) shot = p;
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(player->GetInventoryData()->CountItem("fight_arrow"), 1);
  EXPECT_EQ(shot->damage, 5);
  Run(2.0f);
  EXPECT_EQ(near->hp, 95) << "the first one in the way is hit";
  EXPECT_EQ(far->hp, 100);
}

TEST_F(CombatTest, AProjectileRisesFirstWhenAimedFarAndThenFalls) {
  auto* prefab = Asset<engine::Template>("templates/fight_shot");
  Projectile* shot =
      Projectile::Shoot(prefab, glm::vec3(0, 5, 0), glm::vec3(0, 0, 1), 50.0f, 1, nullptr, nullptr);
  Frame(kStep);
  EXPECT_NEAR(shot->dir.y, 0.1f, 0.01f) << "0.2 x 50 / 100 upward";
  float top = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Frame(kStep);
    top = std::max(top, shot->transform().Position().y);
  }
  EXPECT_GT(top, 5.1f);
  EXPECT_LT(shot->dir.y, 0.0f) << "falling after two seconds";
}

TEST_F(CombatTest, AProjectileNeverHitsItsShooterAndPassesMeleeOnlyTargets) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  PlayerCharacterCombat* combat = CombatOf(player);
  Destructible* melee_only = Target("templates/fight_target", glm::vec3(0, 0, 3.0f));
  melee_only->attack_melee_only = true;
  Destructible* behind = Target("templates/fight_target", glm::vec3(0, 0, 6.0f));
  auto* prefab = Asset<engine::Template>("templates/fight_shot");

  // Shot from inside the player's own capsule.
  Projectile::Shoot(prefab, glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 6.0f, 4, player, nullptr);
  Run(1.5f);
  EXPECT_FLOAT_EQ(Health(player), 100.0f);
  EXPECT_EQ(melee_only->hp, 100) << "flies on past a target hit in melee only";
  EXPECT_EQ(behind->hp, 96);

  // A creature's shot from inside its own body hits the player behind it.
  Destructible* shooter = Target("templates/fight_target", glm::vec3(0, 0, -3.0f));
  Projectile::Shoot(prefab, glm::vec3(0, 1, -3.0f), glm::vec3(0, 0, 1), 3.0f, 4, nullptr, shooter);
  Run(1.0f);
  EXPECT_EQ(shooter->hp, 100);
  EXPECT_FLOAT_EQ(Health(player), 100.0f - (4 - combat->GetArmor()));
}

TEST_F(CombatTest, ACreatureBiteHurtsThePlayer) {
  PlayerCharacter* player = Fighter(glm::vec3(0.0f));
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 2.0f));
  walker->Attack(player);
  Run(5.0f);
  EXPECT_LT(Health(player), 100.0f);
  EXPECT_FLOAT_EQ(std::fmod(100.0f - Health(player), 7.0f), 0.0f) << "bites of 7";
}

} // namespace
} // namespace fk_creatures
