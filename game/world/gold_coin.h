#pragma once
// A coin lying in the world: taking it turns it into money. The take puts the
// coins into the inventory first; the coin takes them out again and adds
// them to the gold of the player who took it.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <functional>

namespace Furrowkin {

class Item;
class PlayerCharacter;

class GoldCoin : public engine::Component {
public:
  FK_REFLECT(GoldCoin)
  FK_REFLECT_END

  void Awake() override;

  engine::Handle<Item> item;

  // Class-wide, for the avatar (which sits above): `player` took `coin`; the
  // player takes the coins out of its inventory again and adds them to its gold.
  static inline engine::Event<Item*, PlayerCharacter*> onAnyTake;

private:
  void OnTake(PlayerCharacter* taker);
};

} // namespace Furrowkin
