#pragma once
// An animation controller driven by named parameters. Game code sets bools,
// ints, floats and triggers by name; the renderer's procedural animation and
// tests read them back. Parameters may be declared in content; setting an
// undeclared one declares it.

#include "engine/core/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool = 0, Int = 1, Float = 2, Trigger = 3 };
FK_ENUM(AnimatorParameterType, Bool, Int, Float, Trigger)

// A parameter as content declares it.
struct AnimatorParameterDecl {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float default_value = 0.0f;

  FK_REFLECT(AnimatorParameterDecl)
  FK_FIELD(name)
  FK_FIELD(type)
  FK_FIELD(default_value)
  FK_REFLECT_END
};

class Animator : public Component {
public:
  // Declares the content's parameters with their defaults.
  void Awake() override;

  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // True while a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  // The renderer consumes a trigger when it starts the motion it names.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;
  // Seconds since each trigger was last set (for one-shot motions), or a
  // large number when never.
  double TimeSinceTrigger(std::string_view name) const;

  // Back to the declared defaults; motion restarts.
  void Rebind();
  // What plays this animator's clips; the figure's parts share it.
  ClipPlayer& Clips() const { return clips_; }
  // Playback speed multiplier for the procedural motions.
  float speed = 1.0f;
  // The parameters content declares; others are declared when first set.
  std::vector<AnimatorParameterDecl> parameters;

  FK_REFLECT(Animator)
  FK_FIELD(speed)
  FK_FIELD(parameters)
  FK_REFLECT_END

private:
  struct Parameter {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0.0f; // bools and triggers as 0/1, ints exactly
    float default_value = 0.0f;
    double set_time = -1e9;
  };
  Parameter& Param(std::string_view name, AnimatorParameterType type);
  const Parameter* Find(std::string_view name) const;
  std::map<std::string, Parameter, std::less<>> parameters_;
  mutable ClipPlayer clips_;
};

} // namespace engine
