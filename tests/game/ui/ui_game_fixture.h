#pragma once
// A tiny headless game for the UI tests: the content of
// tests/game/ui/content (a few items, groups, test actions and a player
// template), a fresh world-state record, the UI system on a 1280x720
// screen, a screen-space UI root at one unit per pixel, and pointer and key
// input fed straight into the input facade one frame at a time.
//
// The test actions write what they were asked to do into `Log()`.

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/actions/a_action.h"
#include "game/actions/m_action.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"
#include "game/player/player_character.h"
#include "game/ui/item_slot.h"
#include "game/ui/the_ui.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fk_test {

// ---- the test actions ----

std::vector<std::string>& Log();
std::string SlotItemId(Furrowkin::ItemSlot* slot);

class UiTestMerge : public Furrowkin::MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;
  void DoAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot* slot,
                Furrowkin::ItemSlot* other) const override {
    Log().push_back(title + " " + SlotItemId(slot) + " on " + SlotItemId(other));
  }
  void DoAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot* slot,
                Furrowkin::Selectable*) const override {
    Log().push_back(title + " " + SlotItemId(slot) + " on object");
  }
  FK_REFLECT_DERIVED(UiTestMerge, MAction)
  FK_REFLECT_END
};

class UiTestAuto : public Furrowkin::AAction {
public:
  void DoAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot* slot) const override {
    Log().push_back(title + " " + SlotItemId(slot));
  }
  void DoSelectAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot* slot) const override {
    Log().push_back("selected " + SlotItemId(slot));
  }
  FK_REFLECT_DERIVED(UiTestAuto, AAction)
  FK_REFLECT_END
};

class UiTestPlain : public Furrowkin::SAction {
public:
  bool allowed = true;
  bool CanDoAction(Furrowkin::PlayerCharacter*, Furrowkin::Selectable*) const override {
    return allowed;
  }
  bool CanDoAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot*) const override {
    return allowed;
  }
  void DoAction(Furrowkin::PlayerCharacter*, Furrowkin::Selectable*) const override {
    Log().push_back(title + " object");
  }
  void DoAction(Furrowkin::PlayerCharacter*, Furrowkin::ItemSlot* slot) const override {
    Log().push_back(title + " " + SlotItemId(slot));
  }
  FK_REFLECT_DERIVED(UiTestPlain, SAction)
  FK_FIELD(allowed)
  FK_REFLECT_END
};

// ---- the fixture ----

class UIGameTest : public ::testing::Test {
protected:
  static constexpr float kDelta = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  // ---- building ----
  // Everything made inside `build` wakes together at its end, fields and
  // references set (as a template would).
  static void Build(const std::function<void()>& build);
  // The UI root: a screen-space canvas of one unit per pixel with TheUI.
  engine::GameObject* MakeRoot();
  // A rectangle of `size` centred `pos` from its parent's centre.
  static engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                                      glm::vec2 pos, glm::vec2 size);
  // A pointer target with a slot of type T (and a Button when asked), with
  // an icon, a quantity and a durability text for item slots.
  template <typename T>
  static T* MakeSlot(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                     bool with_button = false) {
    engine::GameObject* go = MakeRect(name, parent, pos, glm::vec2(60.0f));
    go->AddComponent<engine::UIImage>();
    if (with_button) go->AddComponent<engine::Button>();
    T* slot = go->AddComponent<T>();
    if constexpr (std::is_base_of_v<Furrowkin::ItemSlot, T>) {
      slot->icon =
          MakeRect("Icon", go, glm::vec2(0.0f), glm::vec2(40.0f))->AddComponent<engine::UIImage>();
      slot->icon->raycast_target = false;
      slot->dura = Text("Dura", go);
      slot->value = Text("Value", go);
      slot->filter = MakeRect("Filter", go, glm::vec2(0.0f), glm::vec2(60.0f))
                         ->AddComponent<engine::UIImage>();
      slot->filter->raycast_target = false;
    }
    return slot;
  }
  static engine::Text* Text(const std::string& name, engine::GameObject* parent);
  // A player from templates/player, awake and started.
  Furrowkin::PlayerCharacter* SpawnPlayer(glm::vec3 pos = glm::vec3(0.0f), int id = 0);

  // ---- frames and input ----
  static void Frame(const std::function<void(engine::InputSink&)>& input = nullptr,
                    float delta = kDelta);
  static void Seconds(float seconds);
  static glm::vec2 ScreenPos(const engine::Component* on);
  static void MoveTo(glm::vec2 p);
  static void Press(engine::MouseButton b = engine::MouseButton::Left);
  static void Release(engine::MouseButton b = engine::MouseButton::Left);
  // Pointer to the element, down and up within one frame.
  static void Tap(const engine::Component* on, engine::MouseButton b = engine::MouseButton::Left);
  static void PressKey(engine::KeyCode key);

  static Furrowkin::PlayerData& Record() { return *Furrowkin::PlayerData::Get(); }
  template <typename T> static T* Asset(const std::string& path) {
    return engine::AssetDatabase::Get<T>(path);
  }
  static std::vector<std::string> TakeLog();

  engine::GameObject* root_ = nullptr;

private:
  std::filesystem::path data_folder_;
  std::filesystem::path previous_content_;
};

} // namespace fk_test
