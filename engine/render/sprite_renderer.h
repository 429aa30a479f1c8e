#pragma once
// A flat picture in the world: a quad of the texture's aspect, `size`
// metres tall, drawn with the renderer's material (an alpha-blended
// "Sprite" material of its own when none is given). With `face_camera` it
// turns to face the camera every frame (a billboard); otherwise it faces
// along its object's -Z like any quad.

#include "engine/render/renderer.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

class Texture;

class SpriteRenderer : public Renderer {
public:
  // Flat pictures neither throw nor take shadows unless content asks.
  SpriteRenderer() {
    cast_shadows = false;
    receive_shadows = false;
  }

  std::string sprite; // image path under the content folder
  glm::vec4 color{1.0f};
  float size = 1.0f; // height in metres; width follows the image
  bool face_camera = false;
  bool flip_x = false;

  FK_REFLECT_DERIVED(SpriteRenderer, Renderer)
  FK_FIELD(sprite)
  FK_FIELD(color)
  FK_FIELD(size)
  FK_FIELD(face_camera)
  FK_FIELD(flip_x)
  FK_REFLECT_END

  void Awake() override;

  // The picture drawn (replacing `sprite`); without one nothing is drawn.
  void SetTexture(std::shared_ptr<Texture> texture);
  Texture* GetTexture() const;

  void PrepareDraw() override { SyncMaterial(); }
  const Mesh* RenderMesh() const override;
  glm::mat4 RenderMatrix(const Camera& camera) const override;
  // Puts the colour and picture into the material drawn with.
  void SyncMaterial();

private:
  std::shared_ptr<Texture> texture_;
  std::string loaded_path_;
};

} // namespace engine
