#include "engine/serial/nrbf_writer.h"

#include "engine/serial/nrbf_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine::serial {

namespace {

// Open-addressing tables: the writer looks up every string and object it
// meets, so these are kept flat and simple.
uint64_t HashBytes(const char* p, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xff51afd7ed558ccdull);
  while (n >= 8) {
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    h = (h ^ chunk) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
    p += 8;
    n -= 8;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p, n);
  h ^= tail;
  // Final avalanche, so that the low bits used for the slot depend on every byte.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

class StringIds {
public:
  explicit StringIds(size_t expected) {
    size_t n = 1024;
    while (n < expected * 2) n *= 2;
    // The tables are kept for the next save of the process: saving the
    // same world again then touches no fresh memory.
    slots_.swap(Pool().slots);
    texts_.swap(Pool().texts);
    if (slots_.size() < n) slots_.assign(n, 0);
    texts_.reserve(expected);
  }
  ~StringIds() {
    std::fill(slots_.begin(), slots_.end(), 0);
    texts_.clear();
    slots_.swap(Pool().slots);
    texts_.swap(Pool().texts);
  }
  StringIds(const StringIds&) = delete;
  StringIds& operator=(const StringIds&) = delete;

  // The id of `text` if seen before; else records `id` for it and returns 0.
  int32_t FindOrAdd(std::string_view text, int32_t id) {
    uint64_t h = HashBytes(text.data(), text.size());
    // Texts met often (scene names, item ids) are answered from a small
    // cache that stays in the processor's cache; the big table is for the rest.
    Recent& recent = recent_[h & (kRecent - 1)];
    if (recent.hash == h && recent.index != 0 && Matches(texts_[recent.index - 1], text))
      return texts_[recent.index - 1].id;
    if (texts_.size() >= kMaxTexts) return 0; // beyond any real save: written again
    if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
    uint32_t tag = static_cast<uint32_t>(h >> 57);
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      uint32_t slot = slots_[i];
      if (slot == 0) {
        texts_.push_back(Text{h, text.data(), static_cast<uint32_t>(text.size()), id});
        uint32_t index = static_cast<uint32_t>(texts_.size());
        slots_[i] = index << kTagBits | tag;
        recent = Recent{h, index};
        return 0;
      }
      if ((slot & kTagMask) != tag) continue;
      uint32_t index = slot >> kTagBits;
      if (!Matches(texts_[index - 1], text)) continue;
      recent = Recent{h, index};
      return texts_[index - 1].id;
    }
  }
  size_t size() const { return texts_.size(); }

private:
  // A slot is (index into texts_ + 1) << 7 | 7 bits of the hash: four bytes,
  // so that the table stays small; a text is compared only on a tag match.
  static constexpr uint32_t kTagBits = 7;
  static constexpr uint32_t kTagMask = (1u << kTagBits) - 1;
  static constexpr size_t kMaxTexts = (1u << (32 - kTagBits)) - 2;
  struct Text {
    uint64_t hash;
    const char* data;
    uint32_t size;
    int32_t id;
  };
  struct Recent {
    uint64_t hash = 0;
    uint32_t index = 0;
  };
  static constexpr size_t kRecent = 1024;
  struct Tables {
    std::vector<uint32_t> slots;
    std::vector<Text> texts;
  };
  static Tables& Pool() {
    thread_local Tables tables;
    return tables;
  }
  static bool Matches(const Text& t, std::string_view text) {
    return t.size == text.size() && std::memcmp(t.data, text.data(), text.size()) == 0;
  }
  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    size_t mask = slots_.size() - 1;
    for (size_t k = 0; k < texts_.size(); ++k) {
      size_t i = texts_[k].hash & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] =
          static_cast<uint32_t>(k + 1) << kTagBits | static_cast<uint32_t>(texts_[k].hash >> 57);
    }
  }
  std::vector<uint32_t> slots_;
  std::vector<Text> texts_;
  std::vector<Recent> recent_ = std::vector<Recent>(kRecent);
};

class ObjectIds {
public:
  explicit ObjectIds(size_t expected) {
    size_t n = 1024;
    while (n < expected * 2) n *= 2;
    slots_.assign(n, Slot{});
  }
  size_t size() const { return size_; }
  int32_t FindOrAdd(const void* object, int32_t id) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash(object) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.object) {
        s = Slot{object, id};
        ++size_;
        return 0;
      }
      if (s.object == object) return s.id;
    }
  }

