#pragma once
// Draws the renderer's world text (name tags, damage numbers) with the UI's
// fonts: each item centred on its screen point at its pixel size, from the
// same glyph atlas as every other text. The UI system registers it with the
// RenderSystem.

#include "engine/render/render_device.h"
#include "engine/render/render_overlay.h"
#include "engine/ui/ui_mesh.h"

#include <vector>

namespace engine {

class WorldTextDrawer final : public WorldTextBackend {
public:
  void DrawWorldTexts(const std::vector<WorldTextItem>& items, OverlayPainter& painter) override;
  // The triangles DrawWorldTexts hands the painter (screen pixels).
  void Build(const std::vector<WorldTextItem>& items, std::vector<QuadVertex>& out);

private:
  UIMesh mesh_;
  std::vector<QuadVertex> vertices_;
};

} // namespace engine
