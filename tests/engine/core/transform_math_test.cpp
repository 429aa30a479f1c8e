#include "engine/core/animator.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/instance_list.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "world_fixture.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

using engine::GameObject;
namespace mathf = engine::mathf;

// Each axis is checked by itself, so a failure names the one that is off. The conversions to and
// from Euler angles pass a wider tolerance than the default.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, RoundHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  for (Case c :
       {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}})
    EXPECT_EQ(mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathTest, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    glm::vec3 euler;
  };
  for (Case c :
       {Case{{0, 90, 0}}, {{30, 200, 10}}, {{350, 45, 0}}, {{0, 0, 270}}, {{10, 359, 5}}}) {
    glm::vec3 back = mathf::EulerAngles(mathf::Euler(c.euler));
    ExpectNear(back, c.euler, 1e-2f);
  }
  // Negative input reads back in 0..360.
  ExpectNear(mathf::EulerAngles(mathf::Euler(0, -90, 0)), {0, 270, 0}, 1e-2f);
}

TEST(MathTest, LeftHandedConventions) {
  // A quarter turn about up takes forward to right.
  ExpectNear(mathf::AngleAxis(90, mathf::kUp) * mathf::kForward, mathf::kRight);
  ExpectNear(mathf::LookRotation({1, 0, 0}) * mathf::kForward, {1, 0, 0});
  EXPECT_NEAR(mathf::SignedAngle(mathf::kForward, mathf::kRight, mathf::kUp), 90.0f, 1e-3f);
  // Swapping the two directions flips the sign, which pins down the sense of rotation about the
  // axis.
  EXPECT_NEAR(mathf::SignedAngle(mathf::kRight, mathf::kForward, mathf::kUp), -90.0f, 1e-3f);
  ExpectNear(mathf::ProjectOnPlane({1, 2, 3}, mathf::kUp), {1, 0, 3});
  // The full turn is 90 degrees but the step is capped at 30, so the result stands 30 from the
  // start. MoveTowards below caps distance alike: 3 of 10.
  EXPECT_NEAR(mathf::Angle(mathf::RotateTowards(mathf::Identity(), mathf::Euler(0, 90, 0), 30),
                           mathf::Identity()),
              30.0f, 1e-2f);
  ExpectNear(mathf::MoveTowards(glm::vec3(0), {10, 0, 0}, 3), {3, 0, 0});
}

