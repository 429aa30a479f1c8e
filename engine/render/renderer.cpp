/*
 * Keeps a renderer's material slots and supplies its default draw matrix and world box. The slots
 * live in three parallel vectors: public raw pointers, the references that keep run-time materials
 * alive, and flags marking this renderer's own copies. The raw pointers can be changed from
 * outside, so code that indexes the other two first resizes them to match.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

void Renderer::OnEnable() {
  active_.Add(this);
  AdoptMaterials();
}

void Renderer::AdoptMaterials() {
  EnsureSlots();
  // A run-time material (held by std::shared_ptr somewhere) that reached a
  // slot as a plain pointer, as copies of objects and templates bring them,
  // is kept alive by this renderer from now on. Assets have no such owner.
  for (size_t i = 0; i < materials.size(); ++i)
    if (materials[i] && owned_[i].get() != materials[i])
      if (std::shared_ptr<Material> shared = materials[i]->weak_from_this().lock())
        owned_[i] = std::move(shared);
}
void Renderer::OnDisable() {
  active_.Remove(this);
}

void Renderer::EnsureSlots() {
  if (owned_.size() != materials.size()) owned_.resize(materials.size());
  if (own_copy_.size() != materials.size()) own_copy_.resize(materials.size(), false);
}

Material* Renderer::GetSharedMaterial(size_t slot) const {
  return slot < materials.size() ? materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(size_t slot, Material* material) {
  // Grow the pointers first, since EnsureSlots sizes the other vectors from them: setting slot 2
  // on an empty renderer gives three slots, with 0 and 1 null.
  if (slot >= materials.size()) materials.resize(slot + 1, nullptr);
  EnsureSlots();
  materials[slot] = material;
  if (owned_[slot].get() != material) {
    owned_[slot].reset();
    if (material) owned_[slot] = material->weak_from_this().lock();
  }
  // Even the renderer's own copy counts as shared once set here, so the next GetMaterial clones
  // it.
  own_copy_[slot] = false;
}

void Renderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
  if (slot >= materials.size()) materials.resize(slot + 1, nullptr);
  EnsureSlots();
  materials[slot] = material.get();
  owned_[slot] = std::move(material);
  own_copy_[slot] = false;
}

void Renderer::SetSharedMaterials(std::vector<Material*> list) {
  EnsureSlots();
  std::vector<std::shared_ptr<Material>> keep(list.size());
  std::vector<bool> copies(list.size(), false);
  // Keep alive whichever owned materials stay in some slot.
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = 0; j < owned_.size(); ++j)
      if (owned_[j] && owned_[j].get() == list[i]) {
        // Copied, not moved, since one material may fill several slots of the new list.
        keep[i] = owned_[j];
        copies[i] = own_copy_[j];
      }
  materials = std::move(list);
  owned_ = std::move(keep);
  own_copy_ = std::move(copies);
}

Material* Renderer::GetMaterial(size_t slot) {
  EnsureSlots();
  if (slot >= materials.size() || !materials[slot]) return nullptr;
  // The flag alone is not enough: `materials` is public, so the pointer may have been replaced
  // since the copy was made.
  if (own_copy_[slot] && owned_[slot].get() == materials[slot]) return materials[slot];
  SetSharedMaterial(slot, materials[slot]->Clone());
  // Must follow SetSharedMaterial, which clears the flag; otherwise every call would clone again.
  own_copy_[slot] = true;
  return materials[slot];
}

std::vector<Material*> Renderer::GetMaterials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials.size(); ++i) out.push_back(GetMaterial(i));
  return out;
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
