/*
 * Feeds pointer and key events to two slots frame by frame and compares the events their panel
 * forwards, as text and in order. Every listener appends to the shared Log(), and TakeLog empties
 * it, so each expectation covers just what happened since the last one. Time matters as much as
 * input: a wait between presses decides between click and double click, and a wait during a press
 * decides whether it turns into a long press.
 */
#include "ui_game_fixture.h"

#include "game/ui/ui_slot.h"
#include "game/ui/ui_slot_panel.h"

namespace fk_test {
namespace {

using engine::MouseButton;
using Furrowkin::UISlot;
using Furrowkin::UISlotPanel;

// Two cells 100 units apart in a shown panel that writes every slot event
// it forwards into the log.
class UISlotTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
    Build([this] {
      panel_ =
          MakeRect("Grid", root_, glm::vec2(0.0f), glm::vec2(400.0f))->AddComponent<UISlotPanel>();
      // Cells are 60 wide with centres 100 apart, which leaves a gap of 40 between them. A gets a
      // Button and B none, so both ways of receiving a click are covered.
      a_ = MakeSlot<UISlot>("A", &panel_->gameObject(), glm::vec2(-50.0f, 0.0f), true);
      b_ = MakeSlot<UISlot>("B", &panel_->gameObject(), glm::vec2(50.0f, 0.0f));
    });
    // Copied into each listener by [=], as the listeners run long after this local is gone.
    auto name = [](UISlot* s) { return s->gameObject().name(); };
    panel_->onClickSlot.AddListener([=](UISlot* s) { Log().push_back("click " + name(s)); });
    panel_->onRightClickSlot.AddListener([=](UISlot* s) { Log().push_back("right " + name(s)); });
    panel_->onDoubleClickSlot.AddListener([=](UISlot* s) { Log().push_back("double " + name(s)); });
    panel_->onLongClickSlot.AddListener([=](UISlot* s) { Log().push_back("long " + name(s)); });
    panel_->onDragStart.AddListener([=](UISlot* s) { Log().push_back("drag " + name(s)); });
    panel_->onDragEnd.AddListener([=](UISlot* s) { Log().push_back("drop " + name(s)); });
    panel_->onDragTo.AddListener(
        [=](UISlot* s, UISlot* t) { Log().push_back("move " + name(s) + " to " + name(t)); });
    panel_->Show(true);
    Frame();
  }
  using Events = std::vector<std::string>;

  UISlotPanel* panel_ = nullptr;
  UISlot* a_ = nullptr; // has a Button
  UISlot* b_ = nullptr;
};

TEST_F(UISlotTest, OnePressIsOneClickAndQuickSecondPressesAreDoubleClicks) {
  Tap(a_);
  EXPECT_EQ(TakeLog(), (Events{"click A"})) << "the Button's click is the same press";
  Seconds(0.2f);
  Tap(a_);
  EXPECT_EQ(TakeLog(), (Events{"double A"}));
  Seconds(0.2f);
  Tap(a_);
  EXPECT_EQ(TakeLog(), (Events{"click A"})) << "a third press starts over";
  Seconds(0.4f);
  Tap(a_);
  EXPECT_EQ(TakeLog(), (Events{"click A"})) << "outside the 0.3 s window";

  // Keys and code press the Button without the pointer: that clicks too.
  a_->button->Press();
  // No frame is run: the Button's press reaches the panel's click event directly.
  EXPECT_EQ(TakeLog(), (Events{"click A"}));

  Tap(b_, MouseButton::Right);
  EXPECT_EQ(TakeLog(), (Events{"right B"}));
}

