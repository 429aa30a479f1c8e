#pragma once
// The home screen's language switch: a click moves the game to the next
// language it has a catalogue for. The button is labelled with that next
// language's own name ("English", "简体中文"), so a player who cannot read the
// current language still finds the way to theirs. Every text follows at
// once; the choice is kept in the preferences.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Text;
}

class LanguageButton : public engine::Component {
public:
  // The label; empty: the first Text on this object or below it.
  engine::Handle<engine::Text> label;

  FK_REFLECT(LanguageButton)
  FK_FIELD(label)
  FK_REFLECT_END

  void Awake() override;

  // The language after the current one among those with a catalogue (in
  // their sorted order, wrapping round); "" when there is no other.
  static std::string NextLanguage();
  // Switches to NextLanguage().
  void Switch();

private:
  void Refresh();
};