private:
  struct Slot {
    const void* object = nullptr;
    int32_t id = 0;
  };
  static size_t Hash(const void* p) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 16);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.object) continue;
      size_t i = Hash(s.object) & mask;
      while (slots_[i].object) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

void AppendI32(std::string& out, int32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

// A length-prefixed text: the byte count as a 7-bit varint, then the bytes.
void AppendLps(std::string& out, std::string_view s) {
  size_t n = s.size();
  char len[5];
  int k = 0;
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    len[k++] = static_cast<char>(b);
  } while (n && k < 5);
  out.append(len, static_cast<size_t>(k));
  out.append(s.data(), s.size());
}

// The file being written: a buffer that hands out room for a few bytes at a
// time without a check per byte.
class Output {
public:
  void Reserve(size_t n) {
    if (n > bytes_.size()) bytes_.resize(n);
  }
  // Room for n more bytes, counted as used.
  char* Room(size_t n) {
    if (used_ + n > bytes_.size()) [[unlikely]]
      Grow(n);
    char* p = bytes_.data() + used_;
    used_ += n;
    return p;
  }
  // Gives back the last n bytes of the room taken.
  void Unuse(size_t n) { used_ -= n; }
  std::string Take() {
    bytes_.resize(used_);
    return std::move(bytes_);
  }

private:
  [[gnu::noinline]] void Grow(size_t n) {
    bytes_.resize(std::max(bytes_.size() + bytes_.size() / 2, used_ + n + 4096));
  }

  std::string bytes_;
  size_t used_ = 0;
};

// Per-class ids; a file has a few dozen classes, so a linear search wins.
class SmallMap {
public:
  int32_t& operator[](const void* key) {
    for (auto& e : entries_)
      if (e.first == key) return e.second;
    entries_.emplace_back(key, 0);
    return entries_.back().second;
  }

private:
  std::vector<std::pair<const void*, int32_t>> entries_;
};

// What writing a record will take, from the record itself: a walk that
// looks at one pair of each map and counts it as many times as the map has
// pairs, so that it costs a few hundred steps however big the world is. The
// writer sizes its buffer and tables from it instead of growing them step
// by step while it writes.
class SizeEstimate {
public:
  size_t bytes = 64;
  size_t strings = 0; // distinct texts: the keys of text-keyed maps and texts outside maps
  size_t records = 1;

  // `root` is an object of the class `type` (a reference type) describes.
  void Root(const TypeInfo* type, const void* root) { Fields(type->cls, root, 0); }

  void Value(const TypeInfo* type, const void* at, int depth) {
    switch (type->kind) {
    case Kind::Int32:
    case Kind::Single:
      bytes += 4;
      break;
    case Kind::Boolean:
      bytes += 1;
      break;
    case Kind::DateTime:
      bytes += 8;
      break;
    case Kind::String:
      // Texts inside map values repeat (scene names, item ids) or repeat
      // their key: counting them would make the table bigger than the
      // processor's cache for nothing.
      if (depth == 0) strings += 1;
      bytes += 6 + TextAt(type, at).size();
      break;
    case Kind::Enum:
      bytes += 13;
      break;
    case Kind::Struct:
      bytes += 9;
      Fields(type->cls, at, depth);
      break;
    case Kind::Object: {
      bytes += 5;
      const void* object = type->object.get(at);
      if (!object) break;
      records += 1;
      bytes += 9;
      Fields(type->cls, object, depth);
      break;
    }
    case Kind::Map: {
      records += 3; // the map, its comparer (at most) and its pairs
      bytes += 40;
      int32_t count = type->map.count(at);
      const void *key = nullptr, *value = nullptr;
      if (count <= 0 || depth >= kMaxDepth || !type->map.first(at, &key, &value)) break;
      SizeEstimate pair;
      pair.bytes = 9;
      pair.records = 0;
      pair.Value(type->key, key, depth + 1);
      pair.Value(type->value, value, depth + 1);
      if (type->key->kind == Kind::String) pair.strings += 1; // keys are distinct
      Add(pair, static_cast<size_t>(count));
      break;
    }
    }
  }

private:
  static constexpr int kMaxDepth = 16; // records nest a few levels; a cycle stops here

  void Fields(const ClassInfo* cls, const void* object, int depth) {
    for (const FieldInfo& f : cls->fields) Value(f.type, f.In(object), depth);
  }
  void Add(const SizeEstimate& e, size_t times) {
    bytes += e.bytes * times;
    strings += e.strings * times;
    records += e.records * times;
  }
};

