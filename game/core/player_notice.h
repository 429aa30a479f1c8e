#pragma once
// PlayerNotice: short lines the game tells the player ("Could not save the
// game", "This ground cannot be tilled"). Any layer posts one; the HUD takes
// them and shows the newest for a few seconds. Notices wait across a scene
// change, so one posted just before a reload (the day change) is still shown
// by the next scene's HUD.

#include <string>
#include <vector>

namespace Furrowkin {

class PlayerNotice {
public:
  // Notices kept while no HUD takes them; older ones are dropped first.
  static constexpr size_t kMaxPending = 8;

  // Queues a notice for the player (one with no text is ignored).
  static void Post(std::string text);
  // The queued notices, oldest first; the queue is emptied.
  static std::vector<std::string> Take();
  static void Clear();

private:
  static std::vector<std::string>& Pending();
};

} // namespace Furrowkin
