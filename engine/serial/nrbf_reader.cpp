#include "engine/serial/nrbf_reader.h"

#include "engine/core/utf8.h"
#include "engine/serial/nrbf_format.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine::serial {

namespace {

// Not derived from std::exception, which is why ReadNrbf catches it with a handler of its own.
struct Failure {
  std::string what;
};

// ---- what the file says about a class ----

struct MemberMeta {
  // The names here are views into the input bytes, so the input has to outlive the metadata.
  std::string_view name;
  uint8_t binary_type = 0;
  uint8_t primitive = 0;
  std::string_view class_name; // Class and SystemClass members
};

enum class What : uint8_t { kClass, kEnum, kDictionary, kPair, kComparer };

// Roles of a dictionary's or pair's members.
enum Role : int16_t {
  // Roles are negative so that they can share an int16_t with field indices, which start at 0.
  // ReadFields takes a negative number as a member to skip.
  kSkip = -1,
  kVersion = -2,
  kComparerRole = -3,
  kHashSize = -4,
  kPairs = -5,
  kKey = -6,
  kValue = -7
};

// A class as the file describes it, together with what Bind made of it. Later records of the same
// class name this entry by id, so the matching of names and types is done once per description.
struct Meta {
  std::string_view name;
  std::vector<MemberMeta> members;
  What what = What::kClass;
  const ClassInfo* cls = nullptr;
  const TypeInfo* object_type = nullptr; // the class held by reference
  const TypeInfo* map_type = nullptr;    // kDictionary, kPair
  const TypeInfo* enum_type = nullptr;
  // Per member: the field index (classes) or a Role.
  std::vector<int16_t> role;
};

// ---- objects by id ----

enum class SlotKind : uint8_t { kNone, kObject, kMap, kPairs, kString, kComparer };

struct Slot {
  SlotKind kind = SlotKind::kNone;
  // False while the id has only been referred to. A slot with a kind but without this flag is what
  // FindPending reports.
  bool defined = false;
  bool claimed = false;     // a boxed map or staged pairs already taken by their owner
  int32_t index = -1;       // kObject: into objects_; kPairs: staging; kString: text length
  int32_t final_index = -1; // kPairs: the map that waits for them
  const TypeInfo* type = nullptr;
  void* target = nullptr; // the object, the map, the map the pairs belong to, or the text
};

// Objects by id. Writers number objects from 1 upwards, so ids up to the
// file's size are looked up in a plain array (which stays in order in
// memory); any other id goes through a hash table.
class SlotTable {
public:
  explicit SlotTable(size_t dense_limit) : dense_limit_(dense_limit) {}

  size_t size() const { return slots_.size(); }

  // Finds the slot of an id or makes an empty one, so a lookup of an unknown id also adds to
  // size(). The reference stays valid while more slots are added, and the reader holds on to it
  // across nested records.
  Slot& Get(int32_t id) {
    if (id > 0 && static_cast<size_t>(id) <= dense_limit_) {
      size_t i = static_cast<size_t>(id);
      // Doubles the array, but never past dense_limit_ + 1 entries. Starting empty, id 1 makes 2
      // entries and id 2 then makes 4. Index 0 is left unused, as id 0 goes to the hash table.
      if (i >= dense_.size())
        dense_.resize(std::min(dense_limit_ + 1, std::max(i + 1, dense_.size() * 2)), 0);
      // Entries hold the slot's position plus one, so that 0 can mean that the id has no slot yet.
      if (dense_[i] == 0) {
        slots_.emplace_back();
        dense_[i] = static_cast<uint32_t>(slots_.size());
      }
      return slots_[dense_[i] - 1];
    }
    // Keeps the table at most half full, so the probe below is sure to meet an empty entry and
    // end. With 1024 entries, the call made when 512 are in use doubles it. An empty table gets
    // its first entries here too.
    if ((used_ + 1) * 2 > table_.size()) Grow();
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
      Entry& e = table_[i];
      if (e.index == kEmpty) {
        e.id = id;
        e.index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        ++used_;
        return slots_.back();
      }
      if (e.id == id) return slots_[e.index];
    }
  }
  // The id of some slot that is referred to but not defined, for messages.
  bool FindPending(int32_t* id) const {
    for (size_t i = 0; i < dense_.size(); ++i)
      if (dense_[i] != 0 && Pending(slots_[dense_[i] - 1])) {
        *id = static_cast<int32_t>(i);
        return true;
      }
    for (const Entry& e : table_)
      if (e.index != kEmpty && Pending(slots_[e.index])) {
        *id = e.id;
        return true;
      }
    return false;
  }

private:
  static bool Pending(const Slot& s) { return s.kind != SlotKind::kNone && !s.defined; }
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  struct Entry {
    int32_t id = 0;
    uint32_t index = kEmpty;
  };
  // The multiplication spreads the id into the high bits and the shift brings those down to the
  // low bits, which are the ones the mask keeps. Negative ids are hashed as their unsigned
  // pattern.
  static size_t Hash(int32_t id) {
    uint64_t x = static_cast<uint32_t>(id) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(x ^ (x >> 29));
  }
  // Sizes are 1024 times a power of two, which the masks rely on. Entries have to be placed again
  // rather than copied across, because their position depends on the mask.
  void Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
    size_t mask = table_.size() - 1;
    for (const Entry& e : old) {
      if (e.index == kEmpty) continue;
      size_t i = Hash(e.id) & mask;
      while (table_[i].index != kEmpty) i = (i + 1) & mask;
      table_[i] = e;
    }
  }
  size_t dense_limit_;
  std::vector<uint32_t> dense_;
  std::vector<Entry> table_;
  std::deque<Slot> slots_; // stable addresses
  size_t used_ = 0;
};

// A map read from the file, filled once the whole stream is known.
struct MapFinal {
  // Either the owner's member or a box. The object or staging that holds the map has to stay in
  // place until Finish writes through this pointer.
  void* map = nullptr;
  const TypeInfo* type = nullptr;
  int32_t version = 0;
  int32_t hash_size = 0;
  int32_t staging = -1;
};

