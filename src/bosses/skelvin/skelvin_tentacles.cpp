#include "bosses/skelvin/skelvin_tentacles.hpp"

void o_skelvin_quiblet_chapadlo_move_side::on_create() {
  sprite = world().sprites.find("s_skelvin_quiblet_chapadlo");
  slide = world().random.range(slide_low, slide_high);
}

void o_skelvin_quiblet_chapadlo_move_side::on_frame() {
  if (x > target_x) {
    x -= slide;
  } else {
    y += angle == 0 ? leave_speed : -leave_speed;
  }
  if (y < gone_above || y > world().room_height() + gone_below) destroy();
}

void register_skelvin_tentacles(Game& game) {
  game.types.add<o_skelvin_quiblet_chapadlo_move_side, rt::Instance>()
      .field("target_x", &o_skelvin_quiblet_chapadlo_move_side::target_x);
}
