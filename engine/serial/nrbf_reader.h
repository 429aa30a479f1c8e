#pragma once
// MS-NRBF reader for files of one schema, safe on any bytes.
//
// Only the classes of the schema are ever built, and each member must have
// the stored type the class declares. Every length and count is checked
// against the bytes left before anything is allocated; references to objects
// that come later in the stream are allowed, but the objects they promise
// must fit into what is left of the file; nesting depth and the amount of
// text copied out of shared strings are bounded. Bad input gives an error
// that says what was wrong and where, never a crash.
//
// Members a class does not declare (a newer file) are read and dropped;
// fields the file lacks (an older file) keep their defaults.

#include "engine/serial/nrbf_schema.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::serial {

struct NrbfLimits {
  int max_depth = 64;            // nested records inside one record
  size_t max_objects = 1u << 24; // objects and texts with an id
  size_t max_text_bytes = 0;     // total text put into fields; 0 = 64 MB + 16 x the file
};

struct NrbfReadResult {
  std::shared_ptr<void> root; // an object of schema.root()'s class, or null on error
  std::string error;          // why there is no root
};

NrbfReadResult ReadNrbf(const NrbfSchema& schema, std::string_view bytes,
                        const NrbfLimits& limits = {});

} // namespace engine::serial
