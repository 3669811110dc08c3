#include "runtime/types.hpp"

namespace rt {

TypeId TypeRegistry::add_info(std::string_view name, std::string_view parent_name, std::type_index cpp_type,
                              std::function<std::unique_ptr<Instance>()> make) {
  if (name.empty()) throw std::invalid_argument("an object type needs a name");
  if (by_name_.count(std::string(name))) {
    throw std::invalid_argument("object type '" + std::string(name) + "' is registered twice");
  }
  TypeId parent = no_type;
  if (!parent_name.empty()) {
    parent = find(parent_name);
    if (parent == no_type) {
      throw std::invalid_argument("object type '" + std::string(name) + "' names parent '" +
                                  std::string(parent_name) + "', which is not registered yet");
    }
  }
  TypeInfo t;
  t.name = std::string(name);
  t.id = static_cast<TypeId>(types_.size());
  t.parent = parent;
  t.make = std::move(make);
  t.ancestors.push_back(t.id);
  if (parent != no_type) {
    const TypeInfo& p = info(parent);
    t.collisions = p.collisions;
    t.ancestors.insert(t.ancestors.end(), p.ancestors.begin(), p.ancestors.end());
  }
  std::vector<char> row(types_.size() + 1, 0);
  for (TypeId a : t.ancestors) row[static_cast<std::size_t>(a)] = 1;
  is_a_.push_back(std::move(row));
  by_name_[t.name] = t.id;
  by_cpp_type_.emplace(cpp_type, t.id);
  types_.push_back(std::move(t));
  return types_.back().id;
}

TypeId TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? no_type : it->second;
}

TypeId TypeRegistry::id(std::string_view name) const {
  TypeId t = find(name);
  if (t == no_type) throw std::out_of_range("unknown object type '" + std::string(name) + "'");
  return t;
}

bool TypeRegistry::is_a(TypeId type, TypeId ancestor) const {
  if (type < 0 || ancestor < 0 || type >= size()) return false;
  const auto& row = is_a_[static_cast<std::size_t>(type)];
  return static_cast<std::size_t>(ancestor) < row.size() && row[static_cast<std::size_t>(ancestor)];
}

const Field* TypeRegistry::field(TypeId type, std::string_view name) const {
  for (TypeId t = type; t != no_type; t = info(t).parent) {
    for (const Field& f : info(t).fields) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

std::vector<const Field*> TypeRegistry::all_fields(TypeId type) const {
  std::vector<const Field*> out;
  const TypeInfo& t = info(type);
  for (auto it = t.ancestors.rbegin(); it != t.ancestors.rend(); ++it) {
    for (const Field& f : info(*it).fields) out.push_back(&f);
  }
  return out;
}

}  // namespace rt
