#pragma once
// How a surface looks: a shader by name, named properties ("_Color",
// "_MainTex", "_Cutoff", "_SrcBlend", "_DstBlend", "_ZWrite", "_Mode"),
// shader keywords ("_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON")
// and a render queue. The device draws what the properties say: blending by
// the two blend factors (0 zero, 1 one, 5 source alpha, 10 one minus source
// alpha, ...), depth writes by "_ZWrite", alpha testing and premultiplied
// alpha by the keywords. Queues above 2500 are drawn after the opaque ones,
// back to front.
//
// Shaders: "Standard" (lit, shadowed; every property above), "Unlit"
// ("_Color", "_MainTex", "_Cutoff"), "Sprite" ("_Color", "_MainTex"; alpha
// blended). Materials are assets (content files name their fields below) or
// made at run time; Clone() gives an independent copy.

#include "engine/core/asset.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// The blend set-ups a content file can name; run-time code switches modes
// by setting the properties and keywords themselves.
enum class MaterialMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
FK_ENUM(MaterialMode, Opaque, Cutout, Fade, Transparent)

class Material : public Asset, public std::enable_shared_from_this<Material> {
public:
  Material();
  explicit Material(std::string_view shader_name);

  // ---- content fields ----
  std::string shader = "Standard";
  glm::vec4 color{1.0f};    // "_Color"
  std::string main_texture; // image path under the content folder ("_MainTex")
  MaterialMode mode = MaterialMode::Opaque;
  float cutoff = 0.5f;   // "_Cutoff": alpha below it is cut when alpha testing
  int render_queue = -1; // -1: the shader's own
  glm::vec2 texture_scale{1.0f};
  glm::vec2 texture_offset{0.0f};
  bool double_sided = false;

  FK_REFLECT(Material)
  FK_FIELD(shader)
  FK_FIELD(color)
  FK_FIELD(main_texture)
  FK_FIELD(mode)
  FK_FIELD(cutoff)
  FK_FIELD(render_queue)
  FK_FIELD(texture_scale)
  FK_FIELD(texture_offset)
  FK_FIELD(double_sided)
  FK_REFLECT_END

  // Applies `mode` and checks the shader name once the fields are loaded.
  void OnLoaded() override;

  // An independent copy: shader, fields, properties, keywords and queue.
  std::shared_ptr<Material> Clone() const;

  // ---- properties ----
  // Whether the shader has this property (not whether it was ever set).
  bool HasProperty(std::string_view name) const;
  void SetColor(std::string_view name, glm::vec4 value);
  glm::vec4 GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  // The texture the device samples for "_MainTex" (the file named by
  // `main_texture` is read on first use); nullptr: none (white).
  Texture* GetTexture(std::string_view name) const;

  // ---- keywords ----
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // ---- queue ----
  // The queue in effect: render_queue, or the shader's own for -1
  // (2000 for Standard and Unlit, 3000 for Sprite).
  int RenderQueue() const;
  void SetRenderQueue(int queue) {
    render_queue = queue;
    Touch();
  }
  bool IsTransparentQueue() const { return RenderQueue() > 2500; }

  // The blend set-up of `mode` (the same table content and tools use).
  void ApplyMode(MaterialMode m);

  // ---- for the renderer ----
  bool IsLit() const { return shader_kind_ == ShaderKind::Standard; }
  // Identity for batching; version() changes with every property change.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

private:
  enum class ShaderKind { Standard, Unlit, Sprite };
  void SetShader(std::string_view name);
  void Touch() { ++version_; }

  ShaderKind shader_kind_ = ShaderKind::Standard;
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> keywords_;
  mutable std::shared_ptr<Texture> texture_;
  mutable bool texture_resolved_ = false;
  uint64_t id_;
  uint64_t version_ = 1;
};

} // namespace engine
