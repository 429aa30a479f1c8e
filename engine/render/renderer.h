#pragma once
// The base of everything the renderer draws from a scene object: the
// material slots (slot i draws submesh i), the shadow flags, and the
// bounds the renderer culls with. MeshRenderer draws its MeshFilter's mesh;
// SpriteRenderer a textured quad.
//
// Materials: a slot holds a shared material (an asset, or one kept alive by
// the renderer when given as std::shared_ptr). GetMaterial(slot) is the
// renderer's own copy of a slot's material, made on first use, so changing
// it changes this renderer alone.

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace engine {

class Animator;
class Camera;
class Mesh;
class Renderer;

// Moves a renderer's drawing away from its object's pose, reading the
// object's Animator parameters (a walk bob, a swing); set by game code.
class ProceduralMotion {
public:
  virtual ~ProceduralMotion() = default;
  // A matrix applied after the object's own (local space of the object).
  // `animator` may be nullptr when the object has none.
  virtual glm::mat4 Pose(const Renderer& renderer, const Animator* animator, double time) = 0;
};

class Renderer : public Component {
public:
  // ---- content fields ----
  std::vector<Material*> materials; // shared materials, one per submesh
  bool cast_shadows = true;
  bool receive_shadows = true;
  // May be hidden by occluders while moving (kept for content; the renderer
  // culls by the view only).
  bool dynamic_occlusion = true;

  FK_REFLECT(Renderer)
  FK_FIELD(materials)
  FK_FIELD(cast_shadows)
  FK_FIELD(receive_shadows)
  FK_FIELD(dynamic_occlusion)
  FK_REFLECT_END

  void OnEnable() override;
  void OnDisable() override;

  // ---- materials ----
  size_t MaterialCount() const { return materials.size(); }
  Material* SharedMaterial() const { return GetSharedMaterial(0); }
  Material* GetSharedMaterial(size_t slot) const;
  // An asset, or a run-time material made with std::make_shared (which this
  // renderer then keeps alive).
  void SetSharedMaterial(Material* material) { SetSharedMaterial(0, material); }
  void SetSharedMaterial(size_t slot, Material* material);
  // Kept alive by this renderer while the slot holds it.
  void SetSharedMaterial(size_t slot, std::shared_ptr<Material> material);
  const std::vector<Material*>& SharedMaterials() const { return materials; }
  void SetSharedMaterials(std::vector<Material*> list);
  // This renderer's own copy of a slot's material (made on first call), so
  // changing it changes this renderer alone; nullptr for an empty slot.
  Material* GetMaterial(size_t slot = 0);
  // Own copies of every slot.
  std::vector<Material*> GetMaterials();

  // ---- drawing ----
  // Called once per rendered frame before anything is read for drawing.
  virtual void PrepareDraw() {}
  // What is drawn (nullptr: nothing this frame).
  virtual const Mesh* RenderMesh() const { return nullptr; }
  // Where it is drawn, seen from `camera` (sprites may turn to face it).
  virtual glm::mat4 RenderMatrix(const Camera& camera) const;
  // The drawn box in world space.
  Bounds WorldBounds() const;
  // Whether any camera drew it on the last rendered frame.
  bool IsVisible() const { return visible_; }

  // ---- procedural animation hook ----
  void SetMotion(std::shared_ptr<ProceduralMotion> motion) { motion_ = std::move(motion); }
  ProceduralMotion* motion() const { return motion_.get(); }

  // Renderers drawn this frame: enabled, on active objects.
  static const std::vector<Renderer*>& Active() { return active_.All(); }

private:
  friend class RenderSystem;
  void EnsureSlots();
  void AdoptMaterials();
  std::vector<std::shared_ptr<Material>> owned_; // parallel to `materials`
  std::shared_ptr<ProceduralMotion> motion_;
  Handle<Component> animator_;
  bool animator_looked_up_ = false;
  bool visible_ = false;
  std::vector<bool> own_copy_; // the slot holds the copy GetMaterial made
  static inline InstanceList<Renderer> active_;
};

} // namespace engine
