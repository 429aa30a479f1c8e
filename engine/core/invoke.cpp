#include "engine/core/invoke.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <map>

namespace engine {

namespace {
// The transparent comparator std::less<> lets find take a string_view without building a
// std::string for each lookup.
struct Registry {
  std::map<std::string, std::vector<MethodRegistry::Call>, std::less<>> plain;
  std::map<std::string, std::vector<MethodRegistry::CallString>, std::less<>> with_string;
};
// A function-local static is built on first use. FK_METHOD registrars are static objects in other
// source files, whose construction order is not fixed, so a plain global here could be used before
// it exists.
Registry& Methods() {
  static Registry registry;
  return registry;
}
} // namespace

void MethodRegistry::Register(std::string_view name, Call call) {
  Methods().plain[std::string(name)].push_back(call);
}

void MethodRegistry::RegisterString(std::string_view name, CallString call) {
  Methods().with_string[std::string(name)].push_back(call);
}

// Several classes may register the same name. Each call refuses a target that is not of its class,
// and the search stops at the first that accepts, so at most one method runs.
bool MethodRegistry::CallMethod(Component* target, std::string_view name) {
  if (!target) return false;
  auto& plain = Methods().plain;
  auto it = plain.find(name);
  if (it == plain.end()) return false;
  for (Call call : it->second)
    if (call(target, false)) return true;
  return false;
}

bool MethodRegistry::CallMethod(Component* target, std::string_view name,
                                const std::string& argument) {
  if (!target) return false;
  auto& with_string = Methods().with_string;
  auto it = with_string.find(name);
  if (it != with_string.end())
    for (CallString call : it->second)
      if (call(target, argument, false)) return true;
  // Like the engines it stands in for, a method without a parameter also
  // answers a message that carries one.
  return CallMethod(target, name);
}

// Passes dry_run as true, so the calls only test the class of the target; that is why casting away
// const does no harm here.
bool MethodRegistry::Has(const Component* target, std::string_view name) {
  if (!target) return false;
  auto* t = const_cast<Component*>(target);
  if (auto it = Methods().plain.find(name); it != Methods().plain.end())
    for (Call call : it->second)
      if (call(t, true)) return true;
  if (auto it = Methods().with_string.find(name); it != Methods().with_string.end())
    for (CallString call : it->second)
      if (call(t, std::string(), true)) return true;
  return false;
}

bool SendMessageToObject(std::string_view object_name, std::string_view method,
                         const std::string& argument) {
  GameObject* object = GameObject::Find(object_name);
  if (!object) {
    LogWarning("SendMessage: no active object named \"" + std::string(object_name) + "\"");
    return false;
  }
  if (!object->SendMessage(method, argument)) {
    LogWarning("SendMessage: " + std::string(object_name) + " has no method " +
               std::string(method));
    return false;
  }
  return true;
}

// ---- InvokeScheduler ----

void InvokeScheduler::Add(Component* owner, std::string_view method, float delay, float repeat) {
  if (!owner) return;
  entries_.push_back(
      Entry{Handle<Component>(owner), std::string(method), Time::TimeSinceStart() + delay, repeat});
}

// Only marks entries. Erasing them here would shift the vector under RunDue when a method it is
// running cancels something.
void InvokeScheduler::Cancel(const Component* owner, std::string_view method) {
  for (Entry& e : entries_)
    if (e.owner.Get() == owner && e.method == method) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner.Get() == owner) e.cancelled = true;
}

// A one-shot entry is marked cancelled before its method runs, so it no longer counts during its
// own call; a repeating one still does.
bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view method) const {
  for (const Entry& e : entries_)
    if (!e.cancelled && e.owner.Get() == owner && e.method == method) return true;
  return false;
}

void InvokeScheduler::RunDue() {
  double now = Time::TimeSinceStart();
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (entries_[i].cancelled || entries_[i].at > now) continue;
    Component* owner = entries_[i].owner.Get();
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    std::string method = entries_[i].method;
    if (entries_[i].repeat > 0.0f)
      entries_[i].at += entries_[i].repeat;
    else
      entries_[i].cancelled = true;
    if (!MethodRegistry::CallMethod(owner, method)) {
      LogWarning("Trying to Invoke method: " + method + " couldn't be called.");
      if (i < entries_.size()) entries_[i].cancelled = true;
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

} // namespace engine
