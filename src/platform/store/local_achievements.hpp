#pragma once
#include <set>
#include <string>
#include <string_view>

#include "runtime/achievements.hpp"
#include "runtime/save_files.hpp"

namespace platform {

// The store's achievement service on a machine without the store: unlocks are kept in their
// own file in the save folder (apart from the game's save files, which a new game or a
// deleted save may clear) and logged as they happen.
class LocalAchievements : public rt::AchievementService {
 public:
  static constexpr std::string_view file_name = "store_achievements.sav";

  // Reads the unlocks kept so far; the folder must outlive the service.
  explicit LocalAchievements(rt::SaveFolder& folder);

  bool is_unlocked(std::string_view id) const override;
  void unlock(std::string_view id) override;
  void run_frame() override { ++frames_; }

  const std::set<std::string, std::less<>>& unlocked() const { return unlocked_; }
  long frames_run() const { return frames_; }

 private:
  rt::SaveFolder& folder_;
  std::set<std::string, std::less<>> unlocked_;
  long frames_ = 0;
};

}  // namespace platform
