#pragma once
// Reading a glTF model's accessors, shared by the mesh and the clip readers
// (inside the render library, where tinygltf is linked).

#if FURROWKIN_HAS_TINYGLTF
#include <filesystem>
#include <string>
#include <tiny_gltf.h>
#include <vector>

namespace engine {

// Reads `components` floats (or normalised integers) per element of an
// accessor, checking every offset against its buffer; false when it cannot.
bool ReadGltfFloats(const tinygltf::Model& model, int accessor_index, int components,
                    std::vector<float>& out);
// Reads a .gltf or .glb file; false with the reason in `error`.
bool ReadGltfFile(const std::filesystem::path& file, tinygltf::Model& model, std::string* error);

} // namespace engine
#endif
