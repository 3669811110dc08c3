#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

// Watches one pad and makes it the current pad once the player uses it, unless the console
// is docked and a pad is already current.
class o_switchinput_controller : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_switchinput_controller";
  static constexpr std::string_view docked_mode = "console";
  static constexpr double stick_threshold = 0.5;

  int mPadId = 0;

  void on_begin_frame() override;
  void on_destroy() override;
};

// The console has switched between its operation modes.
void switch_operation_mode_changed(Game& game, const std::string& mode);

void register_switch_input(Game& game);
