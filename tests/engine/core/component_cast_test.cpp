// Component look-ups answer by class from a table after the first question;
// the answers must stay those of dynamic_cast, however a component was made.

#include "engine/core/component_cast.h"
#include "engine/core/type_registry.h"
#include "world_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace component_cast_test {

using engine::Component;
using engine::GameObject;

// This base is not registered, unlike the three classes below that are made by name or type.
// Look-ups by it must work all the same.
class CastShape : public Component {};
class CastBox : public CastShape {};
class CastRound : public CastShape {};
class CastNoise : public Component {};
// Not a component itself, so finding it means casting across from the Component base to an
// unrelated one.
class Hittable {
public:
  virtual ~Hittable() = default;
  int hits = 0;
};
// The interface comes second, so the cast moves the pointer.
class CastBumper : public Component, public Hittable {};

FK_COMPONENT(CastBox)
FK_COMPONENT(CastRound)
FK_COMPONENT(CastNoise)

class ComponentCastTest : public testing_world::WorldTest {};

template <typename T> bool Has(const GameObject& object) {
  return object.GetComponent<T>() != nullptr;
}

TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryWayOfMaking) {
  GameObject* box = GameObject::Create("box");
  box->AddComponent<CastBox>();
  GameObject* round = GameObject::Create("round");
  // The objects use different routes: the template call, a registry entry, and a class name given
  // as text. The look-up table must not depend on which was used.
  round->AddComponent(*engine::TypeRegistry::FindComponent("CastRound"));
  GameObject* noise = GameObject::Create("noise");
  noise->AddComponentByTypeName("CastNoise");
  GameObject* bumper = GameObject::Create("bumper");
  auto* made_bumper = bumper->AddComponent<CastBumper>();

  // Twice: the second answer comes from the table.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    EXPECT_TRUE(Has<CastShape>(*box));
    EXPECT_TRUE(Has<CastBox>(*box));
    EXPECT_FALSE(Has<CastRound>(*box));
    EXPECT_TRUE(Has<CastShape>(*round));
    EXPECT_FALSE(Has<CastBox>(*round));
    EXPECT_TRUE(Has<CastRound>(*round));
    EXPECT_FALSE(Has<CastShape>(*noise));
    EXPECT_TRUE(Has<CastNoise>(*noise));
    EXPECT_TRUE(Has<Component>(*noise));
    EXPECT_FALSE(Has<Hittable>(*noise));
    // Comparing addresses matters here. The Hittable part sits at a different address from the
    // Component part, so a remembered "yes" without the pointer adjustment would return the wrong
    // address.
    EXPECT_EQ(bumper->GetComponent<Hittable>(), static_cast<Hittable*>(made_bumper));
    EXPECT_FALSE(Has<CastShape>(*bumper));
    const Component* as_component = made_bumper;
    EXPECT_EQ(engine::ComponentCast<CastBumper>(as_component), made_bumper);
    // A null component gives null, even for a class pair that has been asked about before.
    EXPECT_EQ(engine::ComponentCast<CastBox>(static_cast<Component*>(nullptr)), nullptr);
  }

  const engine::TypeInfo* shape_kind = engine::TypeRegistry::FindComponent("CastBox");
  ASSERT_NE(shape_kind, nullptr);
  EXPECT_TRUE(shape_kind->is_component(box->GetComponent<CastBox>()));
  // Both classes derive from CastShape, but the check belongs to CastBox, so a sibling has to be
  // refused.
  EXPECT_FALSE(shape_kind->is_component(round->GetComponent<CastRound>()));

  round->transform().SetParent(&box->transform(), false);
  // The search includes the starting object: one shape on box and one on its new child make two.
  EXPECT_EQ(box->GetComponentsInChildren<CastShape>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectsOfType<CastShape>().size(), 2u);
}

TEST_F(ComponentCastTest, ComponentsBeingDestroyedAreNotFound) {
  GameObject* object = GameObject::Create("o");
  auto* first = object->AddComponent<CastBox>();
  auto* second = object->AddComponent<CastRound>();
  EXPECT_EQ(object->GetComponent<CastShape>(), first);
  GameObject::Destroy(first);
  // A destroyed component stops being found at once, before the flush removes it, so the look-up
  // moves on to the next match.
  EXPECT_EQ(object->GetComponent<CastShape>(), second);
  engine::World::Get().FlushDestroyed();
  EXPECT_EQ(object->GetComponents<CastShape>().size(), 1u);
}

} // namespace component_cast_test
