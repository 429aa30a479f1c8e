// The IP-lookup reply: read when it is what the service sends, refused
// unparsed when it is a tree far bigger than such a reply.

#include "publisher/address_response_body.h"

#include <gtest/gtest.h>

namespace {

std::string Nested(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string ManyValues(size_t n) {
  std::string s = "[0";
  for (size_t i = 1; i < n; ++i) s += ",0";
  return s + "]";
}

TEST(AddressResponseBody, ReadsTheServiceReply) {
  std::string error;
  auto reply = AddressResponseBody::Parse(
      R"({"code":0,"data":{"country":"中国","province":"广东","city":"深圳市","ip":"1.2.3.4",)"
      R"("server_time":1710000000,"extra":[[1,2],{"a":[3]}]}})",
      &error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->data.city, "深圳市");
  EXPECT_EQ(reply->data.server_time, 1710000000);
}

// A reply's cost is bounded by its shape, not only its bytes: 16 MB of
// nested brackets used to become a tree of about a gigabyte.
TEST(AddressResponseBody, ARepliedTreeFarBiggerThanTheReplyIsRefused) {
  struct Case {
    const char* what;
    std::string body;
    const char* reason;
  };
  const std::string city = R"({"code":0,"data":{"city":"深圳市","junk":)";
  const Case cases[] = {
      {"16 MB of nested brackets", Nested(8u << 20), "nested deeper"},
      {"deep nesting beside the city", city + Nested(1000) + "}}", "nested deeper"},
      {"a wide array beside the city", city + ManyValues(200000) + "}}", "values"},
      {"not JSON", "{\"data\":", "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(AddressResponseBody::Parse(c.body, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

} // namespace
