// The MS-NRBF writer and reader on a small sample schema: round trips, the
// shape of the bytes, and what the reader does with hostile input.

#include "engine/core/random.h"
#include "engine/serial/json_dump.h"
#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_schema.h"
#include "engine/serial/nrbf_writer.h"
#include "engine/serial/type_info.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace sample {

// The values leave gaps and have no zero, so an enum stored by position instead of by value would
// not survive the round trip.
enum class Color : int32_t { Red = 1, Green = 2, Blue = 30 };
FK_ENUM(Color, Red, Green, Blue)

struct Point {
  float x = 0.0f;
  float y = 0.0f;
  FK_REFLECT(Point)
  FK_FIELD(x)
  FK_FIELD(y)
  FK_REFLECT_END
};

struct Leaf {
  std::string name;
  int count = 0;
  Color color = Color::Red;
  Point at;
  FK_REFLECT(Leaf)
  FK_FIELD(name)
  FK_FIELD(count)
  FK_FIELD(color)
  FK_FIELD(at)
  FK_REFLECT_END
};

// The root of the sample graph, with scalars, a shared object and maps with text, int and enum
// keys. The order in the reflection block matters to hand-made files too, since they name these
// fields and give their types.
struct Root {
  std::string title;
  engine::DateTime when;
  bool flag = false;
  float ratio = 0.0f;
  int number = 0;
  std::shared_ptr<Leaf> favourite;
  engine::Dictionary<std::string, std::shared_ptr<Leaf>> leaves;
  engine::Dictionary<int, std::string> names;
  engine::Dictionary<Color, float> weights;
  engine::Dictionary<std::string, bool> flags;
  int scratch = 0; // run-time only
  FK_REFLECT(Root)
  FK_FIELD(title)
  FK_FIELD(when)
  FK_FIELD(flag)
  FK_FIELD(ratio)
  FK_FIELD(number)
  FK_FIELD(favourite)
  FK_FIELD(leaves)
  FK_FIELD(names)
  FK_FIELD(weights)
  FK_FIELD(flags)
  FK_FIELD(scratch, engine::FieldOptions::kNotSaved)
  FK_REFLECT_END
};

} // namespace sample