class Writer {
public:
  Writer(const NrbfSchema& schema, const SizeEstimate& size)
      : schema_(schema), strings_(size.strings), objects_(0) {
    out_.Reserve(size.bytes);
    queue_.reserve(size.records);
  }

  std::string Run(const void* root) {
    Byte(nrbf::kHeader);
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
    Byte(nrbf::kLibrary);
    I32(nrbf::kLibraryId);
    Lps(schema_.library_name());
    next_id_ = 3;
    const TypeInfo* root_type = schema_.root();
    objects_.FindOrAdd(root, 1);
    WriteClass(root_type, root, 1);
    for (size_t head = 0; head < queue_.size(); ++head) {
      // Objects are scattered over the heap: ask for the ones a few places
      // ahead in the queue while this one is written.
      if (head + kPrefetchAhead < queue_.size() &&
          queue_[head + kPrefetchAhead].what == Deferred::kObject) {
        const char* ahead = static_cast<const char*>(queue_[head + kPrefetchAhead].data);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      Deferred d = queue_[head];
      switch (d.what) {
      case Deferred::kObject:
        // Entries repeat their key (an entry's uid): that text is known.
        hint_ = d.key;
        hint_id_ = d.key_id;
        WriteClass(d.type, d.data, d.id);
        hint_ = nullptr;
        break;
      case Deferred::kMap:
        WriteDictionary(d.type, d.data, d.id);
        break;
      case Deferred::kPairs:
        WritePairs(d.type, d.data, d.id);
        break;
      case Deferred::kComparer:
        WriteComparer(d.type, d.id);
        break;
      }
    }
    Byte(nrbf::kMessageEnd);
    return out_.Take();
  }

private:
  static constexpr size_t kPrefetchAhead = 8;

  struct Deferred {
    enum What : uint8_t { kObject, kMap, kPairs, kComparer } what;
    const TypeInfo* type;
    const void* data;
    int32_t id;
    int32_t key_id = 0; // kObject: the text id of the map key it was first stored under
    const std::string* key = nullptr;
  };

  // ---- bytes ----
  void Byte(uint8_t b) { *out_.Room(1) = static_cast<char>(b); }
  void I32(int32_t v) { std::memcpy(out_.Room(4), &v, 4); }
  void Raw(const void* p, size_t n) { std::memcpy(out_.Room(n), p, n); }
  void Raw(const std::string& s) { Raw(s.data(), s.size()); }
  void Lps(std::string_view s) {
    size_t n = s.size();
    char* p = out_.Room(5 + n);
    char* start = p;
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      *p++ = static_cast<char>(b);
    } while (n);
    std::memcpy(p, s.data(), s.size());
    out_.Unuse(5 - static_cast<size_t>(p - start));
  }
  void Ref(int32_t id) {
    Byte(nrbf::kMemberReference);
    I32(id);
  }

  // ---- member type information ----
  // Appends the BinaryType of `type` to `types` and its additional info to `info`.
  void MemberType(const TypeInfo* type, std::string& types, std::string& info) {
    auto prim = [&](uint8_t p) {
      types.push_back(static_cast<char>(nrbf::kPrimitive));
      info.push_back(static_cast<char>(p));
    };
    switch (type->kind) {
    case Kind::Int32:
      prim(nrbf::kInt32);
      break;
    case Kind::Single:
      prim(nrbf::kSingle);
      break;
    case Kind::Boolean:
      prim(nrbf::kBoolean);
      break;
    case Kind::DateTime:
      prim(nrbf::kDateTime);
      break;
    case Kind::String:
      types.push_back(static_cast<char>(nrbf::kString));
      break;
    case Kind::Enum:
    case Kind::Struct:
    case Kind::Object: {
      types.push_back(static_cast<char>(nrbf::kClass));
      AppendLps(info, schema_.NamesOf(type).cls);
      AppendI32(info, nrbf::kLibraryId);
      break;
    }
    case Kind::Map:
      types.push_back(static_cast<char>(nrbf::kSystemClass));
      AppendLps(info, schema_.NamesOf(type).dictionary);
      break;
    }
  }

