#pragma once
// Field reflection, declared once per class.
//
//   struct InventoryItemData {
//     std::string item_id;
//     int quantity = 0;
//     FK_REFLECT(InventoryItemData)
//       FK_FIELD(item_id)
//       FK_FIELD(quantity)
//     FK_REFLECT_END
//   };
//
//   struct Derived : Base {
//     float speed = 1.0f;
//     FK_REFLECT_DERIVED(Derived, Base)
//       FK_FIELD(speed)
//     FK_REFLECT_END
//   };
//
// Options follow the name: FK_FIELD(speed, engine::FieldOptions::kNotSaved) or
// FK_FIELD(speed, engine::FieldOptions::Range(0, 20)).
//
// The declaration yields `Class::VisitFields(visitor)`, which calls
// `visitor(name, &Class::member, FieldOptions)` for every field in declared
// order, base class fields first. Content loading, the content check, debug
// dumps and the save writer and reader are all such visitors, so a field
// declared here is loaded, checked, dumped and saved with no other edit.
// `Class::kTypeName` is the class's name as files know it; `FkReflectBase`
// names the reflected base (void for none), for the type registry.

#include <string_view>
#include <type_traits>

namespace engine {

// Per-field options. Flags combine with |. A number field may also name the
// range the game relies on (FieldOptions::Range(0.01, 1000)): content with a
// value outside it is an error of that file and field, as a value of the
// wrong kind is.
struct FieldOptions {
  enum Flag : unsigned {
    kNone = 0,
    kNotSaved = 1u << 0,  // run-time state: loaded from content, never saved
    kNotLoaded = 1u << 1, // set by code only, never read from content
    kRequired = 1u << 2,  // content must give it
  };
  unsigned flags = kNone;
  bool has_range = false;
  double min = 0.0; // inclusive
  double max = 0.0; // inclusive

  constexpr bool Has(Flag f) const { return (flags & f) != 0; }
  static constexpr FieldOptions Range(double min, double max, unsigned flags = kNone) {
    return FieldOptions{flags, true, min, max};
  }
};

template <typename T, typename = void> struct IsReflected : std::false_type {};
template <typename T>
struct IsReflected<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};
template <typename T> inline constexpr bool kIsReflected = IsReflected<T>::value;

} // namespace engine

#define FK_REFLECT(Class)                                                                          \
public:                                                                                            \
  static constexpr std::string_view kTypeName = #Class;                                            \
  using FkReflectSelf = Class;                                                                     \
  using FkReflectBase = void;                                                                      \
  template <typename FkVisitor> static void VisitFields(FkVisitor&& fk_visitor) {                  \
    using FkSelf [[maybe_unused]] = Class;                                                         \
    (void)fk_visitor;

#define FK_REFLECT_DERIVED(Class, Base)                                                            \
public:                                                                                            \
  static constexpr std::string_view kTypeName = #Class;                                            \
  using FkReflectSelf = Class;                                                                     \
  using FkReflectBase = Base;                                                                      \
  template <typename FkVisitor> static void VisitFields(FkVisitor&& fk_visitor) {                  \
    using FkSelf [[maybe_unused]] = Class;                                                         \
    Base::VisitFields(fk_visitor);

#define FK_FIELD(name, ...) fk_visitor(#name, &FkSelf::name, ::engine::FieldOptions{__VA_ARGS__});

#define FK_REFLECT_END }
