#include "engine/render/model_loader.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/gltf_read.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <map>

#if FURROWKIN_HAS_TINYGLTF
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>
#endif

namespace engine {

#if FURROWKIN_HAS_TINYGLTF

// Reads `count` elements of `components` floats (or normalised integers) from
// an accessor, checking every offset against the buffer.
bool ReadGltfFloats(const tinygltf::Model& model, int accessor_index, int components,
                    std::vector<float>& out) {
  if (accessor_index < 0 || accessor_index >= int(model.accessors.size())) return false;
  const auto& acc = model.accessors[accessor_index];
  if (acc.bufferView < 0 || acc.bufferView >= int(model.bufferViews.size())) return false;
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) return false;
  const auto& buffer = model.buffers[view.buffer].data;
  int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
  if (have < components) return false;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
  if (size <= 0) return false;
  size_t stride = view.byteStride ? view.byteStride : size_t(size) * size_t(have);
  size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count > 0 &&
      (start + stride * (acc.count - 1) + size_t(size) * size_t(have) > buffer.size() ||
       start + stride * (acc.count - 1) + size_t(size) * size_t(have) >
           view.byteOffset + view.byteLength))
    return false;
  out.resize(acc.count * size_t(components));
  for (size_t i = 0; i < acc.count; ++i) {
    const unsigned char* p = buffer.data() + start + stride * i;
    for (int c = 0; c < components; ++c) {
      float v = 0.0f;
      switch (acc.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        std::memcpy(&v, p + c * 4, 4);
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        v = p[c] / 255.0f;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        std::memcpy(&u, p + c * 2, 2);
        v = u / 65535.0f;
        break;
      }
      default:
        return false;
      }
      out[i * size_t(components) + size_t(c)] = v;
    }
  }
  return true;
}

bool ReadGltfFile(const std::filesystem::path& file, tinygltf::Model& model, std::string* error) {
  tinygltf::TinyGLTF loader;
  std::string err, warn;
  bool ok = file.extension() == ".glb"
                ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
  if (!ok) *error = "cannot read the model: " + (err.empty() ? warn : err);
  return ok;
}

#endif

namespace {

#if FURROWKIN_HAS_TINYGLTF

// Widens 8, 16 or 32 bit indices to 32 bits. Only the byte range is checked here; AddMesh compares
// the values with the vertex count.
bool ReadIndices(const tinygltf::Model& model, int accessor_index, std::vector<uint32_t>& out) {
  if (accessor_index < 0 || accessor_index >= int(model.accessors.size())) return false;
  const auto& acc = model.accessors[accessor_index];
  if (acc.bufferView < 0 || acc.bufferView >= int(model.bufferViews.size())) return false;
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) return false;
  const auto& buffer = model.buffers[view.buffer].data;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
  if (size != 1 && size != 2 && size != 4) return false;
  size_t stride = view.byteStride ? view.byteStride : size_t(size);
  size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count > 0 &&
      (start + stride * (acc.count - 1) + size_t(size) > buffer.size() ||
       start + stride * (acc.count - 1) + size_t(size) > view.byteOffset + view.byteLength))
    return false;
  out.resize(acc.count);
  for (size_t i = 0; i < acc.count; ++i) {
    const unsigned char* p = buffer.data() + start + stride * i;
    uint32_t v = 0;
    if (size == 1)
      v = p[0];
    else if (size == 2) {
      uint16_t u;
      std::memcpy(&u, p, 2);
      v = u;
    } else
      std::memcpy(&v, p, 4);
    out[i] = v;
  }
  return true;
}

// A full matrix wins over separate parts. Both glTF and glm store matrices by column, so the 16
// numbers are copied in order.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  // Built as translation * rotation * scale, so a point is scaled first and moved last: scale 2
  // and translation 5 along x take x = 1 to 7. A missing part counts as identity.
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(float(node.rotation[3]), float(node.rotation[0]),
                                  float(node.rotation[1]), float(node.rotation[2])));
  if (node.scale.size() == 3)
    m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

