#include "engine/core/animator.h"

#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(Animator)

void Animator::Awake() {
  for (const AnimatorParameterDecl& decl : parameters) {
    Parameter& p = Param(decl.name, decl.type);
    p.type = decl.type;
    // Overwrites any value set under this name before Awake ran.
    p.default_value = p.value = decl.default_value;
  }
}

// `type` matters only for a new name; an existing parameter keeps the type it has.
Animator::Parameter& Animator::Param(std::string_view name, AnimatorParameterType type) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Parameter p;
    p.type = type;
    it = parameters_.emplace(std::string(name), p).first;
  }
  return it->second;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  Param(name, AnimatorParameterType::Bool).value = value ? 1.0f : 0.0f;
}
void Animator::SetInt(std::string_view name, int value) {
  Param(name, AnimatorParameterType::Int).value = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  Param(name, AnimatorParameterType::Float).value = value;
}
void Animator::SetTrigger(std::string_view name) {
  Parameter& p = Param(name, AnimatorParameterType::Trigger);
  p.value = 1.0f;
  p.set_time = Time::TimeSinceStart();
}
// Clears the value but not set_time, so TimeSinceTrigger goes on counting from the last set.
void Animator::ResetTrigger(std::string_view name) {
  if (auto it = parameters_.find(name); it != parameters_.end()) it->second.value = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->value != 0.0f;
}
int Animator::GetInt(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? static_cast<int>(p->value) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->value : 0.0f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Trigger && p->value != 0.0f;
}
bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = parameters_.find(name);
  if (it == parameters_.end() || it->second.value == 0.0f) return false;
  it->second.value = 0.0f;
  return true;
}
bool Animator::HasParameter(std::string_view name) const {
  return Find(name) != nullptr;
}

double Animator::TimeSinceTrigger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? Time::TimeSinceStart() - p->set_time : 1e9;
}

void Animator::Rebind() {
  for (auto& [name, p] : parameters_) {
    p.value = p.default_value;
    p.set_time = -1e9;
  }
  clips_.Reset();
}

} // namespace engine
