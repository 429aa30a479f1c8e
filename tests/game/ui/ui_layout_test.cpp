// The shipped UI roots laid out on a landscape and a portrait screen: every
// block of the HUD lies on the screen without overlapping another, the
// inventory cells take the pointer (a tap there never reaches the world),
// and the middle of the screen stays free for the game view.

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_system.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Screen {
  int width, height;
};

class UILayoutTest : public ::testing::TestWithParam<std::tuple<const char*, Screen>> {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::UISystem::Start();
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(std::filesystem::path(FURROWKIN_CONTENT_DIR));
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::UISystem::Shutdown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
  static engine::UIRect Box(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return {};
    return t->gameObject().GetComponent<engine::RectTransform>()->WorldRect2D();
  }
};

TEST_P(UILayoutTest, TheHudFitsTheScreenAndTakesThePointerOnlyWhereItIs) {
  const auto& [path, screen] = GetParam();
  engine::Screen::SetSize(screen.width, screen.height);
  auto* prefab = engine::AssetDatabase::Get<engine::Template>(path);
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* root = nullptr;
  {
    engine::LogCapture quiet; // no player HUD binding, no camera
    root = prefab->Instantiate(glm::vec3(0.0f));
  }
  ASSERT_NE(root, nullptr);
  engine::World::Get().Frame(1.0f / 60.0f);
  engine::Canvas::ForceUpdateCanvases();

  const engine::UIRect screen_box{0.0f, 0.0f, float(screen.width), float(screen.height)};
  const std::vector<std::string> blocks = {
      "Gameplay/Status",     "Gameplay/Clock",        "Gameplay/Gold",    "Gameplay/PauseButton",
      "Gameplay/EquipPanel", "Gameplay/InventoryBar", "Gameplay/BagPanel"};
  std::vector<engine::UIRect> boxes;
  for (const std::string& block : blocks) {
    engine::UIRect box = Box(root, block);
    EXPECT_GE(box.x, 0.0f) << block;
    EXPECT_GE(box.y, 0.0f) << block;
    EXPECT_LE(box.x + box.width, screen_box.width) << block;
    EXPECT_LE(box.y + box.height, screen_box.height) << block;
    boxes.push_back(box);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      engine::UIRect overlap = boxes[i].Intersect(boxes[j]);
      EXPECT_TRUE(overlap.width <= 0.5f || overlap.height <= 0.5f)
          << blocks[i] << " overlaps " << blocks[j];
    }

  // The inventory bar shows once its player's inventory exists: show it by
  // hand here and tap its first cell.
  root->transform().Find("Gameplay/InventoryBar")->gameObject().SetActive(true);
  engine::Canvas::ForceUpdateCanvases();
  engine::UIRect cell = Box(root, "Gameplay/InventoryBar/Slot0");
  EXPECT_TRUE(engine::UIRaycaster::IsPointOverUI(cell.Center())) << "a tap on a cell is the UI's";
  glm::vec2 middle(screen.width * 0.5f, screen.height * 0.5f);
  EXPECT_FALSE(engine::UIRaycaster::IsPointOverUI(middle)) << "the game view stays free";
}

INSTANTIATE_TEST_SUITE_P(Roots, UILayoutTest,
                         ::testing::Combine(::testing::Values("templates/core/ui_canvas",
                                                              "templates/core/ui_canvas_mobile"),
                                            ::testing::Values(Screen{1280, 720},
                                                              Screen{720, 1280})));

} // namespace
