/*
 * Keeps the unlocked ids in memory, loads them from one save at construction and rewrites that
 * whole save at each new unlock.
 */
#include "platform/store/local_achievements.hpp"

namespace platform {

LocalAchievements::LocalAchievements(rt::SaveFolder& folder) : folder_(folder) {
  if (auto kept = folder_.read_save(file_name)) {
    for (const auto& [id, value] : kept->entries()) {
      if (rt::as_bool(value, false)) unlocked_.insert(id);
    }
  }
}

bool LocalAchievements::is_unlocked(std::string_view id) const { return unlocked_.count(id) > 0; }

void LocalAchievements::unlock(std::string_view id) {
  // insert tells whether the id is new, so a repeated unlock neither logs nor writes.
  if (id.empty() || !unlocked_.insert(std::string(id)).second) return;
  folder_.log().debug("achievement unlocked: " + std::string(id));
  rt::ValueMap kept;
  for (const std::string& u : unlocked_) kept.set(u, true);
  folder_.write_save(file_name, kept);
}

}  // namespace platform
