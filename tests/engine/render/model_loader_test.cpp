/*
 * Feeds the model loader built-in shape names and small glTF files written to the test's temp
 * directory. TriangleGltf builds a complete model as text, with its binary buffer packed by Put
 * and embedded through Base64, and Write puts it on disk for LoadMesh to read. The same generator
 * makes the good file and two broken ones by changing the index count or the last index. Failures
 * are judged by a null mesh together with a log line naming the file.
 */
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/model_loader.h"
#include "engine/render/primitives.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ModelLoader;

// Base64 of little-endian bytes, for an embedded glTF buffer.
std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Comparing i + 2 with the size avoids subtracting from an unsigned size, which would wrap for
  // inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char stop bytes above 127 from sign-extending where char is signed,
    // which would spoil the table index.
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                 (unsigned char)bytes[i + 2];
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
  }
  // One left-over byte gives two characters and two '='; two bytes give three and one. The 44-byte
  // triangle buffer is 14 full groups plus two bytes, so 60 characters ending in a single '='.
  if (i + 1 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16;
    out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return out;
}

// Appends the raw object bytes in the machine's own order, so T must be a plain number type and
// the host little-endian to match glTF.
template <typename T> void Put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

// One triangle at x = 1, 2, 3, moved by a node translation of +10 on x.
std::string TriangleGltf(int index_count, uint16_t last_index) {
  // Nine floats take 36 bytes and three 16-bit indices take 6, so the indices start at offset 36;
  // two bytes of padding make 44. The byte lengths and offsets in the JSON repeat these numbers
  // and must change with the data.
  std::string buf;
  for (float v : {1.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 3.0f, 1.0f, 0.0f}) Put(buf, v);
  for (uint16_t i : {uint16_t(0), uint16_t(1), last_index}) Put(buf, i);
  Put(buf, uint16_t(0)); // pad to 4 bytes
  // Appended piece by piece: g++ 12 misreads long chains of operator+ on
  // strings as out-of-bounds copies.
  std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)";
  json += R"("nodes":[{"mesh":0,"translation":[10,0,0]}],)";
  json += R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)";
  json += R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,)";
  json += Base64(buf);
  json += R"("}],)";
  json += R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},)";
  json += R"({"buffer":0,"byteOffset":36,"byteLength":6}],)";
  json += R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)";
  json += R"("min":[1,0,0],"max":[3,1,0]},)";
  json += R"({"bufferView":1,"componentType":5123,"count":)";
  // The count changes the JSON alone; the buffer holds three indices whatever is passed.
  json += std::to_string(index_count);
  json += R"(,"type":"SCALAR"}]})";
  return json;
}

std::string Write(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a caller can open the path.
  std::ofstream(path) << text;
  return path;
}

TEST(ModelLoader, BuiltInShapesByName) {
  // Comparing pointers shows that the name gives the shared mesh itself and not an equal copy.
  EXPECT_EQ(ModelLoader::LoadMesh("Box"), engine::Primitives::Shared(engine::PrimitiveType::Box));
  EXPECT_EQ(ModelLoader::LoadMesh("cube"), engine::Primitives::Shared(engine::PrimitiveType::Box));
  auto sphere = ModelLoader::LoadMesh("Sphere");
  ASSERT_NE(sphere, nullptr);
  EXPECT_NEAR(sphere->bounds().extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ModelLoader::LoadMesh("Capsule")->bounds().extents.y, 1.0f, 1e-4f);
}

TEST(ModelLoader, GltfTriangleIsMirroredIntoTheEngineFrame) {
  if (!ModelLoader::CanLoadGltf()) GTEST_SKIP() << "this build reads no glTF";
  auto mesh = ModelLoader::LoadMesh(Write("triangle.gltf", TriangleGltf(3, 2)));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->VertexCount(), 3u);
  EXPECT_EQ(mesh->TriangleCount(), 1u);
  // glTF's +X is the engine's -X; the node's translation applies first.
  EXPECT_FLOAT_EQ(mesh->Vertices()[0].x, -11.0f);
  EXPECT_FLOAT_EQ(mesh->Vertices()[2].y, 1.0f);
}

TEST(ModelLoader, BrokenModelsGiveNothingAndALogLine) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Nine 16-bit indices need 18 bytes, but the view declares 6.
  const Case cases[] = {
      {"bad_index.gltf", TriangleGltf(3, 7)}, // an index past the three vertices
      {"overrun.gltf", TriangleGltf(9, 2)},   // more indices than the buffer view holds
      {"not_json.gltf", "this is not a model"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's log line from satisfying this one.
    engine::LogCapture log;
    std::string path = Write(c.name, c.text);
    EXPECT_EQ(ModelLoader::LoadMesh(path), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(c.name)) << c.name;
  }
  engine::LogCapture log;
  EXPECT_EQ(ModelLoader::LoadMesh("meshes/missing.gltf"), nullptr);
  EXPECT_TRUE(log.Contains("meshes/missing.gltf"));
}

} // namespace
