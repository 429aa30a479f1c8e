#include "engine/serial/json_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace engine::serial {

namespace {

class Dumper {
public:
  explicit Dumper(const JsonDumpOptions& options) : options_(options) {}

  std::string Run(const TypeInfo* type, const void* object) {
    CountClass(type->cls, object);
    Class(type->cls, object, 0, true);
    out_ += '\n';
    return std::move(out_);
  }

private:
  // ---- first pass: which objects are reached more than once ----
  void Count(const TypeInfo* type, const void* at) {
    switch (type->kind) {
    case Kind::Struct:
      CountClass(type->cls, at);
      break;
    case Kind::Object: {
      const void* object = type->object.get(at);
      // Only the first visit goes into the object's fields, so counting ends even where objects
      // point back at each other.
      if (object && ++seen_[object] == 1) CountClass(type->cls, object);
      break;
    }
    case Kind::Map: {
      // Only map values are walked for objects; keys are not counted.
      if (!type->value->cls) break; // no objects inside
      struct Ctx {
        Dumper* d;
        const TypeInfo* t;
      } ctx{this, type};
      type->map.for_each(at, &ctx, [](void* c, const void*, const void* value) {
        auto* x = static_cast<Ctx*>(c);
        x->d->Count(x->t->value, value);
      });
      break;
    }
    default:
      break;
    }
  }
  void CountClass(const ClassInfo* cls, const void* object) {
    for (const FieldInfo& f : cls->fields) Count(f.type, f.In(object));
  }

  // ---- output ----
  void Indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }

  void String(std::string_view s) {
    out_ += '"';
    for (char ch : s) {
      // As a signed char, bytes from 0x80 up would be negative and pass the < 0x20 test below.
      // Unsigned, they are copied as they are, which keeps UTF-8 text intact.
      unsigned char c = static_cast<unsigned char>(ch);
      switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += ch;
        }
      }
    }
    out_ += '"';
  }

  void Float(float f) {
    // Writes the exact bit pattern as a quoted string, so 1.0f becomes "0x3f800000" and even NaNs
    // with different bits can be told apart.
    if (options_.float_bits) {
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      char buf[16];
      std::snprintf(buf, sizeof buf, "\"0x%08x\"", bits);
      out_ += buf;
      return;
    }
    // JSON has no literals for these values, so they are written as strings.
    if (std::isnan(f)) {
      out_ += "\"NaN\"";
    } else if (std::isinf(f)) {
      out_ += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
      char buf[32];
      // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f
      // prints as 0.1.
      auto r = std::to_chars(buf, buf + sizeof buf, f);
      out_.append(buf, r.ptr);
    }
  }

  void Value(const TypeInfo* type, const void* at, int depth) {
    switch (type->kind) {
    case Kind::Int32:
    case Kind::Enum: {
      int32_t v;
      std::memcpy(&v, at, 4);
      out_ += std::to_string(v);
      break;
    }
    case Kind::Single:
      Float(*static_cast<const float*>(at));
      break;
    case Kind::Boolean:
      out_ += *static_cast<const bool*>(at) ? "true" : "false";
      break;
    case Kind::DateTime: {
      const auto* t = static_cast<const DateTime*>(at);
      String(t->ToString() + " " + t->KindName());
      break;
    }
    case Kind::String:
      if (IsNullText(type, at))
        out_ += "null";
      else
        String(TextAt(type, at));
      break;
    case Kind::Struct:
      Class(type->cls, at, depth, false);
      break;
    case Kind::Object: {
      const void* object = type->object.get(at);
      if (!object) {
        out_ += "null";
        break;
      }
      Class(type->cls, object, depth, true);
      break;
    }
    case Kind::Map:
      Map(type, at, depth);
      break;
    }
  }

  void Class(const ClassInfo* cls, const void* object, int depth, bool shareable) {
    bool first = true;
    out_ += '{';
    if (shareable) {
      auto it = seen_.find(object);
      if (it != seen_.end() && it->second > 1) {
        // The size is read before the insert, so ids start at 1 in output order. For an object
        // already listed, emplace changes nothing and returns its old number. The id is taken
        // before the fields are written, so a field leading back here finds it and writes a
        // "$ref".
        auto [ids, fresh] = ids_.emplace(object, static_cast<int>(ids_.size()) + 1);
        if (!fresh) {
          out_ += "\"$ref\": " + std::to_string(ids->second) + "}";
          return;
        }
        out_ += '\n';
        Indent(depth + 1);
        out_ += "\"$id\": " + std::to_string(ids->second);
        first = false;
      }
    }
    for (const FieldInfo& f : cls->fields) {
      out_ += first ? "\n" : ",\n";
      first = false;
      Indent(depth + 1);
      String(f.name);
      out_ += ": ";
      Value(f.type, f.In(object), depth + 1);
    }
    // With nothing written inside, the closing brace follows directly and gives {}.
    if (!first) {
      out_ += '\n';
      Indent(depth);
    }
    out_ += '}';
  }

  struct MapCtx {
    Dumper* d;
    const TypeInfo* t;
    int depth;
    bool first;
  };

  // Pairs become an array of key/value objects in for_each order, because JSON property names
  // could hold neither integer keys as numbers nor a dependable order.
  void Map(const TypeInfo* type, const void* map, int depth) {
    out_ += "{\n";
    Indent(depth + 1);
    out_ += "\"Version\": " + std::to_string(type->map.version(map)) + ",\n";
    Indent(depth + 1);
    out_ += "\"HashSize\": " + std::to_string(type->map.hash_size(map)) + ",\n";
    Indent(depth + 1);
    out_ += "\"pairs\": [";
    // Pairs sit one level below the "pairs" line, hence depth + 2. The lambda captures nothing, so
    // everything it needs travels through ctx.
    MapCtx ctx{this, type, depth + 2, true};
    type->map.for_each(map, &ctx, [](void* c, const void* key, const void* value) {
      auto* x = static_cast<MapCtx*>(c);
      std::string& out = x->d->out_;
      out += x->first ? "\n" : ",\n";
      x->first = false;
      x->d->Indent(x->depth);
      out += "{\"key\": ";
      x->d->Value(x->t->key, key, x->depth);
      out += ", \"value\": ";
      x->d->Value(x->t->value, value, x->depth);
      out += '}';
    });
    // An empty map skips the line break and ends as "pairs": [].
    if (!ctx.first) {
      out_ += '\n';
      Indent(depth + 1);
    }
    out_ += "]\n";
    Indent(depth);
    out_ += '}';
  }

  JsonDumpOptions options_;
  std::string out_;
  // Times each object was reached through an object field, by address; structs are not entered.
  std::unordered_map<const void*, int> seen_;
  std::unordered_map<const void*, int> ids_;
};

} // namespace

std::string DumpJson(const TypeInfo* type, const void* object, const JsonDumpOptions& options) {
  return Dumper(options).Run(type, object);
}

} // namespace engine::serial
