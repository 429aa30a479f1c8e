/*
 * Keeps a material's shader, colours, numbers, keywords and texture, and answers for them by
 * property name. SetShader resets numbers and keywords to the shader's defaults, and ApplyMode
 * then writes the blend state over them, so the two must run in that order, as OnLoaded does. The
 * main texture is loaded from its path when first asked for.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/texture.h"

#include <array>
#include <fmt/format.h>

namespace engine {

FK_ASSET(Material)
namespace {

// Ids start at 1, so 0 is never handed out.
uint64_t NextMaterialId() {
  static uint64_t next = 1;
  return next++;
}

constexpr std::array<std::string_view, 9> kStandardProperties = {
    "_Color",  "_MainTex", "_Cutoff",     "_SrcBlend", "_DstBlend",
    "_ZWrite", "_Mode",    "_Glossiness", "_Metallic"};
constexpr std::array<std::string_view, 3> kUnlitProperties = {"_Color", "_MainTex", "_Cutoff"};
constexpr std::array<std::string_view, 2> kSpriteProperties = {"_Color", "_MainTex"};

template <size_t N> bool Has(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

} // namespace

Material::Material() : Material("Standard") {}

Material::Material(std::string_view shader_name) : id_(NextMaterialId()) {
  SetShader(shader_name);
}

// An unknown name is kept in shader but behaves as Standard. Earlier floats and keywords are lost,
// while mode and render_queue stay as they were.
void Material::SetShader(std::string_view name) {
  shader = std::string(name);
  if (name == "Unlit")
    shader_kind_ = ShaderKind::Unlit;
  else if (name == "Sprite")
    shader_kind_ = ShaderKind::Sprite;
  else
    shader_kind_ = ShaderKind::Standard;
  floats_.clear();
  keywords_.clear();
  if (shader_kind_ == ShaderKind::Standard) {
    floats_ = {{"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f},   {"_ZWrite", 1.0f},
               {"_Mode", 0.0f},     {"_Glossiness", 0.5f}, {"_Metallic", 0.0f}};
  } else if (shader_kind_ == ShaderKind::Sprite) {
    // Sprites blend by their alpha and leave depth alone.
    floats_ = {{"_SrcBlend", 5.0f}, {"_DstBlend", 10.0f}, {"_ZWrite", 0.0f}};
  } else {
    floats_ = {{"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f}};
  }
  Touch();
}

void Material::OnLoaded() {
  if (shader != "Standard" && shader != "Unlit" && shader != "Sprite")
    LogWarning(fmt::format("{}: shader: no shader \"{}\" (Standard, Unlit or Sprite); drawn as "
                           "Standard",
                           asset_path(), shader));
  float keep_cutoff = cutoff;
  SetShader(shader);
  cutoff = keep_cutoff;
  // Saved first because ApplyMode overwrites render_queue: a file with Cutout and queue 2100 ends
  // at 2100, not 2450.
  int queue = render_queue;
  ApplyMode(mode);
  // A queue written in the file wins over the mode's.
  if (queue != -1) render_queue = queue;
  texture_resolved_ = false;
}

// The copy gets its own id from the constructor. Its floats and keywords replace the defaults set
// there, and an already loaded texture is shared, not loaded again.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader);
  copy->color = color;
  copy->main_texture = main_texture;
  copy->mode = mode;
  copy->cutoff = cutoff;
  copy->render_queue = render_queue;
  copy->texture_scale = texture_scale;
  copy->texture_offset = texture_offset;
  copy->double_sided = double_sided;
  copy->floats_ = floats_;
  copy->keywords_ = keywords_;
  copy->texture_ = texture_;
  copy->texture_resolved_ = texture_resolved_;
  return copy;
}

// Answers from the shader's fixed list, not from stored values: an Unlit material has no
// "_SrcBlend" here, though GetFloat returns 1 for it.
bool Material::HasProperty(std::string_view name) const {
  switch (shader_kind_) {
  case ShaderKind::Standard:
    return Has(kStandardProperties, name);
  case ShaderKind::Unlit:
    return Has(kUnlitProperties, name);
  case ShaderKind::Sprite:
    return Has(kSpriteProperties, name);
  }
  return false;
}

void Material::SetColor(std::string_view name, glm::vec4 value) {
  if (name == "_Color") {
    color = value;
    Touch();
  }
}

glm::vec4 Material::GetColor(std::string_view name) const {
  if (name == "_Color") return color;
  return glm::vec4(0.0f);
}

// The cutoff lives in its own field, so GetFloat and direct users of cutoff agree. Names the
// shader doesn't list are stored too.
void Material::SetFloat(std::string_view name, float value) {
  if (name == "_Cutoff") {
    cutoff = value;
  } else if (auto it = floats_.find(name); it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(name), value);
  }
  Touch();
}

float Material::GetFloat(std::string_view name) const {
  if (name == "_Cutoff") return cutoff;
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  return 0.0f;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  if (name != "_MainTex") return;
  texture_ = std::move(texture);
  // Marks the texture as settled, so GetTexture returns this one, even null, and does not load
  // main_texture over it.
  texture_resolved_ = true;
  Touch();
}

Texture* Material::GetTexture(std::string_view name) const {
  if (name != "_MainTex") return nullptr;
  if (!texture_resolved_) {
    // Set before loading, so a failed load is not tried again on each call; OnLoaded clears it.
    texture_resolved_ = true;
    if (!main_texture.empty()) texture_ = Texture::Load(main_texture);
  }
  return texture_.get();
}

void Material::EnableKeyword(std::string_view keyword) {
  // emplace reports whether the keyword was new, so enabling it twice calls Touch() once.
  if (keywords_.emplace(std::string(keyword)).second) Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) {
    keywords_.erase(it);
    Touch();
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.find(keyword) != keywords_.end();
}

int Material::RenderQueue() const {
  // Zero counts as a chosen queue; only negative values fall back to the shader's default.
  if (render_queue >= 0) return render_queue;
  return shader_kind_ == ShaderKind::Sprite ? 3000 : 2000;
}

void Material::ApplyMode(MaterialMode m) {
  mode = m;
  struct Row {
    float src, dst, zwrite;
    bool test, blend, premultiply;
    int queue;
  };
  // Rows are picked by the enum's number, so their order must follow MaterialMode and a new mode
  // needs a row. Fade, for example, writes 5, 10 and 0, enables only "_ALPHABLEND_ON" and sets
  // queue 3000.
  static constexpr std::array<Row, 4> kRows = {{
      {1, 0, 1, false, false, false, -1},   // Opaque
      {1, 0, 1, true, false, false, 2450},  // Cutout
      {5, 10, 0, false, true, false, 3000}, // Fade
      {1, 10, 0, false, false, true, 3000}, // Transparent
  }};
  // A negative mode turns into a huge size_t, so it also falls back to the Opaque row.
  size_t row = static_cast<size_t>(m) < kRows.size() ? static_cast<size_t>(m) : 0;
  const Row& r = kRows[row];
  SetFloat("_Mode", static_cast<float>(m));
  SetFloat("_SrcBlend", r.src);
  SetFloat("_DstBlend", r.dst);
  SetFloat("_ZWrite", r.zwrite);
  r.test ? EnableKeyword("_ALPHATEST_ON") : DisableKeyword("_ALPHATEST_ON");
  r.blend ? EnableKeyword("_ALPHABLEND_ON") : DisableKeyword("_ALPHABLEND_ON");
  r.premultiply ? EnableKeyword("_ALPHAPREMULTIPLY_ON") : DisableKeyword("_ALPHAPREMULTIPLY_ON");
  // Replaces a queue set earlier; for Opaque the -1 hands the choice back to RenderQueue().
  render_queue = r.queue;
  Touch();
}

} // namespace engine
