#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

void Renderer::OnEnable() {
  active_.Add(this);
}
void Renderer::OnDisable() {
  active_.Remove(this);
}

void Renderer::EnsureSlots() {
  if (owned_.size() != materials.size()) owned_.resize(materials.size());
}

Material* Renderer::GetSharedMaterial(size_t slot) const {
  return slot < materials.size() ? materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(size_t slot, Material* material) {
  if (slot >= materials.size()) materials.resize(slot + 1, nullptr);
  EnsureSlots();
  materials[slot] = material;
  if (owned_[slot].get() != material) owned_[slot].reset();
  if (slot == 0) own_copy_ = false;
}

void Renderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
  if (slot >= materials.size()) materials.resize(slot + 1, nullptr);
  EnsureSlots();
  materials[slot] = material.get();
  owned_[slot] = std::move(material);
  if (slot == 0) own_copy_ = false;
}

void Renderer::SetSharedMaterials(std::vector<Material*> list) {
  EnsureSlots();
  std::vector<std::shared_ptr<Material>> keep(list.size());
  // Keep alive whichever owned materials stay in some slot.
  for (size_t i = 0; i < list.size(); ++i)
    for (const auto& owned : owned_)
      if (owned && owned.get() == list[i]) keep[i] = owned;
  materials = std::move(list);
  owned_ = std::move(keep);
  own_copy_ = own_copy_ && !owned_.empty() && owned_[0];
}

Material* Renderer::GetMaterial() {
  EnsureSlots();
  if (materials.empty() || !materials[0]) return nullptr;
  if (own_copy_ && owned_[0].get() == materials[0]) return materials[0];
  SetSharedMaterial(0, materials[0]->Clone());
  own_copy_ = true;
  return materials[0];
}

glm::mat4 Renderer::RenderMatrix(const Camera& /*camera*/) const {
  return transform().LocalToWorldMatrix();
}

Bounds Renderer::WorldBounds() const {
  const Mesh* mesh = RenderMesh();
  if (!mesh) return Bounds{transform().Position(), glm::vec3(0.0f)};
  return mesh->bounds().Transformed(transform().LocalToWorldMatrix());
}

} // namespace engine
