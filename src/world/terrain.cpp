#include "world/terrain.hpp"

#include "player/player.hpp"

void show_own_sprite(GameObject& kind) {
  if (kind.sprite == rt::no_sprite) kind.sprite = kind.game().sprites.find("s_" + kind.type_name_of().substr(2));
}

void o_solid_baby::on_create() {
  can_be_destroyed = false;
  show_own_sprite(*this);
}

void o_solid_above::on_create() {
  o_solid_baby::on_create();
  shape_ = sprite;
}

void o_solid_above::on_frame() {
  const o_player* player = world().first<o_player>();
  const bool shaped = player && player->y + player->h() / 2 - feet_margin < ystart &&
                      !(has_box() && player->has_box() && box().overlaps(player->box())) &&
                      player->state != o_player::state_ladder && player->state != o_player::state_jump;
  sprite = shaped ? shape_ : rt::no_sprite;
}

void o_dust_effect::on_create() { show_own_sprite(*this); }

void register_terrain(Game& game) {
  game.types.add<o_collider_parent, rt::Instance>();
  game.types.add<o_solid_baby, o_collider_parent>().field("can_be_destroyed", &o_solid_baby::can_be_destroyed);
  game.types.add<o_solid, o_solid_baby>();
  game.types.add<o_solid_above, o_solid>();
  game.types.add<o_solid_wall_climb, o_solid>();
  game.types.add<o_ladder, rt::Instance>();
  game.types.add<o_spike, rt::Instance>();
  game.types.add<o_hole, rt::Instance>();
  game.types.add<o_camera_down, rt::Instance>();
  game.types.add<o_dust_effect, rt::Instance>();
  game.types.add<o_light_bullet, rt::Instance>()
      .field("col", &o_light_bullet::col)
      .field("intensity", &o_light_bullet::intensity)
      .field("flickering", &o_light_bullet::flickering)
      .field("radius", &o_light_bullet::radius);
}
