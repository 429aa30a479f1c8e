#include "publisher/language_button.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/language.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <vector>

FK_COMPONENT(LanguageButton)

void LanguageButton::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener(this, [this] { Switch(); });
  engine::Language::Changed().AddListener(this, [this] { Refresh(); });
  Refresh();
}

std::string LanguageButton::NextLanguage() {
  std::vector<std::string> languages = engine::Language::Available();
  if (languages.size() < 2) return "";
  auto at = std::find(languages.begin(), languages.end(), engine::Language::Current());
  if (at == languages.end() || ++at == languages.end()) at = languages.begin();
  return *at;
}

void LanguageButton::Switch() {
  std::string next = NextLanguage();
  if (!next.empty()) engine::Language::Set(next);
}

void LanguageButton::Refresh() {
  engine::Text* text = label.Get();
  if (!text) text = gameObject().GetComponentInChildren<engine::Text>();
  std::string next = NextLanguage();
  if (text) text->SetText(engine::Language::NativeName(next));
  // With a single language there is nothing to switch to.
  if (next.empty() && gameObject().ActiveSelf()) gameObject().SetActive(false);
}
