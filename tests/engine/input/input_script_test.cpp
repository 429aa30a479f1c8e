/*
 * Follows input scripts from text to playback and back to a recorded file. InputScript::Parse
 * yields commands and errors, ScriptedInputBackend plays the commands over successive polls, and
 * InputSystem drives that back end while tests read the static Input facade. Input is shared by
 * the whole process, so tests that play a script reset it to keep keys and pointer positions from
 * leaking. DownFrames and Trace reduce a play to plain lists that can be compared.
 */
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputCommand;
using engine::InputScript;

TEST(InputScriptParse, EveryCommandReadsBackAsWritten) {
  // Each line in its canonical spelling formats back to itself.
  const std::vector<std::string> lines = {
      "wait 30f",
      "wait 2s",
      "wait 0.5s",
      "key W down",
      "key LeftShift up",
      "key 1 press",
      "mouse move 10 20.5",
      "mouse delta -3 4",
      "mouse down left",
      "mouse up right",
      "click screen 640 360 left",
      "tap world 1 0 -2.5",
      "scroll -1",
      "touch 0 down 5 6",
      "touch 1 move 7 8",
      "touch 1 up 7 8",
      "text hello world",
      "pad connect",
      "pad disconnect",
      "pad button South press",
      "pad axis RightX -0.25",
      "quit",
  };
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  InputScript script = InputScript::Parse(text, "all.txt");
  ASSERT_TRUE(script.Errors().empty()) << script.Errors().front();
  ASSERT_EQ(script.Commands().size(), lines.size());
  // Line numbers count from 1, and the text has one command per line without gaps, so command i
  // sits on line i + 1.
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(InputScript::Format(script.Commands()[i]), lines[i]);
    EXPECT_EQ(script.Commands()[i].line, int(i) + 1);
  }
}

// Six lines give four commands, because the comment and the blank line yield none. The rest shows
// what is tolerated: leading spaces, a space before the unit, a trailing comment, a CRLF ending,
// "enter" for Return, and a click without a button, which means left.
TEST(InputScriptParse, OtherSpellingsCommentsAndBlankLines) {
  InputScript script = InputScript::Parse("# a comment\n\n  wait 30 f\nwait 2 s  # trailing "
                                          "comment\r\nkey enter down\nclick screen 1 2\n",
                                          "x");
  ASSERT_TRUE(script.Errors().empty());
  ASSERT_EQ(script.Commands().size(), 4u);
  EXPECT_EQ(script.Commands()[0].frames, 30);
  EXPECT_EQ(script.Commands()[1].seconds, 2.0);
  EXPECT_EQ(script.Commands()[2].key, engine::KeyCode::Return);
  EXPECT_EQ(script.Commands()[3].button, engine::MouseButton::Left);
}

TEST(InputScriptParse, BadLinesNameFileAndLineAndAreSkipped) {
  struct Case {
    const char* line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"jump", "unknown command \"jump\""},
      {"wait 3x", "unknown wait unit"},
      {"wait -1f", "not a whole number of frames"},
      {"wait 1.5f", "not a whole number of frames"},
      {"key Banana down", "unknown key \"Banana\""},
      {"key W sideways", "expected down, up or press"},
      {"mouse move 1", "mouse move X Y"},
      {"click screen a b", "click screen X Y"},
      {"tap world 1 2", "tap world X Y Z"},
      {"touch 0 hover 1 2", "expected down, move or up"},
      {"pad button Q down", "unknown gamepad button"},
      {"scroll lots", "scroll D"},
      {"quit now", "takes nothing"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    InputScript script =
        InputScript::Parse(std::string("key W down\n") + c.line + "\nkey W up\n", "play.txt");
    ASSERT_EQ(script.Errors().size(), 1u) << c.line;
    EXPECT_NE(script.Errors()[0].find("play.txt:2: "), std::string::npos) << script.Errors()[0];
    EXPECT_NE(script.Errors()[0].find(c.says), std::string::npos) << script.Errors()[0];
    EXPECT_EQ(script.Commands().size(), 2u) << "the good lines stay";
    EXPECT_TRUE(log.Contains("play.txt:2:"));
  }
}

