#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <filesystem>
#include <map>

namespace engine {
namespace {

uint64_t NextTextureId() {
  static uint64_t next = 1;
  return next++;
}

// Never destroyed: shared meshes and textures held in function-local caches
// are freed during exit, after a plain static here would be gone.
std::vector<uint64_t>& ReleasedIds() {
  static auto* ids = new std::vector<uint64_t>();
  return *ids;
}

} // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {}

Texture::~Texture() {
  ReleasedIds().push_back(id_);
}

std::vector<uint64_t> Texture::TakeReleasedIds() {
  std::vector<uint64_t> out;
  out.swap(ReleasedIds());
  return out;
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  ++version_;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  // Textures stay loaded for the run: content refers to few, small images.
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::filesystem::path file(path);
  if (file.is_relative()) file = ContentFolder() / file;
  Image image = Image::Load(file.string());
  if (image.Empty()) {
    cache[path] = nullptr; // said once; the caller falls back to white
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(std::move(image), path);
  cache[path] = texture;
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    Image image;
    image.width = image.height = 1;
    image.pixels = {255, 255, 255, 255};
    auto t = std::make_shared<Texture>(std::move(image), "White");
    t->mipmaps = false;
    return t;
  }();
  return white;
}

} // namespace engine
