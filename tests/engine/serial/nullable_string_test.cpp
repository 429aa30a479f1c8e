// A text that may be null, as a .NET string member may: null and "" stay
// apart through the writer, the reader and the JSON dump.

#include "engine/serial/json_dump.h"
#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_schema.h"
#include "engine/serial/nrbf_writer.h"
#include "engine/serial/type_info.h"

#include <gtest/gtest.h>

namespace notes {

struct Note {
  engine::NullableString title;
  engine::NullableString body;
  std::string plain;
  engine::Dictionary<std::string, engine::NullableString> tags;
  FK_REFLECT(Note)
  FK_FIELD(title)
  FK_FIELD(body)
  FK_FIELD(plain)
  FK_FIELD(tags)
  FK_REFLECT_END
};

} // namespace notes

namespace {

using namespace engine::serial;
using engine::NullableString;
using notes::Note;

const NrbfSchema& Schema() {
  static const NrbfSchema schema(
      TypeOf<std::shared_ptr<Note>>(),
      NrbfNames{"Notes", "Notes.", "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"});
  return schema;
}

std::shared_ptr<Note> Read(std::string_view bytes) {
  NrbfReadResult r = ReadNrbf(Schema(), bytes);
  EXPECT_EQ(r.error, "");
  return std::static_pointer_cast<Note>(r.root);
}

std::string Dump(const Note& n) {
  return DumpJson(TypeOf<std::shared_ptr<Note>>(), &n, {});
}

TEST(NullableString, BehavesAsATextThatMayBeNull) {
  NullableString s;
  EXPECT_FALSE(s.IsNull()); // a fresh field is "", as the game's records start
  s.SetNull();
  EXPECT_TRUE(s.IsNull());
  EXPECT_EQ(s, "");
  NullableString copy = s;
  EXPECT_TRUE(copy.IsNull());
  s = "";
  EXPECT_FALSE(s.IsNull());
  s.SetNull();
  s += "hoe";
  EXPECT_FALSE(s.IsNull());
  s = std::string("rake");
  EXPECT_EQ(s, "rake");
  EXPECT_FALSE(NullableString::Null() == NullableString("x"));
}

TEST(NullableString, NullAndEmptyRoundTripApart) {
  Note n;
  n.title.SetNull();
  n.body = "";
  n.tags.Set("none", NullableString::Null());
  n.tags.Set("empty", "");
  n.tags.Set("word", "seed");
  const std::string bytes = WriteNrbf(Schema(), &n);

  std::shared_ptr<Note> back = Read(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->title.IsNull());
  EXPECT_FALSE(back->body.IsNull());
  EXPECT_TRUE(back->tags.Find("none")->IsNull());
  EXPECT_FALSE(back->tags.Find("empty")->IsNull());
  EXPECT_EQ(*back->tags.Find("word"), "seed");
  EXPECT_EQ(WriteNrbf(Schema(), back.get()), bytes); // exact
  EXPECT_NE(Dump(*back).find("\"title\": null"), std::string::npos) << Dump(*back);
  EXPECT_NE(Dump(*back).find("\"body\": \"\""), std::string::npos);
  EXPECT_NE(Dump(*back).find("{\"key\": \"none\", \"value\": null}"), std::string::npos);
}

} // namespace
