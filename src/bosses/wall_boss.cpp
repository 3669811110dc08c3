/*
 * Paces a boss by text_count: each frame talk may open the next bubble pages and raise the count,
 * then death and growth are tested. The third set starts a countdown; when it has run out, plain
 * growth and a lethal overlap replace the parent's begin-frame and draw steps. Destruction plays
 * the effects and saves the room as beaten.
 */
#include "bosses/wall_boss.hpp"

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "core/voice_sets.hpp"
#include "enemies/death_effects.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/terrain.hpp"

namespace {

constexpr std::string_view achievement = "KILL_RATTLEBEE";
constexpr int explosions = 6;
constexpr double spark_decay_low = 0.86, spark_decay_high = 0.94;
constexpr double spark_width = 2;

// The hp share below which each stage after the first opens.
constexpr double second_stage = 3.0 / 4, third_stage = 1.0 / 2, fourth_stage = 1.0 / 4;

}  // namespace

void o_boss_obstacle::on_create() {
  o_boss_parent::on_create();
  sprite = game().sprites.find("s_boss_obstacle");
  max_hp = hp = start_hp;
  can_hit = false;
  can_draw_health = false;
  my_name = "???";
  text_count = 0;
  my_textbox = rt::noone;
  take_done_flag();
  if (save_data) destroy();
}

void o_boss_obstacle::on_begin_frame() {
  if (!growing()) o_boss_parent::on_begin_frame();
}

void o_boss_obstacle::on_frame() {
  // Runs before the death test, so the killing hit can still open pages; on_destroy closes them.
  talk();
  if (hp <= 0) {
    destroy();
    return;
  }
  if (!growing()) return;
  xscale += growth;
  yscale += growth;
  if (o_player* player = game().first<o_player>(); player && box().overlaps(player->box())) player->hp = 0;
}

// Each branch needs the exact count left by the one before, so a call opens at most one set. After
// the greeting, one hit from 600 hp to 100 opens the other three sets on three successive frames.
void o_boss_obstacle::talk() {
  Game& g = game();
  const double share = max_hp > 0 ? hp / max_hp : 0;
  if (text_count == 0) {
    const o_player* player = g.first<o_player>();
    if (player && box_distance(box(), player->box()) < talk_distance) {
      open_pages({"boss_wall0", "boss_wall1", "boss_wall2", "boss_wall3"});
    } else {
      // Reached only with the player out of range or absent. Either greeting takes the count to 1,
      // so the wall gives just one.
      if (!g.any_at<o_bullet>(box_widened(bullet_margin), this)) return;
      open_pages({"boss_wall4", "boss_wall5", "boss_wall6"});
    }
  } else if (text_count == 1 && share < second_stage) {
    open_pages({"boss_wall7", "boss_wall8", "boss_wall9"});
    can_draw_health = true;
  } else if (text_count == 2 && share < third_stage) {
    open_pages({global().runs_on_mobile ? "boss_wall10_mobile" : "boss_wall10", "boss_wall11"});
    // Set once hp is below 300 of 600. The count becomes 3 below, and only then does growing()
    // heed a negative timer.
    timer[timer_limit] = limit_frames;
  } else if (text_count == 3 && share < fourth_stage) {
    open_pages({"boss_wall12", "boss_wall13", "boss_wall14"});
  } else {
    return;
  }
  text_count += 1;
}

// Unskippable pages in the sign's voice that run by themselves, each standing where the bubble
// was made.
void o_boss_obstacle::open_pages(std::initializer_list<std::string_view> keys) {
  Game& g = game();
  auto& bubble = g.create<o_textbox_bubble>(x - o_textbox_bubble::width(g) / 2,
                                            y - sprite_height() / 2.0 - o_textbox_bubble::height(g), "System");
  const std::vector<rt::SoundId> voice = audio_setup(g.audio, "o_sign");
  for (std::string_view page_key : keys) {
    // One entry a page in each list keeps text, voice and script in step, hence the empty script.
    bubble.my_text.push_back(text(g, page_key));
    bubble.my_audio.push_back(voice);
    bubble.my_script.emplace_back();
  }
  bubble.time_on_page = page_frames;
  my_textbox = bubble.id();
}

void o_boss_obstacle::on_draw() {
  if (growing()) {
    draw_self();
  } else {
    o_boss_parent::on_draw();
  }
}

void o_boss_obstacle::on_destroy() {
  Game& g = game();
  set_game_steam_achievement(g, std::string(achievement));
  burst_explosions(g, x, y, sprite_width(), sprite_height(), explosions, "Bullets");
  g.each<o_transition_boss_dead_effect>([](o_transition_boss_dead_effect& wipe) { wipe.destroy(); });
  g.audio.play("a_enemy_death_bg", death_priority);
  g.each<o_textbox_bubble>([](o_textbox_bubble& bubble) { bubble.destroy(); });
  global().ui_off = false;
  burst_sparks(g, x, y, depth - 1, corpse_sparks, spark_decay_low, spark_decay_high, layer(), death_spark_colour,
               spark_width);
  leave_corpse(*this, layer()).set_vspeed(g.random.range(corpse_throw_low, corpse_throw_high));
  global().camera_cener_player = true;
  destroy_removable_solids(g);
  // The achievement call above saved before this flag was set, so the save below is needed to
  // include it.
  if (o_game_manager* manager = g.first<o_game_manager>()) manager->room_save_data.set(key, true);
  save_game(g);
}

void register_wall_boss(Game& game) {
  game.types.add<o_boss_obstacle, o_boss_parent>().field("text_count", &o_boss_obstacle::text_count);
}
