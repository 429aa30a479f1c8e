#include "engine/host/desktop_host.h"

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/host/desktop_host_ui.h"
#include "engine/host/host_bridge.h"
#include "engine/i18n/tr.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kSettingsPath = "host/desktop_host.json";

void LogCall(std::string_view text) {
  LogInfo("Desktop host: " + std::string(text));
}

// ---- settings fields ----

void ReadAnswer(const nlohmann::json& json, const char* field, const std::string& file,
                std::string& out) {
  // An absent field leaves `out` untouched, so the default already in the settings struct stands
  // without a warning.
  auto it = json.find(field);
  if (it == json.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else if (it->is_number_integer()) {
    // Answers are compared and passed on as text, so a bare -1 in the JSON becomes "-1". A
    // fraction such as 1.5 is not an integer and takes the warning branch.
    out = std::to_string(it->get<long long>()); // -1 written as a number
  } else {
    LogWarning(file + ": " + field + ": expected a string, keeping \"" + out + "\"");
  }
}

// Stricter than ReadAnswer: page text must be a JSON string, and a number is refused with a
// warning.
void ReadText(const nlohmann::json& json, const char* field, const std::string& file,
              std::string& out) {
  auto it = json.find(field);
  if (it == json.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    LogWarning(file + ": " + field + ": expected a string");
}

} // namespace

DesktopHostSettings DesktopHostSettings::Load(const std::filesystem::path& file) {
  DesktopHostSettings settings;
  std::string name = file.filename().string();
  // Log messages show the short path, so the default file appears as "host/desktop_host.json" and
  // not as a bare file name.
  if (file.parent_path().filename() == "host") name = std::string("host/") + name;
  std::string error;
  auto bytes = ReadFile(file, &error);
  if (!bytes) {
    LogInfo("Desktop host: no settings file " + name + "; using the defaults");
    return settings;
  }
  // The false argument turns parse exceptions off. Malformed text comes back as a discarded value,
  // which the next check turns into the defaults.
  nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    LogWarning(name + ": not a JSON object; using the default host settings");
    return settings;
  }
  ReadAnswer(json, "game_name", name, settings.game_name);
  ReadAnswer(json, "mail_box", name, settings.mail_box);
  ReadAnswer(json, "account_cancellation", name, settings.account_cancellation);
  ReadAnswer(json, "more_games", name, settings.more_games);
  ReadAnswer(json, "policy", name, settings.policy);
  ReadText(json, "policy_text", name, settings.policy_text);
  ReadText(json, "more_games_text", name, settings.more_games_text);
  if (auto it = json.find("reward_delay_seconds"); it != json.end()) {
    // Zero is accepted and makes the reward due at the next Update. A negative number is refused
    // and the default delay stays.
    if (it->is_number() && it->get<double>() >= 0.0)
      settings.reward_delay_seconds = it->get<float>();
    else
      LogWarning(name + ": reward_delay_seconds: expected a number of seconds, 0 or more");
  }
  if (auto it = json.find("confirm_clean_data"); it != json.end()) {
    if (it->is_boolean())
      settings.confirm_clean_data = it->get<bool>();
    else
      LogWarning(name + ": confirm_clean_data: expected true or false");
  }
  if (auto it = json.find("values"); it != json.end()) {
    if (!it->is_object()) {
      LogWarning(name + ": values: expected an object of method names to strings");
    } else {
      // Entries are judged one by one, so a value that is not a string is skipped and its
      // neighbours are still kept.
      for (auto& [method, value] : it->items()) {
        if (value.is_string())
          settings.values[method] = value.get<std::string>();
        else
          LogWarning(name + ": values." + method + ": expected a string");
      }
    }
  }
  return settings;
}

DesktopHost::DesktopHost()
    : DesktopHost(DesktopHostSettings::Load(ContentFolder() / kSettingsPath)) {}

DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {}

// A confirmation callback may still be held by the UI. Clearing the flag makes it do nothing if it
// runs from here on.
DesktopHost::~DesktopHost() {
  *alive_ = false;
}

void DesktopHost::Call(std::string_view method) {
  LogCall(method);
  if (method == "ShowAD_JL" || method == "ShowTestJL") {
    ShowPlaceholder("rewarded video", settings_.reward_delay_seconds);
    scheduled_.push_back({Time::UnscaledTime() + settings_.reward_delay_seconds,
                          std::string(kRewardReceiver), std::string(kRewardReport), ""});
  } else if (method == "ShowAD_YS") {
    ShowPlaceholder("native", 0.0f);
  } else if (method == "ShowAD_Panel") {
    ShowPlaceholder("panel", 0.0f);
  } else if (method == "StartGame") {
    // Nothing to do on a desktop: the phone shell uses it for its statistics.
  } else if (method == "GameExit") {
    if (bridge_) bridge_->RequestQuit();
  } else if (method == "CleanPackageData") {
    CleanPackageData();
  } else if (method == "MoreGame") {
    ShowPage(Tr("More games"), Tr(settings_.more_games_text));
  } else if (method == "Policy") {
    ShowPage(Tr("Privacy policy"), Tr(settings_.policy_text));
  } else {
    throw HostError("the desktop host has no method " + std::string(method));
  }
}

