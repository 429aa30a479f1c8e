#pragma once
// The host on a desktop: stands in for the phone application so every host
// feature can be tried without one. It logs every call, answers the value
// requests from content/host/desktop_host.json (a "-1" answer means "not
// offered", which hides the asking button), grants a rewarded video a few
// seconds after it was asked for, quits on "GameExit", and on
// "CleanPackageData" (account cancellation) erases the game's own data
// folder after a confirmation.

#include "engine/host/host_backend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DesktopHostUi;

struct DesktopHostSettings {
  // Answers to the value requests ("-1": not offered).
  std::string game_name = "Furrowkin";
  std::string mail_box = "-1";             // the part before the game's mail domain
  std::string account_cancellation = "-1"; // "SetZhuXiao"
  std::string more_games = "-1";           // "SetMoreGame"
  std::string policy = "1";                // "SetPolicy"
  // Seconds between "ShowAD_JL" and the reward.
  float reward_delay_seconds = 3.0f;
  // The answer to "erase all data?" when no UI asks the player.
  bool confirm_clean_data = false;
  std::string policy_text = "This game keeps its saves and settings on this computer only.";
  std::string more_games_text = "More games are coming.";
  // Answers of CallForString, by method name.
  std::map<std::string, std::string> values;

  // Reads `file`; a missing file or field keeps the default, a bad one is
  // logged with the file and field name.
  static DesktopHostSettings Load(const std::filesystem::path& file);
};

class DesktopHost final : public HostBackend {
public:
  // Settings from content/host/desktop_host.json.
  DesktopHost();
  explicit DesktopHost(DesktopHostSettings settings);
  ~DesktopHost() override;

  std::string_view Name() const override { return "desktop"; }
  void Call(std::string_view method) override;
  void Call(std::string_view method, const std::string& receiver, const std::string& callback,
            const std::string& value) override;
  std::string CallForString(std::string_view method) override;
  void Update() override;

  // The UI that shows placeholders, pages and questions (not owned; nullptr:
  // log only).
  void SetUi(DesktopHostUi* ui) { ui_ = ui; }
  const DesktopHostSettings& settings() const { return settings_; }

  // Removes everything inside `folder` (never the folder itself, never
  // anything a link inside points to); the number of entries removed, or -1
  // when the folder is not one it may erase.
  static int EraseFolderContents(const std::filesystem::path& folder);

private:
  struct Scheduled {
    double at;
    std::string object_name, method, argument;
  };
  void ShowPlaceholder(std::string_view kind, float seconds);
  void ShowPage(std::string_view title, std::string_view text);
  void CleanPackageData();

  DesktopHostSettings settings_;
  DesktopHostUi* ui_ = nullptr;
  std::vector<Scheduled> scheduled_;
  // Lets a late confirmation answer find out the host is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
