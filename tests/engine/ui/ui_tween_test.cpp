/*
 * Checks that UITween components turn an Animator's parameters into scale and alpha changes over
 * time. A test sets a trigger or a flag on the animator, runs frames of 1/60 second and reads the
 * value the tween left. Values in mid-flight are checked against loose bounds, so the tests do not
 * depend on the easing curve.
 */
#include "engine/core/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tween.h"
#include "ui_fixture.h"

namespace {

class UITweenTest : public ui_test::UITest {
protected:
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.3 s is 18 frames.
    for (int i = 0; i < int(s * 60.0f + 0.5f); ++i) Frame();
  }
};

TEST_F(UITweenTest, GainPopsOutAndBackEachTimeItIsTriggered) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* slot = MakeImage(canvas, "slot", {0, 0}, {50, 50});
  auto* animator = slot->gameObject().AddComponent<engine::Animator>();
  auto* tween = slot->gameObject().AddComponent<engine::UITween>(); // "Gain", scale 1 -> 1.25
  Frame();
  EXPECT_EQ(slot->transform().LocalScale().x, 1.0f) << "nothing before the trigger";

  animator->SetTrigger("Gain");
  Seconds(0.1f);
  float mid = slot->transform().LocalScale().x;
  EXPECT_GT(mid, 1.05f);
  EXPECT_LE(mid, 1.25f + 1e-4f);
  Seconds(0.3f);
  // By now 0.4 s have passed since the trigger.
  EXPECT_NEAR(slot->transform().LocalScale().x, 1.0f, 1e-5f) << "back after the pop";

  animator->SetTrigger("Gain");
  Seconds(0.1f);
  EXPECT_GT(slot->transform().LocalScale().x, 1.05f) << "plays again";
  (void)tween;
}

TEST_F(UITweenTest, VisibleFollowsTheFlagAndHideStaysUntilRebound) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* panel = MakeImage(canvas, "panel", {0, 0}, {200, 200});
  auto* animator = panel->gameObject().AddComponent<engine::Animator>();
  auto* visible = panel->gameObject().AddComponent<engine::UITween>();
  visible->parameter = "Visible";
  visible->on_trigger = false;
  visible->property = engine::UITweenProperty::Alpha;
  visible->from = glm::vec2(0.0f);
  visible->to = glm::vec2(1.0f);
  visible->duration = 0.2f;
  auto* hide = panel->gameObject().AddComponent<engine::UITween>();
  // Keeps the default trigger mode and property, so this tween drives the scale while the other
  // drives the alpha.
  hide->parameter = "Hide";
  hide->from = glm::vec2(1.0f);
  hide->to = glm::vec2(0.0f);
  hide->duration = 0.15f;
  hide->ping_pong = false;
  Frame();
  auto* group = panel->gameObject().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "an alpha tween brings its group";
  EXPECT_EQ(group->animation_alpha, 0.0f) << "the flag starts off";

  animator->SetBool("Visible", true);
  Seconds(0.1f);
  EXPECT_GT(group->animation_alpha, 0.2f);
  EXPECT_LT(group->animation_alpha, 1.0f);
  Seconds(0.2f);
  // 0.3 s in total, past the 0.2 s duration, so the value must be exactly the end value.
  EXPECT_EQ(group->animation_alpha, 1.0f);
  EXPECT_EQ(group->alpha, 1.0f) << "the panel's own fade is untouched";

  animator->SetTrigger("Hide");
  Seconds(0.3f);
  // 0.3 s is twice the duration; with ping_pong off the scale rests at its end value.
  EXPECT_NEAR(panel->transform().LocalScale().x, 0.0f, 1e-5f) << "stays closed";
  animator->Rebind();
  Frame();
  // Rebinding the animator undoes the finished hide, and the scale is back after one frame.
  EXPECT_NEAR(panel->transform().LocalScale().x, 1.0f, 1e-5f);
}

} // namespace
