#pragma once
// The base of every action: something the player does to a world object or
// with an item. Actions are data assets listed on selectables and items; an
// action holds no per-use state, so every operation is const and receives
// whom and what it acts on.
//
// Concrete actions derive from SAction (plain menu actions), AAction (run by
// themselves, without a menu) or MAction (an item combined with another item
// or an object). None of the three bases can be created from a content file
// on its own.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class PlayerCharacter;
class Selectable;
class ItemSlot;

class SAction : public engine::Asset {
public:
  std::string title; // label of the selector button

  // Runs the action on a world object. Default: nothing.
  virtual void DoAction(PlayerCharacter* character, Selectable* select) const;
  // Runs the action on an inventory slot. Default: nothing.
  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot) const;
  // Whether the action can run now on the object. Default: yes.
  virtual bool CanDoAction(PlayerCharacter* character, Selectable* select) const;
  // Whether the action can run now on the slot. Default: yes.
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const;

  // Whether a character busy with this action counts as fishing.
  virtual bool IsFishing() const { return false; }

  bool IsAuto() const;  // an AAction
  bool IsMerge() const; // an MAction

  FK_REFLECT(SAction)
  FK_FIELD(title)
  FK_REFLECT_END

protected:
  SAction() = default;
};

} // namespace Furrowkin
