#pragma once
// An animation controller driven by named parameters. Game code sets bools,
// ints, floats and triggers by name; the renderer's procedural animation and
// tests read them back. Parameters may be declared in content; setting an
// undeclared one declares it.

#include "engine/core/component.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

class Animator : public Component {
public:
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

  // Back to the declared defaults (Unity's Rebind); motion restarts.
  void Rebind();
  // Playback speed multiplier for the procedural motions.
  float speed = 1.0f;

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
};

} // namespace engine
