/*
 * Holds the duo's shared hit points and ends the fight once they are gone in the second half. The
 * pool checks itself in its frame step until the death effect exists, and that effect is what
 * keeps the ending from running again.
 */
#include "bosses/boss_twin.hpp"

#include "bosses/surgeon_fight.hpp"
#include "player/player.hpp"

bool takes_hits_on_pool(const o_boss_parent& boss) { return boss.hits_go_to_pool(); }

void o_boss_twin::on_create() {
  o_boss_parent::on_create();
  phase = 0;
  max_hp = full_pool;
  hp = full_pool;
  my_name.clear();
  can_draw_health = false;
  second_phase = false;
}

void o_boss_twin::on_frame() {
  if (!game().exists<o_transition_boss_dead_effect>()) twins_check_for_death(*this);
}

rt::FontId o_boss_twin::name_font() const { return game().fonts.find("fnt_big_damage"); }

void twins_check_for_death(o_boss_twin& pool) {
  // Hp of 0 or less in the first half does nothing by itself; it counts from the first check after
  // `second_phase` turns true.
  if (pool.hp > 0 || !pool.second_phase) return;
  Game& g = pool.game();
  pool.frame_speed = 0;
  pool.set_vspeed(0);
  pool.gravity = 0;
  g.global.ui_off = true;
  pool.can_hit = false;
  pool.can_draw_health = false;
  g.create<o_transition_boss_dead_effect>(0, 0, "Objects");
  if (o_boss_surgeon* surgeon = g.first<o_boss_surgeon>()) surgeon->state = o_boss_twin::member_dying_state;
  if (o_boss_sir_fenwhistle* knight = g.first<o_boss_sir_fenwhistle>()) knight->state = o_boss_twin::member_dying_state;
  if (o_player* player = g.first<o_player>()) player->state = o_player::state_immovable;
}

void register_boss_twin(Game& game) {
  game.types.add<o_boss_twin, o_boss_parent>()
      .field("phase", &o_boss_twin::phase)
      .field("second_phase", &o_boss_twin::second_phase);
}
