#include "game/world/selectable.h"

#include "engine/audio/audio_source.h"
#include "engine/content/template.h"
#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/actions/a_action.h"
#include "game/actions/m_action.h"
#include "game/core/asset_data.h"
#include "game/core/camera_focus.h"
#include "game/core/game_ui.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"
#include "game/world/avatar.h"
#include "game/world/pointer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Selectable)

namespace {

// The engine's own components draw, collide, sound or simulate; the distance
// switch turns only the game's behaviours off (and animation controllers,
// which it lists apart).
bool IsGameBehaviour(const engine::Component* c) {
  using engine::ComponentCast;
  // Anything not named here counts as game behaviour and stops at a distance, so a new kind of
  // engine component that must keep working has to be added to this list.
  return !ComponentCast<engine::Collider>(c) && !ComponentCast<engine::Rigidbody>(c) &&
         !ComponentCast<engine::Renderer>(c) && !ComponentCast<engine::MeshFilter>(c) &&
         !ComponentCast<engine::Animator>(c) && !ComponentCast<engine::Light>(c) &&
         !ComponentCast<engine::Camera>(c) && !ComponentCast<engine::AudioSource>(c) &&
         !ComponentCast<engine::ParticleSystem>(c);
}

// The first component of the class `info` on `object`. The hit-point
// component and the creature mover are built on top of this class, so they
// are known here by name only.
engine::Component* FindOfType(const engine::GameObject& object, const engine::TypeInfo* info) {
  if (!info || !info->is_component) return nullptr;
  // Components already being destroyed are passed over, so the handle made from the result does
  // not start out pointing at one on its way out.
  for (engine::Component* c : object.Components())
    if (!c->IsDestroying() && info->is_component(c)) return c;
  return nullptr;
}

// Points the first `target` field on `indicator` that takes a Selectable at
// `select` (the merge indicator's own class sits on top of this one).
void PointIndicatorAt(engine::GameObject& indicator, Selectable* select) {
  for (engine::Component* c : indicator.Components()) {
    const engine::TypeInfo* info = engine::TypeRegistry::Of(*c);
    if (!info) continue;
    const engine::FieldInfo* field = info->FindField("target");
    // A field named `target` is not enough: it must be a component reference that takes this
    // object, or the search goes on with the next component.
    if (!field || field->type->kind != engine::ValueKind::ComponentRef ||
        !field->type->accepts_component(select))
      continue;
    field->type->set_component(field->Address(info->component_address(c)), select);
    return;
  }
}

// Added to a distance, this makes a surface lose to other objects nearby. With a penalty of 2, a
// surface at distance 0 ranks behind an object 1.5 away.
float SurfacePenalty(const Selectable& s, float penalty) {
  return s.type == SelectableType::InteractSurface ? penalty : 0.0f;
}

} // namespace

// ---- lifecycle ----

void Selectable::Awake() {
  engine::GameObject& object = gameObject();
  // Looked up once, on the first Awake of any Selectable, and kept for all later ones, so both
  // classes must be registered by then.
  static const engine::TypeInfo* const destructible_type =
      engine::TypeRegistry::FindComponent("Destructible");
  static const engine::TypeInfo* const character_type =
      engine::TypeRegistry::FindComponent("Character");
  destruct = engine::Handle<engine::Component>(FindOfType(object, destructible_type));
  character = engine::Handle<engine::Component>(FindOfType(object, character_type));
  unique_id = engine::Handle<UniqueID>(object.GetComponent<UniqueID>());
  colliders.clear();
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);

  selectable_list.Add(this);
  active_list.Add(this);

  is_active = true;
  scripts.clear();
  // This component is left out because SetActive switches it by itself, even when
  // always_run_scripts keeps the others going. Components added after Awake are not in the list
  // and so are not switched.
  for (engine::Component* c : object.Components())
    if (c != this && IsGameBehaviour(c)) scripts.emplace_back(c);
  animators.clear();
  for (engine::Animator* animator : object.GetComponentsInChildren<engine::Animator>(true))
    animators.emplace_back(animator);

  // Group changes at run time go to this copy, which leaves the `groups` setting as it was
  // authored.
  active_groups = groups;
}

