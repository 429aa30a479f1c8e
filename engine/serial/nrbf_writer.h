#pragma once
// MS-NRBF writer: turns an object graph into the bytes .NET's binary
// formatter writes for it.
//
// Shape of the output: the header; the one library record; the root class
// record (id 1); then every other reference object (class instances,
// dictionaries, their comparers and pair arrays) as a top-level record, in
// the order in which they were first referred to. Members that point at such
// an object hold a reference to its id. Value types (structs, enums, pairs)
// are nested in place. The first record of a class carries its member names
// and types; later ones refer to it. An object or string met twice is written
// once and referenced after that; strings are shared by their text.

#include "engine/serial/nrbf_schema.h"

#include <string>

namespace engine::serial {

// The file bytes for `root`, an object of schema.root()'s class.
std::string WriteNrbf(const NrbfSchema& schema, const void* root);

} // namespace engine::serial