namespace {

using namespace engine::serial;
using sample::Color;
using sample::Leaf;
using sample::Root;

// The library text that Start() puts into hand-made files. It has to match the names given to
// Schema(), because the writer's output is compared with it byte for byte.
const char* const kLib = "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Built on first use and shared by the tests, so the writer and the reader work from the same type
// description.
const NrbfSchema& Schema() {
  static const NrbfSchema schema(
      TypeOf<std::shared_ptr<Root>>(),
      NrbfNames{"Sample", "Sample.", "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"});
  return schema;
}

// Roots are compared as text because ratio holds a NaN, which would make a field by field
// comparison fail even for identical records.
std::string Dump(const Root& r) {
  return DumpJson(TypeOf<std::shared_ptr<Root>>(), &r, JsonDumpOptions{true});
}

// The result is null when reading fails. The error is overwritten on success as well, so one
// string can serve several calls. The cast has no run-time check and relies on Schema() having
// Root as its root type.
std::shared_ptr<Root> Read(std::string_view bytes, std::string* error = nullptr,
                           NrbfLimits limits = {}) {
  NrbfReadResult r = ReadNrbf(Schema(), bytes, limits);
  if (error) *error = r.error;
  return std::static_pointer_cast<Root>(r.root);
}

std::shared_ptr<Leaf> MakeLeaf(std::string name, int count, Color color) {
  auto leaf = std::make_shared<Leaf>();
  leaf->name = std::move(name);
  leaf->count = count;
  leaf->color = color;
  // Negative zero equals zero in a comparison, so a lost sign would show up in the rewritten bytes
  // rather than in a plain equality check.
  leaf->at = {1.5f, -0.0f};
  return leaf;
}

// Fills a root with the awkward cases: text outside ASCII, a NaN, a reused map slot, an empty
// string, a repeated text and one leaf reached by three paths. The flags map is left untouched on
// purpose, as the byte test counts on it having no pairs.
Root Sample() {
  Root r;
  r.title = "Grüß Gott — こんにちは 🐓";
  r.when = engine::DateTime{638461098451234567, engine::DateTime::Kind::Local};
  r.flag = true;
  r.ratio = std::nanf("");
  r.number = -7;
  r.leaves.Set("a", MakeLeaf("apple", 3, Color::Green));
  r.leaves.Set("b", MakeLeaf("bean", 1, Color::Blue));
  r.leaves.Set("c", MakeLeaf("apple", 2, Color::Red)); // the same text again
  r.leaves.Remove("b");
  r.leaves.Set("d", MakeLeaf("dill", 4, Color::Red)); // takes b's slot
  r.favourite = *r.leaves.Find("a");                  // shared
  // Goes through favourite instead of the pointer from Find, because this fourth entry makes the
  // map grow from 3 to 7 buckets.
  r.leaves.Set("e", r.favourite);                     // shared again
  r.names.Set(10, "ten");
  r.names.Set(-3, "");
  r.weights.Set(Color::Blue, 0.25f);
  r.weights.Set(Color::Green, -1e30f);
  r.scratch = 99;
  return r;
}

TEST(Nrbf, RoundTripKeepsFieldsMapOrderVersionsAndSharing) {
  Root r = Sample();
  // The raw pointer refers to a root on the stack, so the writer works on it without sharing
  // ownership.
  std::string bytes = WriteNrbf(Schema(), &r);
  std::string error;
  std::shared_ptr<Root> back = Read(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(Dump(*back), Dump(r));
  // Comparing shared pointers compares identity: the three paths must lead to one leaf, not to
  // equal copies.
  EXPECT_EQ(back->favourite, *back->leaves.Find("a"));
  EXPECT_EQ(back->favourite, *back->leaves.Find("e"));
  EXPECT_EQ(back->scratch, 0);
  // A NaN never equals itself, so its bit pattern is checked instead: 0x7fc00000 is the quiet NaN
  // with no payload.
  uint32_t bits;
  std::memcpy(&bits, &back->ratio, 4);
  EXPECT_EQ(bits, 0x7fc00000u);
  std::vector<std::string> order;
  for (const auto& e : back->leaves) order.push_back(e.key);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "d", "c", "e"}));
  // Writing what was read gives the same bytes.
  EXPECT_EQ(WriteNrbf(Schema(), back.get()), bytes);
}

TEST(Nrbf, BytesHaveTheFormattersShape) {
  Root r = Sample();
  std::string bytes = WriteNrbf(Schema(), &r);
  // The header record is type 0, root id 1, header id -1 and version 1.0, 17 bytes in all. The
  // library record follows with type 12 and id 2.
  const unsigned char header[] = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0,
                                  0, 0, 0, 0, 0, 0,    12,   2,    0,    0, 0};
  ASSERT_GT(bytes.size(), sizeof header);
  EXPECT_EQ(0, std::memcmp(bytes.data(), header, sizeof header));
  // The 22 bytes above are followed by one length byte, as the library text has 61 characters and
  // lengths below 128 take a single byte. The text therefore starts at 23.
  EXPECT_EQ(bytes.substr(23, strlen(kLib)), kLib);
  EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 11); // message end
  auto count = [&](std::string_view text) {
    size_t n = 0;
    for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("apple"), 1u);           // a text met twice is written once
  // The \x04 is the low byte of the member count that follows the name in a class record, since
  // Leaf saves four fields. It keeps mentions of the name inside other type names out of the
  // count.
  EXPECT_EQ(count("Sample.Leaf\x04"), 1u); // class metadata once, then referenced
  EXPECT_EQ(count("EnumEqualityComparer`1[[Sample.Color, Sample,"),
            2u);                         // member type + the one record
  EXPECT_EQ(count("KeyValuePairs"), 3u); // leaves, names, weights: the never-filled map has none
}