// Load reports a missing file through the returned script, with no commands and one error, so a
// caller has to look at Errors() to tell it from an empty script.
TEST(InputScriptParse, MissingFileIsAnErrorNotACrash) {
  engine::LogCapture log;
  InputScript script = InputScript::Load("/nonexistent/input.txt");
  EXPECT_TRUE(script.Commands().empty());
  ASSERT_EQ(script.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("/nonexistent/input.txt"));
}

// The frame on which each key went down, over `frames` polls at `dt`.
std::vector<uint64_t> DownFrames(const char* text, int frames, float dt) {
  // Reset before and after, so a key held by an earlier play neither hides a press here nor stays
  // behind. Each call builds its own system and so starts at the first command.
  Input::Reset();
  engine::InputSystem system(
      std::make_unique<engine::ScriptedInputBackend>(InputScript::Parse(text, "t")));
  std::vector<uint64_t> out;
  // Frames count from 1 to match the script's timing: commands ahead of the first wait run in poll
  // 1, and "wait 30f" after them leads to frame 31.
  for (int f = 1; f <= frames; ++f) {
    system.Poll(dt);
    if (Input::GetKeyDown(engine::KeyCode::K)) out.push_back(uint64_t(f));
  }
  Input::Reset();
  return out;
}

// 1/60 and 1/30 have no exact float value, so adding up steps can land slightly beside 2 s.
// Expecting exactly frames 121 and 61 pins down that a wait in seconds absorbs this error. In the
// last case "wait 0f" stays on frame 1, and the two one-frame waits lead to frame 3.
TEST(ScriptedTiming, WaitsCountFramesAndSeconds) {
  // Commands before the first wait run on frame 1.
  EXPECT_EQ(DownFrames("key K press\nwait 30f\nkey K press\n", 40, 1.0f / 60.0f),
            (std::vector<uint64_t>{1, 31}));
  // 2 s at 60 frames a second: 120 frames later, exactly.
  EXPECT_EQ(DownFrames("key K press\nwait 2s\nkey K press\n", 200, 1.0f / 60.0f),
            (std::vector<uint64_t>{1, 121}));
  // At 30 frames a second the same wait is 60 frames.
  EXPECT_EQ(DownFrames("wait 2s\nkey K press\n", 100, 1.0f / 30.0f), (std::vector<uint64_t>{61}));
  // Zero waits do not stall; waits add up.
  EXPECT_EQ(DownFrames("wait 0f\nkey K press\nwait 1f\nwait 1f\nkey K press\n", 10, 0.1f),
            (std::vector<uint64_t>{1, 3}));
}

// Polls the back end directly, without an InputSystem. Polls 1 and 2 pass in the wait, poll 3
// presses K and poll 4 releases it. Finished() has to stay false until the release, or a caller
// that stops on it would leave the key held.
TEST(ScriptedTiming, FinishesAfterTheLastCommandAndItsRelease) {
  engine::ScriptedInputBackend backend(InputScript::Parse("wait 2f\nkey K press\n", "t"));
  engine::InputSink& sink = Input::Sink();
  EXPECT_FALSE(backend.Finished());
  backend.Poll(sink, 0.1f);
  backend.Poll(sink, 0.1f);
  EXPECT_FALSE(backend.Finished());
  backend.Poll(sink, 0.1f); // frame 3: pressed
  EXPECT_FALSE(backend.Finished()) << "its release is still due";
  backend.Poll(sink, 0.1f);
  EXPECT_TRUE(backend.Finished());
  Input::Reset();
}

