/*
 * Records type declarations and derives from them the parent ids, ancestor chains, is-a table and
 * merged collision handlers. Registering only stores a declaration and marks the registry
 * unsealed; sealing recomputes the derived data from scratch. Looking up an id by name works at
 * any time, while queries about the type tree seal first when needed and so can throw the seal's
 * error.
 */
#include "runtime/types.hpp"

#include <algorithm>

namespace rt {

TypeId TypeRegistry::add_info(std::string_view name, std::string_view parent_name, std::type_index cpp_type,
                              std::function<std::unique_ptr<Instance>()> make) {
  // Both checks come before any change, so a refused registration leaves the registry as it was.
  if (name.empty()) throw std::invalid_argument("an object type needs a name");
  if (by_name_.count(std::string(name))) {
    throw std::invalid_argument("object type '" + std::string(name) + "' is registered twice");
  }
  TypeInfo t;
  t.name = std::string(name);
  // The id is the index into types_, which the casts throughout rely on; types are never removed
  // or reordered.
  t.id = static_cast<TypeId>(types_.size());
  t.parent_name = std::string(parent_name);
  t.make = std::move(make);
  by_name_[t.name] = t.id;
  by_cpp_type_.emplace(cpp_type, t.id);
  // May reallocate, so a TypeInfo reference obtained earlier does not survive another
  // registration.
  types_.push_back(std::move(t));
  sealed_ = false;
  return types_.back().id;
}

void TypeRegistry::resolve_ancestors(TypeInfo& t, std::vector<std::string>& unknown) {
  // Reset first, because a registry can be sealed repeatedly.
  t.parent = no_type;
  t.ancestors.assign(1, t.id);
  if (t.parent_name.empty()) return;
  t.parent = find(t.parent_name);
  if (t.parent == no_type) {
    unknown.push_back("parent '" + t.parent_name + "' of '" + t.name + "'");
    return;
  }
  // C++ inheritance rules out cycles, so the chain of names ends at a root.
  for (TypeId a = t.parent; a != no_type;) {
    // Climbs by name because a parent registered later has no parent id yet. It reads through
    // declared(), since info() would start another seal. An unknown name further up just ends the
    // chain here and is reported on that ancestor's own turn.
    t.ancestors.push_back(a);
    TypeId next = find(declared(a).parent_name);
    a = declared(a).parent_name.empty() ? no_type : next;
  }
}

void TypeRegistry::ensure_sealed() const {
  // Sealing fills in derived tables only; the declarations a caller sees stay the same.
  if (!sealed_) const_cast<TypeRegistry*>(this)->seal();
}

void TypeRegistry::seal() {
  std::vector<std::string> unknown;
  for (TypeInfo& t : types_) resolve_ancestors(t, unknown);
  is_a_.assign(types_.size(), std::vector<char>(types_.size(), 0));
  for (TypeInfo& t : types_) {
    for (TypeId a : t.ancestors) is_a_[static_cast<std::size_t>(t.id)][static_cast<std::size_t>(a)] = 1;
    // The root's handlers first, so a nearer kind's handler replaces one against the same partner.
    t.collisions.clear();
    for (auto a = t.ancestors.rbegin(); a != t.ancestors.rend(); ++a) {
      for (const DeclaredCollision& d : types_[static_cast<std::size_t>(*a)].own_collisions) {
        // Partners are matched by C++ type; the stored name serves only the message.
        auto partner = by_cpp_type_.find(d.partner);
        if (partner == by_cpp_type_.end()) {
          std::string missing = "collision partner '" + d.partner_name + "' of '" + types_[static_cast<std::size_t>(*a)].name + "'";
          // Descendants meet the same missing partner again through their ancestors, so it is
          // listed once.
          if (std::find(unknown.begin(), unknown.end(), missing) == unknown.end()) unknown.push_back(missing);
          continue;
        }
        CollisionHandler h{partner->second, d.run};
        // If a parent and its child both declare a handler against one partner, the child's list
        // holds a single entry: the child's handler, in the parent's position. Within one type,
        // the later declaration wins.
        auto same = std::find_if(t.collisions.begin(), t.collisions.end(),
                                 [&](const CollisionHandler& c) { return c.target == h.target; });
        if (same != t.collisions.end()) {
          *same = std::move(h);
        } else {
          t.collisions.push_back(std::move(h));
        }
      }
    }
  }
  // Counted even when the seal fails, since the derived tables have been rewritten by then. After
  // a failure sealed_ stays false, so the next query tries again.
  ++generation_;
  if (!unknown.empty()) {
    std::string message = "object types name what is not registered:";
    for (const std::string& u : unknown) message += "\n  " + u;
    throw std::runtime_error(message);
  }
  sealed_ = true;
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
  ensure_sealed();
  // Ids out of range, no_type included, answer false instead of throwing as info() does.
  if (type < 0 || ancestor < 0 || type >= size()) return false;
  const auto& row = is_a_[static_cast<std::size_t>(type)];
  return static_cast<std::size_t>(ancestor) < row.size() && row[static_cast<std::size_t>(ancestor)];
}

const Field* TypeRegistry::field(TypeId type, std::string_view name) const {
  // The nearest declaration wins, so a child's field hides an ancestor's of the same name. Passing
  // no_type gives nullptr.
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
  // Ancestors are stored from the type upwards, hence the reverse walk. A name declared at two
  // levels appears twice.
  for (auto it = t.ancestors.rbegin(); it != t.ancestors.rend(); ++it) {
    for (const Field& f : info(*it).fields) out.push_back(&f);
  }
  return out;
}

}  // namespace rt
