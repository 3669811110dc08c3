#pragma once
#include <string_view>

namespace rt {

// The store platform's achievement service, as the game uses it. The unlocked state lives
// with the service alone: new games and deleted saves do not touch it.
class AchievementService {
 public:
  virtual ~AchievementService() = default;
  virtual bool is_unlocked(std::string_view id) const = 0;
  // Unlocks the id; unlocking one that is unlocked already changes nothing.
  virtual void unlock(std::string_view id) = 0;
  // The service's per-frame call.
  virtual void run_frame() = 0;
};

}  // namespace rt
