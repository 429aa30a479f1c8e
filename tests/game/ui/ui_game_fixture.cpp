#include "ui_game_fixture.h"

#include "game/game_fixture.h"

#include "engine/core/type_registry.h"
#include "game/data/item_data.h"

namespace fk_test {

FK_ASSET(UiTestMerge)
FK_ASSET(UiTestAuto)
FK_ASSET(UiTestPlain)

std::vector<std::string>& Log() {
  // Built on first use and shared by the test actions, the listeners and TakeLog.
  static std::vector<std::string> log;
  return log;
}

std::string SlotItemId(Furrowkin::ItemSlot* slot) {
  // A null slot and a slot without an item both read as "nothing", so the test actions can log
  // either without a check.
  const Furrowkin::ItemData* item = slot ? slot->GetItem() : nullptr;
  return item ? item->id : "nothing";
}

std::vector<std::string> UIGameTest::TakeLog() {
  // A moved-from vector has no promised content, so it is cleared explicitly before the next
  // events are written.
  std::vector<std::string> out = std::move(Log());
  Log().clear();
  return out;
}

void UIGameTest::SetUp() {
  engine::World::Get().Reset();
  engine::Input::Reset();
  engine::Screen::SetSize(1280, 720);
  engine::UISystem::Start();
  Log().clear();

  data_folder_ = UseTestDataFolder("furrowkin-ui-tests");
  Furrowkin::PlayerData::Unload();

  std::filesystem::path content =
      std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/game/ui/content";
  previous_content_ = engine::ContentFolder();
  engine::SetContentFolder(content);
  {
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(content);
    Furrowkin::TheData::LoadCatalogues("");
  }
  Furrowkin::PlayerData::NewGame("ui");
}

void UIGameTest::TearDown() {
  engine::World::Get().Reset();
  engine::UISystem::Shutdown();
  engine::Input::Reset();
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  Furrowkin::PlayerData::Unload();
  engine::SetContentFolder(previous_content_);
  std::filesystem::remove_all(data_folder_);
}

// ---- building ----

void UIGameTest::Build(const std::function<void()>& build) {
  engine::World::Get().BeginBatch();
  build();
  engine::World::Get().EndBatch();
  // Brings the layout up to date at once, so ScreenPos can be read right after a build without
  // running a frame.
  engine::Canvas::ForceUpdateCanvases();
}

engine::GameObject* UIGameTest::MakeRoot() {
  Build([this] {
    root_ = engine::GameObject::Create("UI");
    root_->AddComponent<engine::Canvas>();
    root_->AddComponent<engine::CanvasScaler>();
    auto* rect = root_->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the root fill its whole area.
    rect->anchor_min = glm::vec2(0.0f);
    rect->anchor_max = glm::vec2(1.0f);
    rect->size_delta = glm::vec2(0.0f);
    root_->AddComponent<Furrowkin::TheUI>();
  });
  return root_;
}

engine::GameObject* UIGameTest::MakeRect(const std::string& name, engine::GameObject* parent,
                                         glm::vec2 pos, glm::vec2 size) {
  engine::GameObject* go =
      engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->anchored_position = pos;
  rect->size_delta = size;
  return go;
}

engine::Text* UIGameTest::Text(const std::string& name, engine::GameObject* parent) {
  auto* text = MakeRect(name, parent, glm::vec2(0.0f), glm::vec2(60.0f, 20.0f))
                   ->AddComponent<engine::Text>();
  // Labels lie over their slot; as pointer targets they would take the press meant for it.
  text->raycast_target = false;
  return text;
}

Furrowkin::PlayerCharacter* UIGameTest::SpawnPlayer(glm::vec3 pos, int id) {
  Furrowkin::PlayerCharacter* player = nullptr;
  Build([&] {
    engine::GameObject* object =
        Asset<engine::Template>("templates/player")->Instantiate(pos, glm::quat(1, 0, 0, 0));
    player = object->GetComponent<Furrowkin::PlayerCharacter>();
    // Set inside the batch, so the id is in place before the player wakes.
    player->player_id = id;
  });
  // There is no floor: the character must not fall away from the UI.
  player->fall_speed = 0.0f;
  player->fall_gravity = 0.0f;
  player->fall_vect = glm::vec3(0.0f);
  Frame();
  return player;
}

// ---- frames and input ----

void UIGameTest::Frame(const std::function<void(engine::InputSink&)>& input, float delta) {
  // The new input frame must open before events are fed in, and the world runs last so that it
  // sees them in the same frame. A null `input` is a frame without new events; a button pressed
  // earlier stays held.
  engine::Input::BeginFrame();
  if (input) input(engine::Input::Sink());
  engine::World::Get().Frame(delta);
}

void UIGameTest::Seconds(float seconds) {
  // Rounds to the nearest whole frame: 0.25 s gives 15.5, cut to 15. Without the half, a quotient
  // just under 15 would lose a frame.
  int frames = static_cast<int>(seconds / kDelta + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

glm::vec2 UIGameTest::ScreenPos(const engine::Component* on) {
  auto* rect = on->gameObject().GetComponent<engine::RectTransform>();
  // World units serve as pixels here, which holds for elements under the screen-space root but not
  // for world-space panels.
  return glm::vec2(rect->WorldCenter());
}

void UIGameTest::MoveTo(glm::vec2 p) {
  Frame([p](engine::InputSink& s) { s.OnMouseMove(p); });
}

void UIGameTest::Press(engine::MouseButton b) {
  Frame([b](engine::InputSink& s) { s.OnMouseButton(b, true); });
}

void UIGameTest::Release(engine::MouseButton b) {
  Frame([b](engine::InputSink& s) { s.OnMouseButton(b, false); });
}

void UIGameTest::Tap(const engine::Component* on, engine::MouseButton b) {
  glm::vec2 p = ScreenPos(on);
  Frame([p, b](engine::InputSink& s) {
    // The move comes first so that the press lands on the element and not where the pointer was
    // before.
    s.OnMouseMove(p);
    s.OnMouseButton(b, true);
    s.OnMouseButton(b, false);
  });
}

void UIGameTest::PressKey(engine::KeyCode key) {
  Frame([key](engine::InputSink& s) {
    s.OnKey(key, true);
    s.OnKey(key, false);
  });
}

} // namespace fk_test