struct GltfBuilder {
  const tinygltf::Model& model;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::vector<uint32_t>> submeshes;
  std::string error;
  int depth_guard = 0;

  void AddNode(int index, const glm::mat4& parent) {
    // depth_guard counts nodes visited over the whole walk and is not lowered on return, so a node
    // graph that loops back on itself still ends.
    if (index < 0 || index >= int(model.nodes.size()) || ++depth_guard > 10000) return;
    const auto& node = model.nodes[index];
    glm::mat4 m = parent * NodeMatrix(node);
    if (node.mesh >= 0 && node.mesh < int(model.meshes.size())) AddMesh(model.meshes[node.mesh], m);
    for (int child : node.children) AddNode(child, m);
  }

  void AddMesh(const tinygltf::Mesh& mesh, const glm::mat4& m) {
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (const auto& prim : mesh.primitives) {
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
      auto pos_it = prim.attributes.find("POSITION");
      if (pos_it == prim.attributes.end()) continue;
      std::vector<float> p, n, t;
      if (!ReadGltfFloats(model, pos_it->second, 3, p)) {
        error = "a position accessor points outside its buffer";
        return;
      }
      size_t count = p.size() / 3;
      if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
        if (!ReadGltfFloats(model, it->second, 3, n) || n.size() != p.size()) n.clear();
      if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
        if (!ReadGltfFloats(model, it->second, 2, t) || t.size() != count * 2) t.clear();
      uint32_t base = static_cast<uint32_t>(positions.size());
      for (size_t i = 0; i < count; ++i) {
        glm::vec3 v = glm::vec3(m * glm::vec4(p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 1.0f));
        positions.push_back(glm::vec3(-v.x, v.y, v.z)); // right-handed -> left-handed
        glm::vec3 nn = n.empty()
                           ? glm::vec3(0, 1, 0)
                           : glm::normalize(nm * glm::vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
        normals.push_back(glm::vec3(-nn.x, nn.y, nn.z));
        uvs.push_back(t.empty() ? glm::vec2(0.0f) : glm::vec2(t[i * 2], 1.0f - t[i * 2 + 1]));
      }
      std::vector<uint32_t> idx;
      if (prim.indices >= 0) {
        if (!ReadIndices(model, prim.indices, idx)) {
          error = "an index accessor points outside its buffer";
          return;
        }
      } else {
        for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
      }
      std::vector<uint32_t> tris;
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) {
          error = "an index past the vertex count";
          return;
        }
        // glTF fronts are counter-clockwise in a right-handed frame; mirrored,
        // the same order would face inward, so two corners trade places.
        tris.insert(tris.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
      }
      submeshes.push_back(std::move(tris));
    }
  }
};

std::shared_ptr<Mesh> LoadGltf(const std::string& name, const std::filesystem::path& file,
                               std::string* error) {
  tinygltf::Model model;
  if (!ReadGltfFile(file, model, error)) return nullptr;
  GltfBuilder b{model, {}, {}, {}, {}, {}, 0};
  int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (scene < int(model.scenes.size())) {
    for (int node : model.scenes[scene].nodes) b.AddNode(node, glm::mat4(1.0f));
  } else {
    for (const auto& mesh : model.meshes) b.AddMesh(mesh, glm::mat4(1.0f));
  }
  if (!b.error.empty() || b.positions.empty()) {
    *error =
        "cannot use the model: " + (b.error.empty() ? std::string("no triangles in it") : b.error);
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(b.positions));
  mesh->SetNormals(std::move(b.normals));
  mesh->SetUVs(std::move(b.uvs));
  mesh->SetSubMeshCount(int(b.submeshes.size()));
  for (size_t i = 0; i < b.submeshes.size(); ++i)
    mesh->SetTriangles(std::move(b.submeshes[i]), int(i));
  return mesh;
}

