#pragma once
// Names for the members of an enum, so content files can write "Consumable"
// where the code has ItemType::Consumable. Enums keep their explicit numbers
// (they are saved); the table maps names to those numbers and back.
//
//   enum class ItemType { Basic = 0, Consumable = 10, Equipment = 20 };
//   FK_ENUM(ItemType, Basic, Consumable, Equipment)
//
// FK_ENUM goes at namespace scope in the header that declares the enum (for
// an enum nested in a class, after the class: FK_ENUM(Door::State, Open,
// Shut)); the type registry finds the table by argument-dependent look-up.
// List member names only, never "Name = number".

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EnumTable {
public:
  struct Entry {
    std::string name;
    int64_t value;
  };

  // `names` is the comma-separated member list as written in FK_ENUM.
  EnumTable(std::string_view type_name, std::string_view names, std::vector<int64_t> values);

  std::string_view type_name() const { return type_name_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // The member's name, or nullptr for a number no member has.
  const std::string* NameOf(int64_t value) const;
  std::optional<int64_t> ValueOf(std::string_view name) const;
  // "Basic, Consumable, Equipment", for messages.
  std::string NameList() const;

private:
  std::string type_name_;
  std::vector<Entry> entries_;
};

namespace detail {
template <typename E> std::vector<int64_t> EnumValues(std::initializer_list<E> members) {
  std::vector<int64_t> out;
  out.reserve(members.size());
  for (E e : members) out.push_back(static_cast<int64_t>(e));
  return out;
}
} // namespace detail

} // namespace engine

#define FK_ENUM(Enum, ...)                                                                         \
  [[maybe_unused]] inline const ::engine::EnumTable& FkEnumTable(Enum*) {                          \
    using enum Enum;                                                                               \
    static const ::engine::EnumTable fk_table(#Enum, #__VA_ARGS__,                                 \
                                              ::engine::detail::EnumValues<Enum>({__VA_ARGS__}));  \
    return fk_table;                                                                               \
  }
