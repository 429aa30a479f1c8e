/*
 * Draws a texture on a shared quad, with the texture and tint carried by the material in slot 0.
 * Awake fills that slot if it is empty, then SyncMaterial loads the sprite path when it changes
 * and copies differing values into the material. Without a texture there is no mesh to draw.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

FK_COMPONENT(SpriteRenderer)

void SpriteRenderer::Awake() {
  if (materials.empty() || !materials[0])
    SetSharedMaterial(0, std::make_shared<Material>("Sprite"));
  SyncMaterial();
}

void SpriteRenderer::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // Marks the current path as loaded, so SyncMaterial keeps the given texture until `sprite`
  // changes.
  loaded_path_ = sprite;
  SyncMaterial();
}

Texture* SpriteRenderer::GetTexture() const {
  return texture_.get();
}

void SpriteRenderer::SyncMaterial() {
  if (sprite != loaded_path_) {
    // Recorded before loading, so each path change causes one load attempt, whatever it returns.
    loaded_path_ = sprite;
    texture_ = sprite.empty() ? nullptr : Texture::Load(sprite);
  }
  Material* m = SharedMaterial();
  if (!m) return;
  if (m->GetColor("_Color") != color) m->SetColor("_Color", color);
  if (m->GetTexture("_MainTex") != texture_.get()) m->SetTexture("_MainTex", texture_);
}

const Mesh* SpriteRenderer::RenderMesh() const {
  if (!texture_) return nullptr;
  return Primitives::Shared(PrimitiveType::Quad).get();
}

glm::mat4 SpriteRenderer::RenderMatrix(const Camera& camera) const {
  // `size` is the height: a 200x100 texture at size 2 scales the quad to 4 by 2, or -4 by 2 when
  // flipped.
  float aspect = texture_ && texture_->height() > 0
                     ? float(texture_->width()) / float(texture_->height())
                     : 1.0f;
  glm::vec3 scale(size * aspect * (flip_x ? -1.0f : 1.0f), size, 1.0f);
  const Transform& t = transform();
  if (!face_camera) return glm::scale(t.LocalToWorldMatrix(), scale);
  // Turn to the camera's orientation so the quad's -Z faces it.
  glm::mat4 m = glm::mat4_cast(camera.transform().Rotation());
  m[3] = glm::vec4(t.Position(), 1.0f);
  // The camera's rotation replaced the object's whole matrix, so its scale is put back here.
  return glm::scale(m, scale * t.LossyScale());
}

} // namespace engine
