#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "runtime/value.hpp"

namespace rt {

// A key-value map of the game's saved and run-time state. A key that is absent, or that
// holds a value of another kind, reads as the default the caller gives at the point of
// reading. Keys are kept sorted, so a map always writes out in the same order.
class ValueMap {
 public:
  void set(std::string key, Value value) { entries_[std::move(key)] = std::move(value); }
  void set(std::string key, double value) { set(std::move(key), Value{value}); }
  void set(std::string key, int value) { set(std::move(key), Value{static_cast<double>(value)}); }
  void set(std::string key, bool value) { set(std::move(key), Value{value}); }
  void set(std::string key, const char* value) { set(std::move(key), Value{std::string(value)}); }

  // Numbers and booleans read as each other (true is 1), as in as_number and as_bool.
  double get_number(std::string_view key, double fallback) const;
  bool get_bool(std::string_view key, bool fallback) const;
  std::string get_string(std::string_view key, const std::string& fallback) const;
  const Value* find(std::string_view key) const;

  bool has(std::string_view key) const { return find(key) != nullptr; }
  bool erase(std::string_view key);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  using Entries = std::map<std::string, Value, std::less<>>;
  const Entries& entries() const { return entries_; }
  bool operator==(const ValueMap& other) const { return entries_ == other.entries_; }

 private:
  Entries entries_;
};

// The runtime's number-to-text form, on which save keys depend letter for letter: a whole
// number without a decimal point ("192", "-256", "0"), any other value rounded half away
// from zero to two decimals ("12.50", "-0.13"). A value that rounds to zero has no sign.
std::string number_text(double value);

}  // namespace rt
