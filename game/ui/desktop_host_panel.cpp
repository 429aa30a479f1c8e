#include "game/ui/desktop_host_panel.h"

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <string>

namespace Furrowkin {

FK_COMPONENT(DesktopHostView)

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kPaper{1.0f, 0.965f, 0.878f, 1.0f};
constexpr glm::vec4 kFrame{0.36f, 0.23f, 0.1f, 1.0f};
constexpr glm::vec4 kInk{0.23f, 0.165f, 0.09f, 1.0f};
constexpr glm::vec4 kGreen{0.25f, 0.56f, 0.23f, 1.0f};
constexpr glm::vec4 kRed{0.85f, 0.33f, 0.31f, 1.0f};
constexpr glm::vec4 kGrey{0.55f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// With equal anchors `size` is the size itself; with anchors 0 and 1 it is added to the parent's
// size, so zero fills the parent and negative values shrink it.
engine::RectTransform* Rect(engine::GameObject* go, glm::vec2 amin, glm::vec2 amax, glm::vec2 pos,
                            glm::vec2 size) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->anchor_min = amin;
  rect->anchor_max = amax;
  rect->anchored_position = pos;
  rect->size_delta = size;
  return rect;
}

engine::GameObject* Box(const char* name, engine::Transform* parent, glm::vec2 amin, glm::vec2 amax,
                        glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Rect(go, amin, amax, pos, size);
  go->AddComponent<engine::UIImage>()->color = color;
  return go;
}

engine::Text* Label(const char* name, engine::Transform* parent, glm::vec2 amin, glm::vec2 amax,
                    glm::vec2 pos, glm::vec2 size, int font_size, glm::vec4 color,
                    engine::TextAnchor align) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Rect(go, amin, amax, pos, size);
  auto* text = go->AddComponent<engine::Text>();
  text->font_size = font_size;
  text->color = color;
  text->alignment = align;
  // Keeps a caption from catching the clicks meant for the button under it.
  text->raycast_target = false;
  return text;
}

engine::Button* MakeButton(const char* name, std::string_view caption, engine::Transform* parent,
                           glm::vec2 anchor, glm::vec2 pos, glm::vec4 color) {
  engine::GameObject* go = Box(name, parent, anchor, anchor, pos, glm::vec2(160.0f, 56.0f), color);
  Label("Caption", &go->transform(), glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f),
        glm::vec2(0.0f), 24, kWhite, engine::TextAnchor::MiddleCenter)
      ->SetSourceText(caption);
  return go->AddComponent<engine::Button>();
}

// A dimmed full-screen layer with a framed paper box in the middle.
engine::Transform* Dialog(const char* name, engine::Transform* root, glm::vec2 size,
                          engine::GameObject** layer) {
  *layer =
      Box(name, root, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f), kDim);
  // Nesting sets the drawing order: the frame is a child of the dim layer and the paper a child of
  // the frame. The caller gets the layer through `layer` to switch the whole dialog, and the paper
  // as the parent for its contents.
  engine::GameObject* frame = Box("Frame", &(*layer)->transform(), glm::vec2(0.5f), glm::vec2(0.5f),
                                  glm::vec2(0.0f), size, kFrame);
  // Stretched over the frame less 12 units each way: a 560 by 320 frame holds a 548 by 308 paper,
  // and the rest shows as the border.
  engine::GameObject* paper = Box("Paper", &frame->transform(), glm::vec2(0.0f), glm::vec2(1.0f),
                                  glm::vec2(0.0f), glm::vec2(-12.0f), kPaper);
  (*layer)->SetActive(false);
  return &paper->transform();
}

} // namespace

// ---- the view ----

void DesktopHostView::Update() {
  if (!ad_timed || !ad_layer.Get() || !ad_layer->ActiveSelf()) return;
  // Unscaled time, so the countdown does not depend on the game's time scale.
  ad_timer -= engine::Time::UnscaledDeltaTime();
  if (ad_timer <= 0.0f) CloseAd();
}

void DesktopHostView::OnDestroy() {
  // The queue is emptied before any callback runs, so a callback that touches `questions` cannot
  // disturb this loop. Each waiting question gets its answer, not just the one on screen.
  std::vector<Question> open = std::move(questions);
  questions.clear();
  for (Question& q : open)
    if (q.answer) q.answer(false);
}

void DesktopHostView::CloseAd() {
  ad_timed = false;
  if (engine::GameObject* layer = ad_layer.Get()) layer->SetActive(false);
}

void DesktopHostView::ClosePage() {
  if (engine::GameObject* layer = page_layer.Get()) layer->SetActive(false);
}

// Answers the front question, the one on screen; does nothing when none is waiting.
void DesktopHostView::Answer(bool yes) {
  if (questions.empty()) return;
  // The question leaves the queue and the next one is shown before the callback runs. A callback
  // may therefore ask another question: with an empty queue it shows at once, otherwise it waits
  // behind the others. Calling back first would leave the answered question at the front.
  Question q = std::move(questions.front());
  questions.erase(questions.begin());
  ShowNextQuestion();
  if (q.answer) q.answer(yes);
}

