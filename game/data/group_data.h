#pragma once
// A tag that definitions and world objects belong to ("tool", "fire",
// "soil"). Groups compare by identity of the asset, never by `group_id`:
// two files with the same group_id are two different groups.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class GroupData : public engine::Asset {
public:
  std::string group_id;
  std::string title;
  std::string icon; // picture path under content/

  FK_REFLECT(GroupData)
  FK_FIELD(group_id)
  FK_FIELD(title)
  FK_FIELD(icon)
  FK_REFLECT_END
};

} // namespace Furrowkin
