#include "runtime/value_map.hpp"

namespace rt {

const Value* ValueMap::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

double ValueMap::number(std::string_view key, double fallback) const {
  const Value* v = find(key);
  return v ? as_number(*v, fallback) : fallback;
}

bool ValueMap::boolean(std::string_view key, bool fallback) const {
  const Value* v = find(key);
  return v ? as_bool(*v, fallback) : fallback;
}

std::string ValueMap::string(std::string_view key, const std::string& fallback) const {
  const Value* v = find(key);
  return v ? as_string(*v, fallback) : fallback;
}

void ValueMap::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

void ValueMap::erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

}  // namespace rt
