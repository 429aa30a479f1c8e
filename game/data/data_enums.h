#pragma once
// The enumerations of the game's definitions. Their numbers are written into
// save files and compared by gameplay code, so every member keeps the number
// given here for good; content files may name a member or give its number.

#include "engine/core/enum_table.h"

#include <cstdint>

namespace Furrowkin {

// What can be done with an item.
enum class ItemType : int32_t {
  Basic = 0,
  Consumable = 10, // can be eaten
  Equipment = 20,  // can be equipped
};
FK_ENUM(ItemType, Basic, Consumable, Equipment)

enum class WeaponType : int32_t {
  None = 0,
  WeaponMelee = 10,
  WeaponRanged = 20,
};
FK_ENUM(WeaponType, None, WeaponMelee, WeaponRanged)

// How durability is used up.
enum class DurabilityType : int32_t {
  None = 0,
  UsageCount = 5, // loses 1 per use
  UsageTime = 8,  // loses game hours while equipped (constructions: always)
  Spoilage = 10,  // loses game hours everywhere: any inventory and on the ground
};
FK_ENUM(DurabilityType, None, UsageCount, UsageTime, Spoilage)

enum class EquipSlot : int32_t {
  None = 0,
  Hand = 10,
  Head = 20,
  Body = 30,
  Feet = 40,
  Backpack = 50,
  Accessory = 60,
  Shield = 70,
  Slot8 = 80,
  Slot9 = 90,
  Slot10 = 100,
};
FK_ENUM(EquipSlot, None, Hand, Head, Body, Feet, Backpack, Accessory, Shield, Slot8, Slot9, Slot10)

// Which hand or side an equipped model attaches to.
enum class EquipSide : int32_t {
  Default = 0,
  Right = 2,
  Left = 4,
};
FK_ENUM(EquipSide, Default, Right, Left)

enum class AttributeType : int32_t {
  None = 0,
  Health = 2,
  Energy = 3,
  Happiness = 4,
  Hunger = 6,
  Thirst = 8,
  Heat = 10,
  Attribute5 = 50,
  Attribute6 = 60,
  Attribute7 = 70,
  Attribute8 = 80,
  Attribute9 = 90,
};
FK_ENUM(AttributeType, None, Health, Energy, Happiness, Hunger, Thirst, Heat, Attribute5,
        Attribute6, Attribute7, Attribute8, Attribute9)

// What a bonus raises; the player's attributes and combat apply them.
enum class BonusType : int32_t {
  None = 0,
  SpeedBoost = 5,
  AttackBoost = 7,
  ArmorBoost = 8,
  HealthUp = 10,
  HungerUp = 11,
  ThirstUp = 12,
  HappyUp = 13,
  EnergyUp = 14,
  HealthMax = 20,
  HungerMax = 21,
  ThirstMax = 22,
  HappyMax = 23,
  EnergyMax = 24,
  ColdResist = 30,
  Invulnerable = 40,
};
FK_ENUM(BonusType, None, SpeedBoost, AttackBoost, ArmorBoost, HealthUp, HungerUp, ThirstUp, HappyUp,
        EnergyUp, HealthMax, HungerMax, ThirstMax, HappyMax, EnergyMax, ColdResist, Invulnerable)

// The unit of growth and production timers: a mark in total game hours, or
// a day number.
enum class TimeType : int32_t {
  GameHours = 0,
  GameDays = 10,
};
FK_ENUM(TimeType, GameHours, GameDays)

} // namespace Furrowkin
