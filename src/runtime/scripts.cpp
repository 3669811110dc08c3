/*
 * Registers scripts by name and runs the one a state entry names. The first run of an entry looks
 * up its name and stores the slot, or the failure, in the entry itself.
 */
#include "runtime/scripts.hpp"

#include <stdexcept>

#include "runtime/instance.hpp"
#include "runtime/log.hpp"

namespace rt {

void ScriptTable::add_script(std::string name, std::function<void(Instance&)> run,
                             std::function<bool(const Instance&)> fits) {
  if (by_name_.count(name)) throw std::invalid_argument("script '" + name + "' is registered twice");
  // The slot is the index in scripts_, so scripts must not be removed or reordered.
  by_name_[name] = static_cast<int>(scripts_.size());
  scripts_.push_back(Script{std::move(name), std::move(run), std::move(fits)});
}

bool ScriptTable::run(const ScriptRef& ref, Instance& self, int state) const {
  if (ref.empty()) return false;
  if (ref.resolved_ == ScriptRef::unresolved) {
    auto it = by_name_.find(ref.name_);
    // Both failures below leave this value, so later runs return false without another lookup
    // until the entry is assigned a name again.
    ref.resolved_ = ScriptRef::missing;
    std::string where = "'" + self.type_name_of() + "' state " + std::to_string(state);
    if (it == by_name_.end()) {
      log_.once(where + " names script '" + ref.name_ + "', which does not exist");
    } else if (!scripts_[static_cast<std::size_t>(it->second)].fits(self)) {
      log_.once(where + " names script '" + ref.name_ + "', which is for another kind");
    } else {
      ref.resolved_ = it->second;
    }
  }
  if (ref.resolved_ < 0) return false;
  scripts_[static_cast<std::size_t>(ref.resolved_)].run(self);
  return true;
}

}  // namespace rt
