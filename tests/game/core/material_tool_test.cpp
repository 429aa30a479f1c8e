// MaterialTool: each render mode's blend factors, depth writes, keywords and
// queue on a standard material; other materials are left alone.

#include "engine/render/material.h"
#include "game/core/material_tool.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using Furrowkin::BlendMode;
using Furrowkin::MaterialTool;

TEST(MaterialToolTest, RenderModesSetTheirProperties) {
  // One row per render mode with the values a material must show after the switch; the three flags
  // stand for the alpha test, alpha blend and premultiply keywords, of which no row expects more
  // than one.
  struct Case {
    BlendMode mode;
    int src, dst, zwrite;
    bool test, blend, premultiply;
    int queue;
  };
  const Case cases[] = {
      {BlendMode::Opaque, 1, 0, 1, false, false, false, -1},
      {BlendMode::Cutout, 1, 0, 1, true, false, false, 2450},
      {BlendMode::Fade, 5, 10, 0, false, true, false, 3000},
      {BlendMode::Transparent, 1, 10, 0, false, false, true, 3000},
  };
  engine::Material material("Standard");
  ASSERT_TRUE(MaterialTool::IsStandard(&material));
  // Every mode from every other, so that nothing of the previous one lingers.
  for (const Case& from : cases) {
    // With four modes this walks all 16 ordered pairs on one material, a mode followed by itself
    // included. Going from Transparent to Opaque, for example, must switch the premultiply keyword
    // off again and bring the queue from 3000 back to -1.
    for (const Case& c : cases) {
      MaterialTool::ChangeRenderMode(&material, from.mode);
      MaterialTool::ChangeRenderMode(&material, c.mode);
      EXPECT_EQ(material.GetInt("_SrcBlend"), c.src);
      EXPECT_EQ(material.GetInt("_DstBlend"), c.dst);
      EXPECT_EQ(material.GetInt("_ZWrite"), c.zwrite);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.test);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.blend);
      EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
      EXPECT_EQ(material.render_queue, c.queue);
    }
  }
  MaterialTool::ChangeRenderMode(&material, BlendMode::Fade);
  EXPECT_TRUE(material.IsTransparentQueue());
}

TEST(MaterialToolTest, OnlyStandardMaterialsChange) {
  engine::Material unlit("Unlit");
  EXPECT_FALSE(MaterialTool::IsStandard(&unlit));
  // Having a colour is a wider test than being standard: this material passes the one and fails
  // the other.
  EXPECT_TRUE(MaterialTool::HasColor(&unlit));
  MaterialTool::ChangeRenderMode(&unlit, BlendMode::Fade);
  // Fade would have set this keyword and moved the queue to 3000, so both checks show that the
  // call left the material as it was.
  EXPECT_FALSE(unlit.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(unlit.render_queue, -1);

  EXPECT_FALSE(MaterialTool::IsStandard(nullptr));
  EXPECT_FALSE(MaterialTool::HasColor(nullptr));
  MaterialTool::ChangeRenderMode(nullptr, BlendMode::Fade); // nothing to do
}

} // namespace
} // namespace fk_test
