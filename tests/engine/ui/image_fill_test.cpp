/*
 * Checks the quads that an image hands to the renderer for its fill and slice settings, along with
 * the rule for which picture paths may be loaded. The geometry tests set fields on one image, call
 * PopulateMesh and inspect the mesh. Quads() converts corners to fractions of the rectangle,
 * Near() compares them and Show() prints them when a case fails. A quad's corners run bottom left,
 * top left, top right, bottom right, so corners 0 and 2 span its diagonal.
 */
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_sprite.h"
#include "ui_fixture.h"

#include <sstream>

namespace {

using engine::FillMethod;
using engine::ImageType;
using Corners = std::vector<glm::vec2>;

// Each quad's corners in 0..1 of the image's 100x100 rectangle.
std::vector<Corners> Quads(const engine::UIMesh& mesh) {
  std::vector<Corners> out;
  for (const auto& q : mesh.quads()) {
    Corners c;
    // The rectangle is centred on its origin, so positions run from -50 to 50: (-25, 50) becomes
    // (0.25, 1). Another size or pivot would need other numbers.
    for (const auto& v : q.corners) c.push_back((v.position + glm::vec2(50.0f)) / 100.0f);
    out.push_back(c);
  }
  return out;
}

// Order counts, both of the quads and of the corners within each, so the right shape with a
// different winding is still a mismatch.
bool Near(const std::vector<Corners>& a, const std::vector<Corners>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < 4; ++k)
      if (glm::any(glm::greaterThan(glm::abs(a[i][k] - b[i][k]), glm::vec2(1e-4f)))) return false;
  return true;
}

std::string Show(const std::vector<Corners>& quads) {
  std::ostringstream s;
  for (const auto& q : quads) {
    s << "[";
    for (const auto& c : q) s << "(" << c.x << "," << c.y << ")";
    s << "]";
  }
  return s.str();
}

class ImageFillTest : public ui_test::UITest {};

