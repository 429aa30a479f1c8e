#pragma once
// The templates and sounds that game code creates or plays by itself: the
// shared UI root, audio manager and action selector a scene gets when its
// author placed none, the action progress circle, item effects and the music
// playlist. One data asset per game ("settings/asset_data"), set on the
// scene's TheData.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace engine {
class Template;
}

namespace Furrowkin {

class AssetData : public engine::Asset {
public:
  const engine::Template* ui_canvas = nullptr;        // UI root for mouse and keys
  const engine::Template* ui_canvas_mobile = nullptr; // UI root for touch screens
  const engine::Template* audio_manager = nullptr;
  const engine::Template* action_selector = nullptr;
  const engine::Template* action_progress = nullptr; // circle over a timed action
  const engine::Template* item_take_fx = nullptr;    // an item flying into the inventory
  const engine::Template* item_select_fx = nullptr;  // marker of the selected item
  const engine::Template* item_drag_fx = nullptr;    // icon following a dragged item
  const engine::Template* item_merge_fx = nullptr;   // marker of a possible item-on-object use
  // Music tracks played at random, as sound paths ("sounds/music_day.ogg").
  std::vector<std::string> music_playlist;

  // The assets of the scene's registry; an empty set (no templates, no music)
  // when the scene has none, so callers never need to check.
  static const AssetData& Get();

  FK_REFLECT(AssetData)
  FK_FIELD(ui_canvas)
  FK_FIELD(ui_canvas_mobile)
  FK_FIELD(audio_manager)
  FK_FIELD(action_selector)
  FK_FIELD(action_progress)
  FK_FIELD(item_take_fx)
  FK_FIELD(item_select_fx)
  FK_FIELD(item_drag_fx)
  FK_FIELD(item_merge_fx)
  FK_FIELD(music_playlist)
  FK_REFLECT_END
};

} // namespace Furrowkin
