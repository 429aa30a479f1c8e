#pragma once
// A button of a menu (pause, game over, options, a confirmation) that the
// arrow keys and a gamepad step through and press: buttons with the same
// `group` form one menu, ordered by their height on screen (highest first,
// whatever order they were created in). An arrow marks the selected one.
// The first button created in a group leads it: it reads the steps and
// presses for the whole group.
//
// Only the menu shown last among those on screen takes the keys, so an
// options screen opened over the pause menu is the one that moves.

#include "game/ui/ui_slot.h"

#include "engine/content/template.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class MenuButton : public UISlot {
public:
  // ---- settings ----
  std::string group;                            // buttons with one group form one menu
  const engine::Template* menu_arrow = nullptr; // template of the selection arrow
  bool starting = false;                        // selected when the menu shows

  FK_REFLECT_DERIVED(MenuButton, UISlot)
  FK_FIELD(group)
  FK_FIELD(menu_arrow)
  FK_FIELD(starting)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::GameObject> arrow;
  bool is_leader = false;
  int selection = 0;
  float height = 0.0f; // on screen (world y of its centre) when the group was sorted
  int start_index = 0;
  std::vector<engine::Handle<MenuButton>> group_list; // leader only, highest first

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Raises the button's click when it is enabled and interactable.
  void Click();
  void SetArrow(bool visible);
  // The button is on screen (its object and every parent active, its panel
  // if any visible).
  bool IsShown() const;

  // Moves the group's selection by `step` (−1 up, +1 down) over buttons not
  // on screen, clamped to the ends; one pass over the group at most.
  void StepSelection(int step);

  // ---- class-wide ----
  static std::vector<MenuButton*> GetGroup(const std::string& group);
  static MenuButton* GetGroupStart(const std::string& group);
  // A menu with a button on screen (slot panels leave the keys to it).
  static bool IsAnyMenuVisible();
  static const std::vector<MenuButton*>& GetAllButtons() { return button_list.All(); }
  // While held (a key row of the options waits for a key) no menu steps or
  // presses.
  // The frame that lets go is held too: its key was the awaited one.
  static void HoldKeys(bool hold);
  static bool IsHoldingKeys();

private:
  void SortGroup();
  bool sorted_ = false;
  bool was_shown_ = false;
  int shown_order_ = 0; // when the group last came on screen (leader only)
  static inline int shown_counter_ = 0;
  static inline bool hold_keys_ = false;
  static inline uint64_t released_frame_ = ~uint64_t{0};
  static inline engine::InstanceList<MenuButton> button_list;
};

} // namespace Furrowkin