// An emptied map and a never-filled one both count zero entries but differ in the file. One Set
// and one Remove leave names with version 2 and 3 buckets, while flags has neither buckets nor
// changes.
TEST(Nrbf, NeverFilledAndEmptiedMapsKeepTheirState) {
  Root r;
  r.names.Set(1, "x");
  r.names.Remove(1);
  std::shared_ptr<Root> back = Read(WriteNrbf(Schema(), &r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->names.Count(), 0);
  EXPECT_EQ(back->names.HashSize(), 3);
  EXPECT_EQ(back->names.Version(), 2);
  EXPECT_FALSE(back->flags.HasBuckets());
  EXPECT_EQ(back->flags.Version(), 0);
}

TEST(Nrbf, EveryCutShortFileIsAnErrorNotACrash) {
  Root r = Sample();
  std::string bytes = WriteNrbf(Schema(), &r);
  // Runs from the empty file up to the one that lacks just the closing message end byte, so even
  // that last byte is required.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(Read(std::string_view(bytes).substr(0, n), &error)) << n;
    EXPECT_FALSE(error.empty());
  }
  // Bytes after the end are ignored.
  EXPECT_TRUE(Read(bytes + "junk"));
}

TEST(Nrbf, DamagedBytesNeverCrash) {
  Root r = Sample();
  std::string bytes = WriteNrbf(Schema(), &r);
  // The fixed seed gives the same damage on each run, so a failing round can be repeated.
  engine::Pcg32 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string bad = bytes;
    int changes = 1 + static_cast<int>(random.Next() % 4);
    for (int c = 0; c < changes; ++c)
      bad[random.Next() % bad.size()] = static_cast<char>(random.Next());
    std::string error;
    std::shared_ptr<Root> back = Read(bad, &error);
    // Damage inside a text or a number may still leave a readable file, so loading is allowed.
    // What must not happen is a null root without a reason.
    EXPECT_TRUE(back || !error.empty());
  }
}

// ---- hand-made files ----

class Bytes {
public:
  // Returns the builder, as the other writers do, so that a record reads as one chain in byte
  // order.
  Bytes& U8(uint8_t b) {
    s_.push_back(static_cast<char>(b));
    return *this;
  }
  // Copies the int as it lies in memory, which matches the format's little-endian numbers on a
  // little-endian host.
  Bytes& I32(int32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    s_.append(b, 4);
    return *this;
  }
  // Writes the length seven bits at a time, lowest first, with the top bit set while more bytes
  // follow. A length of 200 becomes 0xC8 0x01. The loop runs at least once, so an empty text still
  // gets its zero length byte.
  Bytes& Text(std::string_view t) {
    size_t n = t.size();
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      U8(b | (n ? 0x80 : 0));
    } while (n);
    s_.append(t);
    return *this;
  }
  // Adds no length, so it suits pieces that were already encoded by another builder.
  Bytes& Raw(std::string_view t) {
    s_.append(t);
    return *this;
  }
  // Writes the header and the library record. The library gets id 2, which Class() and
  // ClassInfoOf() refer to, so other records must not take that id.
  Bytes& Start(int32_t root = 1) {
    return U8(0).I32(root).I32(-1).I32(1).I32(0).U8(12).I32(2).Text(kLib);
  }
  // A class record of our library with members given as (name, binary type, info bytes).
  struct Member {
    std::string name;
    // Binary type codes used here are 0 for a primitive, 1 for a string, 3 for a system class and
    // 4 for a class from a library.
    uint8_t type;
    // What the type code needs in addition: one byte for a primitive, a name for a system class, a
    // name and library id for a library class, nothing for a string.
    std::string info;
  };
  // The format keeps names, types and type details in three separate lists, hence three loops over
  // the same members. The values are not written here: the caller appends them next, in member
  // order.
  Bytes& Class(int32_t id, std::string_view name, const std::vector<Member>& members) {
    U8(5).I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) Text(m.name);
    for (const Member& m : members) U8(m.type);
    for (const Member& m : members) Raw(m.info);
    return I32(2);
  }
  const std::string& str() const { return s_; }

private:
  std::string s_;
};

