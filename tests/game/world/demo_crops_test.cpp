// The bundled crops as a player sees them: every growth stage is a model of
// its own that stands out from the camera's distance, larger than the stage
// before or visibly different.

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/bounds.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/core/the_data.h"
#include "game/data/plant_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fk_world_test {
namespace {

// What a stage shows before it bears: the box around its visible models, and
// the materials they wear.
struct StageLook {
  engine::Bounds bounds;
  std::set<const engine::Material*> materials;
  float Height() const { return bounds.Max().y; }
  float Across() const { return std::max(bounds.Size().x, bounds.Size().z); }
};

StageLook LookOf(const engine::Template& stage) {
  engine::GameObject* plant = stage.Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  StageLook look;
  bool first = true;
  for (const engine::Renderer* r : plant->GetComponentsInChildren<engine::Renderer>()) {
    if (!r->gameObject().ActiveInHierarchy()) continue;
    if (first)
      look.bounds = r->WorldBounds();
    else
      look.bounds.Encapsulate(r->WorldBounds());
    first = false;
    for (const engine::Material* m : r->SharedMaterials()) look.materials.insert(m);
  }
  engine::GameObject::DestroyImmediate(plant);
  return look;
}

TEST(DemoCrops, EveryStageIsAModelOfItsOwnThatAPlayerCanTellFromTheLast) {
  constexpr float kSmallest = 0.15f; // m, tall and across: a dot from the camera otherwise
  constexpr float kGrowth = 1.25f;   // taller or wider than the last stage by this much
  engine::World::Get().Reset();
  engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  {
    engine::LogCapture quiet;
    Furrowkin::TheData::LoadCatalogues("");
  }
  ASSERT_FALSE(Furrowkin::PlantData::GetAll().empty());
  for (const Furrowkin::PlantData* crop : Furrowkin::PlantData::GetAll()) {
    std::set<const engine::Template*> models;
    StageLook last;
    for (size_t i = 0; i < crop->growth_stage_prefabs.size(); ++i) {
      SCOPED_TRACE(crop->id + " stage " + std::to_string(i));
      const engine::Template* stage = crop->growth_stage_prefabs[i];
      ASSERT_NE(stage, nullptr);
      EXPECT_TRUE(models.insert(stage).second) << "a stage shares the model of another";
      StageLook look = LookOf(*stage);
      EXPECT_GE(look.Height(), kSmallest);
      EXPECT_GE(look.Across(), kSmallest);
      if (i > 0) {
        bool larger =
            look.Height() >= kGrowth * last.Height() || look.Across() >= kGrowth * last.Across();
        bool changed = look.materials != last.materials && look.Height() >= last.Height() &&
                       look.Across() >= last.Across();
        EXPECT_TRUE(larger || changed) << "height " << last.Height() << " -> " << look.Height()
                                       << ", across " << last.Across() << " -> " << look.Across();
      }
      last = look;
    }
  }
  engine::World::Get().Reset();
}

} // namespace
} // namespace fk_world_test
