#pragma once
// The root of the game's definitions: a data asset authored as a JSON file
// under content/ and shared read-only. It carries no fields of its own; it
// exists so that loot entries and id-bearing definitions share one base.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class SData : public engine::Asset {
public:
  FK_REFLECT(SData)
  FK_REFLECT_END
};

} // namespace Furrowkin
