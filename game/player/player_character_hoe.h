#pragma once
// Tilling with a hoe: with a hoe in hand the character turns grass into a
// soil tile (a construction) where it clicks or in front of it, and turns a
// bare tile back into grass. Clicking the ground walks there and tills once
// the spot is within reach; the attack key tills in front of the character.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>

namespace Furrowkin {

class Construction;
class ConstructionData;
class GroupData;
class PlayerCharacter;

class PlayerCharacterHoe : public engine::Component {
public:
  // ---- settings ----
  const GroupData* hoe_item = nullptr;        // tools that can hoe
  const ConstructionData* hoe_soil = nullptr; // the tilled soil tile
  float hoe_range = 1.0f;                     // reach of a click
  float hoe_build_radius = 0.5f;              // a tile this close is untilled instead
  int hoe_energy = 1;

  FK_REFLECT(PlayerCharacterHoe)
  FK_FIELD(hoe_item)
  FK_FIELD(hoe_soil)
  FK_FIELD(hoe_range)
  FK_FIELD(hoe_build_radius)
  FK_FIELD(hoe_energy)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> character;

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;

  // Enough energy, a hoe in hand and not busy.
  bool CanHoe() const;
  // Tills (or untills) the ground at `pos` after the hoeing time; false when
  // the player cannot hoe now or the spot cannot be tilled (the player is
  // told why). A refused till costs nothing.
  bool HoeGround(glm::vec3 pos);
  // A click on the ground: hoes when the spot is within reach and nothing
  // else is under way; the hoe wears by one use when it hoes.
  void HoeGroundAuto(glm::vec3 pos);

private:
  void FinishHoe(glm::vec3 pos);
  // The tile that hoeing `pos` turns back to grass: a bare tile there.
  Construction* BareTileAt(glm::vec3 pos) const;
  // Places a soil tile at `pos` (`build`), or only checks that one would go
  // there; "" when it may, else why not.
  std::string PlaceTile(glm::vec3 pos, bool build);
};

} // namespace Furrowkin
