#include "game/core/player_notice.h"

namespace Furrowkin {

std::vector<std::string>& PlayerNotice::Pending() {
  static std::vector<std::string> pending;
  return pending;
}

void PlayerNotice::Post(std::string text) {
  if (text.empty()) return;
  std::vector<std::string>& pending = Pending();
  if (pending.size() >= kMaxPending) pending.erase(pending.begin());
  pending.push_back(std::move(text));
}

std::vector<std::string> PlayerNotice::Take() {
  std::vector<std::string> taken;
  taken.swap(Pending());
  return taken;
}

void PlayerNotice::Clear() {
  Pending().clear();
}

} // namespace Furrowkin
