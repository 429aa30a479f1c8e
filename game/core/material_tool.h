#pragma once
// Switches a material between opaque and see-through rendering: build
// previews turn transparent, scenery in front of the camera fades.

#include "engine/core/enum_table.h"

#include <cstdint>

namespace engine {
class Material;
}

namespace Furrowkin {

enum class BlendMode : int32_t { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
FK_ENUM(BlendMode, Opaque, Cutout, Fade, Transparent)

class MaterialTool {
public:
  // The material exists and has "_Color", "_MainTex", "_SrcBlend",
  // "_DstBlend" and "_ZWrite".
  static bool IsStandard(const engine::Material* material);
  // The material exists and has "_Color".
  static bool HasColor(const engine::Material* material);
  // Sets the blend factors, depth writing, alpha keywords and render queue
  // of `blend_mode`; a material that is not standard is left alone.
  static void ChangeRenderMode(engine::Material* standardShaderMaterial, BlendMode blend_mode);
};

} // namespace Furrowkin