TEST_F(ImageFillTest, FillAmountsProduceTheExpectedQuads) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* image = MakeImage(canvas, "fill", {0, 0}, {100, 100});
  image->type = ImageType::Filled;
  // Y points up, so top is at 1. The radial cases are built from these edge midpoints, the centre
  // and the rectangle's own corners.
  glm::vec2 c(0.5f), top(0.5f, 1), right(1, 0.5f), left(0, 0.5f), bottom(0.5f, 0);
  // The meaning of origin depends on the method: 0 is left and 1 right for horizontal, 0 is bottom
  // for vertical, and for radial 0 is bottom and 2 top. Radial fills use one quad per quarter
  // touched. A triangle repeats a corner: an eighth is 45 degrees and ends exactly at (1, 1),
  // which is listed twice.
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Corners> quads;
  } cases[] = {
      {"horizontal from the left",
       FillMethod::Horizontal,
       0,
       true,
       0.25f,
       {{{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}}},
      {"horizontal from the right",
       FillMethod::Horizontal,
       1,
       true,
       0.25f,
       {{{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}}},
      {"vertical from the bottom",
       FillMethod::Vertical,
       0,
       true,
       0.5f,
       {{{0, 0}, {0, 0.5f}, {1, 0.5f}, {1, 0}}}},
      {"empty", FillMethod::Horizontal, 0, true, 0.0f, {}},
      {"full radial is the whole rectangle",
       FillMethod::Radial360,
       2,
       true,
       1.0f,
       {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
      {"a clockwise quarter from the top",
       FillMethod::Radial360,
       2,
       true,
       0.25f,
       {{c, top, {1, 1}, right}}},
      {"an eighth is a triangle",
       FillMethod::Radial360,
       2,
       true,
       0.125f,
       {{c, top, {1, 1}, {1, 1}}}},
      {"a counter-clockwise quarter from the top",
       FillMethod::Radial360,
       2,
       false,
       0.25f,
       {{c, left, {0, 1}, top}}},
      {"half, clockwise from the top",
       FillMethod::Radial360,
       2,
       true,
       0.5f,
       {{c, top, {1, 1}, right}, {c, right, {1, 0}, bottom}}},
      {"three eighths from the bottom, counter-clockwise",
       FillMethod::Radial360,
       0,
       false,
       0.375f,
       {{c, {1, 1}, right, right}, {c, right, {1, 0}, bottom}}},
  };
  for (const Case& k : cases) {
    // The image is reused, so each case sets all four fill settings and nothing carries over from
    // the one before.
    image->fill_method = k.method;
    image->fill_origin = k.origin;
    image->fill_clockwise = k.clockwise;
    image->SetFillAmount(k.amount);
    engine::UIMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_TRUE(Near(Quads(mesh), k.quads)) << k.name << ": " << Show(Quads(mesh));
  }
}

TEST_F(ImageFillTest, UVsFollowTheFillAndSlicingKeepsBorders) {
  engine::Image pixels;
  pixels.width = 40;
  pixels.height = 20;
  // Four bytes per pixel.
  pixels.pixels.assign(40 * 20 * 4, 255);
  auto texture = std::make_shared<engine::Texture>(pixels, "test");
  // The right half of the picture, with a 4-pixel frame.
  auto sprite =
      std::make_shared<engine::UISprite>(texture, glm::vec4(20, 0, 20, 20), glm::vec4(4, 4, 4, 4));
  engine::Canvas* canvas = MakeCanvas();
  engine::UIImage* image = MakeImage(canvas, "icon", {0, 0}, {100, 100});
  image->SetSprite(sprite);

  image->type = ImageType::Filled;
  image->fill_method = FillMethod::Horizontal;
  // The sprite covers texels 20 to 40 of 40, u from 0.5 to 1. Filling half of it must stop at
  // 0.75, not at the middle of the whole texture.
  image->SetFillAmount(0.5f);
  engine::UIMesh mesh;
  image->PopulateMesh(mesh);
  ASSERT_EQ(mesh.quads().size(), 1u);
  EXPECT_EQ(mesh.quads()[0].texture, texture.get());
  EXPECT_NEAR(mesh.quads()[0].corners[0].uv.x, 0.5f, 1e-5f);  // the half's left edge
  EXPECT_NEAR(mesh.quads()[0].corners[2].uv.x, 0.75f, 1e-5f); // half way across that half

  image->type = ImageType::Sliced;
  // Emptied first, so that the nine pieces counted below come from the sliced image alone.
  mesh.Clear();
  image->PopulateMesh(mesh);
  ASSERT_EQ(mesh.quads().size(), 9u);
  // The bottom-left corner piece keeps its 4 pixels (units) and 4 texels.
  const auto& corner = mesh.quads()[0].corners;
  EXPECT_NEAR(corner[2].position.x - corner[0].position.x, 4.0f, 1e-4f);
  // Four texels of a texture 40 wide are 0.1 in u, measured against the whole texture and not the
  // sprite.
  EXPECT_NEAR(corner[2].uv.x - corner[0].uv.x, 4.0f / 40.0f, 1e-5f);

  image->SetNativeSize();
  // The native size is that of the sprite's rectangle, not of the 40x20 texture.
  EXPECT_EQ(image->rectTransform()->Size(), glm::vec2(20, 20));
}

TEST_F(ImageFillTest, PicturesOutsideTheContentFolderAreRefused) {
  EXPECT_FALSE(engine::UISprite::IsContentPath("/etc/passwd"));
  // Starts inside a folder but climbs two levels, ending above the content folder.
  EXPECT_FALSE(engine::UISprite::IsContentPath("icons/../../secret.png"));
  EXPECT_TRUE(engine::UISprite::IsContentPath("icons/hoe.png"));
  // Capturing starts before the load so that the refusal, which must name the path, is caught.
  engine::LogCapture log;
  EXPECT_EQ(engine::UISprite::Load("../outside.png"), nullptr);
  EXPECT_TRUE(log.Contains("../outside.png"));
}

} // namespace