// The detail byte of a primitive member; the cases below use 8 for Int32 and 11 for Single.
std::string Prim(uint8_t p) {
  return std::string(1, static_cast<char>(p));
}
std::string ClassInfoOf(std::string_view name) {
  Bytes b;
  b.Text(name).I32(2);
  return b.str();
}

const std::string kDictNames =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
const std::string kPairNames =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// A root with `title`, `number` and `names` only (an older file), whose names
// map holds the given pairs with the given HashSize.
// The three top-level records of such a file, in the order given by `order`
// ("rda": root, dictionary, array).
std::string NamesFile(const std::vector<std::pair<int, std::string>>& pairs, int32_t hash_size,
                      std::string_view order = "rda") {
  // Each record is built on its own so that they can be joined in any order. Ids must not collide:
  // the root is 1, its title 3, the map 4, the array 6, the pairs count down from -100 and their
  // texts count up from 1000.
  Bytes root;
  Bytes info;
  info.Text(kDictNames);
  root.Class(1, "Sample.Root",
             {{"title", 1, ""}, {"number", 0, Prim(8)}, {"names", 3, info.str()}});
  // The values in member order: a text record with id 3, the plain int 5, and a reference (9) to
  // the map with id 4.
  root.U8(6).I32(3).Text("old").I32(5).U8(9).I32(4);
  Bytes dict, comparer, array_name;
  comparer.Text("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, "
                "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
  array_name.Text(kPairNames + "[]");
  // Record type 4 is a system class, which carries no library id after its type details, unlike
  // the ones Class() writes.
  dict.U8(4).I32(4).Text(kDictNames).I32(4);
  dict.Text("Version").Text("Comparer").Text("HashSize").Text("KeyValuePairs");
  // First the four type codes, then their details in the same order: Int32, the comparer class,
  // Int32, the pair array.
  dict.U8(0).U8(3).U8(0).U8(3).U8(8).Raw(comparer.str()).U8(8).Raw(array_name.str());
  // Version 7, a null comparer (10), the HashSize under test, and a reference to the array with id
  // 6.
  dict.I32(7).U8(10).I32(hash_size).U8(9).I32(6);
  Bytes array;
  // A binary array record: id 6, single-dimensional (0), rank 1, the length, then system class as
  // the element type.
  array.U8(7).I32(6).U8(0).I32(1).I32(static_cast<int32_t>(pairs.size())).U8(3).Text(kPairNames);
  int id = -100;
  for (size_t i = 0; i < pairs.size(); ++i, --id) {
    // The first pair spells out its class. Later ones use record type 1, which borrows the
    // description from the object with id -100.
    if (i == 0)
      array.U8(4).I32(id).Text(kPairNames).I32(2).Text("key").Text("value").U8(0).U8(1).U8(8);
    else
      array.U8(1).I32(id).I32(-100);
    array.I32(pairs[i].first).U8(6).I32(1000 + static_cast<int>(i)).Text(pairs[i].second);
  }
  Bytes b;
  b.Start();
  // Any letter other than r or d stands for the array.
  for (char part : order) b.Raw(part == 'r' ? root.str() : part == 'd' ? dict.str() : array.str());
  b.U8(11);
  return b.str();
}

TEST(Nrbf, RecordsMayComeInAnyOrder) {
  // Referred to before or after being defined, the map and its pairs land
  // in the same place.
  for (std::string_view order : {"rda", "rad", "dra", "dar", "ard", "adr"}) {
    std::string error;
    auto r = Read(NamesFile({{1, "one"}, {2, "two"}}, 3, order), &error);
    ASSERT_TRUE(r) << order << ": " << error;
    EXPECT_EQ(r->names.Count(), 2) << order;
    // The 7 comes from the file; counting the two inserts would have given 2.
    EXPECT_EQ(r->names.Version(), 7) << order;
    EXPECT_EQ(r->names.GetOr(2, ""), "two") << order;
  }
}

TEST(Nrbf, OlderFilesKeepDefaultsForMissingFields) {
  std::string error;
  auto r = Read(NamesFile({{1, "one"}, {2, "two"}}, 3), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->title, "old");
  EXPECT_EQ(r->number, 5);
  EXPECT_EQ(r->names.Count(), 2);
  EXPECT_EQ(r->names.Version(), 7);
  EXPECT_EQ(*r->names.Find(2), "two");
  EXPECT_FALSE(r->leaves.HasBuckets());
}

// HashSize is rounded up and made to fit the pairs: with one pair, 0 becomes 3 and 10 becomes 11,
// while 0x7fffffff comes back unchanged.
TEST(Nrbf, MapPairsAreNeverDroppedEvenWithHashSizeZero) {
  auto r = Read(NamesFile({{1, "one"}}, 0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->names.Count(), 1);
  EXPECT_EQ(r->names.HashSize(), 3);
  // A huge HashSize is only a number: nothing is allocated or searched for it.
  r = Read(NamesFile({{1, "one"}}, 0x7fffffff));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->names.HashSize(), 0x7fffffff);
  r = Read(NamesFile({{1, "one"}}, 10));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->names.HashSize(), 11);
}

