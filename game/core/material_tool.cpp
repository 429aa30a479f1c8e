/*
 * Switches a material between opaque, cutout, fade and transparent drawing by copying one table
 * row into its blend factors, depth writing, shader keywords and render queue. Materials lacking
 * the expected properties are left untouched.
 */
#include "game/core/material_tool.h"

#include "engine/render/material.h"

#include <array>

namespace Furrowkin {

namespace {

// Blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
// A queue of -1 is the shader's own.
struct RenderModeRow {
  int src_blend;
  int dst_blend;
  int z_write;
  bool alpha_test;
  bool alpha_blend;
  bool alpha_premultiply;
  int render_queue;
};

// Indexed by the numeric value of the blend mode, so the row order must match that enum.
constexpr std::array<RenderModeRow, 4> kRenderModes = {{
    {1, 0, 1, false, false, false, -1},   // Opaque
    {1, 0, 1, true, false, false, 2450},  // Cutout
    {5, 10, 0, false, true, false, 3000}, // Fade
    {1, 10, 0, false, false, true, 3000}, // Transparent
}};

// Sets the keyword both ways, so a change from Fade to Cutout also turns _ALPHABLEND_ON off.
void SetKeyword(engine::Material& material, const char* keyword, bool on) {
  if (on)
    material.EnableKeyword(keyword);
  else
    material.DisableKeyword(keyword);
}

} // namespace

// Judged by the properties present, not by the shader's name; null gives false.
bool MaterialTool::IsStandard(const engine::Material* material) {
  return material && material->HasProperty("_Color") && material->HasProperty("_MainTex") &&
         material->HasProperty("_SrcBlend") && material->HasProperty("_DstBlend") &&
         material->HasProperty("_ZWrite");
}

bool MaterialTool::HasColor(const engine::Material* material) {
  return material && material->HasProperty("_Color");
}

void MaterialTool::ChangeRenderMode(engine::Material* standardShaderMaterial,
                                    BlendMode blend_mode) {
  if (!IsStandard(standardShaderMaterial)) return;
  // A negative value wraps to a huge index, so the one upper check rejects it too.
  auto index = static_cast<size_t>(blend_mode);
  if (index >= kRenderModes.size()) return;
  const RenderModeRow& row = kRenderModes[index];
  engine::Material& material = *standardShaderMaterial;
  material.SetInt("_SrcBlend", row.src_blend);
  material.SetInt("_DstBlend", row.dst_blend);
  material.SetInt("_ZWrite", row.z_write);
  SetKeyword(material, "_ALPHATEST_ON", row.alpha_test);
  SetKeyword(material, "_ALPHABLEND_ON", row.alpha_blend);
  SetKeyword(material, "_ALPHAPREMULTIPLY_ON", row.alpha_premultiply);
  material.SetRenderQueue(row.render_queue);
  // Keep the content-facing mode in step, so dumps and clones tell the truth.
  material.mode = static_cast<engine::MaterialMode>(index);
}

} // namespace Furrowkin
