/*
 * Checks which elements a screen point hits, in what order, and what flags, groups and masks leave
 * out. The tests build small trees on the fixture's 800x600 screen, where a canvas unit is one
 * pixel and a centred element at {0, 0} sits at (400, 300). Several tests also read the draw list,
 * since the topmost hit is the element drawn last and since groups and masks act on drawing as
 * well. The draw list is read after a frame has run, while ray casts are expected to see changes
 * at once.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::UIRaycaster;

// Keeps the ray cast's order, topmost first, so comparing with a list of names checks the order as
// well as the hits.
std::vector<std::string> NamesAt(glm::vec2 point) {
  std::vector<std::string> names;
  for (const auto& r : UIRaycaster::RaycastAll(point)) names.push_back(r.object->name());
  return names;
}

using Names = std::vector<std::string>;

class UIRaycastTest : public ui_test::UITest {};

TEST_F(UIRaycastTest, ListsEverythingUnderThePointTopmostFirst) {
  // Created first but sorted above: canvases draw by sort order.
  engine::Canvas* top = MakeCanvas("top", 5);
  engine::Canvas* bottom = MakeCanvas("bottom", 0);
  engine::UIImage* back = MakeImage(bottom, "back", {0, 0}, {400, 400});
  engine::UIImage* child = MakeImage(back, "child", {0, 0}, {100, 100});
  MakeImage(bottom, "front", {0, 0}, {200, 200}); // a later sibling draws over `back`'s children
  MakeImage(top, "popup", {0, 0}, {50, 50});
  MakeImage(bottom, "elsewhere", {300, 0}, {50, 50});
  Frame();

  glm::vec2 centre(400, 300);
  EXPECT_EQ(NamesAt(centre), (Names{"popup", "front", "child", "back"}));
  auto all = UIRaycaster::RaycastAll(centre);
  // Strictly falling, so no two hits may share a draw index.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i - 1].draw_index, all[i].draw_index);
  // At x = 490 the point is inside "front" (300 to 500) and "back" (200 to 600), but past "child"
  // (350 to 450) and "popup" (375 to 425).
  EXPECT_EQ(NamesAt({400 + 90, 300}), (Names{"front", "back"}));
  EXPECT_EQ(NamesAt({10, 10}), Names{});
  EXPECT_FALSE(UIRaycaster::IsPointOverUI({10, 10}));

  // Only active, enabled ray-cast targets count.
  child->raycast_target = false;
  GameObject::Find("popup")->SetActive(false);
  GameObject::Find("front")->GetComponent<engine::UIImage>()->SetEnabled(false);
  // No frame runs after the three changes, so the ray cast has to read the flags live.
  EXPECT_EQ(NamesAt(centre), (Names{"back"}));
  (void)back;
}

TEST_F(UIRaycastTest, GroupsFadeTheirSubtreeAndCanStopBlocking) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* panel = MakeImage(canvas, "panel", {0, 0}, {200, 200});
  engine::UIImage* icon = MakeImage(panel, "icon", {0, 0}, {50, 50});
  icon->color = glm::vec4(1, 1, 1, 0.5f);
  auto* outer = panel->gameObject().AddComponent<engine::CanvasGroup>();
  outer->alpha = 0.5f;
  auto* inner = icon->gameObject().AddComponent<engine::CanvasGroup>();
  inner->alpha = 0.8f;
  Frame();

  // Quads in draw order: the panel, then the icon.
  const engine::UIDrawList& list = engine::UISystem::Get()->draw_list();
  ASSERT_EQ(list.QuadCount(), 2u);
  // The panel's own colour is opaque, so what is left is the alpha of its group.
  EXPECT_NEAR(list.Quad(0)[0].color.a, 0.5f, 1e-5f);
  // Alphas multiply down the tree: outer group 0.5, inner group 0.8 and the icon's own colour 0.5
  // give 0.2.
  EXPECT_NEAR(list.Quad(1)[0].color.a, 0.5f * 0.8f * 0.5f, 1e-5f);

  // A group that ignores its parents starts over.
  inner->ignore_parent_groups = true;
  Frame();
  // The outer 0.5 drops out, leaving 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(engine::UISystem::Get()->draw_list().Quad(1)[0].color.a, 0.8f * 0.5f, 1e-5f);

  // A fully transparent group draws nothing but still takes the pointer...
  outer->alpha = 0.0f;
  Frame();
  EXPECT_EQ(engine::UISystem::Get()->draw_list().QuadCount(), 0u);
  EXPECT_EQ(NamesAt({400, 300}), (Names{"icon", "panel"}));
  // ...until it stops blocking ray casts, which holds for the whole subtree.
  outer->blocks_raycasts = false;
  EXPECT_EQ(NamesAt({400, 300}), Names{});
}

TEST_F(UIRaycastTest, MasksClipHitsAndDrawing) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* view = MakeImage(canvas, "view", {0, 0}, {100, 100});
  view->gameObject().AddComponent<engine::RectMask>();
  MakeImage(view, "row", {100, 0}, {300, 20}); // pokes out to the right
  Frame();
  EXPECT_EQ(NamesAt({420, 300}), (Names{"row", "view"}));
  // The row spans x from 350 to 650, so 520 is inside its rectangle; only the mask, which ends at
  // 450, rules it out.
  EXPECT_EQ(NamesAt({520, 300}), Names{}) << "outside the mask";
  const auto& list = engine::UISystem::Get()->draw_list();
  ASSERT_EQ(list.QuadCount(), 2u);
  // The clip is x, y, width and height in screen pixels: the 100-unit view centred on (400, 300)
  // starts at (350, 250).
  EXPECT_EQ(list.BatchOfQuad(1).clip, glm::ivec4(350, 250, 100, 100));
}

TEST_F(UIRaycastTest, WorldSpaceCanvasesDrawFirstAndAreHitThroughTheCamera) {
  GameObject* eye = GameObject::Create("camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  // The bar stays at the origin, ten units in front of the camera.
  eye->transform().SetPosition({0, 0, -10});

  engine::Canvas* overlay = MakeCanvas("overlay");
  MakeImage(overlay, "hud", {0, 0}, {20, 20});
  GameObject* bar = GameObject::Create("bar");
  auto* world = bar->AddComponent<engine::Canvas>();
  world->render_mode = engine::CanvasRenderMode::WorldSpace;
  world->rect()->size_delta = {2, 1};
  bar->AddComponent<engine::UIImage>();
  Frame();

  const auto& list = engine::UISystem::Get()->draw_list();
  ASSERT_EQ(list.batches().size(), 2u);
  // The overlay was created first, so this order comes from the render mode and not from the order
  // of creation.
  EXPECT_TRUE(list.batches()[0].world_space);
  EXPECT_FALSE(list.batches()[1].world_space);
  // A canvas 2 units wide around the origin reaches from x = -1 to 1; its quads are not yet in
  // pixels.
  EXPECT_NEAR(list.Quad(0)[2].position.x, 1.0f, 1e-5f) << "world units";

  // The screen centre looks straight at both: the overlay is on top.
  auto hits = UIRaycaster::RaycastAll({400, 300});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "hud");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].object->name(), "bar");
  // The distance counts from the near plane, not from the camera's position.
  EXPECT_NEAR(hits[1].distance, 10.0f - camera->near_clip, 1e-3f) << "along the camera's ray";
  EXPECT_EQ(NamesAt({20, 20}), Names{});
}

TEST_F(UIRaycastTest, ChangesToTheTreeAreSeenAtOnce) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* left = MakeImage(canvas, "left", {-100, 0}, {150, 150});
  engine::UIImage* right = MakeImage(canvas, "right", {100, 0}, {150, 150});
  engine::UIImage* item = MakeImage(left, "item", {0, 0}, {40, 40});
  Frame();
  EXPECT_EQ(NamesAt({300, 300}), (Names{"item", "left"}));

  // Moved to the other panel: it follows that panel, above it.
  item->transform().SetParent(&right->transform(), false);
  // Places the item under its new parent without waiting for a frame. Its anchored position is
  // still {0, 0}, so it lands on the centre of "right", at x = 500.
  item->rectTransform()->ApplyLayout();
  EXPECT_EQ(NamesAt({300, 300}), (Names{"left"}));
  EXPECT_EQ(NamesAt({500, 300}), (Names{"item", "right"}));

  // New and destroyed elements count from the next ray cast.
  GameObject* holder = GameObject::Create("holder", &canvas->transform());
  engine::UIImage* inner =
      MakeImage(holder->AddComponent<engine::RectTransform>(), "inner", {0, 0}, {10, 10});
  // This point lies in the gap between "left" (up to 375) and "right" (from 425), so nothing but
  // the new element can be hit. The holder has no graphic and is not listed.
  EXPECT_EQ(NamesAt({400, 300}), (Names{"inner"}));
  // Removes the object at once, as no frame runs before the next ray cast.
  engine::GameObject::DestroyImmediate(holder);
  EXPECT_EQ(NamesAt({400, 300}), Names{});
  (void)inner;

  // A group taken away stops fading.
  auto* group = right->gameObject().AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  Frame();
  // Quad 1 is "right": "left" draws first, and the moved item draws after its new parent.
  EXPECT_NEAR(engine::UISystem::Get()->draw_list().Quad(1)[0].color.a, 0.5f, 1e-5f);
  // Destroys the component alone; the panel stays and is drawn opaque again after the next frame.
  GameObject::Destroy(group);
  Frame();
  EXPECT_NEAR(engine::UISystem::Get()->draw_list().Quad(1)[0].color.a, 1.0f, 1e-5f);
}

} // namespace
