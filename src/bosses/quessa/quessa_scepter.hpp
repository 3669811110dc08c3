#pragma once
#include <string_view>

#include "core/game.hpp"

// The thief that flies through the quessa scepter's ceremony and takes the scepter away.
class o_quessa_scepter : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_scepter";
  static constexpr double fly_speed = 4;
  static constexpr int scream_priority = 8;
  static constexpr double gone_views = 2;  // it leaves once this many view widths past the view's left

  rt::InstanceId inst = rt::noone;  // the scepter it steals

  void on_create() override;
  void on_frame() override;

 private:
  bool screamed_ = false;
};

// Last page of the player's words after the theft: the player walks again, and the city's
// music takes over in the arrival room.
void text_player_got_to_idle(class o_textbox_bubble& bubble);

void register_quessa_scepter(Game& game);
