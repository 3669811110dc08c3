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

// A collision event as a type declares it: the partner is found when the registry is sealed.
struct DeclaredCollision {
  std::type_index partner;
  std::string partner_name;
  std::function<void(Instance& self, Instance& other)> run;
};

struct TypeInfo {
  std::string name;
  TypeId id = no_type;
  std::string parent_name;  // empty for a root type
  TypeId parent = no_type;  // the rest below is filled in by the seal
  std::function<std::unique_ptr<Instance>()> make;
  std::vector<Field> fields;                        // own fields; lookups walk up the parents
  std::vector<DeclaredCollision> own_collisions;    // as declared, in order
  std::vector<CollisionHandler> collisions;         // own and inherited, one per target
  std::vector<TypeId> ancestors;                    // itself first, then parent, grandparent …
};

template <typename T>
class TypeBuilder;

// Every object type of a game, registered once by name with its parent. Types register in
// any order; the seal then resolves parents and collision partners by name, so that a
// handler declared on a parent reaches every descendant whenever either was registered.
class TypeRegistry {
 public:
  // T needs `static constexpr std::string_view type_name`; Parent is the root Instance or
  // another registered type, before or after T.
  template <typename T, typename Parent>
  TypeBuilder<T> add();

  // Resolves every parent and partner. Throws std::runtime_error with one message listing
  // every name that no registered type has. Adding a type afterwards unseals the registry.
  void seal();
  bool sealed() const { return sealed_; }
  // The queries below seal a registry that types were added to since the last seal.
  void ensure_sealed() const;
  // Counts the seals, so caches built from the type tree know when to rebuild.
  int generation() const { return generation_; }

  TypeId find(std::string_view name) const;  // no_type when unknown
  TypeId id(std::string_view name) const;    // throws std::out_of_range naming the unknown type
  template <typename T>
  TypeId id_of() const;

  const TypeInfo& info(TypeId id) const {
    ensure_sealed();
    return types_.at(static_cast<std::size_t>(id));
  }
  // For the builder: a type's declaration, sealed or not.
  TypeInfo& declared(TypeId id) { return types_.at(static_cast<std::size_t>(id)); }
  int size() const { return static_cast<int>(types_.size()); }

  // "Is a" through every ancestor: a type is a kind of itself.
  bool is_a(TypeId type, TypeId ancestor) const;
  const Field* field(TypeId type, std::string_view name) const;
  // Every field of the type, ancestors' first.
  std::vector<const Field*> all_fields(TypeId type) const;

 private:
  TypeId add_info(std::string_view name, std::string_view parent_name, std::type_index cpp_type,
                  std::function<std::unique_ptr<Instance>()> make);
  void resolve_ancestors(TypeInfo& t, std::vector<std::string>& unknown);
  std::vector<TypeInfo> types_;
  bool sealed_ = true;
  int generation_ = 0;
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
    registry_.declared(id_).fields.push_back(std::move(f));
    return *this;
  }

  // A collision event against Other and all of Other's children, run on every
  // frame of overlap. It replaces an inherited event against the same type.
  template <typename Other>
  TypeBuilder& on_collision(void (T::*handler)(Other&)) {
    registry_.declared(id_).own_collisions.push_back(
        DeclaredCollision{std::type_index(typeid(Other)), std::string(Other::type_name),
                          [handler](Instance& self, Instance& other) {
                            (static_cast<T&>(self).*handler)(static_cast<Other&>(other));
                          }});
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
