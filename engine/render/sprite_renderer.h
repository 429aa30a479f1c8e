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

  // The picture drawn; nullptr hides the sprite.
  void SetTexture(std::shared_ptr<Texture> texture);
  Texture* GetTexture() const;

  const Mesh* RenderMesh() const override;
  glm::mat4 RenderMatrix(const Camera& camera) const override;
  // The colour and picture the renderer draws with (updated each frame).
  void SyncMaterial();

private:
  std::shared_ptr<Texture> texture_;
  std::string loaded_path_;
  bool hidden_ = false;
};

} // namespace engine
