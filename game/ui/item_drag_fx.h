#pragma once
// Hints that say which merge action an item would do on an object:
//
//   ItemDragFX      follows the pointer while an item is dragged out of a
//                   slot: the item's icon (with a mouse, not a pad) and,
//                   over an object in use range, the action's title
//   ItemSelectedFX  the same at the pointer's place on the ground for the
//                   selected slot's item, falling back to the object's own
//                   merge action for the item, without the range test
//   ItemMergeFX     over one object that takes items (touch and pad play,
//                   made by the object): the selected item's icon and the
//                   action's title when some player can do it there
//
// World objects: `icon` is a sprite, `title` a world text; they change
// nothing in the game.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
class WorldText;
} // namespace engine

namespace Furrowkin {

class ItemData;
class ItemSlot;
class MAction;
class PlayerCharacter;
class Selectable;

// What the hints share: the pieces and how they show an item and an action.
class ItemHintFX : public engine::Component {
public:
  engine::Handle<engine::GameObject> icon_group;
  engine::Handle<engine::SpriteRenderer> icon;
  engine::Handle<engine::WorldText> title;

  FK_REFLECT(ItemHintFX)
  FK_FIELD(icon_group)
  FK_FIELD(icon)
  FK_FIELD(title)
  FK_REFLECT_END

protected:
  void ShowGroup(bool visible);
  void ShowIcon(const ItemData* item);
  // The action's title, or nothing when there is no action.
  void ShowTitle(const MAction* action);
  // Stands at `pos`, turned along the camera's front direction.
  void PlaceAt(glm::vec3 pos);
};

class ItemDragFX : public ItemHintFX {
public:
  float refresh_rate = 0.1f;

  FK_REFLECT_DERIVED(ItemDragFX, ItemHintFX)
  FK_FIELD(refresh_rate)
  FK_REFLECT_END

  engine::Handle<ItemSlot> current_slot;
  engine::Handle<Selectable> current_select;
  float timer = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static ItemDragFX* Get();

  // The merge action the item of `slot` would do on `select` for `player`,
  // or none: the item's own, else (when `object_fallback`) the object's for
  // that item; with `range_test` the object must be within the player's use
  // range. The action must be doable there.
  static const MAction* MergeAction(PlayerCharacter* player, ItemSlot* slot, Selectable* select,
                                    bool object_fallback, bool range_test);

protected:
  // The slot this hint is about (dragged, or selected).
  virtual ItemSlot* FindSlot() const;
  virtual bool ObjectFallback() const { return false; }
  virtual bool RangeTest() const { return true; }
  // Whether the icon shows: with a slot, and not for a pad.
  bool ShowsIcon(bool has_slot) const;
  void Step();

private:
  static inline engine::Handle<ItemDragFX> instance_;
};

class ItemSelectedFX : public ItemDragFX {
public:
  FK_REFLECT_DERIVED(ItemSelectedFX, ItemDragFX)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  static ItemSelectedFX* Get();

protected:
  ItemSlot* FindSlot() const override;
  bool ObjectFallback() const override { return true; }
  bool RangeTest() const override { return false; }

private:
  static inline engine::Handle<ItemSelectedFX> selected_instance_;
};

class ItemMergeFX : public ItemHintFX {
public:
  engine::Handle<Selectable> target;

  FK_REFLECT_DERIVED(ItemMergeFX, ItemHintFX)
  FK_FIELD(target)
  FK_REFLECT_END

  void Update() override;
};

} // namespace Furrowkin
