#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/value.hpp"

namespace rt {

class Instance;
using TypeId = int;
constexpr TypeId no_type = -1;

// A field that room settings may set by name, and that tests and state dumps read.
struct Field {
  std::string name;
  std::function<bool(Instance&, const Value&)> set;  // false when the value has the wrong kind
  std::function<Value(const Instance&)> get;
};

struct CollisionHandler {
  TypeId target = no_type;
  std::function<void(Instance& self, Instance& other)> run;
};

struct TypeInfo {
  std::string name;
  TypeId id = no_type;
  TypeId parent = no_type;
  std::function<std::unique_ptr<Instance>()> make;
  std::vector<Field> fields;                 // own fields; lookups walk up the parents
  std::vector<CollisionHandler> collisions;  // own and inherited, one per target
  std::vector<TypeId> ancestors;             // itself first, then parent, grandparent …
};

template <typename T>
class TypeBuilder;

// Every object type of a game, registered once by name with its parent.
class TypeRegistry {
 public:
  // T needs `static constexpr std::string_view type_name`; Parent must be registered
  // already (or be the root Instance).
  template <typename T, typename Parent>
  TypeBuilder<T> add();

  TypeId find(std::string_view name) const;  // no_type when unknown
  TypeId id(std::string_view name) const;    // throws std::out_of_range naming the unknown type
  template <typename T>
  TypeId id_of() const;

  const TypeInfo& info(TypeId id) const { return types_.at(static_cast<std::size_t>(id)); }
  TypeInfo& info(TypeId id) { return types_.at(static_cast<std::size_t>(id)); }
  int size() const { return static_cast<int>(types_.size()); }

  // "Is a" through every ancestor: a type is a kind of itself.
  bool is_a(TypeId type, TypeId ancestor) const;
  const Field* field(TypeId type, std::string_view name) const;
  // Every field of the type, ancestors' first.
  std::vector<const Field*> all_fields(TypeId type) const;

 private:
  TypeId add_info(std::string_view name, std::string_view parent_name, std::type_index cpp_type,
                  std::function<std::unique_ptr<Instance>()> make);
  std::vector<TypeInfo> types_;
  std::unordered_map<std::string, TypeId> by_name_;
  std::unordered_map<std::type_index, TypeId> by_cpp_type_;
  std::vector<std::vector<char>> is_a_;  // is_a_[type][ancestor]
};

template <typename T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeId id) : registry_(registry), id_(id) {}

  // A member settable by name. Numbers go into arithmetic members, booleans into
  // bool members (numbers too, as the game's own scripts treat them), strings into
  // string members.
  template <typename M>
  TypeBuilder& field(std::string name, M T::*member) {
    Field f;
    f.name = std::move(name);
    f.set = [member](Instance& inst, const Value& v) {
      M& target = static_cast<T&>(inst).*member;
      if constexpr (std::is_same_v<M, bool>) {
        if (is_string(v)) return false;
        target = as_bool(v, false);
      } else if constexpr (std::is_arithmetic_v<M>) {
        if (is_string(v)) return false;
        target = static_cast<M>(as_number(v, 0.0));
      } else {
        static_assert(std::is_same_v<M, std::string>, "fields are numbers, booleans or strings");
        if (!is_string(v)) return false;
        target = std::get<std::string>(v);
      }
      return true;
    };
    f.get = [member](const Instance& inst) -> Value {
      const M& source = static_cast<const T&>(inst).*member;
      if constexpr (std::is_same_v<M, bool>) {
        return source;
      } else if constexpr (std::is_arithmetic_v<M>) {
        return static_cast<double>(source);
      } else {
        return source;
      }
    };
    registry_.info(id_).fields.push_back(std::move(f));
    return *this;
  }

  // A collision event against Other and all of Other's children, run on every
  // frame of overlap. It replaces an inherited event against the same type.
  template <typename Other>
  TypeBuilder& on_collision(void (T::*handler)(Other&)) {
    TypeId target = registry_.template id_of<Other>();
    auto& list = registry_.info(id_).collisions;
    CollisionHandler h{target, [handler](Instance& self, Instance& other) {
                         (static_cast<T&>(self).*handler)(static_cast<Other&>(other));
                       }};
    for (auto& existing : list) {
      if (existing.target == target) {
        existing = std::move(h);
        return *this;
      }
    }
    list.push_back(std::move(h));
    return *this;
  }

  TypeId id() const { return id_; }

 private:
  TypeRegistry& registry_;
  TypeId id_;
};

template <typename T, typename Parent>
TypeBuilder<T> TypeRegistry::add() {
  static_assert(std::is_base_of_v<Parent, T>, "an object type derives from its parent type");
  TypeId id = add_info(T::type_name, Parent::type_name, std::type_index(typeid(T)),
                       [] { return std::unique_ptr<Instance>(new T()); });
  return TypeBuilder<T>(*this, id);
}

template <typename T>
TypeId TypeRegistry::id_of() const {
  auto it = by_cpp_type_.find(std::type_index(typeid(T)));
  if (it == by_cpp_type_.end()) {
    throw std::out_of_range("object type '" + std::string(T::type_name) + "' is not registered");
  }
  return it->second;
}

}  // namespace rt
