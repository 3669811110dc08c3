#pragma once
#include <map>
#include <string>
#include <string_view>

#include "runtime/value.hpp"

namespace rt {

// A key-value map of stored values. A key that is absent reads as the caller's default.
class ValueMap {
 public:
  using Entries = std::map<std::string, Value, std::less<>>;

  const Value* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  double number(std::string_view key, double fallback) const;
  bool boolean(std::string_view key, bool fallback) const;
  std::string string(std::string_view key, const std::string& fallback) const;

  void set(std::string_view key, Value value);
  void erase(std::string_view key);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entries& entries() const { return entries_; }
  bool operator==(const ValueMap&) const = default;

 private:
  Entries entries_;
};

}  // namespace rt
