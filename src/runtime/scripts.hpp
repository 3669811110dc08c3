#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Instance;
class Log;

// An entry of a state table: the name of the script that runs in that state. Scripts are
// named so that tables can be filled from data and saves; the name is looked up once per
// change, not on every run.
class ScriptRef {
 public:
  ScriptRef() = default;
  ScriptRef(std::string name) : name_(std::move(name)) {}
  ScriptRef(const char* name) : name_(name) {}
  // A copy keeps the name and looks it up again: the copy may serve another kind.
  ScriptRef(const ScriptRef& other) : name_(other.name_) {}
  ScriptRef& operator=(const ScriptRef& other) { return *this = other.name_; }
  ScriptRef& operator=(std::string name) {
    name_ = std::move(name);
    resolved_ = unresolved;
    return *this;
  }
  ScriptRef& operator=(const char* name) { return *this = std::string(name); }
  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  bool operator==(std::string_view other) const { return name_ == other; }

 private:
  friend class ScriptTable;
  static constexpr int unresolved = -2;
  static constexpr int missing = -1;
  std::string name_;
  mutable int resolved_ = unresolved;  // the script's slot, or missing
};

// Every state script of a game by name, shared by every kind with a state table. A script
// is a function of one kind; running it on an instance of another kind is refused.
class ScriptTable {
 public:
  explicit ScriptTable(Log& log) : log_(log) {}

  template <typename T>
  void add(std::string name, void (*fn)(T&)) {
    add_script(std::move(name), [fn](Instance& self) { fn(static_cast<T&>(self)); },
               [](const Instance& self) { return dynamic_cast<const T*>(&self) != nullptr; });
  }
  bool has(std::string_view name) const { return by_name_.count(std::string(name)) > 0; }

  // Runs the script the entry names on `self`. An empty entry runs nothing; a name with no
  // script, or a script of another kind, runs nothing and is logged once with the kind and
  // the state. Returns whether a script ran.
  bool run(const ScriptRef& ref, Instance& self, int state) const;

 private:
  struct Script {
    std::string name;
    std::function<void(Instance&)> run;
    std::function<bool(const Instance&)> fits;
  };
  void add_script(std::string name, std::function<void(Instance&)> run, std::function<bool(const Instance&)> fits);
  Log& log_;
  std::vector<Script> scripts_;
  std::unordered_map<std::string, int> by_name_;
};

}  // namespace rt