TEST_F(UISlotTest, OnlyALeftPressHeldStillBecomesALongPress) {
  MoveTo(ScreenPos(a_));
  Press();
  Seconds(0.6f);
  // The click is reported on the press itself, so a long press follows a click and does not
  // replace it.
  EXPECT_EQ(TakeLog(), (Events{"click A", "long A"})) << "once per press";
  // 200 to the right of A is x = 790, past B's right edge at 720, so the pointer is over no slot.
  MoveTo(ScreenPos(a_) + glm::vec2(200.0f, 0.0f));
  Release();
  EXPECT_TRUE(TakeLog().empty()) << "after a long press, leaving the slot drags nothing";

  // A held right button never holds: its item action would run twice.
  MoveTo(ScreenPos(b_));
  Press(MouseButton::Right);
  Seconds(0.6f);
  MoveTo(ScreenPos(b_) + glm::vec2(0.0f, 200.0f));
  Release(MouseButton::Right);
  EXPECT_EQ(TakeLog(), (Events{"right B"}));

  // Nor does the second press of a double click: it opened the menu already.
  Seconds(0.5f);
  Tap(b_);
  MoveTo(ScreenPos(b_));
  // Only the pointer move separates this from the tap, so the press falls well inside the 0.3 s
  // window and counts as the second of a double click.
  Press();
  Seconds(0.6f);
  Release();
  EXPECT_EQ(TakeLog(), (Events{"click B", "double B"}));
}

TEST_F(UISlotTest, ADragDropsOnTheSlotUnderThePointerOrNowhere) {
  struct Case {
    const char* what;
    // B's centre is 100 to the right of A's. An offset of 60 upwards lies 30 beyond A's edge, as a
    // cell reaches 30 from its centre.
    glm::vec2 release_offset; // from A
    Events expected;
  };
  const Case cases[] = {
      {"onto B", {100.0f, 0.0f}, {"click A", "drag A", "drop A", "move A to B"}},
      {"60 from every slot", {0.0f, 60.0f}, {"click A", "drag A", "drop A"}},
      {"back over A itself", {0.0f, 0.0f}, {"click A", "drag A", "drop A"}},
  };
  for (const Case& c : cases) {
    Seconds(0.5f); // out of the double-click window
    // Drops what the previous case left, so each case compares its own events alone.
    TakeLog();
    glm::vec2 start = ScreenPos(a_);
    MoveTo(start);
    Press();
    // Leaving the slot with the button down is what starts the drag. It starts even for the case
    // that comes back to A, which then ends without a move.
    MoveTo(start + glm::vec2(0.0f, -200.0f)); // off every slot: the drag starts
    MoveTo(start + c.release_offset);
    Release();
    EXPECT_EQ(TakeLog(), c.expected) << c.what;
    EXPECT_FALSE(a_->IsDrag());
  }
}

TEST_F(UISlotTest, NumberKeysPressTheFirstTenSlots) {
  std::vector<UISlot*> cells;
  UISlotPanel* row = nullptr;
  Build([&] {
    row = MakeRect("Row", root_, glm::vec2(0.0f, 200.0f), glm::vec2(800.0f, 60.0f))
              ->AddComponent<UISlotPanel>();
    // Eleven cells, one more than there are digit keys, 70 apart so that they do not overlap.
    for (int i = 0; i < 11; ++i)
      cells.push_back(
          MakeSlot<UISlot>("Key", &row->gameObject(), glm::vec2(-350.0f + 70.0f * i, 0.0f)));
  });
  for (UISlot* cell : cells)
    cell->onPressKey.AddListener([](UISlot* s) { Log().push_back(std::to_string(s->index)); });
  row->Show(true);
  Frame();

  // Keys 1 to 9 stand for indexes 0 to 8 and key 0 for index 9, so 3, 0, 1 log 2, 9, 0.
  PressKey(engine::KeyCode::Alpha3);
  PressKey(engine::KeyCode::Alpha0);
  PressKey(engine::KeyCode::Alpha1);
  EXPECT_EQ(TakeLog(), (Events{"2", "9", "0"}));
  EXPECT_EQ(UISlot::ShortcutDigit(10), -1);
  EXPECT_EQ(UISlot::ShortcutDigit(-1), -1) << "a slot outside any panel has no key";
}

} // namespace
} // namespace fk_test
