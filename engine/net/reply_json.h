#pragma once
// Web replies read as JSON with a bound on what reading costs. A reply is
// already limited in bytes, but a few megabytes of nested brackets or of
// tiny values become a parsed tree many times their size. A reply is first
// scanned without building anything; only one within the limits is parsed.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

struct ReplyJsonLimits {
  int max_depth = 32;           // arrays and objects inside each other
  size_t max_values = 1u << 16; // every value, key and container counted once
};

// Parses `body` into `out`; false, with the reason in `error`, when it is not
// JSON or passes a limit (then `out` is left alone).
bool ParseReplyJson(std::string_view body, nlohmann::json* out, std::string* error,
                    const ReplyJsonLimits& limits = {});

} // namespace engine