struct Staging {
  void* pairs = nullptr;
  const TypeInfo* type = nullptr;
};

class Reader {
public:
  // With no limit given, the text budget is 64 MiB plus 16 bytes for each input byte, so a 1 MiB
  // file may produce 80 MiB of text. The input is viewed, not copied, and must outlive the reader.
  Reader(const NrbfSchema& schema, std::string_view bytes, const NrbfLimits& limits)
      : schema_(schema), in_(bytes), limits_(limits), slots_(bytes.size() + 16) {
    text_budget_ = limits.max_text_bytes ? limits.max_text_bytes : (64u << 20) + 16 * bytes.size();
  }

  // Staged pairs and boxed maps are held by bare pointers and are freed here, after success as
  // well as after a thrown Failure. The objects themselves are held by shared pointers.
  ~Reader() {
    for (Staging& s : stagings_) s.type->map.delete_pairs(s.pairs);
    for (auto& box : boxes_) box.second->map.delete_map(box.first);
  }

  std::shared_ptr<void> Run() {
    if (!schema_.problem().empty())
      throw Failure{"the save types are broken: " + schema_.problem()};
    if (in_.empty()) throw Failure{"the file is empty"};
    ReadHeader();
    for (;;) {
      // Library records met here are handled directly; those in front of a member's value are
      // taken in by RecordByte.
      uint8_t record = U8();
      switch (record) {
      case nrbf::kLibrary:
        ReadLibrary();
        break;
      case nrbf::kClassWithId:
      case nrbf::kClassWithMembersAndTypes:
      case nrbf::kSystemClassWithMembersAndTypes:
        ReadTopLevelClass(record);
        break;
      case nrbf::kObjectString:
        ReadTopLevelString();
        break;
      case nrbf::kBinaryArray:
        ReadArray(nullptr, -1);
        break;
      // The end record closes the stream, and bytes after it are not looked at.
      case nrbf::kMessageEnd:
        return Finish();
      default:
        Unsupported(record);
      }
    }
  }

private:
  // ---- slots ----
  Slot& SlotFor(int32_t id) {
    Slot& s = slots_.Get(id);
    // The count is checked after the slot is added and includes ids that were only referred to, so
    // a file of nothing but references meets the limit as well.
    if (slots_.size() > limits_.max_objects) Fail("the file holds more objects than a save can");
    return s;
  }

