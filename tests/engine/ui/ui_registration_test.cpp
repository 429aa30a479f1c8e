/*
 * Looks up UI component types by name in the type registry and checks that they can be created and
 * that an image's fields can be found.
 */
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

namespace {

// Scenes and templates create UI components by these names.
TEST(UIRegistrationTest, EveryComponentIsKnownByName) {
  for (const char* name : {"Canvas", "CanvasScaler", "RectTransform", "CanvasGroup", "RectMask",
                           "UIImage", "Text", "Button", "EventTrigger", "UITween"}) {
    const engine::TypeInfo* type = engine::TypeRegistry::FindComponent(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_NE(type->create_component, nullptr) << name;
  }
  // Needs no null check: the loop's ASSERT ends the test if this name is missing.
  const engine::TypeInfo* image = engine::TypeRegistry::FindComponent("UIImage");
  EXPECT_NE(image->FindField("color"), nullptr) << "the graphic's fields come along";
  EXPECT_NE(image->FindField("fill_amount"), nullptr);
}

} // namespace
