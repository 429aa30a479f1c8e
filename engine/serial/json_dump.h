#pragma once
// A readable JSON picture of a saved object graph: every field in declared
// order and every map with its Version, HashSize and pairs in map order. An
// object reached more than once is written in full the first time with a
// "$id" and as {"$ref": n} after that.

#include "engine/serial/type_info.h"

#include <string>

namespace engine::serial {

struct JsonDumpOptions {
  // Floats as their exact bits ("0x3fc00000") instead of decimals.
  bool float_bits = false;
};

// `object` is an instance of the class described by `type` (an Object or
// Struct description).
std::string DumpJson(const TypeInfo* type, const void* object, const JsonDumpOptions& options = {});

} // namespace engine::serial
