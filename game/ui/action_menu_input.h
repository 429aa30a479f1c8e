#pragma once
// The input both action menus (the world object's and the item's) listen to
// once started: a right click in the world, a slot clicked, and the accept,
// cancel and use presses (use closes the menu, as cancel does).

#include "game/player/player_controls_mouse.h"
#include "game/ui/ui_slot.h"

#include <glm/vec3.hpp>

namespace Furrowkin {

class Selectable;

template <typename Menu> void ListenAsActionMenu(Menu& menu) {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.AddListener(
        &menu, [&menu](glm::vec3 pos, Selectable* s) { menu.OnMouseClick(pos, s); });
  menu.onClickSlot.AddListener(&menu, [&menu](UISlot* s) { menu.OnClick(s); });
  menu.onPressAccept.AddListener(&menu, [&menu](UISlot* s) { menu.OnAccept(s); });
  menu.onPressCancel.AddListener(&menu, [&menu](UISlot* s) { menu.OnCancel(s); });
  menu.onPressUse.AddListener(&menu, [&menu](UISlot* s) { menu.OnCancel(s); });
}

} // namespace Furrowkin
