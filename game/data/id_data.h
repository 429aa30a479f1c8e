#pragma once
// A definition with an identifier. The id is what the world-state record
// stores (inventories, built constructions, sown plants), so it must be
// unique among all definitions of the game and never change once shipped.

#include "game/data/s_data.h"

#include <string>

namespace Furrowkin {

class IdData : public SData {
public:
  std::string id;

  FK_REFLECT_DERIVED(IdData, SData)
  FK_FIELD(id, engine::FieldOptions::kRequired)
  FK_REFLECT_END
};

} // namespace Furrowkin
