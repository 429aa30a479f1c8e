#pragma once
// Calls by method name: Invoke, InvokeRepeating and SendMessage find a
// component's method through a registry of names, filled by FK_METHOD:
//
//   // in the .cpp of the class
//   FK_METHOD(TheGame, Save)              // void TheGame::Save()
//   FK_METHOD_STRING(AdMore, RVCallBack)  // void AdMore::RVCallBack(std::string)
//
// A derived class finds the methods registered for its bases.

#include "engine/core/handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class MethodRegistry {
public:
  // Each returns false when `target` is not of the registering class; with
  // `dry_run` it only answers whether it would have called.
  using Call = bool (*)(Component* target, bool dry_run);
  using CallString = bool (*)(Component* target, const std::string& argument, bool dry_run);

  static void Register(std::string_view name, Call call);
  static void RegisterString(std::string_view name, CallString call);
  // Calls `name` on `target`; false when its class registered no such method.
  static bool CallMethod(Component* target, std::string_view name);
  static bool CallMethod(Component* target, std::string_view name, const std::string& argument);
  static bool Has(const Component* target, std::string_view name);
};

// Delivers a method call with one string argument to the first active object
// with this name (the host bridge's callbacks); false when nobody took it.
bool SendMessageToObject(std::string_view object_name, std::string_view method,
                         const std::string& argument);

// Delayed and repeated calls by name; owned by the World.
class InvokeScheduler {
public:
  void Add(Component* owner, std::string_view method, float delay, float repeat);
  void Cancel(const Component* owner, std::string_view method);
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view method) const;
  void RunDue();
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    Handle<Component> owner;
    std::string method;
    double at;
    float repeat; // <= 0: once
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
};

namespace detail {
struct MethodRegistrar {
  MethodRegistrar(std::string_view name, MethodRegistry::Call call) {
    MethodRegistry::Register(name, call);
  }
  MethodRegistrar(std::string_view name, MethodRegistry::CallString call) {
    MethodRegistry::RegisterString(name, call);
  }
};
} // namespace detail

} // namespace engine

#define FK_METHOD_CONCAT2(a, b) a##b
#define FK_METHOD_CONCAT(a, b) FK_METHOD_CONCAT2(a, b)

#define FK_METHOD(Class, Method)                                                                   \
  static const ::engine::detail::MethodRegistrar FK_METHOD_CONCAT(fk_method_, __COUNTER__)(        \
      #Method, +[](::engine::Component* c, bool dry_run) -> bool {                                 \
        auto* t = dynamic_cast<Class*>(c);                                                         \
        if (!t) return false;                                                                      \
        if (!dry_run) t->Method();                                                                 \
        return true;                                                                               \
      });

#define FK_METHOD_STRING(Class, Method)                                                            \
  static const ::engine::detail::MethodRegistrar FK_METHOD_CONCAT(fk_method_, __COUNTER__)(        \
      #Method, +[](::engine::Component* c, const std::string& arg, bool dry_run) -> bool {         \
        auto* t = dynamic_cast<Class*>(c);                                                         \
        if (!t) return false;                                                                      \
        if (!dry_run) t->Method(arg);                                                              \
        return true;                                                                               \
      });
