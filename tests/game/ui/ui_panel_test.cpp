/*
 * Follows panels through showing, fading and focus, counting frames of 1/60 s to pin the fade
 * exactly. Panels are built under the root made in SetUp and are driven by direct calls, with
 * frames run between them wherever a fade or a slot change has to take effect. The slot panel
 * tests add the cursor, which is one index per panel plus one focused panel shared by all.
 */
#include "ui_game_fixture.h"

#include "game/ui/ui_panel.h"
#include "game/ui/ui_slot.h"
#include "game/ui/ui_slot_panel.h"

namespace fk_test {
namespace {

using Furrowkin::UIPanel;
using Furrowkin::UISlot;
using Furrowkin::UISlotPanel;

class UIPanelTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
  }
  // Returns the panel awake but before its first frame, so a test can still set its fields or
  // watch that frame hide it.
  template <typename T = UIPanel> T* MakePanel(const std::string& name) {
    T* panel = nullptr;
    Build([&] {
      panel = MakeRect(name, root_, glm::vec2(0.0f), glm::vec2(200.0f))->AddComponent<T>();
    });
    return panel;
  }
};

TEST_F(UIPanelTest, PanelsStartHiddenAndFadeOutBeforeTheirObjectGoes) {
  UIPanel* panel = MakePanel("Panel");
  Frame();
  EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "hidden and inactive after its first frame";
  EXPECT_TRUE(panel->IsFullyHidden());

  panel->Show(true);
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  EXPECT_TRUE(panel->IsFullyVisible());

  // Speed 4: from 1 to 0 in a quarter of a second, then the object goes.
  panel->Hide(false);
  // Each frame takes 4/60 = 1/15 off the alpha, so 14 frames leave 1/15 and the fifteenth reaches
  // 0. The object has to stay active until then, or the fade would stop halfway.
  for (int i = 0; i < 14; ++i) Frame();
  EXPECT_NEAR(panel->GetAlpha(), 1.0f / 15.0f, 1e-4f);
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->IsFullyHidden());
  Frame();
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_TRUE(panel->IsFullyHidden());

  // A fade in takes as long; Toggle goes back.
  panel->Show(false);
  EXPECT_NEAR(panel->GetAlpha(), 0.0f, 1e-6f);
  // 0.25 s is 15 frames, the same count as the fade out.
  Seconds(0.25f);
  EXPECT_TRUE(panel->IsFullyVisible());
  panel->Toggle(true);
  EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.0f);
  EXPECT_FALSE(panel->IsVisible());
}

TEST_F(UIPanelTest, ASpeedBelowTheThresholdShowsAndHidesAtOnce) {
  UIPanel* panel = MakePanel("Panel");
  panel->display_speed = 0.0f;
  int shows = 0;
  panel->onShow.AddListener([&] { ++shows; });
  panel->Show(false);
  // Read without running a frame: with no fade speed, Show itself sets the final alpha.
  EXPECT_FLOAT_EQ(panel->GetAlpha(), 1.0f);
  panel->SetVisible(true); // already shown: nothing
  EXPECT_EQ(shows, 1);
  panel->Hide(false);
  EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.0f);
}

TEST_F(UIPanelTest, FocusTakesTheCursorAndFallsBackToTheFirstVisibleSlot) {
  UISlotPanel* empty = MakePanel<UISlotPanel>("Empty");
  UISlotPanel* panel = nullptr;
  std::vector<UISlot*> cells;
  // Panel and cells wake in one batch, and the cells take their indexes in the order they were
  // made.
  Build([&] {
    panel =
        MakeRect("Grid", root_, glm::vec2(0.0f), glm::vec2(300.0f))->AddComponent<UISlotPanel>();
    for (int i = 0; i < 3; ++i)
      cells.push_back(MakeSlot<UISlot>("Cell" + std::to_string(i), &panel->gameObject(),
                                       glm::vec2(-70.0f + 70.0f * i, 0.0f)));
  });
  ASSERT_EQ(cells[2]->index, 2);
  EXPECT_EQ(cells[2]->GetParent(), panel);
  panel->Show(true);
  Frame();

  panel->selection_index = 2;
  panel->Focus();
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), panel);
  EXPECT_EQ(panel->selection_index, 2) << "a visible cursor slot stays";

  // A panel without slots has nothing to focus: the cursor stays where it is.
  empty->Focus();
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), panel);
  EXPECT_FALSE(empty->focused);

  // The panel still holds three cells but only two count as active, and the cursor left on index 2
  // is no longer valid until Focus moves it.
  cells[2]->Hide();
  Frame();
  panel->Focus();
  EXPECT_EQ(panel->selection_index, 0) << "a hidden cursor slot moves to the first slot";
  EXPECT_TRUE(panel->IsSelectedValid());
  EXPECT_EQ(panel->CountActiveSlots(), 2);
}

} // namespace
} // namespace fk_test
