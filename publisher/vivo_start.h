#pragma once
// The policy screen's start-up and its two answers. With `m_index` 0 it is
// the first screen: after a moment it opens the "Policy" scene. "Agree" goes
// on to the home screen (build index 2); "Refuse" leaves the player where
// they are.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class VivoStart : public engine::Component {
public:
  int m_index = 0;

  FK_REFLECT(VivoStart)
  FK_FIELD(m_index)
  FK_REFLECT_END

  static constexpr float kPolicyDelay = 2.0f;
  static constexpr int kHomeBuildIndex = 2;

  void Start() override;
  void LoadPolicy();
  void Agree();
  void Refuse() {}
};
