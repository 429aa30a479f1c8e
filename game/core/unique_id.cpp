#include "game/core/unique_id.h"

#include "engine/core/random.h"

namespace Furrowkin {

std::string UniqueID::GenerateUniqueID(int min, int max) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  int length = engine::Random::Range(min, max);
  std::string uid;
  uid.reserve(static_cast<size_t>(length > 0 ? length : 0));
  for (int i = 0; i < length; ++i) uid += kAlphabet[engine::Random::Range(0, 62)];
  return uid;
}

} // namespace Furrowkin