TEST(ScriptedTiming, TapWorldWithoutACameraIsSkippedWithALogLine) {
  Input::Reset();
  // The projection is static state, so it is cleared here in case something set one earlier.
  Input::SetWorldToScreen(nullptr);
  engine::LogCapture log;
  engine::InputSystem system(std::make_unique<engine::ScriptedInputBackend>(
      InputScript::Parse("tap world 1 2 3\n", "taps.txt")));
  system.Poll(0.1f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(log.Contains("taps.txt:1: tap world"));
}

TEST(ScriptedTiming, TapWorldClicksWhereTheProjectionSays) {
  Input::Reset();
  // A simple projection that takes x and z as screen coordinates and drops y, so world (30, 0, 40)
  // lands on (30, 40).
  Input::SetWorldToScreen(
      [](glm::vec3 w) { return std::optional<glm::vec2>(glm::vec2(w.x, w.z)); });
  engine::InputSystem system(std::make_unique<engine::ScriptedInputBackend>(
      InputScript::Parse("tap world 30 0 40\n", "t")));
  system.Poll(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 40));
  // Removed again so that later tests do not tap through this projection.
  Input::SetWorldToScreen(nullptr);
  Input::Reset();
}

// What the facade reads each frame, for comparing two plays.
std::vector<std::string> Trace(engine::InputSystem& system, int frames) {
  // One string per frame, so a failed comparison points at the frame that differs. It mixes
  // one-frame values, such as key down, deltas and scroll, with lasting ones, such as held keys
  // and pointer position, so a replay that is a frame off shows up.
  std::vector<std::string> out;
  for (int f = 0; f < frames; ++f) {
    system.Poll(1.0f / 60.0f);
    glm::vec2 p = Input::MousePosition(), d = Input::MouseDelta();
    out.push_back(std::to_string(Input::GetKeyDown("W")) + std::to_string(Input::GetKey("W")) +
                  std::to_string(Input::GetMouseButtonDown(0)) +
                  std::to_string(Input::GetMouseButton(1)) + " " + std::to_string(p.x) + "," +
                  std::to_string(p.y) + " " + std::to_string(d.x) + "," + std::to_string(d.y) +
                  " " + std::to_string(Input::MouseScrollDelta().y) + " " +
                  std::to_string(Input::TouchCount()) + " " + Input::TextInput());
  }
  return out;
}

TEST(InputRecorder, ARecordedSessionReplaysFrameForFrame) {
  const char* session =
      "wait 3f\nkey W down\nmouse move 100 50\nwait 2f\nclick screen 200 80\nmouse delta 5 -3\n"
      "wait 1f\nmouse down right\nscroll 2\ntext hi\nwait 4f\nkey W up\nmouse up right\n"
      "touch 3 down 9 9\nwait 1f\ntouch 3 up 9 9\n";
  std::string path = ::testing::TempDir() + "recorded_input.txt";
  Input::Reset();
  std::vector<std::string> original;
  {
    // The inner scope destroys this system before the file is loaded, so the recording has ended
    // by the time it is read.
    engine::InputSystem system(
        std::make_unique<engine::ScriptedInputBackend>(InputScript::Parse(session, "s")));
    ASSERT_TRUE(system.StartRecording(path));
    // The waits add up to 11 frames, so the last command runs on frame 12; 16 frames also cover
    // what follows the final touch release.
    original = Trace(system, 16);
  }
  // The replay has to start from the same blank state. With the pointer left where the first play
  // ended, its first mouse delta would differ.
  Input::Reset();
  InputScript recorded = InputScript::Load(path);
  ASSERT_TRUE(recorded.Errors().empty()) << recorded.Errors().front();
  engine::InputSystem replay(std::make_unique<engine::ScriptedInputBackend>(std::move(recorded)));
  EXPECT_EQ(Trace(replay, 16), original);
  Input::Reset();
}

// A recording that cannot open its file returns false and leaves no recorder attached, and the
// path is logged.
TEST(InputRecorder, UnwritableFileIsRefused) {
  engine::LogCapture log;
  engine::InputSystem system(
      std::make_unique<engine::ScriptedInputBackend>(InputScript::Parse("", "s")));
  EXPECT_FALSE(system.StartRecording("/nonexistent-folder/rec.txt"));
  EXPECT_EQ(system.recorder(), nullptr);
  EXPECT_TRUE(log.Contains("/nonexistent-folder/rec.txt"));
}

} // namespace
