#pragma once
// The IP-lookup service's reply: {"code": 0, "data": {"country": …,
// "province": …, "city": …, "ip": …, "server_time": …}}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AddressData {
  std::string country;
  std::string province;
  std::string city;
  std::string ip;
  int64_t server_time = 0;
};

struct AddressResponseBody {
  int code = 0;
  AddressData data;

  // The reply read from `body`; none, with the reason in `error`, when the
  // body is not JSON, is a bigger tree than such a reply (deep nesting, tens
  // of thousands of values), or carries no `data` object with a `city` text.
  static std::optional<AddressResponseBody> Parse(std::string_view body, std::string* error);
};
