#pragma once
// The base of every data asset: a definition loaded once from a JSON file
// under the content folder and shared read-only by everything that refers to
// it. Assets compare by identity; `asset_path()` is how files name them
// ("items/hoe" for content/items/hoe.json).
//
// Game code refers to an asset with a plain pointer member in a reflected
// field (`const ItemData* container_data = nullptr;`); the asset database
// sets it from the path written in the file.

#include <string>

namespace engine {

class Asset {
public:
  Asset() = default;
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The content-relative path without extension, "items/hoe".
  const std::string& asset_path() const { return asset_path_; }
  // The last part of the path, "hoe".
  std::string asset_name() const;

  // Called once every asset of the database has its fields and references
  // set (a place to build look-up tables from loaded fields).
  virtual void OnLoaded() {}

private:
  friend class ContentSet; // sets the path when it loads the asset
  std::string asset_path_;
};

inline std::string Asset::asset_name() const {
  size_t slash = asset_path_.rfind('/');
  return slash == std::string::npos ? asset_path_ : asset_path_.substr(slash + 1);
}

} // namespace engine
