#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

// Assets of one kind by name and by number, numbered in the order they were first added.
template <typename T>
class NamedList {
 public:
  // Replaces an item of the same name, keeping its number.
  int add(const std::string& name, T item) {
    auto it = by_name_.find(name);
    if (it != by_name_.end()) {
      items_[static_cast<std::size_t>(it->second)] = std::move(item);
      return it->second;
    }
    int id = static_cast<int>(items_.size());
    by_name_[name] = id;
    items_.push_back(std::move(item));
    return id;
  }
  int find(std::string_view name) const {  // -1 when unknown
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
  }
  const T* get(int id) const {
    if (id < 0 || id >= static_cast<int>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(id)];
  }

 private:
  std::vector<T> items_;
  std::unordered_map<std::string, int> by_name_;
};

}  // namespace rt