void Selectable::Start() {
  GenerateOutline();
  CreateMergeIndicator();
}

void Selectable::OnDestroy() {
  selectable_list.Remove(this);
  active_list.Remove(this);
}

// A copy of every mesh of the object drawn with the outline material, all
// under one holder that SetHover shows and hides. Only the mesh is copied:
// the copy has no behaviours, colliders or children of its own.
void Selectable::GenerateOutline() {
  // Without an outline the `outline` handle stays empty, which SetHover allows for.
  if (!generate_outline || !outline_material) return;
  for (engine::MeshRenderer* source :
       gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::MeshFilter* filter = source->gameObject().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->GetMesh()) continue;
    const engine::Transform& from = source->transform();

    engine::GameObject* copy = engine::GameObject::Create("OutlineMesh");
    // The first copy stays inactive and becomes the holder, so the outline starts hidden. Later
    // copies are put under it and switched on, and then follow its state.
    copy->SetActive(false);
    copy->SetLayer(source->gameObject().layer());
    copy->transform().SetPositionAndRotation(from.Position(), from.Rotation());
    // The copy has no parent yet, so its local scale is its world scale and the source's
    // LossyScale can be used directly. Setting it after SetParent would apply the parent's scale
    // twice.
    copy->transform().SetLocalScale(from.LossyScale());
    auto* copy_filter = copy->AddComponent<engine::MeshFilter>();
    copy_filter->mesh = filter->mesh;
    copy_filter->SetMesh(filter->GetMesh());
    auto* copy_renderer = copy->AddComponent<engine::MeshRenderer>();
    // One outline material per material slot of the source, and at least one. A source with 3
    // slots gets the material 3 times, so each part of its mesh is outlined.
    size_t slots = std::max<size_t>(source->MaterialCount(), 1);
    copy_renderer->SetSharedMaterials(std::vector<engine::Material*>(slots, outline_material));
    copy_renderer->dynamic_occlusion = false;
    copy_renderer->receive_shadows = false;
    copy_renderer->cast_shadows = false;

    if (engine::GameObject* holder = outline.Get()) {
      // Shown and hidden with its holder.
      copy->transform().SetParent(&holder->transform(), true);
      copy->SetActive(true);
    } else {
      copy->transform().SetParent(&transform(), true);
      outline = copy->handle();
    }
  }
}

// On touch screens and gamepads nothing hovers, so objects that take items
// show a marker when the selected item can be used on them.
void Selectable::CreateMergeIndicator() {
  if (!TheGame::IsMobile() && !engine::Input::IsGamepadConnected()) return;
  // This reads the authored groups and runs from Start, so an object that gains its first group
  // later gets no marker.
  if (groups.empty()) return;
  const engine::Template* fx = AssetData::Get().item_merge_fx;
  if (!fx) return;
  // Made on first need, and made again if the earlier holder is gone.
  if (!fx_parent.Get()) fx_parent = engine::GameObject::Create("FX")->handle();
  engine::GameObject* indicator =
      fx->Instantiate(GetPosition(), fx->rotation(), &fx_parent->transform());
  // The marker sits under the effects holder, not under this object, so it has to be told which
  // object it belongs to.
  if (indicator) PointIndicatorAt(*indicator, this);
}

// ---- use ----

void Selectable::Select() {
  onSelect.Invoke();
}

