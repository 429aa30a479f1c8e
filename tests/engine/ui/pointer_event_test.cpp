/*
 * Plays pointer moves, presses and releases against small canvases and checks which objects hear
 * about them and in what order. Recorder components append their events to one log owned by the
 * fixture, and Take() hands that log over and empties it, so an expectation covers what happened
 * since the previous one. The canvas centre lies at pointer position (400, 300), so an element
 * placed at x = -100 is hit at 300. The later tests attach listeners to buttons and triggers and
 * change or destroy objects between taps.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::MouseButton;
using engine::PointerEvent;

using Log = std::vector<std::string>;

// Writes "<object>.<event>" (with the button for presses) into a shared log.
class Recorder : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler {
public:
  // Not owned, and used without a check, so it has to be set before the first event arrives.
  // Record() does that.
  Log* log = nullptr;
  void Put(const std::string& what) { log->push_back(gameObject().name() + "." + what); }
  static std::string Button(const PointerEvent& e) {
    return e.button == MouseButton::Left ? "L" : e.button == MouseButton::Right ? "R" : "M";
  }
  void OnPointerEnter(const PointerEvent&) override { Put("enter"); }
  void OnPointerExit(const PointerEvent&) override { Put("exit"); }
  void OnPointerDown(const PointerEvent& e) override { Put("down" + Button(e)); }
  void OnPointerUp(const PointerEvent& e) override { Put("up" + Button(e)); }
  void OnPointerClick(const PointerEvent& e) override { Put("click" + Button(e)); }
};

// Takes clicks only: presses bubble past it to whoever takes them.
class ClickOnly : public engine::Component, public engine::PointerClickHandler {
public:
  int clicks = 0;
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

class PointerEventTest : public ui_test::UITest {
protected:
  // Accepts any component and attaches the recorder to the object that component sits on.
  Recorder* Record(engine::Component* on) {
    auto* r = on->gameObject().AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  Log Take() {
    Log out = std::move(log);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly before the next
    // events arrive.
    log.clear();
    return out;
  }
  Log log;
};

TEST_F(PointerEventTest, EventsBubbleFromTheHitElementToItsParents) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* panel = MakeImage(canvas, "panel", {0, 0}, {300, 300});
  engine::UIImage* cell = MakeImage(panel, "cell", {0, 0}, {100, 100});
  MakeImage(cell, "icon", {0, 0}, {50, 50}); // no handler: the cell above it answers
  Record(panel);
  Record(cell);

  // The pointer is over the icon, which has no recorder, so the chain starts at the cell. Enter
  // reaches both recorders, nearest first, whereas a press stops at the first object that takes
  // it.
  MoveTo({400, 300});
  EXPECT_EQ(Take(), (Log{"cell.enter", "panel.enter"})) << "every object up the chain";
  Tap(MouseButton::Right);
  EXPECT_EQ(Take(), (Log{"cell.downR", "cell.upR", "cell.clickR"})) << "only the nearest";
  // 120 to the right of the centre is outside the cell, which reaches 50, but inside the panel,
  // which reaches 150.
  MoveTo({400 + 120, 300});
  EXPECT_EQ(Take(), (Log{"cell.exit"})) << "still over the panel";
  MoveTo({10, 10});
  EXPECT_EQ(Take(), (Log{"panel.exit"}));
  EXPECT_FALSE(engine::UISystem::IsPointerOverUI());

  // A click handler alone takes the press too, so the click reaches it.
  auto* clicks =
      MakeImage(canvas, "clicks", {-300, 0}, {50, 50})->gameObject().AddComponent<ClickOnly>();
  MoveTo({100, 300});
  EXPECT_TRUE(engine::UISystem::IsPointerOverUI());
  Tap();
  EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(PointerEventTest, OneClickPerPressAndOnlyWhenReleasedOverThePressedObject) {
  engine::Canvas* canvas = MakeCanvas();
  Record(MakeImage(canvas, "a", {-100, 0}, {100, 100}));
  Record(MakeImage(canvas, "b", {100, 0}, {100, 100}));

  MoveTo({300, 300});
  Press();
  for (int i = 0; i < 5; ++i) Frame(); // held: nothing more
  Release();
  Frame();
  EXPECT_EQ(Take(), (Log{"a.enter", "a.downL", "a.upL", "a.clickL"}));

  // Pressed on a, released over b: a hears the release, nobody clicks.
  Press();
  MoveTo({500, 300});
  Release();
  // The move brings the exit and the enter. The release then goes to a, where the press began,
  // even though the pointer is over b.
  EXPECT_EQ(Take(), (Log{"a.downL", "a.exit", "b.enter", "a.upL"}));

  // A quick second press on the same object counts as a double click.
  int count = 0;
  auto* trigger = GameObject::Find("b")->AddComponent<engine::EventTrigger>();
  // Each press overwrites the count, so the value checked is that of the second one. The pointer
  // still rests over b from the move above.
  trigger->onPointerDown.AddListener([&](const PointerEvent& e) { count = e.click_count; });
  Tap();
  Tap();
  EXPECT_EQ(count, 2);
}

TEST_F(PointerEventTest, ButtonsClickWhileInteractableAndDropDeadListeners) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* image = MakeImage(canvas, "ok", {0, 0}, {100, 40});
  auto* button = image->gameObject().AddComponent<engine::Button>();
  GameObject* listener = GameObject::Create("listener");
  int by_object = 0, free = 0;
  // This listener is tied to an object and must go away with it; the next one has no owner and
  // stays.
  button->onClick.AddListener(listener, [&] { ++by_object; });
  button->onClick.AddListener([&] { ++free; });

  MoveTo({400, 300});
  Tap();
  EXPECT_EQ(by_object, 1);
  EXPECT_EQ(free, 1);
  Tap(MouseButton::Right);
  EXPECT_EQ(free, 1) << "buttons answer the left button only";

  button->interactable = false;
  Tap();
  EXPECT_EQ(free, 1);
  button->interactable = true;
  // The group sits on the canvas, a parent of the button, while the button's own flag is on again.
  // That shows the two switches work independently.
  auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Tap();
  EXPECT_EQ(free, 1) << "a group above switches the button off";
  EXPECT_EQ(image->tint, button->disabled_color);
  // Switched back on, otherwise the last tap would be silent for the wrong reason.
  group->interactable = true;

  GameObject::Destroy(listener);
  Frame();
  Tap();
  // The first tap and this one; the right click and the two taps while disabled did not count.
  EXPECT_EQ(free, 2);
  EXPECT_EQ(by_object, 1) << "the destroyed listener is dropped";
  // The list itself has shrunk, so the dead listener was removed and not merely skipped.
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}

TEST_F(PointerEventTest, AButtonDestroyedByItsOwnClickIsNotCalledAgain) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* image = MakeImage(canvas, "close", {0, 0}, {100, 40});
  auto* button = image->gameObject().AddComponent<engine::Button>();
  // A second handler on the same object, so the click that destroys the object has more than the
  // button to deliver to.
  Record(image);
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    // Destroys the object while its own click is still being delivered.
    GameObject::Destroy(&image->gameObject());
  });
  MoveTo({400, 300});
  Tap();
  Tap();
  EXPECT_EQ(clicks, 1);
  // The second tap lands on the same spot and finds nothing there, and the system no longer holds
  // the destroyed object as its target.
  EXPECT_EQ(engine::UISystem::Get()->PointerTarget(), nullptr);
}

} // namespace