  // ---- slot contents ----
  void SetObject(Slot& s, std::shared_ptr<void> object) {
    // The slot keeps a bare pointer for writing fields and an index for getting at the shared
    // pointer, which ObjectOf hands out when a member is assigned.
    s.target = object.get();
    s.index = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(object));
  }
  const std::shared_ptr<void>& ObjectOf(const Slot& s) const {
    return objects_[static_cast<size_t>(s.index)];
  }
  // Stores a view in the slot as pointer and length. The text must be part of the input or of
  // fixed_texts_, since nothing here keeps it alive. The const_cast only fits the shared target
  // field; TextOf reads it back as const.
  static void SetText(Slot& s, std::string_view text) {
    s.target = const_cast<char*>(text.data());
    s.index = static_cast<int32_t>(text.size());
  }
  static std::string_view TextOf(const Slot& s) {
    return std::string_view(static_cast<const char*>(s.target), static_cast<size_t>(s.index));
  }

  // ---- errors ----
  [[noreturn]] void Fail(const std::string& what) const {
    // Puts the current class and member in front and the position behind, as in "Foo.bar:
    // unexpected end of data (at byte 120)". The position is how far reading has come, which can
    // be past the start of the faulty value.
    std::string where;
    if (!ctx_class_.empty()) {
      where = std::string(ctx_class_);
      if (!ctx_member_.empty()) where += "." + std::string(ctx_member_);
      where += ": ";
    }
    throw Failure{where + what + " (at byte " + std::to_string(pos_) + ")"};
  }
  [[noreturn]] void Unsupported(uint8_t record) const {
    if (record <= nrbf::kArraySingleString)
      Fail("record type " + std::to_string(record) + " is not used by save files");
    Fail("byte " + std::to_string(record) + " is not a record type: the file is damaged");
  }

  // ---- bytes ----
  size_t Left() const { return in_.size() - pos_; }
  // To be called before pos_ moves. As long as pos_ never passes the end, the subtraction in
  // Left() cannot wrap around.
  void Need(size_t n) const {
    if (Left() < n) Fail("unexpected end of data");
  }
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(in_[pos_++]);
  }
  int32_t I32() {
    Need(4);
    int32_t v;
    // Copied byte by byte since values in the stream have no alignment. The bytes are taken in the
    // machine's own order, so a little-endian machine is assumed, as the format is little-endian.
    std::memcpy(&v, in_.data() + pos_, 4);
    pos_ += 4;
    return v;
  }
  uint64_t U64() {
    Need(8);
    uint64_t v;
    std::memcpy(&v, in_.data() + pos_, 8);
    pos_ += 8;
    return v;
  }
  // A text with its length in front, seven bits per byte with the low ones first and the top bit
  // meaning that more follow. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The result is a view
  // into the input.
  std::string_view Lps() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("a text length is longer than five bytes");
      uint8_t b = U8();
      // A fifth byte can add only bits 28 to 30. The mask covers the continuation bit as well, so
      // no sixth byte is accepted.
      if (shift == 28 && (b & 0xF8)) Fail("a text length does not fit 31 bits");
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > 0x7FFFFFFFu) Fail("a text length is negative");
    // Compared with what is left before the view is taken, because substr would quietly shorten a
    // text that runs past the end.
    if (length > Left())
      Fail("a text of " + std::to_string(length) + " bytes is longer than the rest of the file");
    std::string_view s = in_.substr(pos_, length);
    pos_ += length;
    return s;
  }
  // A library definition may stand in front of a value. It is taken in here, so the callers see
  // just the record that carries the value.
  uint8_t RecordByte() {
    for (;;) {
      uint8_t record = U8();
      if (record != nrbf::kLibrary) return record;
      ReadLibrary();
    }
  }

  // ---- depth ----
  struct Nest {
    // Nested records are read by recursion, so this limit is what keeps a deep chain from using up
    // the stack. The destructor takes the level back when the record is done.
    explicit Nest(Reader* r) : r(r) {
      if (++r->depth_ > r->limits_.max_depth) r->Fail("records are nested too deeply");
    }
    ~Nest() { --r->depth_; }
    Reader* r;
  };
  // Names the class being read for error messages and puts the outer class and member back at the
  // end of the scope. Without that, a failure after a nested record would be blamed on the inner
  // class.
  struct Context {
    Context(Reader* r, std::string_view cls) : r(r), cls(r->ctx_class_), member(r->ctx_member_) {
      r->ctx_class_ = cls;
      r->ctx_member_ = {};
    }
    ~Context() {
      r->ctx_class_ = cls;
      r->ctx_member_ = member;
    }
    Reader* r;
    std::string_view cls, member;
  };

  // ---- promises: objects referred to before they are defined ----
  size_t MinValueSize(const TypeInfo* type) {
    switch (type->kind) {
    case Kind::Int32:
    case Kind::Single:
      return 4;
    case Kind::Boolean:
      return 1;
    case Kind::DateTime:
      return 8;
    case Kind::Enum:
      // An enum is a record of its own: type byte 1, object id 4, metadata id 4 and the number 4.
      return 13;
    case Kind::Struct:
      return MinRecordSize(type);
    default:
      return 1; // a null or a reference
    }
  }
  // The bytes a record takes at the least when its declared fields are all stored, used to bound
  // promises and array lengths. It starts from 9, the type byte and two ids, so a struct of two
  // Int32 fields counts 17. Reference fields count 1 and are not followed, which lets classes
  // refer to each other without endless recursion.
  size_t MinRecordSize(const TypeInfo* type) {
    for (auto& e : min_sizes_)
      if (e.first == type) return e.second;
    size_t n = 9;
    if (type->kind == Kind::Struct || type->kind == Kind::Object)
      for (const FieldInfo& f : type->cls->fields) n += MinValueSize(f.type);
    else if (type->kind == Kind::Map)
      n = 18;
    min_sizes_.emplace_back(type, n);
    return n;
  }
  // Notes that an object referred to now must still be defined later. A reference takes few bytes
  // but may create a whole object, so the sum of open promises is held against the bytes left; a
  // flood of references fails early.
  void Promise(size_t bytes) {
    promised_ += bytes;
    ++pending_;
    if (promised_ > Left()) Fail("the file refers to more objects than it can hold");
  }
  // Settles a promise when the record arrives. The caller passes the same size that was promised,
  // otherwise promised_ drifts away from what is really open; the subtraction stops at 0 rather
  // than wrapping.
  void Keep(size_t bytes) {
    promised_ -= bytes < promised_ ? bytes : promised_;
    --pending_;
  }

  // ---- header and libraries ----
  void ReadHeader() {
    if (U8() != nrbf::kHeader) Fail("not a save file: no serialization header");
    root_id_ = I32();
    I32(); // header id
    int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0)
      Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
    if (root_id_ <= 0) Fail("the root object id is not positive");
    // The root is created and promised before its record is seen, with its type taken from the
    // schema. DefineObject then refuses a record of another class under this id, and a stream
    // without the root fails in Finish.
    Slot& root = SlotFor(root_id_);
    root.kind = SlotKind::kObject;
    root.type = schema_.root();
    SetObject(root, root.type->object.make());
    Promise(MinRecordSize(root.type));
  }

  void ReadLibrary() {
    int32_t id = I32();
    std::string_view name = Lps();
    for (auto& lib : libraries_)
      if (lib.first == id) Fail("library " + std::to_string(id) + " is defined twice");
    libraries_.emplace_back(id, name);
  }
  // A library must be defined before a class names it; an id not seen so far counts as foreign.
  bool IsOurLibrary(int32_t id) const {
    for (auto& lib : libraries_)
      if (lib.first == id) return schema_.IsOurLibrary(lib.second);
    return false;
  }

  // ---- class metadata ----
  bool Compatible(const MemberMeta& m, const TypeInfo* type) const {
    // The stored type must match exactly, without widening: an Int32 field does not accept an
    // Int16 member. For classes and maps the stored name has to equal the schema's name.
    switch (type->kind) {
    case Kind::Int32:
      return m.binary_type == nrbf::kPrimitive && m.primitive == nrbf::kInt32;
    case Kind::Single:
      return m.binary_type == nrbf::kPrimitive && m.primitive == nrbf::kSingle;
    case Kind::Boolean:
      return m.binary_type == nrbf::kPrimitive && m.primitive == nrbf::kBoolean;
    case Kind::DateTime:
      return m.binary_type == nrbf::kPrimitive && m.primitive == nrbf::kDateTime;
    case Kind::String:
      return m.binary_type == nrbf::kString;
    case Kind::Enum:
    case Kind::Struct:
    case Kind::Object:
      return m.binary_type == nrbf::kClass && m.class_name == schema_.NamesOf(type).cls;
    case Kind::Map:
      return m.binary_type == nrbf::kSystemClass &&
             m.class_name == schema_.NamesOf(type).dictionary;
    }
    return false;
  }
  static std::string Describe(const MemberMeta& m) {
    // Indexed by the primitive type code. Codes above 18 lie outside the table and are caught
    // before the lookup.
    static const char* const kPrimitives[] = {
        "?",      "Boolean", "Byte",   "Char",  "?",      "Decimal",  "Double",
        "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    switch (m.binary_type) {
    case nrbf::kPrimitive:
      return m.primitive <= 18 ? kPrimitives[m.primitive] : "a primitive";
    case nrbf::kString:
      return "String";
    case nrbf::kClass:
    case nrbf::kSystemClass:
      return std::string(m.class_name);
    default:
      return "an object or array";
    }
  }
  static const char* KindName(Kind k) {
    switch (k) {
    case Kind::Int32:
      return "Int32";
    case Kind::Single:
      return "Single";
    case Kind::Boolean:
      return "Boolean";
    case Kind::DateTime:
      return "DateTime";
    case Kind::String:
      return "String";
    case Kind::Enum:
      return "an enum";
    case Kind::Struct:
      return "a value type";
    case Kind::Object:
      return "an object";
    case Kind::Map:
      return "a map";
    }
    return "?";
  }

  // Reads the class description in stream order: all names, then all type bytes, then the extra
  // details of those members that have them, and last the library id, which system classes lack.
  // The result is stored under the id of the object it came with.
  const Meta& ReadMetadata(bool system, int32_t id) {
    Meta m;
    m.name = Lps();
    Context context(this, m.name);
    int32_t count = I32();
    // Each member needs at least a name byte and a type byte.
    if (count < 0 || static_cast<size_t>(count) > Left() / 2)
      Fail("a member count of " + std::to_string(count) + " does not fit the file");
    // The count was held against the bytes left first, so a damaged count cannot ask for a huge
    // allocation. With 100 bytes left, at most 50 members are accepted.
    m.members.resize(static_cast<size_t>(count));
    for (MemberMeta& member : m.members) member.name = Lps();
    for (MemberMeta& member : m.members) {
      member.binary_type = U8();
      if (member.binary_type > nrbf::kPrimitiveArray)
        Fail("member type " + std::to_string(member.binary_type) + " is unknown");
    }
    for (MemberMeta& member : m.members) {
      ctx_member_ = member.name;
      switch (member.binary_type) {
      case nrbf::kPrimitive:
      case nrbf::kPrimitiveArray:
        member.primitive = U8();
        break;
      case nrbf::kSystemClass:
        member.class_name = Lps();
        break;
      case nrbf::kClass: {
        member.class_name = Lps();
        int32_t lib = I32();
        if (!IsOurLibrary(lib))
          Fail("class " + std::string(member.class_name) + " is not from the game's library");
        break;
      }
      default:
        break;
      }
    }
    ctx_member_ = {};
    if (!system && !IsOurLibrary(I32())) Fail("the class is not from the game's library");
    Bind(m, system);
    auto [it, fresh] = metas_.emplace(id, nullptr);
    if (!fresh) Fail("metadata " + std::to_string(id) + " is defined twice");
    // Moved into a deque because callers hold the returned reference while nested records add
    // further metadata; elements of a vector could move under them.
    meta_store_.push_back(std::move(m));
    it->second = &meta_store_.back();
    return meta_store_.back();
  }

  // Matches the stored members to the declared ones by name, so their order in the file does not
  // matter. Members without a match keep kSkip and are read and dropped. Declared fields missing
  // from the file are simply not written. Types are checked here, which lets ReadValue trust the
  // binding and test only the values.
  void Bind(Meta& m, bool system) {
    m.role.assign(m.members.size(), kSkip);
    auto duplicate = [&](size_t i) {
      for (size_t j = 0; j < i; ++j)
        if (m.members[j].name == m.members[i].name)
          Fail("member " + std::string(m.members[i].name) + " appears twice");
    };
    auto expect = [&](const MemberMeta& member, const TypeInfo* type) {
      if (!Compatible(member, type)) {
        ctx_member_ = member.name;
        Fail("stored as " + Describe(member) + " where " + KindName(type->kind) + " is expected");
      }
    };
    // Checked before any role is given, because two members with one name would get the same role
    // and write the same target twice.
    for (size_t i = 0; i < m.members.size(); ++i) duplicate(i);
    if (!system) {
      const NrbfSchema::ClassEntry* entry = schema_.FindClass(m.name);
      if (!entry) Fail("unknown class '" + std::string(m.name) + "'");
      m.cls = entry->cls;
      if (entry->enumeration) {
        m.what = What::kEnum;
        m.enum_type = entry->enumeration;
        // ReadInlineValue reads an enum as one bare Int32 without looking at roles, so the member
        // list has to be exactly this.
        if (m.members.size() != 1 || m.members[0].name != "value__")
          Fail("an enum must have the one member value__");
        expect(m.members[0], TypeOf<int32_t>());
        return;
      }
      m.what = What::kClass;
      m.object_type = entry->object;
      for (size_t i = 0; i < m.members.size(); ++i) {
        const auto& fields = m.cls->fields;
        for (size_t f = 0; f < fields.size(); ++f) {
          if (fields[f].name != m.members[i].name) continue;
          expect(m.members[i], fields[f].type);
          m.role[i] = static_cast<int16_t>(f);
        }
      }
      return;
    }
    if (const TypeInfo* map = schema_.FindDictionary(m.name)) {
      m.what = What::kDictionary;
      m.map_type = map;
      for (size_t i = 0; i < m.members.size(); ++i) {
        const MemberMeta& member = m.members[i];
        if (member.name == "Version" || member.name == "HashSize") {
          expect(member, TypeOf<int32_t>());
          m.role[i] = member.name == "Version" ? kVersion : kHashSize;
        } else if (member.name == "Comparer") {
          if (member.binary_type != nrbf::kSystemClass && member.binary_type != nrbf::kObject)
            Fail("the comparer must be an object");
          m.role[i] = kComparerRole;
        } else if (member.name == "KeyValuePairs") {
          if (member.binary_type != nrbf::kSystemClass ||
              member.class_name != schema_.NamesOf(map).pair_array) {
            ctx_member_ = member.name;
            Fail("stored as " + Describe(member) + " where the map's pairs are expected");
          }
          m.role[i] = kPairs;
        }
      }
      return;
    }
    if (const TypeInfo* map = schema_.FindPair(m.name)) {
      m.what = What::kPair;
      m.map_type = map;
      // Both must be present, since a pair with one of them missing would enter the map with a key
      // or value that was never read.
      bool key = false, value = false;
      for (size_t i = 0; i < m.members.size(); ++i) {
        const MemberMeta& member = m.members[i];
        if (member.name == "key") {
          expect(member, map->key);
          m.role[i] = kKey;
          key = true;
        } else if (member.name == "value") {
          expect(member, map->value);
          m.role[i] = kValue;
          value = true;
        }
      }
      if (!key || !value) Fail("a pair needs a key and a value");
      return;
    }
    if (schema_.IsComparer(m.name)) {
      m.what = What::kComparer;
      if (!m.members.empty()) Fail("a comparer has no members");
      return;
    }
    Fail("unknown class '" + std::string(m.name) + "'");
  }

  // Reads a class record's id and metadata (for ClassWithId, the earlier one).
  const Meta& ReadClassHeader(uint8_t record, int32_t* id) {
    *id = I32();
    // Each class record starts with its object id. ClassWithId follows it with the id of an
    // earlier description; the other two carry a description of their own, stored under this
    // object id.
    if (*id == 0) Fail("an object id is 0");
    if (record == nrbf::kClassWithId) {
      int32_t meta_id = I32();
      auto it = metas_.find(meta_id);
      if (it == metas_.end()) Fail("no class metadata has id " + std::to_string(meta_id));
      return *it->second;
    }
    return ReadMetadata(record == nrbf::kSystemClassWithMembersAndTypes, *id);
  }

  // ---- records ----
  void ReadTopLevelClass(uint8_t record) {
    // A class record that is not the value of a known member. Enums and map pairs exist only
    // inside something else and are refused.
    int32_t id;
    const Meta& meta = ReadClassHeader(record, &id);
    switch (meta.what) {
    case What::kClass:
      DefineObject(id, meta);
      break;
    case What::kDictionary:
      DefineMap(id, meta, nullptr);
      break;
    case What::kComparer:
      DefineComparer(id);
      break;
    default:
      Fail(std::string(meta.name) + " is a value and cannot stand alone");
    }
  }

  // Fills the object `id` (referred to before, or new) from a class record.
  Slot& DefineObject(int32_t id, const Meta& meta) {
    Slot& s = SlotFor(id);
    // A new id gets an object of the class the file names. An id that was referred to already has
    // its object, made from the field's type, so here only the class is compared and the promise
    // settled. Pointers handed out earlier stay right, because the same object is filled.
    if (s.kind == SlotKind::kNone) {
      if (!meta.object_type) Fail(std::string(meta.name) + " is a value and cannot stand alone");
      s.kind = SlotKind::kObject;
      s.type = meta.object_type;
      SetObject(s, s.type->object.make());
    } else if (s.kind != SlotKind::kObject || s.defined) {
      Fail("object id " + std::to_string(id) + " is defined twice");
    } else if (s.type->cls != meta.cls) {
      Fail("object " + std::to_string(id) + " is a " + std::string(meta.name) + " where a " +
           schema_.NamesOf(s.type).cls + " is expected");
    } else {
      Keep(MinRecordSize(s.type));
    }
    // Set before the fields are read, so a record nested inside this one that reuses the id is
    // refused. The object is already in its slot too, which is how a field can refer back to its
    // own object.
    s.defined = true;
    Nest nest(this);
    ReadFields(meta, s.target);
    return s;
  }

  void ReadFields(const Meta& meta, void* object) {
    Context context(this, meta.name);
    for (size_t i = 0; i < meta.members.size(); ++i) {
      ctx_member_ = meta.members[i].name;
      int16_t f = meta.role[i];
      if (f < 0)
        SkipMember(meta.members[i]);
      else
        ReadValue(meta.cls->fields[f].type, meta.cls->fields[f].In(object));
    }
  }

  void ReadValue(const TypeInfo* type, void* at) {
    switch (type->kind) {
    case Kind::Int32: {
      int32_t v = I32();
      std::memcpy(at, &v, 4);
      break;
    }
    case Kind::Single: {
      Need(4);
      std::memcpy(at, in_.data() + pos_, 4);
      pos_ += 4;
      break;
    }
    case Kind::Boolean:
      *static_cast<bool*>(at) = U8() != 0;
      break;
    case Kind::DateTime: {
      DateTime t = DateTime::FromBinary(U64());
      if (!t.IsValid()) Fail("a date is out of range");
      *static_cast<DateTime*>(at) = t;
      break;
    }
    case Kind::String:
      ReadString(type, at);
      break;
    case Kind::Enum:
    case Kind::Struct:
      ReadInlineValue(type, at);
      break;
    case Kind::Object:
      ReadObjectValue(type, at);
      break;
    case Kind::Map:
      ReadMapValue(type, at);
      break;
    }
  }

  void Assign(const TypeInfo* type, void* at, std::string_view text) {
    if (text.size() > text_budget_) Fail("the file holds more text than a save can");
    text_budget_ -= text.size();
    if (type->nullable)
      *static_cast<NullableString*>(at) = text;
    else
      static_cast<std::string*>(at)->assign(text.data(), text.size());
  }

  std::string_view DefineString(int32_t id, std::string_view raw) {
    std::string_view text = raw;
    if (!IsValidUtf8(raw)) {
      // Each ill-formed byte becomes U+FFFD, as the formatter's own decoder
      // does when it reads the string.
      fixed_texts_.push_back(RepairUtf8(raw));
      text = fixed_texts_.back();
    }
    Slot& s = SlotFor(id);
    if (s.kind == SlotKind::kString && !s.defined)
      Keep(6);
    else if (s.kind != SlotKind::kNone)
      Fail("object id " + std::to_string(id) + " is defined twice");
    s.kind = SlotKind::kString;
    s.defined = true;
    SetText(s, text);
    return text;
  }

  void ReadTopLevelString() {
    int32_t id = I32();
    DefineString(id, Lps());
  }

  void ReadString(const TypeInfo* type, void* at) {
    uint8_t record = RecordByte();
    switch (record) {
    case nrbf::kObjectString: {
      int32_t id = I32();
      Assign(type, at, DefineString(id, Lps()));
      return;
    }
    case nrbf::kMemberReference: {
      int32_t id = I32();
      Slot& s = SlotFor(id);
      if (s.kind == SlotKind::kString && s.defined) {
        Assign(type, at, TextOf(s));
      } else if (s.kind == SlotKind::kNone || s.kind == SlotKind::kString) {
        if (s.kind == SlotKind::kNone) {
          s.kind = SlotKind::kString;
          Promise(6);
        }
        string_fixups_.push_back(StringFixup{type, at, id});
      } else {
        Fail("object " + std::to_string(id) + " is not a text");
      }
      return;
    }
    case nrbf::kObjectNull:
      // A null text stays null where the field can say so; a map key cannot
      // be null in a file the formatter wrote, and reads as "".
      if (type->nullable)
        static_cast<NullableString*>(at)->SetNull();
      else
        static_cast<std::string*>(at)->clear();
      return;
    default:
      Fail("expected a text, found record type " + std::to_string(record));
    }
  }

  // Value types stand inside their owner, so neither null nor a reference is accepted. The
  // record's id serves its metadata alone; the value gets no slot.
  void ReadInlineValue(const TypeInfo* type, void* at) {
    uint8_t record = RecordByte();
    if (record != nrbf::kClassWithId && record != nrbf::kClassWithMembersAndTypes)
      Fail("expected a " + schema_.NamesOf(type).cls + " record, found record type " +
           std::to_string(record));
    int32_t id;
    const Meta& meta = ReadClassHeader(record, &id);
    if (meta.cls != type->cls || (meta.what == What::kEnum) != (type->kind == Kind::Enum))
      Fail("found a " + std::string(meta.name) + " where a " + schema_.NamesOf(type).cls +
           " is expected");
    Nest nest(this);
    if (type->kind == Kind::Enum) {
      int32_t v = I32();
      std::memcpy(at, &v, 4);
    } else {
      ReadFields(meta, at);
    }
  }

  void ReadObjectValue(const TypeInfo* type, void* field) {
    uint8_t record = RecordByte();
    int32_t id;
    switch (record) {
    case nrbf::kObjectNull:
      // Null leaves the field as it was when its object was made.
      return;
    case nrbf::kMemberReference:
      id = I32();
      break;
    case nrbf::kClassWithId:
    case nrbf::kClassWithMembersAndTypes: {
      const Meta& meta = ReadClassHeader(record, &id);
      if (meta.what != What::kClass)
        Fail("found a " + std::string(meta.name) + " where an object is expected");
      DefineObject(id, meta);
      break;
    }
    default:
      Fail("expected an object, found record type " + std::to_string(record));
    }
    // Reached by references and by objects just read in place, so both pass the same class check.
    // For an id not seen before, the object is made at once and assigned; its fields are filled
    // when DefineObject meets the record.
    Slot& s = SlotFor(id);
    if (s.kind == SlotKind::kNone) {
      s.kind = SlotKind::kObject;
      s.type = type;
      SetObject(s, type->object.make());
      Promise(MinRecordSize(type));
    } else if (s.kind != SlotKind::kObject || s.type->cls != type->cls) {
      Fail("object " + std::to_string(id) + " is not a " + schema_.NamesOf(type).cls);
    }
    type->object.assign(field, ObjectOf(s));
  }

  void ReadMapValue(const TypeInfo* type, void* map) {
    uint8_t record = RecordByte();
    switch (record) {
    case nrbf::kObjectNull:
      return;
    case nrbf::kMemberReference: {
      int32_t id = I32();
      Slot& s = SlotFor(id);
      if (s.kind == SlotKind::kNone) {
        s.kind = SlotKind::kMap;
        s.type = type;
        // A map lives inside its owner rather than behind a pointer, so the slot remembers the
        // member's address and DefineMap later fills it there.
        s.target = map;
        Promise(MinRecordSize(type));
      } else if (s.kind == SlotKind::kMap && s.type == type && s.defined && !s.claimed) {
        s.claimed = true; // a map defined before its owner: moved in at the end
        // Both the box and the member are noted, not moved yet: the box is still empty, as its
        // pairs go in during Finish.
        box_moves_.emplace_back(map, s.target, type);
      } else if (s.kind == SlotKind::kMap && s.type == type) {
        Fail("map " + std::to_string(id) + " is held by two members");
      } else {
        Fail("object " + std::to_string(id) + " is not a " + schema_.NamesOf(type).dictionary);
      }
      return;
    }
    case nrbf::kClassWithId:
    case nrbf::kSystemClassWithMembersAndTypes: {
      int32_t id;
      const Meta& meta = ReadClassHeader(record, &id);
      if (meta.what != What::kDictionary || meta.map_type != type)
        Fail("found a " + std::string(meta.name) + " where a " + schema_.NamesOf(type).dictionary +
             " is expected");
      DefineMap(id, meta, map);
      return;
    }
    default:
      Fail("expected a map, found record type " + std::to_string(record));
    }
  }

  // A dictionary record: into `map` (read in place), into the map that
  // referred to it earlier, or into a box until something refers to it.
  void DefineMap(int32_t id, const Meta& meta, void* map) {
    Slot& s = SlotFor(id);
    if (s.kind == SlotKind::kNone) {
      s.kind = SlotKind::kMap;
      s.type = meta.map_type;
      if (map) {
        s.target = map;
        s.claimed = true;
      } else {
        s.target = meta.map_type->map.new_map();
        boxes_.emplace_back(s.target, meta.map_type);
      }
    } else if (s.kind == SlotKind::kMap && !s.defined && s.type == meta.map_type && !map) {
      Keep(MinRecordSize(s.type));
    } else {
      Fail("object id " + std::to_string(id) + " is defined twice or is not a map");
    }
    s.defined = true;
    void* target = s.target;
    Nest nest(this);
    Context context(this, meta.name);
    // An index and not a reference, because a map nested in the pairs adds to finals_ and may move
    // its elements. The members below can come in any order, since each one only sets its own part
    // of this entry.
    int32_t final_index = static_cast<int32_t>(finals_.size());
    finals_.push_back(MapFinal{target, meta.map_type, 0, 0, -1});
    for (size_t i = 0; i < meta.members.size(); ++i) {
      ctx_member_ = meta.members[i].name;
      switch (meta.role[i]) {
      case kVersion:
        finals_[final_index].version = I32();
        break;
      case kHashSize:
        finals_[final_index].hash_size = I32();
        break;
      case kComparerRole:
        ReadComparerValue();
        break;
      case kPairs:
        ReadPairsValue(meta.map_type, final_index);
        break;
      default:
        SkipMember(meta.members[i]);
        break;
      }
    }
  }

  void DefineComparer(int32_t id) {
    // The comparer carries no data, but its id takes a slot so that a second object with the same
    // id is noticed.
    Slot& s = SlotFor(id);
    if (s.kind != SlotKind::kNone) Fail("object id " + std::to_string(id) + " is defined twice");
    s.kind = SlotKind::kComparer;
    s.defined = true;
  }

  void ReadComparerValue() {
    uint8_t record = RecordByte();
    switch (record) {
    case nrbf::kObjectNull:
      return;
    case nrbf::kMemberReference:
      I32();
      return; // any default comparer will do
    case nrbf::kClassWithId:
    case nrbf::kSystemClassWithMembersAndTypes: {
      int32_t id;
      const Meta& meta = ReadClassHeader(record, &id);
      if (meta.what != What::kComparer)
        Fail("found a " + std::string(meta.name) + " where a comparer is expected");
      DefineComparer(id);
      return;
    }
    default:
      Fail("expected a comparer, found record type " + std::to_string(record));
    }
  }

  // Gets the pairs of a map: read in place, taken from an array that came earlier, or left to one
  // that comes later. Null leaves staging at -1, and Finish then adds no pairs.
  void ReadPairsValue(const TypeInfo* map_type, int32_t final_index) {
    uint8_t record = RecordByte();
    switch (record) {
    case nrbf::kObjectNull:
      return;
    case nrbf::kMemberReference: {
      int32_t id = I32();
      Slot& s = SlotFor(id);
      if (s.kind == SlotKind::kNone) {
        s.kind = SlotKind::kPairs;
        s.type = map_type;
        // Tells ReadArray which map to hand the pairs to when the array arrives.
        s.final_index = final_index;
        // The least an array takes: type byte 1, id 4, shape 1, rank 4, length 4, element type 1
        // and a length byte for the element name.
        Promise(16);
      } else if (s.kind == SlotKind::kPairs && s.type == map_type && s.defined && !s.claimed) {
        s.claimed = true;
        finals_[final_index].staging = s.index;
      } else {
        Fail("object " + std::to_string(id) +
             " is not the pairs of this map, or belongs to another");
      }
      return;
    }
    case nrbf::kBinaryArray:
      ReadArray(map_type, final_index);
      return;
    default:
      Fail("expected the map's pairs, found record type " + std::to_string(record));
    }
  }

  // Reads an array of map pairs into a staging area. `expected` is the map's type when the array
  // stands in place of the member, and null when it stands alone; then final_index is -1 unless a
  // map referred to this id before.
  void ReadArray(const TypeInfo* expected, int32_t final_index) {
    int32_t id = I32();
    Context context(this, "pairs array");
    uint8_t shape = U8();
    if (shape != 0) Fail("only single-dimensional arrays are used by save files");
    int32_t rank = I32();
    int32_t length = I32();
    if (rank != 1) Fail("an array of rank " + std::to_string(rank) + " in a save file");
    uint8_t element_type = U8();
    if (element_type != nrbf::kSystemClass) Fail("only arrays of map pairs are used by save files");
    std::string_view element = Lps();
    const TypeInfo* map_type = schema_.FindPair(element);
    if (!map_type) Fail("unknown array element type '" + std::string(element) + "'");
    if (expected && expected != map_type) Fail("the pairs do not belong to this map");
    size_t min_element = 9 + MinValueSize(map_type->key) + MinValueSize(map_type->value);
    // Dividing the bytes left avoids an overflow in length times size and bounds the allocation
    // below. With an Int32 key and a Single value a pair takes at least 9 + 4 + 4 = 17 bytes, so
    // 1000 bytes left allow 58 pairs.
    if (length < 0 || static_cast<size_t>(length) > Left() / min_element)
      Fail("an array of " + std::to_string(length) + " pairs does not fit the file");
    Slot& s = SlotFor(id);
    if (s.kind == SlotKind::kNone) {
      s.kind = SlotKind::kPairs;
      s.type = map_type;
      // An array read in place belongs to its map at once; one standing alone stays free until
      // ReadPairsValue claims it.
      s.claimed = expected != nullptr;
    } else if (s.kind == SlotKind::kPairs && !s.defined && s.type == map_type && !expected) {
      Keep(16);
      final_index = s.final_index;
      s.claimed = true;
    } else {
      Fail("object id " + std::to_string(id) + " is defined twice or is not an array");
    }
    s.defined = true;
    s.index = static_cast<int32_t>(stagings_.size());
    void* pairs = map_type->map.new_pairs(static_cast<size_t>(length));
    // Registered before the pairs are read, so that the destructor frees them if one of them
    // fails.
    stagings_.push_back(Staging{pairs, map_type});
    if (final_index >= 0) finals_[final_index].staging = s.index;
    Nest nest(this);
    for (int32_t i = 0; i < length; ++i) ReadPair(map_type, pairs);
  }

  void ReadPair(const TypeInfo* map_type, void* pairs) {
    uint8_t record = RecordByte();
    if (record != nrbf::kClassWithId && record != nrbf::kSystemClassWithMembersAndTypes)
      Fail("expected a map pair, found record type " + std::to_string(record));
    int32_t id;
    const Meta& meta = ReadClassHeader(record, &id);
    if (meta.what != What::kPair || meta.map_type != map_type)
      Fail("found a " + std::string(meta.name) + " among map pairs");
    void* key;
    void* value;
    // Yields the places for the next key and value, which are read straight into the staging area.
    // Text fixups may point there until Finish runs.
    if (!map_type->map.append_pair(pairs, &key, &value)) Fail("more pairs than the array holds");
    Context context(this, meta.name);
    for (size_t i = 0; i < meta.members.size(); ++i) {
      ctx_member_ = meta.members[i].name;
      switch (meta.role[i]) {
      case kKey:
        ReadValue(map_type->key, key);
        break;
      case kValue:
        ReadValue(map_type->value, value);
        break;
      default:
        SkipMember(meta.members[i]);
        break;
      }
    }
  }

  // A member this game does not declare: read and dropped.
  void SkipMember(const MemberMeta& m) {
    // Primitives are stored bare, without a record byte; the other member types start with one.
    switch (m.binary_type) {
    case nrbf::kPrimitive:
      SkipPrimitive(m.primitive);
      return;
    default:
      SkipRecordValue();
      return;
    }
  }
  // Moves past a value by its stored size. Decimal goes with the texts because the format writes
  // it as one. A type not listed stops the reading, since the start of the next member could not
  // be found.
  void SkipPrimitive(uint8_t primitive) {
    switch (primitive) {
    case nrbf::kBoolean:
    case nrbf::kByte:
    case nrbf::kSByte:
      Need(1), pos_ += 1;
      return;
    case nrbf::kInt16:
    case nrbf::kUInt16:
      Need(2), pos_ += 2;
      return;
    case nrbf::kInt32:
    case nrbf::kUInt32:
    case nrbf::kSingle:
      Need(4), pos_ += 4;
      return;
    case nrbf::kInt64:
    case nrbf::kUInt64:
    case nrbf::kDouble:
    case nrbf::kTimeSpan:
    case nrbf::kDateTime:
      Need(8), pos_ += 8;
      return;
    case nrbf::kDecimal:
    case nrbf::kPrimitiveString:
      Lps();
      return;
    default:
      Fail("a member of primitive type " + std::to_string(primitive) + " cannot be read");
    }
  }
  // Strings, objects and arrays are still read in full and registered, because a member that is
  // kept may refer to an object first written inside a dropped one. A reference here is passed
  // over without a lookup, so it opens no promise.
  void SkipRecordValue() {
    uint8_t record = RecordByte();
    switch (record) {
    case nrbf::kObjectNull:
      return;
    case nrbf::kMemberReference:
      I32();
      return;
    case nrbf::kObjectString:
      ReadTopLevelString();
      return;
    case nrbf::kMemberPrimitiveTyped:
      SkipPrimitive(U8());
      return;
    case nrbf::kClassWithId:
    case nrbf::kClassWithMembersAndTypes:
    case nrbf::kSystemClassWithMembersAndTypes: {
      Nest nest(this);
      ReadTopLevelClass(record);
      return;
    }
    case nrbf::kBinaryArray: {
      Nest nest(this);
      ReadArray(nullptr, -1);
      return;
    }
    default:
      Unsupported(record);
    }
  }

  // ---- the end of the stream ----
  std::shared_ptr<void> Finish() {
    ctx_class_ = {};
    ctx_member_ = {};
    if (pending_ > 0) {
      int32_t id = 0;
      slots_.FindPending(&id);
      Fail("object " + std::to_string(id) + " is referred to but never defined");
    }
    for (const StringFixup& f : string_fixups_) Assign(f.type, f.at, TextOf(SlotFor(f.id)));
    for (const MapFinal& f : finals_) {
      const MapOps& ops = f.type->map;
      if (f.hash_size < 0) Fail("a map has a negative HashSize");
      ops.prepare_load(f.map, f.hash_size);
      if (f.staging >= 0) {
        int64_t duplicate = ops.add_pairs(f.map, stagings_[f.staging].pairs);
        if (duplicate >= 0)
          Fail("a " + schema_.NamesOf(f.type).dictionary + " holds the same key twice");
      }
      ops.restore_version(f.map, f.version);
    }
    for (auto& [field, box, type] : box_moves_) type->map.move_map(field, box);
    return ObjectOf(SlotFor(root_id_));
  }

  const NrbfSchema& schema_;
  std::string_view in_;
  NrbfLimits limits_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string_view ctx_class_, ctx_member_;
  int32_t root_id_ = 0;
  size_t text_budget_ = 0;
  // The bytes that open promises still need at the least, while pending_ counts the promises
  // themselves. Both change only in Promise and Keep.
  size_t promised_ = 0;
  size_t pending_ = 0;

  std::vector<std::pair<int32_t, std::string_view>> libraries_;
  std::unordered_map<int32_t, const Meta*> metas_;
  std::deque<Meta> meta_store_;
  SlotTable slots_;
  std::vector<std::shared_ptr<void>> objects_;
  std::deque<std::string> fixed_texts_;
  // Text fields that refer to a string defined later in the file.
  struct StringFixup {
    const TypeInfo* type;
    void* at;
    int32_t id;
  };
  std::vector<StringFixup> string_fixups_;
  std::vector<MapFinal> finals_;
  std::vector<Staging> stagings_;
  std::vector<std::pair<void*, const TypeInfo*>> boxes_;
  std::vector<std::tuple<void*, void*, const TypeInfo*>> box_moves_;
  std::vector<std::pair<const TypeInfo*, size_t>> min_sizes_;
};

} // namespace

// Returns a root or an error message, not both. The reader lives inside the try block, so its
// staged pairs and boxes are freed before a handler runs.
NrbfReadResult ReadNrbf(const NrbfSchema& schema, std::string_view bytes,
                        const NrbfLimits& limits) {
  NrbfReadResult result;
  try {
    Reader reader(schema, bytes, limits);
    result.root = reader.Run();
  } catch (const Failure& f) {
    result.error = f.what;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory while reading";
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result.error.empty()) result.root.reset();
  return result;
}

} // namespace engine::serial