void Selectable::Use(PlayerCharacter* player, glm::vec3 pos) {
  if (!enabled()) return;
  const Avatar* avatar = Avatar::Of(player);
  GameUI* ui = avatar ? GameUI::Get() : nullptr;
  ItemSlot* slot = ui ? ui->GetSelectedItemSlot(avatar->PlayerId()) : nullptr;
  UseResult result =
      UseWith(player, slot, slot ? ui->GetSelectedItem(avatar->PlayerId()) : nullptr);
  if (result == UseResult::Merged && ui)
    ui->CancelSelection(avatar->PlayerId());
  else if (result == UseResult::Menu && ui)
    ui->ShowActionMenu(player, this, pos);
  onUse.Invoke(player);
}

Selectable::UseResult Selectable::UseWith(PlayerCharacter* player, ItemSlot* slot,
                                          const ItemData* item) {
  const MAction* merge = nullptr;
  if (item)
    merge = item->FindMergeAction([this](const GroupData* group) { return HasGroup(group); });
  const AAction* auto_action = FindAutoAction(player);
  if (!merge && slot) merge = FindMergeAction(item);

  if (merge && merge->CanDoAction(player, slot, this)) {
    merge->DoAction(player, slot, this);
    return UseResult::Merged;
  }
  if (auto_action && auto_action->CanDoAction(player, this)) {
    auto_action->DoAction(player, this);
    return UseResult::AutoAction;
  }
  return actions.empty() ? UseResult::Nothing : UseResult::Menu;
}

const AAction* Selectable::FindAutoAction(PlayerCharacter* player) const {
  // CanDoAction takes a non-const object, so the const is cast away to ask it from this const
  // method.
  auto* self = const_cast<Selectable*>(this);
  for (const SAction* action : actions) {
    auto* auto_action = dynamic_cast<const AAction*>(action);
    // The first action that can run now wins, so the order of `actions` is their priority.
    if (auto_action && auto_action->CanDoAction(player, self)) return auto_action;
  }
  return nullptr;
}

const MAction* Selectable::FindMergeAction(const ItemData* other) const {
  if (!other) return nullptr;
  for (const SAction* action : actions) {
    auto* merge = dynamic_cast<const MAction*>(action);
    // The action belongs to this object, so the other party, whose group is tested, is the item.
    // CanDoAction is not asked here; Use asks it for the one action returned and does not come
    // back for a second.
    if (merge && (!merge->merge_target || other->HasGroup(merge->merge_target))) return merge;
  }
  return nullptr;
}

// ---- distance switch and hover ----

void Selectable::SetActive(bool visible, bool turn_off_gameobject) {
  if (visible == is_active) return;
  // Blocks switching off only, so an object that is already off can still be switched on.
  if (!visible && dont_optimize) return;

  if (turn_off_gameobject) {
    // Switching the whole object off would stop its scripts too, so with always_run_scripts only
    // this component is disabled.
    if (!always_run_scripts) gameObject().SetActive(visible);
    SetEnabled(visible);
    is_active = visible;
    is_hovered = false;
  } else {
    SetEnabled(visible);
    is_active = visible;
    is_hovered = false;
    if (!always_run_scripts) {
      // The handles date from Awake, and a component destroyed since then gives null and is
      // skipped.
      for (const auto& script : scripts)
        if (engine::Component* c = script.Get()) c->SetEnabled(visible);
      for (const auto& animator : animators)
        if (engine::Animator* a = animator.Get()) a->SetEnabled(visible);
    }
  }

  // Keeps active_list in step with is_active, so an object switched off by distance drops out of
  // the finders that walk the list.
  if (visible)
    active_list.Add(this);
  else
    active_list.Remove(this);
}

void Selectable::SetHover(bool value) {
  // GetNearestHover reads this flag, so it is set even when the object has no outline to show.
  is_hovered = value;
  engine::GameObject* holder = outline.Get();
  if (holder && holder->ActiveSelf() != value) holder->SetActive(value);
}

void Selectable::Destroy(float delay) {
  // With dont_destroy the object stays, but the listeners are still told. They are also told at
  // once: with a delay of 3 they run now, not when the object goes.
  if (!dont_destroy) engine::GameObject::Destroy(&gameObject(), delay);
  onDestroy.Invoke();
}

