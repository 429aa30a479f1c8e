// Graphics presets and the player's stored choice: what each preset sets,
// what the first start picks on a software renderer, and what wins.

#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/render/graphics_options.h"
#include "engine/render/null_device.h"
#include "engine/render/render_settings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::GraphicsOptions;
using engine::GraphicsPreset;
using engine::RenderSettings;

// A device with a renderer's name, as a window would report it.
class NamedDevice final : public engine::NullDevice {
public:
  explicit NamedDevice(std::string name) : name_(std::move(name)) {}
  std::string_view Name() const override { return name_; }
  bool HasGpu() const override { return true; }

private:
  std::string name_;
};

class GraphicsOptionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / "furrowkin-graphics-options-test";
    std::filesystem::remove_all(folder_);
    engine::SetDataFolder(folder_);
    engine::Prefs::Reload();
    RenderSettings::Reset();
  }
  void TearDown() override {
    RenderSettings::Reset();
    std::filesystem::remove_all(folder_);
    engine::Prefs::Reload();
  }
  std::filesystem::path folder_;
};

TEST_F(GraphicsOptionsTest, EachPresetSetsTheSettingsItNames) {
  struct Case {
    GraphicsPreset preset;
    const char* name;
    int shadow_resolution;
    int shadow_filter_taps;
    float render_scale;
    bool vertex_lighting;
  };
  for (const Case& c : {Case{GraphicsPreset::Low, "low", 768, 1, 0.5f, true},
                        Case{GraphicsPreset::Medium, "medium", 1024, 1, 1.0f, true},
                        Case{GraphicsPreset::High, "high", 2048, 9, 1.0f, true}}) {
    // From the opposite end, so every named setting has to move.
    RenderSettings::ApplyPreset(c.preset == GraphicsPreset::High ? GraphicsPreset::Low
                                                                 : GraphicsPreset::High);
    RenderSettings::shadows = false;
    RenderSettings::ApplyPreset(c.preset);
    EXPECT_TRUE(RenderSettings::shadows) << c.name;
    EXPECT_EQ(RenderSettings::shadow_resolution, c.shadow_resolution) << c.name;
    EXPECT_EQ(RenderSettings::shadow_filter_taps, c.shadow_filter_taps) << c.name;
    EXPECT_FLOAT_EQ(RenderSettings::render_scale, c.render_scale) << c.name;
    EXPECT_EQ(RenderSettings::vertex_lighting, c.vertex_lighting) << c.name;
    EXPECT_EQ(RenderSettings::PresetName(c.preset), c.name);
    EXPECT_EQ(RenderSettings::ParsePreset(c.name), c.preset);
  }
  // Cheaper presets simplify sooner and draw shadows less far.
  RenderSettings::ApplyPreset(GraphicsPreset::Low);
  float low_lod = RenderSettings::lod_pixels, low_distance = RenderSettings::shadow_distance;
  RenderSettings::ApplyPreset(GraphicsPreset::High);
  EXPECT_GT(low_lod, RenderSettings::lod_pixels);
  EXPECT_LT(low_distance, RenderSettings::shadow_distance);
  EXPECT_EQ(RenderSettings::ParsePreset("HIGH"), GraphicsPreset::High);
  EXPECT_FALSE(RenderSettings::ParsePreset("ultra"));
}

TEST_F(GraphicsOptionsTest, TheFirstStartPicksLowOnASoftwareRendererAndKeepsIt) {
  struct Case {
    const char* renderer;
    GraphicsPreset expected;
  };
  for (const Case& c :
       {Case{"4.5 (Core Profile) Mesa 22.3.6 (llvmpipe (LLVM 15.0.6, 256 bits))",
             GraphicsPreset::Low},
        Case{"3.3 (Core Profile) Mesa 22.3.6 (softpipe)", GraphicsPreset::Low},
        Case{"OpenGL ES 3.0 (Software Rasterizer)", GraphicsPreset::Low},
        Case{"4.6 (Core Profile) Mesa 22.3.6 (AMD Radeon RX 6600)", GraphicsPreset::High}}) {
    engine::Prefs::DeleteAll();
    NamedDevice device(c.renderer);
    EXPECT_EQ(GraphicsOptions::Apply(device), c.expected) << c.renderer;
    engine::Prefs::Reload(); // the next start
    EXPECT_EQ(GraphicsOptions::StoredPreset(), c.expected) << c.renderer;
  }
  // The player's own choice outlives a software renderer.
  GraphicsOptions::ChoosePreset(GraphicsPreset::Medium);
  NamedDevice llvmpipe("llvmpipe");
  EXPECT_EQ(GraphicsOptions::Apply(llvmpipe), GraphicsPreset::Medium);
  EXPECT_FLOAT_EQ(RenderSettings::render_scale, 1.0f);
}

TEST_F(GraphicsOptionsTest, FlagsWinForTheRunAndAStoredScaleForThePreset) {
  NamedDevice gpu("a graphics card");
  GraphicsOptions::ChoosePreset(GraphicsPreset::High);
  GraphicsOptions::ChooseRenderScale(0.8f);
  EXPECT_EQ(GraphicsOptions::Apply(gpu), GraphicsPreset::High);
  EXPECT_FLOAT_EQ(RenderSettings::render_scale, 0.8f);

  // --graphics low --render-scale 0.1 (held to the smallest scale); nothing stored.
  EXPECT_EQ(GraphicsOptions::Apply(gpu, GraphicsPreset::Low, 0.1f), GraphicsPreset::Low);
  EXPECT_FLOAT_EQ(RenderSettings::render_scale, GraphicsOptions::kMinRenderScale);
  EXPECT_EQ(GraphicsOptions::StoredPreset(), GraphicsPreset::High);
  // --graphics alone takes the preset's own scale.
  GraphicsOptions::Apply(gpu, GraphicsPreset::Low);
  EXPECT_FLOAT_EQ(RenderSettings::render_scale, 0.5f);

  // Choosing a preset forgets the stored scale.
  GraphicsOptions::ChoosePreset(GraphicsPreset::Low);
  EXPECT_FALSE(engine::Prefs::HasKey(GraphicsOptions::kRenderScaleKey));
  EXPECT_FLOAT_EQ(RenderSettings::render_scale, 0.5f);

  // A broken stored value falls back to the first-start choice.
  engine::Prefs::SetString(GraphicsOptions::kPresetKey, "ultra");
  EXPECT_EQ(GraphicsOptions::Apply(gpu), GraphicsPreset::High);
}

TEST_F(GraphicsOptionsTest, AHeadlessRunStoresNoChoice) {
  engine::NullDevice headless;
  EXPECT_EQ(GraphicsOptions::Apply(headless), GraphicsPreset::High);
  EXPECT_FALSE(engine::Prefs::HasKey(GraphicsOptions::kPresetKey));
}

} // namespace
