#pragma once
// Debug dumps: the reflected fields of an asset or of a live object tree as
// JSON text, written through the same field descriptions that load them (an
// asset's dump loads back as the same asset).

#include <string>

namespace engine {

class Asset;
class GameObject;

// {"$type": "ItemData", "id": "hoe", ...}
std::string DumpAsset(const Asset& asset);
// {"name": .., "position": .., "components": [{"type": .., fields..}], "children": [..]}
std::string DumpObject(const GameObject& object);

} // namespace engine