// ---- state ----

glm::vec3 Selectable::GetPosition() const {
  return transform().Position();
}

std::string Selectable::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

UniqueID* Selectable::GetUniqueID() const {
  return unique_id.Get();
}

bool Selectable::CanBeClicked() const {
  // A CantInteract object passes this test and fails CanBeInteracted: it can be clicked but not
  // used.
  return is_active && enabled() && type != SelectableType::CantSelect;
}

bool Selectable::CanBeInteracted() const {
  return is_active && enabled() && type != SelectableType::CantSelect &&
         type != SelectableType::CantInteract;
}

bool Selectable::CanAutoInteract() const {
  // Something must happen on use, through a listener or an action; otherwise automatic interaction
  // would keep choosing objects that do nothing.
  return CanBeInteracted() && (onUse.ListenerCount() > 0 || !actions.empty());
}

// ---- groups ----

void Selectable::AddGroup(const GroupData* group) {
  // The check keeps a group from being listed twice, which lets RemoveGroup stop after erasing one
  // entry. That holds as long as `groups` itself has no duplicates.
  if (!HasGroup(group)) active_groups.push_back(group);
}

void Selectable::RemoveGroup(const GroupData* group) {
  auto it = std::find(active_groups.begin(), active_groups.end(), group);
  if (it != active_groups.end()) active_groups.erase(it);
}

bool Selectable::HasGroup(const GroupData* group) const {
  return std::find(active_groups.begin(), active_groups.end(), group) != active_groups.end();
}

bool Selectable::HasGroup(const std::vector<const GroupData*>& any_groups) const {
  // One shared group is enough, and an empty list matches nothing.
  for (const GroupData* group : any_groups)
    if (HasGroup(group)) return true;
  return false;
}

// ---- ranges and interaction points ----

float Selectable::GetUseRange(const PlayerCharacter* player) const {
  const Avatar* avatar = Avatar::Of(player);
  return use_range + (avatar ? avatar->InteractRange() : 0.0f);
}

bool Selectable::IsInUseRange(const PlayerCharacter* player) const {
  const Avatar* avatar = Avatar::Of(player);
  if (!avatar) return false;
  glm::vec3 from = avatar->Position();
  return glm::distance(from, GetClosestInteractPoint(from)) <= GetUseRange(player);
}

bool Selectable::IsNearCamera(float distance) const {
  std::optional<glm::vec3> focus = CameraFocus::TargetPos();
  // Without a camera focus nothing is near, so the answer is false.
  return focus && glm::distance(GetPosition(), *focus) < distance;
}

glm::vec3 Selectable::GetClosestInteractPoint(glm::vec3 pos) const {
  if (type == SelectableType::InteractBound || type == SelectableType::InteractSurface)
    return GetClosestPoint(pos);
  return GetPosition();
}

glm::vec3 Selectable::GetClosestInteractPoint(glm::vec3 pos, glm::vec3 click_pos) const {
  if (type == SelectableType::InteractBound) return GetClosestPoint(pos);
  // A surface is used where it was clicked, which may be far from the point closest to `pos`. The
  // overload without a click has to fall back on the closest point.
  if (type == SelectableType::InteractSurface) return click_pos;
  return GetPosition();
}

glm::vec3 Selectable::GetClosestPoint(glm::vec3 pos) const {
  // The object's own position is the first candidate, so an object without usable colliders still
  // gives a point. If it is 5 away and a collider's box comes within 2, the point on the box wins.
  glm::vec3 best = GetPosition();
  float best_distance = glm::distance(best, pos);
  for (const auto& handle : colliders) {
    const engine::Collider* collider = handle.Get();
    // A switched-off collider has no place in the world.
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    // This is the closest point of the collider's world box, so for a round or slanted shape it
    // can lie off the real surface.
    glm::vec3 point = collider->WorldBounds().ClosestPoint(pos);
    float d = glm::distance(point, pos);
    if (d < best_distance) {
      best = point;
      best_distance = d;
    }
  }
  return best;
}