void DesktopHost::Call(std::string_view method, const std::string& receiver,
                       const std::string& callback, const std::string& value) {
  LogCall(std::string(method) + "(" + receiver + ", " + callback + ", " + value + ")");
  // Points into settings_, so nothing is copied while choosing. An unknown method throws before
  // the pointer is used. `value` is only logged and does not affect the answer.
  const std::string* answer = nullptr;
  if (method == "SetGameName")
    answer = &settings_.game_name;
  else if (method == "SetEmail")
    answer = &settings_.mail_box;
  else if (method == "SetZhuXiao")
    answer = &settings_.account_cancellation;
  else if (method == "SetMoreGame")
    answer = &settings_.more_games;
  else if (method == "SetPolicy")
    answer = &settings_.policy;
  else
    throw HostError("the desktop host has no method " + std::string(method));
  if (bridge_) bridge_->PostCallback(receiver, callback, *answer);
}

// A name missing from the settings' "values" object throws and does not return an empty string, so
// each method asked for this way needs an entry there.
std::string DesktopHost::CallForString(std::string_view method) {
  LogCall(std::string(method) + "() for a value");
  auto it = settings_.values.find(std::string(method));
  if (it == settings_.values.end())
    throw HostError("the desktop host has no value " + std::string(method));
  return it->second;
}

void DesktopHost::Update() {
  if (scheduled_.empty()) return;
  double now = Time::UnscaledTime();
  // Entries that are not due yet move to a new list in their original order, which then replaces
  // the old one.
  std::vector<Scheduled> later;
  for (Scheduled& s : scheduled_) {
    if (now >= s.at) {
      LogCall("the " + s.method + " callback for " + s.object_name);
      if (bridge_) bridge_->PostCallback(s.object_name, s.method, s.argument);
    } else {
      later.push_back(std::move(s));
    }
  }
  scheduled_ = std::move(later);
}

void DesktopHost::ShowPlaceholder(std::string_view kind, float seconds) {
  if (ui_)
    ui_->ShowPlaceholderAd(kind, seconds);
  else
    LogCall("(a " + std::string(kind) + " advertisement would show here)");
}

void DesktopHost::ShowPage(std::string_view title, std::string_view text) {
  if (ui_)
    ui_->ShowTextPage(title, text);
  else
    LogCall("page \"" + std::string(title) + "\": " + std::string(text));
}

void DesktopHost::CleanPackageData() {
  auto erase = [](bool yes) {
    if (!yes) {
      LogCall("erasing the game's data was declined");
      return;
    }
    int removed = EraseFolderContents(DataFolder());
    if (removed >= 0) {
      LogCall("erased the game's data (" + std::to_string(removed) + " entries)");
      Prefs::Reload();
    }
  };
  if (!ui_) {
    erase(settings_.confirm_clean_data);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ui_->AskConfirmation(Tr("Erase every save and setting of this game?"), [alive, erase](bool yes) {
    if (auto host = alive.lock(); host && *host) erase(yes);
  });
}

int DesktopHost::EraseFolderContents(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Normalising first resolves ".." parts, so "/data/.." becomes "/" and is caught as a root.
  // Empty and relative paths are refused too.
  fs::path target = folder.lexically_normal();
  bool refused = target.empty() || !target.is_absolute() || target == target.root_path();
  // Never a home folder or a folder above it, whatever the data folder was set to.
  if (const char* home = std::getenv("HOME"); !refused && home && *home) {
    fs::path home_path = fs::path(home).lexically_normal();
    auto rel = home_path.lexically_relative(target);
    // The path from target to home starts with ".." unless target is home or lies above it. With
    // home /home/u, target /home gives "u" and is refused, while /home/u/game gives ".." and
    // passes.
    refused = !rel.empty() && *rel.begin() != "..";
  }
  // A missing folder counts as nothing to erase and returns 0, which callers can tell apart from
  // the -1 of a refusal.
  if (!refused && !fs::is_directory(target, ec)) {
    LogWarning("Desktop host: no data folder to erase at " + target.string());
    return 0;
  }
  if (refused) {
    LogError("Desktop host: refusing to erase " + target.string() +
             ": not a folder of the game's own");
    return -1;
  }
  // List first, then remove, so the listing is not changed under it.
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, ec))
    entries.push_back(entry.path());
  if (ec) LogWarning("Desktop host: could not list " + target.string() + ": " + ec.message());
  // Counts direct entries of the folder, so a subfolder with fifty files adds one. An entry that
  // fails is logged and skipped, and the rest are still tried.
  int removed = 0;
  for (const fs::path& entry : entries) {
    std::error_code remove_error;
    // remove_all never follows links: a link is removed, not what it points to.
    fs::remove_all(entry, remove_error);
    if (remove_error)
      LogWarning("Desktop host: could not erase " + entry.string() + ": " + remove_error.message());
    else
      ++removed;
  }
  return removed;
}

} // namespace engine
