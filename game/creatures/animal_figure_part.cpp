#include "game/creatures/animal_figure_part.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/clip_motion.h"
#include "engine/render/mesh_renderer.h"

namespace Furrowkin {

FK_COMPONENT(AnimalFigurePart)

const engine::ClipRules& AnimalFigurePart::Rules() {
  static const engine::ClipRules rules = [] {
    engine::ClipRules r;
    r.bases = {{"run", {{"Run"}, {"Move"}}},
               {"run", {{"Run"}, {"Speed", 0.1f}}},
               {"walk", {{"Move"}}},
               {"walk", {{"Speed", 0.1f}}},
               {"idle", {}}};
    r.one_shots = {{"Death", "death", true},
                   {"Eat", "eat", false},
                   {"Attack", "attack", false},
                   {"Damaged", "damaged", false}};
    return r;
  }();
  return rules;
}

const char* AnimalFigurePart::NodeName(AnimalPartRole role) {
  switch (role) {
  case AnimalPartRole::Body:
    return "Body";
  case AnimalPartRole::Head:
    return "Head";
  case AnimalPartRole::LegFrontLeft:
    return "LegFrontLeft";
  case AnimalPartRole::LegFrontRight:
    return "LegFrontRight";
  case AnimalPartRole::LegBackLeft:
    return "LegBackLeft";
  case AnimalPartRole::LegBackRight:
    return "LegBackRight";
  case AnimalPartRole::Tail:
    return "Tail";
  case AnimalPartRole::WingLeft:
    return "WingLeft";
  case AnimalPartRole::WingRight:
    return "WingRight";
  }
  return "Body";
}

void AnimalFigurePart::Awake() {
  if (clips.empty()) return; // a still part
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    engine::ClipMotion::Attach(*renderer, clips, NodeName(role), Rules());
}

} // namespace Furrowkin