TEST(Nrbf, ObjectsAndTextsDefinedBeforeOrAfterTheirReferences) {
  Bytes b;
  b.Start();
  // A leaf standing alone before anything refers to it.
  b.Class(5, "Sample.Leaf", {{"name", 1, ""}, {"count", 0, Prim(8)}});
  b.U8(6).I32(6).Text("early").I32(12);
  // The root: its title is a text defined later, its favourite the leaf.
  b.Class(1, "Sample.Root", {{"title", 1, ""}, {"favourite", 4, ClassInfoOf("Sample.Leaf")}});
  // The title points forward to text 7 and favourite points back to leaf 5, so one file covers
  // both directions. The header names id 1 as the root, so the leaf coming first does not make it
  // the root.
  b.U8(9).I32(7).U8(9).I32(5);
  b.U8(6).I32(7).Text("late");
  b.U8(11);
  std::string error;
  auto r = Read(b.str(), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->title, "late");
  ASSERT_TRUE(r->favourite);
  EXPECT_EQ(r->favourite->name, "early");
  EXPECT_EQ(r->favourite->count, 12);
}

struct BadCase {
  const char* what;
  std::string bytes;
  // Just a part of the expected error, so wording around it may change.
  const char* message;
};

std::vector<BadCase> BadCases() {
  std::vector<BadCase> cases;
  cases.push_back({"empty", "", "empty"});
  cases.push_back({"text", "hello world", "not a save file"});
  {
    Bytes b;
    b.Start().Class(1, "Sample.Secret", {}).U8(11);
    cases.push_back({"unknown class", b.str(), "unknown class 'Sample.Secret'"});
  }
  {
    Bytes b;
    // A Single takes four bytes just like the int, so the declared type is the sole thing wrong
    // here.
    b.Start().Class(1, "Sample.Root", {{"number", 0, Prim(11)}}).I32(0).U8(11);
    cases.push_back({"wrong member type", b.str(), "Sample.Root.number: stored as Single"});
  }
  {
    Bytes b;
    b.Start()
        .Class(1, "Sample.Root", {{"favourite", 4, ClassInfoOf("Sample.Leaf")}})
        .U8(9)
        .I32(9)
        .U8(11);
    // Without this padding the file would be refused earlier for promising more than it can hold,
    // the case checked further down, and the missing object would never be noticed.
    b.Raw(std::string(200, '\0')); // room enough for the promised leaf
    cases.push_back({"dangling reference", b.str(), "object 9 is referred to but never defined"});
  }
  {
    Bytes b;
    // Leaf is a known class, but it sits under id 1, which the header names as the root.
    b.Start().Class(1, "Sample.Leaf", {}).U8(11);
    cases.push_back({"wrong root class", b.str(), "where a Sample.Root is expected"});
  }
  {
    Bytes b;
    // The length bytes ff ff ff 7f carry 28 set bits, a text of 268435455 bytes.
    b.Start()
        .Class(1, "Sample.Root", {{"title", 1, ""}})
        .U8(6)
        .I32(3)
        .U8(0xff)
        .U8(0xff)
        .U8(0xff)
        .U8(0x7f)
        .U8(11);
    cases.push_back({"huge text length", b.str(), "longer than the rest of the file"});
  }
  {
    Bytes b;
    b.Start().U8(5).I32(1).Text("Sample.Root").I32(0x7fffffff);
    cases.push_back({"huge member count", b.str(), "does not fit the file"});
  }
  {
    std::string f = NamesFile({{1, "one"}}, 3);
    // The array record begins with type, id, array type and rank, 1 + 4 + 1 + 4 = 10 bytes, and
    // its length follows. The explicit size is needed because the pattern contains zero bytes.
    size_t at = f.find(std::string("\x07\x06\x00\x00\x00\x00\x01\x00\x00\x00", 10));
    f.replace(at + 10, 4, std::string("\xff\xff\xff\x0f", 4));
    cases.push_back({"huge array length", f, "does not fit the file"});
  }
  cases.push_back({"duplicate key", NamesFile({{1, "one"}, {1, "uno"}}, 3), "the same key twice"});
  cases.push_back({"negative HashSize", NamesFile({{1, "one"}}, -5), "negative HashSize"});
  {
    // Many references to leaves that a short file cannot hold.
    Bytes b;
    b.Start().Class(1, "Sample.Root",
                    {{"favourite", 4, ClassInfoOf("Sample.Leaf")}, {"title", 1, ""}});
    b.U8(9).I32(100).U8(9).I32(101).U8(11);
    cases.push_back(
        {"promises beyond the file", b.str(), "refers to more objects than it can hold"});
  }
  {
    Bytes b;
    // The text takes id 1, which already belongs to the root.
    b.Start().Class(1, "Sample.Root", {{"title", 1, ""}}).U8(6).I32(1).Text("x").U8(11);
    cases.push_back({"id defined twice", b.str(), "defined twice"});
  }
  {
    Bytes b;
    b.Start().Class(1, "Sample.Root", {}).U8(13).U8(11);
    cases.push_back({"record type outside save files", b.str(), "record type 13 is not used"});
  }
  return cases;
}