TEST(MathTest, SmoothDampReachesTheTargetWithoutOvershoot) {
  float v = 0.0f, x = 0.0f;
  for (int i = 0; i < 300; ++i) {
    x = mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    // Checked on every step, since a brief overshoot that settled back would go unnoticed in the
    // final value.
    EXPECT_LE(x, 10.0f + 1e-4f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST(RandomTest, RangesAndRepeatability) {
  engine::Random::Seed(7);
  bool saw_low = false;
  for (int i = 0; i < 10000; ++i) {
    int r = engine::Random::Range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3) << "integer ranges exclude the upper bound";
    // The bounds checks alone would pass if 0 never came up; this shows that the lower bound is
    // included.
    saw_low |= r == 0;
    float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    // Unlike the integer form, the float form may return its upper bound.
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(saw_low);
  // An empty integer range gives back its lower bound instead of failing.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  engine::Random::Seed(42);
  uint32_t a = engine::Random::Next32();
  // The generator is shared state, so seeding again must restart the sequence: the first draw
  // after each Seed(42) has to match.
  engine::Random::Seed(42);
  EXPECT_EQ(engine::Random::Next32(), a);
}

TEST(CurveTest, SmoothKeysAndClampedEnds) {
  engine::Curve curve({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(5), 0.0f);
  // Halfway between keys of 0 and 1 the curve has to lie between them; the loose bounds leave the
  // exact smoothing open.
  EXPECT_GT(curve.Evaluate(0.5f), 0.4f);
  EXPECT_LT(curve.Evaluate(0.5f), 1.0f);
  // The returned index is the new key's place: 3, after the existing keys 0 to 2. It also moves
  // the clamped end, so time 3 now gives 5 where it gave 0 before.
  int index = curve.AddKey(3, 5);
  EXPECT_EQ(index, 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 5.0f);
  // The line runs from (0, 0) to (2, 4), so halfway along it is at 2.
  EXPECT_FLOAT_EQ(engine::Curve::Linear(0, 0, 2, 4).Evaluate(1), 2.0f);
}

class TransformTest : public testing_world::WorldTest {};

TEST_F(TransformTest, WorldAndLocalThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(mathf::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // Parent forward is +X; local +Z scaled by 2.
  ExpectNear(child->transform().Position(), {12, 0, 0});
  ExpectNear(child->transform().Forward(), {1, 0, 0});
  ExpectNear(child->transform().LossyScale(), {2, 2, 2});
  // Undoes the steps in reverse: 12 - 10 leaves 2 along +X, which is the parent's forward, and
  // dividing by the scale 2 gives 1 on local Z.
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Directions take the rotation only; neither the parent's offset of 10 nor its scale of 2 shows
  // in the result.
  ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});

  child->transform().SetParent(nullptr); // keeps the world pose
  ExpectNear(child->transform().Position(), {12, 0, 0});
  // The child had no scale of its own; the parent's 2 moves into it so that its world size stays
  // the same.
  ExpectNear(child->transform().LocalScale(), {2, 2, 2});
}

TEST_F(TransformTest, FindChildByNameThenDepthFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* deep = GameObject::Create("target", &a->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  // Same name and same depth as the one under "a", but in a later branch, so it must lose.
  GameObject* near = GameObject::Create("target", &b->transform());
  (void)near;
  EXPECT_EQ(root->transform().FindDeep("target"), &deep->transform()) << "depth-first below";
  // Created last and still preferred, so the search must look through all direct children before
  // going down into any of them.
  GameObject* direct = GameObject::Create("target", &root->transform());
  EXPECT_EQ(root->transform().FindDeep("target"), &direct->transform()) << "own children first";
  EXPECT_EQ(root->transform().Find("a/target"), &deep->transform());
  EXPECT_EQ(root->transform().Find("a/missing"), nullptr);
}

class Marker : public engine::Component {};

TEST_F(TransformTest, ComponentLookUpsInChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  child->SetActive(false);
  auto* m = child->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr) << "inactive children skipped";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(true), m);
  child->SetActive(true);
  // The search begins at the object itself: the marker sits on the child, not on its parent.
  EXPECT_EQ(child->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(GameObject::Find("child"), child);
}

class Thing : public engine::Component {};

TEST_F(TransformTest, NearestKeepsOnlyStrictlyNearerCandidates) {
  engine::InstanceList<Thing> list;
  // The position is set before the object joins the list, and the order of these calls is the list
  // order that decides ties.
  auto make = [&](glm::vec3 p) {
    auto* t = GameObject::Create("t")->AddComponent<Thing>();
    t->transform().SetPosition(p);
    list.Add(t);
    return t;
  };
  Thing* first = make({2, 0, 0});
  make({-2, 0, 0}); // a tie: the earlier one wins
  Thing* far = make({5, 0, 0});
  EXPECT_EQ(list.GetNearest({0, 0, 0}, 10), first);
  EXPECT_EQ(list.GetNearest({0, 0, 0}, 2), nullptr) << "must be strictly nearer than the range";
  // Both objects at distance 2 count, and the one at 5 does not.
  EXPECT_EQ(list.CountInRange({0, 0, 0}, 3), 2);
  list.Remove(first);
  // With the first gone, the one at -2 is 8 away and the one at 5 only 1, so the later entry wins
  // by distance.
  EXPECT_EQ(list.GetNearest({6, 0, 0}, 10), far);
}

class Listener : public engine::Component {};

TEST_F(TransformTest, EventListenersAreDroppedWithTheirOwner) {
  engine::Event<int> event;
  std::vector<int> calls;
  GameObject* go = GameObject::Create("l");
  auto* owner = go->AddComponent<Listener>();
  event.AddListener([&](int v) { calls.push_back(v); });
  // Tied to an owner and scaled by 10, so its calls can be told from those of the ownerless
  // listener. After the flush, firing 2 must add 2 but no 20.
  event.AddListener(owner, [&](int v) { calls.push_back(v * 10); });
  event.Invoke(1);
  GameObject::Destroy(go);
  engine::World::Get().FlushDestroyed();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
  EXPECT_EQ(event.ListenerCount(), 1u);
  // Adding from inside a callback takes effect on the next fire.
  event.AddListener([&](int) { event.AddListener([&](int v) { calls.push_back(v * 100); }); });
  // Empties the log so that only the next fire shows. Had the listener added during that fire run
  // at once, 300 would follow the 3.
  calls.clear();
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{3}));
}

} // namespace

namespace {

TEST_F(TransformTest, AnimatorParametersFromContentAndRebind) {
  auto* animator = engine::GameObject::Create("figure")->AddComponent<engine::Animator>();
  EXPECT_EQ(engine::TypeRegistry::Of(*animator)->name, "Animator");
  // No parameters were declared on this animator, so setting one by name has to be enough to
  // create it. Rebind then returns it to false.
  animator->SetBool("walking", true);
  animator->SetTrigger("swing");
  EXPECT_TRUE(animator->GetBool("walking"));
  EXPECT_TRUE(animator->ConsumeTrigger("swing"));
  EXPECT_FALSE(animator->ConsumeTrigger("swing")) << "a trigger is consumed once";
  animator->Rebind();
  EXPECT_FALSE(animator->GetBool("walking"));

  // Declared parameters start at their defaults.
  engine::World::Get().BeginBatch();
  auto* declared = engine::GameObject::Create("declared")->AddComponent<engine::Animator>();
  declared->parameters = {{"speed", engine::AnimatorParameterType::Float, 2.5f}};
  engine::World::Get().EndBatch();
  EXPECT_FLOAT_EQ(declared->GetFloat("speed"), 2.5f);
  declared->SetFloat("speed", 1.0f);
  // Rebind goes back to the declared 2.5, not to zero and not to the 1.0 just set.
  declared->Rebind();
  EXPECT_FLOAT_EQ(declared->GetFloat("speed"), 2.5f);
}

} // namespace
