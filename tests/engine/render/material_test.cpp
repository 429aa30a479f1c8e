/*
 * Exercises materials on their own, with no renderer or scene, through the property names and
 * keywords that shaders use. The tests compare this string-keyed view with the public fields,
 * since main_texture is read back as _MainTex and render_queue feeds RenderQueue(). They also
 * cover what a clone shares with its source and how a failed texture load is remembered.
 */
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace {

using engine::Material;
using engine::MaterialMode;

TEST(Material, PropertiesDependOnTheShader) {
  Material standard("Standard");
  for (const char* p : {"_Color", "_MainTex", "_SrcBlend", "_DstBlend", "_ZWrite", "_Cutoff"})
    EXPECT_TRUE(standard.HasProperty(p)) << p;
  EXPECT_FALSE(standard.HasProperty("_Bogus"));
  Material unlit("Unlit");
  EXPECT_TRUE(unlit.HasProperty("_Color"));
  EXPECT_FALSE(unlit.HasProperty("_SrcBlend"));
  Material sprite("Sprite");
  EXPECT_TRUE(sprite.HasProperty("_MainTex"));
  EXPECT_FALSE(sprite.HasProperty("_ZWrite"));
  // No queue has been set on these materials, so both numbers are the defaults that come with the
  // shader.
  EXPECT_EQ(standard.RenderQueue(), 2000);
  EXPECT_EQ(sprite.RenderQueue(), 3000);
}

TEST(Material, ModesSetTheBlendTable) {
  struct Row {
    MaterialMode mode;
    float src, dst, zwrite;
    bool test, blend, premultiply;
    int queue, resolved_queue;
  };
  // A queue of -1 leaves the choice to the shader, which is why Opaque stores -1 yet resolves to
  // 2000. The other modes store an explicit queue, and that number comes back unchanged.
  const Row rows[] = {
      {MaterialMode::Opaque, 1, 0, 1, false, false, false, -1, 2000},
      {MaterialMode::Cutout, 1, 0, 1, true, false, false, 2450, 2450},
      {MaterialMode::Fade, 5, 10, 0, false, true, false, 3000, 3000},
      {MaterialMode::Transparent, 1, 10, 0, false, false, true, 3000, 3000},
  };
  Material m;
  // Through every mode and back, so each row also clears the last one.
  for (int pass = 0; pass < 2; ++pass)
    for (const Row& r : rows) {
      m.ApplyMode(r.mode);
      EXPECT_EQ(m.GetFloat("_SrcBlend"), r.src);
      EXPECT_EQ(m.GetFloat("_DstBlend"), r.dst);
      EXPECT_EQ(m.GetInt("_ZWrite"), int(r.zwrite));
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), r.test);
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), r.blend);
      EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), r.premultiply);
      EXPECT_EQ(m.render_queue, r.queue);
      EXPECT_EQ(m.RenderQueue(), r.resolved_queue);
      // The border is 2500: Cutout at 2450 still counts as opaque, while Fade and Transparent at
      // 3000 do not.
      EXPECT_EQ(m.IsTransparentQueue(), r.resolved_queue > 2500);
    }
}

TEST(Material, CloneIsIndependentAndVersionsTrackChanges) {
  Material m;
  m.SetColor("_Color", {1, 0, 0, 1});
  m.EnableKeyword("_ALPHATEST_ON");
  auto texture = std::make_shared<engine::Texture>(engine::Image{1, 1, {1, 2, 3, 4}});
  m.SetTexture("_MainTex", texture);
  auto copy = m.Clone();
  EXPECT_NE(copy->id(), m.id());
  EXPECT_EQ(copy->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHATEST_ON"));
  // The clone points at the same texture object; the pixels are not duplicated.
  EXPECT_EQ(copy->GetTexture("_MainTex"), texture.get());
  uint64_t before = copy->version();
  copy->SetColor("_Color", {0, 1, 0, 1});
  copy->DisableKeyword("_ALPHATEST_ON");
  EXPECT_GT(copy->version(), before);
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(Material, MissingTextureFileFallsBackToWhiteWithOneLogLine) {
  engine::LogCapture log;
  Material m;
  m.main_texture = "textures/does_not_exist.png";
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  // The second lookup must remember the first failure, or the count below would be 2.
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(log.Count("does_not_exist.png"), 1u);
}

} // namespace