#endif

// Holds strong references, so a loaded model stays in memory for the rest of the run. A null entry
// records a name that failed.
std::map<std::string, std::shared_ptr<Mesh>>& LoadedMeshes() {
  static auto* loaded = new std::map<std::string, std::shared_ptr<Mesh>>();
  return *loaded;
}

// Weak references, so having a name does not keep a run-time mesh alive.
std::map<std::string, std::weak_ptr<Mesh>>& RuntimeMeshes() {
  static auto* meshes = new std::map<std::string, std::weak_ptr<Mesh>>();
  return *meshes;
}

constexpr std::string_view kRuntimePrefix = "#mesh";

// The model file `name` names, read afresh; nullptr with the reason.
std::shared_ptr<Mesh> ReadModel(const std::string& name, std::string* error) {
  std::filesystem::path file(name);
  if (file.is_relative()) file = ContentFolder() / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    *error = "no such mesh (neither a built-in shape nor a file)";
  } else if (file.extension() == ".gltf" || file.extension() == ".glb") {
#if FURROWKIN_HAS_TINYGLTF
    return LoadGltf(name, file, error);
#else
    *error = "this build reads no glTF models";
#endif
  } else {
    *error = "unknown model format (use .gltf or .glb)";
  }
  return nullptr;
}

} // namespace

bool ModelLoader::Check(const std::string& name, std::string* error) {
  if (Primitives::SharedByName(name)) return true;
  std::string why;
  if (ReadModel(name, &why)) return true;
  if (error) *error = why;
  return false;
}

bool ModelLoader::CanLoadGltf() {
  return FURROWKIN_HAS_TINYGLTF != 0;
}

std::string ModelLoader::NameFor(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return std::string();
  // Pointers are compared, not just names, since `name` is a public field: a mesh built by code
  // and called "Box" must not be saved as the built-in one.
  if (Primitives::SharedByName(mesh->name) == mesh) return mesh->name;
  if (auto it = LoadedMeshes().find(mesh->name); it != LoadedMeshes().end() && it->second == mesh)
    return mesh->name;
  auto& runtime = RuntimeMeshes();
  // Forget meshes that are gone now and then.
  if (runtime.size() > 256)
    std::erase_if(runtime, [](const auto& entry) { return entry.second.expired(); });
  // The key comes from the mesh id, so asking twice for the same mesh gives the same key and one
  // entry.
  std::string key = std::string(kRuntimePrefix) + std::to_string(mesh->id());
  runtime[key] = mesh;
  return key;
}

std::shared_ptr<Mesh> ModelLoader::LoadMesh(const std::string& name) {
  if (auto primitive = Primitives::SharedByName(name)) return primitive;
  if (name.rfind(kRuntimePrefix, 0) == 0) {
    auto it = RuntimeMeshes().find(name);
    if (it != RuntimeMeshes().end())
      if (std::shared_ptr<Mesh> mesh = it->second.lock()) return mesh;
    LogError(fmt::format("{}: the run-time mesh of that name is gone", name));
    return nullptr;
  }
  auto& cache = LoadedMeshes();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string error;
  std::shared_ptr<Mesh> mesh = ReadModel(name, &error);
  if (!mesh) LogError(fmt::format("{}: {}", name, error));
  // Models drawn small on screen draw a coarser copy, and smaller still a
  // coarser one again (when that saves enough over the first).
  if (mesh && mesh->TriangleCount() > 48) mesh->lod = mesh->MakeCoarse(3);
  if (mesh && mesh->lod) {
    std::shared_ptr<Mesh> coarser = mesh->MakeCoarse(2);
    if (coarser && coarser->TriangleCount() * 5 <= mesh->lod->TriangleCount() * 3)
      mesh->lod->lod = std::move(coarser);
  }
  cache[name] = mesh;
  return mesh;
}

} // namespace engine
