#pragma once
// Draws the renderer's world text (name tags, damage numbers) with the UI's
// fonts: each item centred on its screen point at its pixel size, from the
// same glyph atlas as every other text, moved inside the screen where it
// would run over an edge. The UI system registers it with the RenderSystem.

#include "engine/render/render_device.h"
#include "engine/render/render_overlay.h"
#include "engine/ui/ui_mesh.h"

#include <vector>

namespace engine {

class WorldTextDrawer final : public WorldTextBackend {
public:
  void DrawWorldTexts(const std::vector<WorldTextItem>& items, OverlayPainter& painter) override;
  // The triangles DrawWorldTexts hands the painter (screen pixels), kept
  // inside a screen of `screen` pixels when it is above 0.
  void Build(const std::vector<WorldTextItem>& items, std::vector<QuadVertex>& out,
             glm::vec2 screen = glm::vec2(0.0f));

private:
  UIMesh mesh_;
  std::vector<QuadVertex> vertices_;
};

} // namespace engine
