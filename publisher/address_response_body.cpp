#include "publisher/address_response_body.h"

#include "engine/net/reply_json.h"

#include <nlohmann/json.hpp>

namespace {

void ReadText(const nlohmann::json& j, const char* name, std::string& out) {
  if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}

} // namespace

std::optional<AddressResponseBody> AddressResponseBody::Parse(std::string_view body,
                                                              std::string* error) {
  // The reply is a handful of fields; a bigger tree is refused unparsed.
  nlohmann::json j;
  std::string why;
  if (!engine::ParseReplyJson(body, &j, &why)) {
    *error = "the reply is not a JSON object (" + why + ")";
    return std::nullopt;
  }
  if (!j.is_object()) {
    *error = "the reply is not a JSON object";
    return std::nullopt;
  }
  AddressResponseBody reply;
  if (auto code = j.find("code"); code != j.end() && code->is_number_integer())
    reply.code = code->get<int>();
  auto data = j.find("data");
  if (data == j.end() || !data->is_object()) {
    *error = "the reply has no \"data\" object";
    return std::nullopt;
  }
  auto city = data->find("city");
  if (city == data->end() || !city->is_string()) {
    *error = "the reply's \"data\" has no \"city\" text";
    return std::nullopt;
  }
  ReadText(*data, "country", reply.data.country);
  ReadText(*data, "province", reply.data.province);
  ReadText(*data, "city", reply.data.city);
  ReadText(*data, "ip", reply.data.ip);
  if (auto t = data->find("server_time"); t != data->end() && t->is_number_integer())
    reply.data.server_time = t->get<int64_t>();
  return reply;
}