// Brings the dialog in line with the queue: the front question's text, or a hidden layer when the
// queue is empty. It removes nothing, so Answer must drop the old question first.
void DesktopHostView::ShowNextQuestion() {
  engine::GameObject* layer = confirm_layer.Get();
  if (!layer) return;
  if (questions.empty()) {
    layer->SetActive(false);
    return;
  }
  if (engine::Text* t = confirm_text.Get()) t->SetText(questions.front().text);
  layer->SetActive(true);
}

// ---- the panel ----

DesktopHostView& DesktopHostPanel::View() {
  if (DesktopHostView* view = view_.Get()) return *view;

  engine::GameObject* root = engine::GameObject::Create("DesktopHostScreens");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sort_order = kCanvasSortOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->ui_scale_mode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler->reference_resolution = glm::vec2(1280.0f, 720.0f);
  scaler->match_width_or_height = 0.5f;
  Rect(root, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
  auto* view = root->AddComponent<DesktopHostView>();
  engine::SceneManager::DontDestroyOnLoad(root);
  engine::Transform* rt = &root->transform();
  const glm::vec2 top(0.5f, 1.0f), bottom(0.5f, 0.0f);

  engine::GameObject* layer = nullptr;
  engine::Transform* ad = Dialog("Advertisement", rt, glm::vec2(560.0f, 320.0f), &layer);
  view->ad_layer = layer;
  ad->gameObject().GetComponent<engine::UIImage>()->color = kGrey;
  view->ad_text = Label("Kind", ad, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f, 20.0f),
                        glm::vec2(-40.0f, -80.0f), 30, kWhite, engine::TextAnchor::MiddleCenter);
  MakeButton("Close", engine::TrMark("关闭"), ad, bottom, glm::vec2(0.0f, 44.0f), kFrame)
      ->onClick.AddListener(view, [view] { view->CloseAd(); });

  engine::Transform* page = Dialog("Page", rt, glm::vec2(900.0f, 600.0f), &layer);
  view->page_layer = layer;
  view->page_title = Label("Title", page, top, top, glm::vec2(0.0f, -40.0f),
                           glm::vec2(820.0f, 50.0f), 32, kInk, engine::TextAnchor::MiddleCenter);
  view->page_text = Label("Text", page, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f, 10.0f),
                          glm::vec2(-80.0f, -200.0f), 22, kInk, engine::TextAnchor::UpperLeft);
  MakeButton("Close", engine::TrMark("关闭"), page, bottom, glm::vec2(0.0f, 44.0f), kGreen)
      ->onClick.AddListener(view, [view] { view->ClosePage(); });

  engine::Transform* confirm = Dialog("Confirm", rt, glm::vec2(600.0f, 300.0f), &layer);
  view->confirm_layer = layer;
  view->confirm_text =
      Label("Question", confirm, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f, 40.0f),
            glm::vec2(-60.0f, -120.0f), 26, kInk, engine::TextAnchor::MiddleCenter);
  MakeButton("Yes", engine::TrMark("确定"), confirm, bottom, glm::vec2(-110.0f, 50.0f), kGreen)
      ->onClick.AddListener(view, [view] { view->Answer(true); });
  MakeButton("No", engine::TrMark("取消"), confirm, bottom, glm::vec2(110.0f, 50.0f), kRed)
      ->onClick.AddListener(view, [view] { view->Answer(false); });

  view_ = view;
  return *view;
}

void DesktopHostPanel::ShowPlaceholderAd(std::string_view kind, float seconds) {
  DesktopHostView& view = View();
  if (engine::Text* t = view.ad_text.Get()) t->SetSourceText("广告 ({0})", {std::string(kind)});
  view.ad_timed = seconds > 0.0f;
  view.ad_timer = seconds;
  if (engine::GameObject* layer = view.ad_layer.Get()) layer->SetActive(true);
}

void DesktopHostPanel::ShowTextPage(std::string_view title, std::string_view text) {
  DesktopHostView& view = View();
  if (engine::Text* t = view.page_title.Get()) t->SetText(title);
  if (engine::Text* t = view.page_text.Get()) t->SetText(text);
  if (engine::GameObject* layer = view.page_layer.Get()) layer->SetActive(true);
}

void DesktopHostPanel::AskConfirmation(std::string_view question,
                                       std::function<void(bool)> answer) {
  DesktopHostView& view = View();
  view.questions.push_back(DesktopHostView::Question{std::string(question), std::move(answer)});
  // A size of 1 means nothing was waiting, so the new question shows now. Otherwise one is already
  // on screen, and Answer brings up the rest in turn.
  if (view.questions.size() == 1) view.ShowNextQuestion();
}

} // namespace Furrowkin
