#include "engine/net/reply_json.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Counts depth and values as the parser meets them and stops it at a limit.
class ReplyScan {
public:
  explicit ReplyScan(const ReplyJsonLimits& limits) : limits_(limits) {}

  std::string problem;

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
  bool string(std::string&) { return Value(); }
  bool binary(nlohmann::json::binary_t&) { return Value(); }
  bool key(std::string&) { return Value(); }
  bool start_object(size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    problem = std::string("not JSON: ") + e.what();
    return false;
  }

private:
  bool Value() {
    if (++values_ <= limits_.max_values) return true;
    problem = "more than " + std::to_string(limits_.max_values) + " values";
    return false;
  }
  bool Open() {
    if (++depth_ > limits_.max_depth) {
      problem = "nested deeper than " + std::to_string(limits_.max_depth) + " levels";
      return false;
    }
    return Value();
  }
  bool Close() {
    --depth_;
    return true;
  }

  const ReplyJsonLimits& limits_;
  int depth_ = 0;
  size_t values_ = 0;
};

} // namespace

bool ParseReplyJson(std::string_view body, nlohmann::json* out, std::string* error,
                    const ReplyJsonLimits& limits) {
  ReplyScan scan(limits);
  if (!nlohmann::json::sax_parse(body, &scan)) {
    if (error) *error = scan.problem.empty() ? "not JSON" : scan.problem;
    return false;
  }
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "not JSON";
    return false;
  }
  *out = std::move(parsed);
  return true;
}

} // namespace engine
