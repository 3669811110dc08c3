/*
 * Two unseen objects that act when the player touches them: a trigger that makes whatever kind it
 * is aimed at and then goes, and a probe that flies ahead of an enemy and switches that enemy's
 * state. The trigger's aim starts from defaults in on_create() and can be changed through its
 * registered fields or its queen timer. The probe holds its enemy only by id, so a contact after
 * that enemy is gone does nothing.
 */
#include "enemies/spawn_trigger.hpp"

#include <string>

#include "enemies/chase_giant.hpp"
#include "enemies/enemy_parent.hpp"
#include "enemies/knight.hpp"
#include "enemies/shooter_dragon.hpp"
#include "enemies/snails.hpp"
#include "player/player.hpp"
#include "story/queen.hpp"
#include "world/terrain.hpp"

namespace {

std::string where(const rt::Instance& in) {
  return std::string(in.type_name_of()) + " at (" + std::to_string(in.x) + ", " + std::to_string(in.y) + ")";
}

}  // namespace

void o_enemy_trigger::on_create() {
  sprite = world().sprites.find("s_enemy_trigger");
  visible = false;
  target_enemy = world().types.id_of<o_enemy_barro>();
  target_x = x;
  target_y = y;
  l = "Enemies";
  spd = 2;
  dir = 0;
  x_to_stop_chase = x;
}

void o_enemy_trigger::on_timer(int n) {
  if (n != timer_queen) return;
  if (global().level != queen_chapter) {
    destroy();
    return;
  }
  target_x = queen_x;
  target_y = queen_y;
  target_enemy = world().types.id_of<o_npc_queen_orvanna>();
  spd = 0;
}

void o_enemy_trigger::on_player(o_player& /*player*/) {
  // The fields are still read after this call, so the instance has to outlive it until the method
  // returns. Going first also means a refused kind number does not leave the trigger behind to log
  // again.
  destroy();
  // A number that names no kind can only come from a room's settings; the room checker
  // reports names it does not know, so this is the last guard.
  if (target_enemy < 0 || target_enemy >= world().types.size()) {
    world().log.error(where(*this) + ": no kind numbered " + std::to_string(target_enemy) + " to make");
    return;
  }
  rt::Instance& made = world().create(target_enemy, target_x, target_y, l);
  made.set_speed(spd);
  made.set_direction(dir);
  // Only kinds that registered a `target_x` field receive the value; it is set after create(), so
  // it replaces what creation put there.
  if (const rt::Field* field = world().types.field(made.type(), "target_x")) field->set(made, x_to_stop_chase);
}

void o_enemy_shooter_track::on_create() {
  sprite = world().sprites.find("s_enemy_shooter_track");
  visible = false;
  desired_state = 2;
  hide_sound = world().audio.find("a_snail_hide");
}

o_enemy_shooter_track& launch_sight_probe(GameObject& enemy, double direction) {
  auto& probe = enemy.world().create<o_enemy_shooter_track>(enemy.x, enemy.y, enemy.layer());
  probe.creator = enemy.id();
  probe.set_speed(o_enemy_shooter_track::launch_speed);
  probe.set_direction(direction);
  return probe;
}

void o_enemy_shooter_track::on_frame() {
  // A direction other than exactly 0 is measured as leftward. Launched right from x 100 at 10 a
  // frame, the probe still lives at 280 and goes at 290.
  const bool past = direction() == 0 ? x > xstart + range : x < xstart - range;
  if (past) destroy();
}

// Walls block sight.
void o_enemy_shooter_track::on_solid(o_solid& /*solid*/) { destroy(); }

void o_enemy_shooter_track::on_player(o_player& /*player*/) {
  auto* enemy = world().find_as<o_enemy_parent>(creator);
  if (!enemy) return;
  rt::Audio& audio = world().audio;
  // The type is compared exactly, so the tougher snail, though derived from this one, takes the
  // other branch. So does the plain snail while the sound is still playing: the contact that
  // starts the sound clears the flag, a later one during it sets it.
  if (enemy->type() == world().types.id_of<o_enemy_mover>() && !audio.sound_playing(hide_sound)) {
    audio.play(hide_sound, hide_priority, false, 1, hide_pitch);
    enemy->seen_player = false;
  } else {
    enemy->seen_player = true;
  }
  if (enemy->is_a<o_enemy_dragon>()) enemy->seen_player = false;
  enemy->frame = 0;
  // State numbers belong to the enemy: the default 2 is `roll` in the snails' enum.
  if (!enemy->is_a<o_enemy_knight_wobblethorn>()) enemy->state = desired_state;
}

void register_spawn_trigger(Game& game) {
  game.types.add<o_enemy_trigger, rt::Instance>()
      .field("target_enemy", &o_enemy_trigger::target_enemy)
      .field("target_x", &o_enemy_trigger::target_x)
      .field("target_y", &o_enemy_trigger::target_y)
      .field("l", &o_enemy_trigger::l)
      .field("spd", &o_enemy_trigger::spd)
      .field("dir", &o_enemy_trigger::dir)
      .field("x_to_stop_chase", &o_enemy_trigger::x_to_stop_chase)
      .on_collision(&o_enemy_trigger::on_player);
  game.types.add<o_enemy_shooter_track, rt::Instance>()
      .field("desired_state", &o_enemy_shooter_track::desired_state)
      .on_collision(&o_enemy_shooter_track::on_solid)
      .on_collision(&o_enemy_shooter_track::on_player);
}
