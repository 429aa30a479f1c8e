/*
 * Registers the test classes by name so that content files can use them, and implements their
 * lifecycle methods and the temporary content folder. Components append to one shared journal as
 * they are called, which lets tests check the order across objects; the fixture clears it before
 * each test.
 */
#include "content_test_types.h"

#include "engine/core/type_registry.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fk_test {

FK_ASSET(TestGroup)
FK_ASSET(TestItem)
FK_ASSET(TestTool)
FK_ASSET(TestRecipe)
FK_ASSET(TestSound)
FK_COMPONENT(TestLamp)
FK_COMPONENT(TestDoor)
FK_COMPONENT(TestBigDoor)
FK_COMPONENT(TestFirst)
FK_COMPONENT(TestAbstract)

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void TestLamp::Awake() {
  Journal().push_back("Lamp.Awake " + gameObject().name());
}

void TestLamp::OnEnable() {
  Journal().push_back("Lamp.OnEnable " + gameObject().name());
}

void TestDoor::Awake() {
  Journal().push_back("Door.Awake " + gameObject().name());
  // Awake keeps a copy of what it saw, so a test can tell whether references were already filled
  // in at that point. Without a lamp, the brightness stays at -1.
  hinge_at_awake = hinge;
  if (TestLamp* l = lamp.Get()) lamp_brightness_at_awake = l->brightness;
}

void TestFirst::Awake() {
  Journal().push_back("First.Awake " + gameObject().name());
}

TempContent::TempContent() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running at once, and the counter separates folders
  // within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("furrowkin-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempContent::~TempContent() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempContent::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::filesystem::path TestContent(const std::string& name) {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests" / "data" / "content" / name;
}

} // namespace fk_test
