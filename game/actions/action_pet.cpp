#include "game/actions/action_pet.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/creatures/pet.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionPetTame)
FK_ASSET(ActionPetFollow)
FK_ASSET(ActionPetStay)

namespace {

Pet* PetOf(const Selectable* select) {
  return select ? select->gameObject().GetComponent<Pet>() : nullptr;
}

// The pet on the object when `character` is its master.
Pet* OwnPet(const PlayerCharacter* character, const Selectable* select) {
  Pet* pet = PetOf(select);
  return pet && character && !pet->IsDead() && pet->GetMaster() == character ? pet : nullptr;
}

} // namespace

bool ActionPetTame::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const Pet* pet = PetOf(select);
  return pet && !pet->HasMaster() && !pet->IsDead();
}

void ActionPetTame::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (Pet* pet = PetOf(select)) pet->TamePet(character);
}

bool ActionPetFollow::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  const Pet* pet = OwnPet(character, select);
  return pet && !pet->IsFollow();
}

void ActionPetFollow::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (Pet* pet = OwnPet(character, select)) pet->Follow();
}

bool ActionPetStay::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  const Pet* pet = OwnPet(character, select);
  return pet && pet->IsFollow();
}

void ActionPetStay::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (Pet* pet = OwnPet(character, select)) pet->StopFollow();
}

} // namespace Furrowkin