  // The member list of a record after its id: name, count, names, types,
  // additional info (and the library id for classes of our library).
  std::string Metadata(std::string_view name, const std::vector<std::string_view>& members,
                       const std::vector<const TypeInfo*>& member_types,
                       const std::vector<std::string_view>& system_class_names, bool library) {
    std::string blob;
    AppendLps(blob, name);
    AppendI32(blob, static_cast<int32_t>(members.size()));
    for (std::string_view m : members) AppendLps(blob, m);
    std::string types, info;
    for (size_t i = 0; i < members.size(); ++i) {
      if (member_types[i]) {
        MemberType(member_types[i], types, info);
      } else { // a system class member given by name
        types.push_back(static_cast<char>(nrbf::kSystemClass));
        AppendLps(info, system_class_names[i]);
      }
    }
    blob += types;
    blob += info;
    if (library) AppendI32(blob, nrbf::kLibraryId);
    return blob;
  }

  const std::string& ClassBlob(const TypeInfo* type) {
    auto it = class_blobs_.find(type->cls);
    if (it != class_blobs_.end()) return it->second;
    std::vector<std::string_view> names;
    std::vector<const TypeInfo*> types;
    if (type->kind == Kind::Enum) {
      names.push_back("value__");
      types.push_back(TypeOf<int32_t>());
    } else {
      for (const FieldInfo& f : type->cls->fields) {
        names.push_back(f.name);
        types.push_back(f.type);
      }
    }
    std::vector<std::string_view> none(names.size());
    return class_blobs_[type->cls] = Metadata(schema_.NamesOf(type).cls, names, types, none, true);
  }

  // A class record: full the first time for its class, by metadata id after.
  void BeginClass(const TypeInfo* type, int32_t id) {
    int32_t& meta = class_meta_[type->cls];
    if (meta != 0) {
      Byte(nrbf::kClassWithId);
      I32(id);
      I32(meta);
    } else {
      Byte(nrbf::kClassWithMembersAndTypes);
      I32(id);
      Raw(ClassBlob(type));
      meta = id;
    }
  }

  void WriteClass(const TypeInfo* type, const void* object, int32_t id) {
    BeginClass(type, id);
    for (const FieldInfo& f : type->cls->fields) WriteValue(f.type, f.In(object));
  }

  void WriteValue(const TypeInfo* type, const void* at) {
    switch (type->kind) {
    case Kind::Int32:
      Raw(at, 4);
      break;
    case Kind::Single:
      Raw(at, 4);
      break;
    case Kind::Boolean:
      Byte(*static_cast<const bool*>(at) ? 1 : 0);
      break;
    case Kind::DateTime: {
      uint64_t bits = static_cast<const DateTime*>(at)->ToBinary();
      Raw(&bits, 8);
      break;
    }
    case Kind::String:
      if (IsNullText(type, at))
        Byte(nrbf::kObjectNull);
      else
        WriteString(TextAt(type, at));
      break;
    case Kind::Enum: {
      BeginClass(type, -(next_id_++));
      Raw(at, 4);
      break;
    }
    case Kind::Struct: {
      int32_t id = -(next_id_++);
      BeginClass(type, id);
      for (const FieldInfo& f : type->cls->fields) WriteValue(f.type, f.In(at));
      break;
    }
    case Kind::Object: {
      const void* object = type->object.get(at);
      if (!object) {
        Byte(nrbf::kObjectNull);
        break;
      }
      int32_t id = next_id_;
      // An object held by one pointer only cannot be met again in the graph.
      int32_t known = type->object.use_count(at) == 1 ? 0 : objects_.FindOrAdd(object, id);
      if (known) {
        Ref(known);
      } else {
        ++next_id_;
        queue_.push_back(Deferred{Deferred::kObject, type, object, id});
        Ref(id);
      }
      break;
    }
    case Kind::Map: {
      int32_t id = next_id_++;
      queue_.push_back(Deferred{Deferred::kMap, type, at, id});
      Ref(id);
      break;
    }
    }
  }

  // Writes a text (or a reference to it) and returns its id.
  int32_t WriteString(const std::string& text) {
    if (hint_ && text == *hint_) {
      Ref(hint_id_);
      return hint_id_;
    }
    int32_t id = next_id_;
    int32_t known = strings_.FindOrAdd(text, id);
    if (known) {
      Ref(known);
      return known;
    }
    ++next_id_;
    Byte(nrbf::kObjectString);
    I32(id);
    Lps(text);
    return id;
  }