TEST(Nrbf, HostileInputGivesAReasonAndNoRecord) {
  for (const BadCase& c : BadCases()) {
    std::string error;
    EXPECT_FALSE(Read(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Nrbf, LimitsBoundNestingAndCopiedText) {
  Bytes b;
  b.Start().Class(1, "Sample.Root", {{"favourite", 4, ClassInfoOf("Sample.Leaf")}});
  b.Class(2, "Sample.Leaf", {{"name", 1, ""}}).U8(6).I32(3).Text("x").U8(11);
  NrbfLimits shallow;
  // The leaf is written inside the root instead of being referred to, which makes it a second
  // level of nesting.
  shallow.max_depth = 1;
  std::string error;
  EXPECT_TRUE(Read(b.str(), &error)) << error; // an object written in place is fine
  EXPECT_FALSE(Read(b.str(), &error, shallow));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;

  Root r;
  std::string big(1000, 'z');
  // The file stores the text once, yet the map ends up with 100 copies of 1000 bytes. The limit of
  // 50000 applies to those 100000 bytes, which the file size alone would not reveal.
  for (int i = 0; i < 100; ++i) r.names.Set(i, big);
  std::string bytes = WriteNrbf(Schema(), &r);
  EXPECT_EQ(bytes.find(big), bytes.rfind(big)); // one text, a hundred references
  NrbfLimits tight;
  tight.max_text_bytes = 50000;
  EXPECT_FALSE(Read(bytes, &error, tight));
  EXPECT_NE(error.find("more text"), std::string::npos) << error;
  EXPECT_TRUE(Read(bytes));

  Root sample = Sample();
  NrbfLimits few;
  // The file itself is valid and is refused because of the lowered limit alone.
  few.max_objects = 10;
  EXPECT_FALSE(Read(WriteNrbf(Schema(), &sample), &error, few));
  EXPECT_NE(error.find("more objects"), std::string::npos) << error;
}

} // namespace
