#include "game/player/player_figure_part.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/clip_motion.h"
#include "engine/render/mesh_renderer.h"

namespace Furrowkin {

FK_COMPONENT(PlayerFigurePart)

const engine::ClipRules& PlayerFigurePart::Rules() {
  static const engine::ClipRules rules = [] {
    engine::ClipRules r;
    r.bases = {{"sleep", {{"Sleep"}}},      {"ride_move", {{"Ride"}, {"Move"}}},
               {"ride", {{"Ride"}}},        {"swim", {{"Swim"}, {"Move"}}},
               {"swim_idle", {{"Swim"}}},   {"climb", {{"Climb"}, {"Move"}}},
               {"climb_idle", {{"Climb"}}}, {"fish", {{"Fish"}}},
               {"craft", {{"Craft"}}},      {"run", {{"Move"}, {"MoveZ", 0.7f}}},
               {"walk", {{"Move"}}},        {"idle", {}}};
    r.one_shots = {{"Death", "death", true},    {"Damaged", "damaged", false},
                   {"Attack", "attack", false}, {"Use", "use", false},
                   {"Hoe", "hoe", false},       {"Dig", "dig", false},
                   {"Water", "water", false},   {"Build", "build", false},
                   {"Take", "take", false},     {"Eat", "eat", false}};
    return r;
  }();
  return rules;
}

const char* PlayerFigurePart::NodeName(FigureRole role) {
  switch (role) {
  case FigureRole::Body:
    return "Body";
  case FigureRole::Head:
    return "Head";
  case FigureRole::ArmLeft:
    return "ArmLeft";
  case FigureRole::ArmRight:
    return "ArmRight";
  case FigureRole::LegLeft:
    return "LegLeft";
  case FigureRole::LegRight:
    return "LegRight";
  case FigureRole::Tool:
    return "Tool";
  }
  return "Body";
}

void PlayerFigurePart::Awake() {
  if (clips.empty()) return; // a still part
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    engine::ClipMotion::Attach(*renderer, clips, NodeName(role), Rules());
}

} // namespace Furrowkin