  void WriteDictionary(const TypeInfo* type, const void* map, int32_t id) {
    const MapOps& ops = type->map;
    int32_t count = ops.count(map);
    int32_t hash_size = ops.hash_size(map);
    // A reader ignores the pairs of a map whose HashSize is 0.
    if (count > 0 && hash_size == 0) hash_size = dictionary_detail::GetPrime(count);
    bool with_pairs = hash_size != 0;
    const NrbfSchema::Names& names = schema_.NamesOf(type);
    int32_t& meta = dict_meta_[with_pairs][type];
    if (meta != 0) {
      Byte(nrbf::kClassWithId);
      I32(id);
      I32(meta);
    } else {
      Byte(nrbf::kSystemClassWithMembersAndTypes);
      I32(id);
      std::vector<std::string_view> members = {"Version", "Comparer", "HashSize"};
      std::vector<const TypeInfo*> types = {TypeOf<int32_t>(), nullptr, TypeOf<int32_t>()};
      std::vector<std::string_view> system = {{}, names.comparer, {}};
      if (with_pairs) {
        members.push_back("KeyValuePairs");
        types.push_back(nullptr);
        system.push_back(names.pair_array);
      }
      Raw(Metadata(names.dictionary, members, types, system, false));
      meta = id;
    }
    I32(ops.version(map));
    int32_t& comparer = comparer_ids_[type->key];
    if (comparer == 0) {
      comparer = next_id_++;
      queue_.push_back(Deferred{Deferred::kComparer, type, nullptr, comparer});
    }
    Ref(comparer);
    I32(hash_size);
    if (with_pairs) {
      int32_t pairs = next_id_++;
      queue_.push_back(Deferred{Deferred::kPairs, type, map, pairs});
      Ref(pairs);
    }
  }

  void WriteComparer(const TypeInfo* map_type, int32_t id) {
    Byte(nrbf::kSystemClassWithMembersAndTypes);
    I32(id);
    Lps(schema_.NamesOf(map_type).comparer);
    I32(0);
  }

  struct PairContext {
    Writer* writer;
    const TypeInfo* type;
  };

  void WritePairs(const TypeInfo* type, const void* map, int32_t id) {
    const NrbfSchema::Names& names = schema_.NamesOf(type);
    Byte(nrbf::kBinaryArray);
    I32(id);
    Byte(0); // single-dimensional
    I32(1);  // rank
    I32(type->map.count(map));
    Byte(nrbf::kSystemClass);
    Lps(names.pair);
    PairContext context{this, type};
    type->map.for_each(map, &context, [](void* c, const void* key, const void* value) {
      auto* ctx = static_cast<PairContext*>(c);
      ctx->writer->WritePair(ctx->type, key, value);
    });
  }

  void WritePair(const TypeInfo* type, const void* key, const void* value) {
    int32_t id = -(next_id_++);
    int32_t& meta = pair_meta_[type];
    if (meta != 0) {
      Byte(nrbf::kClassWithId);
      I32(id);
      I32(meta);
    } else {
      Byte(nrbf::kSystemClassWithMembersAndTypes);
      I32(id);
      Raw(Metadata(schema_.NamesOf(type).pair, {"key", "value"}, {type->key, type->value}, {{}, {}},
                   false));
      meta = id;
    }
    if (type->key->kind == Kind::String && type->value->kind == Kind::Object) {
      int32_t key_id = WriteString(TextAt(type->key, key));
      size_t queued = queue_.size();
      WriteValue(type->value, value);
      if (queue_.size() > queued) { // the entry is written later: remember its key
        queue_.back().key_id = key_id;
        queue_.back().key = &TextAt(type->key, key);
      }
      return;
    }
    WriteValue(type->key, key);
    WriteValue(type->value, value);
  }

  const NrbfSchema& schema_;
  Output out_;
  int32_t next_id_ = 1;
  std::vector<Deferred> queue_;
  const std::string* hint_ = nullptr;
  int32_t hint_id_ = 0;
  StringIds strings_;
  ObjectIds objects_;
  SmallMap class_meta_;
  std::unordered_map<const ClassInfo*, std::string> class_blobs_;
  SmallMap dict_meta_[2];
  SmallMap pair_meta_;
  SmallMap comparer_ids_;
};

} // namespace

std::string WriteNrbf(const NrbfSchema& schema, const void* root) {
  SizeEstimate size;
  size.Root(schema.root(), root);
  Writer writer(schema, size);
  return writer.Run(root);
}

} // namespace engine::serial