// ---- finders ----

template <typename Pred, typename Distance>
Selectable* Selectable::FindNearest(float range, Pred&& accept, Distance&& distance) {
  Selectable* best = nullptr;
  // Starting from the range makes it a strict limit. With a range of 5 and distances 5, 4 and 4,
  // the first is refused and the earlier of the two at 4 is kept.
  float best_distance = range;
  for (Selectable* s : active_list.All()) {
    // Being in active_list only means SetActive has not switched the object off; it or its
    // component may have been disabled in another way, so that is checked here.
    if (!s->IsActiveAndEnabled() || !accept(*s)) continue;
    float d = distance(*s);
    if (d < best_distance) {
      best = s;
      best_distance = d;
    }
  }
  return best;
}

Selectable* Selectable::GetNearestRaycast(float range) {
  engine::Camera* camera = engine::Camera::Main();
  Pointer* mouse = Pointer::Get();
  if (!mouse || !camera) return nullptr;
  glm::vec3 eye = camera->transform().Position();
  Selectable* best = nullptr;
  float best_distance = range;
  for (Selectable* s : mouse->GetRaycastList()) {
    if (!s) continue;
    float d = glm::distance(s->GetPosition(), eye);
    if (d < best_distance) {
      best = s;
      best_distance = d;
    }
  }
  return best;
}

Selectable* Selectable::GetNearest(glm::vec3 pos, float range) {
  return FindNearest(
      range, [](const Selectable&) { return true; },
      [pos](const Selectable& s) { return glm::distance(s.GetPosition(), pos); });
}

Selectable* Selectable::GetNearestHover(glm::vec3 pos, float range) {
  return FindNearest(
      range, [](const Selectable& s) { return s.is_hovered; },
      [pos](const Selectable& s) { return glm::distance(s.GetPosition(), pos); });
}

Selectable* Selectable::GetNearestAutoInteract(glm::vec3 pos, float range) {
  return FindNearest(
      range, [](const Selectable& s) { return s.CanAutoInteract(); },
      [pos](const Selectable& s) {
        // The penalty counts against the range too: with a range of 5 and a penalty of 2, a
        // surface has to be closer than 3 to be found.
        return glm::distance(s.GetClosestInteractPoint(pos), pos) +
               SurfacePenalty(s, kAutoInteractSurfacePenalty);
      });
}

Selectable* Selectable::GetNearestGroup(const GroupData* group, glm::vec3 pos, float range) {
  return FindNearest(
      range, [group](const Selectable& s) { return s.HasGroup(group); },
      [pos](const Selectable& s) {
        // The interaction point is used, as in IsInUseRange, so a wide object is ranked by its
        // near edge.
        return glm::distance(s.GetClosestInteractPoint(pos), pos) +
               SurfacePenalty(s, kGroupSurfacePenalty);
      });
}

Selectable* Selectable::GetNearestGroup(const std::vector<const GroupData*>& any_groups,
                                        glm::vec3 pos, float range) {
  return FindNearest(
      range, [&any_groups](const Selectable& s) { return s.HasGroup(any_groups); },
      [pos](const Selectable& s) {
        return glm::distance(s.GetClosestInteractPoint(pos), pos) +
               SurfacePenalty(s, kGroupSurfacePenalty);
      });
}

Selectable* Selectable::GetByUID(const std::string& uid) {
  // A UniqueID that has no id set would otherwise match an empty search.
  if (uid.empty()) return nullptr;
  // Only active_list is searched, so an object that SetActive has switched off is not found by its
  // id.
  for (Selectable* s : active_list.All()) {
    const UniqueID* id = s->unique_id.Get();
    if (id && id->unique_id == uid) return s;
  }
  return nullptr;
}

} // namespace Furrowkin
