/*
 * Drives the chain as a relay in which each link starts the next, through a countdown or through
 * the script named in a talk's last row. The boss talks twice, the fake ending brings in the
 * figure, the end of its laugh sends the sun up, the sun's landing leads to the last talk, and
 * that talk creates the fade, whose crawl leaves the sun boss waiting. The links look each other
 * up by type and test for null. The boss reads a stored flag to choose between this chain and a
 * short path, and the fade writes it.
 */
#include "bosses/final_intro.hpp"

#include <array>
#include <cmath>

#include "bosses/boss_talk.hpp"
#include "bosses/fenwhistle_scenes.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/save_keys.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "story/text_crawls.hpp"
#include "world/scenery_sky.hpp"
#include "world/shootable_props.hpp"
#include "world/terrain.hpp"

namespace {

using Boss = o_wobblethorn_final;
using Figure = o_minnarette_final_cutscene;
using Sun = o_sun_final_cutscene;
using Fade = o_wobblethorn_boss_credits;

constexpr double music_fade_ms = 5;
constexpr double arrival_shake = 8, arrival_shake_seconds = 1;
constexpr double laugh_shake = 8, laugh_shake_seconds = 0.5;
constexpr double spark_width = 6;
constexpr int loud = 8;
constexpr double boss_page_heights = 0.7;
constexpr double sun_page_heights = 0.4;
constexpr double float_speed = 0.75, float_close = 6;

// The figure.
constexpr int fall_sound_priority = 6;
constexpr double fall_sound_pitch = 0.8;
constexpr double figure_scale_max = 1.3, figure_scale_min = 0.7, figure_scale_decay = 0.07;
constexpr double figure_fall_speed = 6;
constexpr int talk_priority = 4;
constexpr double talk_pitch_low = 1.5, talk_pitch_high = 1.7;
constexpr double laugh_pitch = 0.9;

// The sun.
constexpr double rocket_pitch = 0.7;
constexpr double rise_gain = 1, fall_gain = 2;
constexpr double rise_shake = 2, rise_shake_seconds = 0.1;
constexpr double fall_shake = 5, fall_shake_seconds = 0.1;

// The white fade and the crawl's end.
constexpr double jingle_pitch = 1.04;
constexpr double crawl_end_after = 90;
constexpr double crawl_fade = 0.025;
constexpr double sun_boss_intro_after = 3 * 60;

constexpr const char* boss_voice = "o_boss_wobblethorn";
constexpr const char* figure_voice = "o_boss_pellow";

// The last column names the script that takes over from the talk. It is matched as text, so it has
// to be spelled as in register_final_intro; an empty one hands nothing on.
constexpr PageRow first_talk_rows[] = {
    {"wobblethorn_final0", self_speaker, boss_voice, ""},
    {"wobblethorn_final1", self_speaker, boss_voice, "scr_wobblethorn_final0"},
};
// W W W W P W P W P W P W W P W, the last handing on to the fake ending.
constexpr PageRow second_talk_rows[] = {
    {"wobblethorn_final2", self_speaker, boss_voice, ""},   {"wobblethorn_final3", self_speaker, boss_voice, ""},
    {"wobblethorn_final4", self_speaker, boss_voice, ""},   {"wobblethorn_final5", self_speaker, boss_voice, ""},
    {"wobblethorn_final6", "o_player", "o_player", ""},     {"wobblethorn_final7", self_speaker, boss_voice, ""},
    {"wobblethorn_final8", "o_player", "o_player", ""},     {"wobblethorn_final9", self_speaker, boss_voice, ""},
    {"wobblethorn_final10", "o_player", "o_player", ""},    {"wobblethorn_final11", self_speaker, boss_voice, ""},
    {"wobblethorn_final12", "o_player", "o_player", ""},    {"wobblethorn_final13", self_speaker, boss_voice, ""},
    {"wobblethorn_final14", self_speaker, boss_voice, ""},  {"wobblethorn_final15", "o_player", "o_player", ""},
    {"wobblethorn_final16", self_speaker, boss_voice, "scr_wobblethorn_final1"},
};
// C W W C P W C W C P W P.
constexpr PageRow figure_talk_rows[] = {
    {"wobblethorn_final17", self_speaker, figure_voice, ""},
    {"wobblethorn_final18", Boss::type_name, boss_voice, ""},
    {"wobblethorn_final19", Boss::type_name, boss_voice, ""},
    {"wobblethorn_final20", self_speaker, figure_voice, ""},
    {"wobblethorn_final21", "o_player", "o_player", ""},
    {"wobblethorn_final22", Boss::type_name, boss_voice, ""},
    {"wobblethorn_final23", self_speaker, figure_voice, ""},
    {"wobblethorn_final24", Boss::type_name, boss_voice, ""},
    {"wobblethorn_final25", self_speaker, figure_voice, ""},
    {"wobblethorn_final26", "o_player", "o_player", ""},
    {"wobblethorn_final27", Boss::type_name, boss_voice, ""},
    {"wobblethorn_final28", "o_player", "o_player", "pellow_advance_text_final_cutscene"},
};
constexpr PageRow sun_talk_rows[] = {
    {"sun_final0", Figure::type_name, figure_voice, ""}, {"sun_final1", Boss::type_name, boss_voice, ""},
    {"sun_final2", Figure::type_name, figure_voice, ""}, {"sun_final3", Boss::type_name, boss_voice, ""},
    {"sun_final4", Figure::type_name, figure_voice, "scr_wobblethorn_final2"},
};
constexpr PageTable first_talk_pages{Boss::type_name, first_talk_rows};
constexpr PageTable second_talk_pages{Boss::type_name, second_talk_rows};
constexpr PageTable figure_talk_pages{Figure::type_name, figure_talk_rows};
constexpr PageTable sun_talk_pages{Sun::type_name, sun_talk_rows};

// Moves toward the point at a steady pace and stops once near it.
void float_toward(rt::Instance& self, double tx, double ty) {
  const double dx = tx - self.x, dy = ty - self.y;
  const double d = std::hypot(dx, dy);
  // Leaving here also keeps d above zero for the divisions. From (0, 0) to (30, 40), d is 50 and
  // one step adds 0.45 and 0.6, a length of 0.75 whatever the distance.
  if (d <= float_close) return;
  self.x += dx / d * float_speed;
  self.y += dy / d * float_speed;
}

// Only sets the flag; each tentacle climbs by itself in its on_frame. The first visit and the
// short path both come through here.
void raise_tentacles(Game& g) {
  g.each<o_final_boss_tentacle>([](o_final_boss_tentacle& t) { t.can_go_up = true; });
}

}  // namespace

// --- The boss in its normal form ------------------------------------------------------------

void Boss::on_create() {
  Game& g = game();
  xscale = yscale = 0;
  global().ui_off = true;
  request_music(g, rt::no_sound, music_fade_ms);
  set_scene_player_state(g, o_player::state_immovable);
  screenshake(*this, arrival_shake, arrival_shake_seconds);
  red_spark_burst(*this, spark_width);
  sprite = g.sprites.find("s_wobblethorn_idle");
  // The key stays on the boss because Fade::on_create stores the flag under it much later.
  key = save_data_get_key(*this);
  const o_game_manager* manager = g.first<o_game_manager>();
  save_data = manager && manager->room_save_data.get_bool(key, false);
  if (save_data) {
    // A later visit: straight to the title card and the sun boss.
    g.create<o_boss_credits>(0, 0, "System");
    auto& sun_boss = g.create<o_boss_wobblethorn>(g.room_width() / 2, g.room_height() / 4, "Enemies");
    sun_boss.state = o_boss_parent::waiting;
    remove_without_event();
    g.each<o_sunshine>([](o_sunshine& shine) { shine.destroy(); });
    // scr_wobblethorn_final0 doesn't run on this path, so the tentacles are released here.
    raise_tentacles(g);
    return;
  }
  take_pages(first_talk_pages, *this);
  knight_glob_ring(*this, 0);
  timer[timer_ring] = second_ring_after;
}

void Boss::take_second_pages() { take_pages(second_talk_pages, *this); }

void Boss::on_frame() {
  // Covers 5% of the gap to full size per frame: 0, 0.05, 0.0975, 0.1426 and so on, quick at first
  // and then ever slower.
  xscale += (1 - xscale) * grow;
  yscale = xscale;
  if (ascend) float_toward(*this, ascend_x, ascend_y);
}

void Boss::on_timer(int n) {
  if (n == timer_ring) {
    knight_glob_ring(*this, 30);
    timer[timer_talk] = first_talk_after;
  } else if (n == timer_talk) {
    // Serves both talks. Before the second one it takes the boss out of the laugh sprite set by
    // scr_wobblethorn_final0.
    sprite = game().sprites.find("s_wobblethorn_idle");
    open_bubble(*this, *this, pages_over_speaker(boss_page_heights, false));
  }
}

// End of the first talk. The tentacles are raised before the boss is looked up, so they rise even
// when it is gone. The new pages go in first, then timer_talk is armed again to open them after
// 240 frames, which leaves four seconds for the laugh.
void scr_wobblethorn_final0(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  raise_tentacles(g);
  Boss* boss = g.first<Boss>();
  if (!boss) return;
  screenshake(*boss, laugh_shake, laugh_shake_seconds);
  g.audio.play("a_wobblethorn_laugh4", loud);
  g.audio.play("a_lady_explode", loud);
  boss->sprite = g.sprites.find("s_wobblethorn_laugh");
  boss->take_second_pages();
  boss->timer[Boss::timer_talk] = Boss::second_talk_after;
}

void scr_wobblethorn_final1(o_textbox_bubble& bubble) {
  bubble.game().create<o_wobblethorn_final_fake_end>(0, 0, "System");
}

// --- The tentacles --------------------------------------------------------------------------

void o_final_boss_tentacle::on_create() {
  sprite = game().sprites.find("s_final_boss_tentacle");
  target_y = ystart - default_rise;
  timer[timer_flip] = flip_every;
}

void o_final_boss_tentacle::on_frame() {
  if (can_go_up) {
    // Each frame closes 5% of what is left, so a 196 pixel rise starts at 9.8 per frame and needs
    // 328 frames, about 5.5 seconds, to come within close_enough. The tolerance gives the easing
    // an end, which the bobbing waits for.
    if (y - target_y > close_enough) {
      y += (target_y - y) * rise_rate;
    } else {
      can_go_up = false;
      is_up = true;
    }
  }
  if (!is_up) return;
  // Moves spd toward the target by 0.01 and clamps there, so it can't overshoot. With a flip every
  // 30 frames, spd changes by about 0.3 at most between two flips.
  spd = spd < target_spd ? std::min(target_spd, spd + spd_increase) : std::max(target_spd, spd - spd_increase);
  y += spd;
}

void o_final_boss_tentacle::on_timer(int n) {
  if (n != timer_flip) return;
  target_spd = -target_spd;
  timer[timer_flip] = flip_every;
}

// --- The fake ending ------------------------------------------------------------------------

void o_wobblethorn_final_fake_end::on_create() {
  timer[timer_black] = black_after;
  font_ = set_language_fonts(game(), game().fonts.find(o_textbox_bubble::dialogue_font));
  logo_ = game().sprites.find("s_menu_logo2");
}

void o_wobblethorn_final_fake_end::on_timer(int n) {
  Game& g = game();
  if (n == timer_black) {
    black_ = true;
    the_end_ = text(g, "the_end");
    g.audio.play("a_enemy_death_bg", loud);
    timer[timer_figure] = figure_after;
  } else if (n == timer_figure) {
    g.create<Figure>(g.room_width() / 2, figure_y, "Enemies");
  }
}

void o_wobblethorn_final_fake_end::on_draw_screen() {
  // Nothing sets black_ back to false, so once black the screen stays covered for as long as this
  // object exists.
  if (!black_) return;
  Game& g = game();
  rt::DrawList& draw = g.draw;
  const rt::View& view = g.view;
  draw.rect(0, 0, g.room_width(), g.room_height(), rt::c_black);
  draw.sprite(logo_, 0, view.width / 2, view.height / 2 - logo_above, 1, 1, 0, rt::c_white, 1);
  draw.set_font(font_);
  draw.set_halign(rt::Align::middle);
  draw_text_shadow(draw, view.width / 2, view.height / 2 + text_below, the_end_, text_shadow, rt::c_white, 1);
  draw.set_halign(rt::Align::start);
}

// --- The figure -----------------------------------------------------------------------------

void Figure::on_create() {
  PellowBody::on_create();
  Game& g = game();
  laugh_look = g.sprites.find("s_boss_pellow_laugh");
  g.deactivate_layer("hidden");
  g.audio.play("a_pellow_fall", fall_sound_priority, false, 1, fall_sound_pitch);
  set_scene_player_state(g, o_player::state_immovable);
  scale_max = figure_scale_max;
  scale_min = figure_scale_min;
  scale_decay = figure_scale_decay;
  vsp = figure_fall_speed;
  count = 0;
  my_textbox = rt::noone;
  facing = -1;
  sprite = g.sprites.find("s_boss_pellow_fall");
  // A state's number is its index here. The empty names fill places 1 and 3, so that laugh stays
  // at 2, intro at 4 and fall at 5, as in State.
  state_array = {"pellow_idle_state", "", "pellow_laugh_state", "", "pellow_intro_final_cutscene_state",
                 "pellow_fall_state"};
  state = state_fall;
}

void Figure::on_frame() {
  o_boss_parent::on_frame();
  // Its squash eases back a second time in its own frame.
  scale_x += (1 - scale_x) * scale_decay;
  scale_y += (1 - scale_y) * scale_decay;
  xscale = scale_x;
  yscale = scale_y;
  if (ascend) float_toward(*this, ascend_x, ascend_y);
}

void pellow_intro_final_cutscene_state(Figure& self) {
  Game& g = self.game();
  // count times the scene: the hi look at 60, the voice from 61 to 149, the bubble at 150. It
  // rises by one per call, so the equality tests below can't be skipped over. The loop lifts the
  // figure a pixel at a time until no solid is met one pixel below.
  self.count += 1;
  while (self.overlaps_at<o_solid>(0, 1)) self.y -= 1;
  if (self.count > Figure::hi_at && self.count < Figure::talk_at && !g.audio.sound_playing(self.talk_sound)) {
    g.audio.play(self.talk_sound, talk_priority, false, 1, g.random.range(talk_pitch_low, talk_pitch_high));
  }
  if (self.count == Figure::hi_at) self.sprite = self.looks.hi;
  if (self.count == Figure::talk_at && self.my_textbox == rt::noone) {
    self.sprite = self.looks.idle;
    open_boss_bubble(self, figure_talk_pages, pages_in_bubble_heights);
  }
}

// End of the figure's talk. count is at least 150 by now, so it has to go back to 0; left as it
// is, it would cut the laugh's 180 frames to 30 or fewer.
void pellow_advance_text_final_cutscene(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  g.audio.play("a_pellow_laugh", loud, false, 1, laugh_pitch);
  if (Figure* figure = g.first<Figure>()) {
    figure->state = Figure::state_laugh;
    figure->count = 0;
  }
}

// Holds the laugh for 180 frames, then goes idle so that the sun is sent up only once.
void pellow_laugh_state(Figure& self) {
  Game& g = self.game();
  self.sprite = self.laugh_look;
  self.count += 1;
  if (self.count < Figure::laugh_frames) return;
  self.state = Figure::state_idle;
  self.sprite = self.looks.idle;
  if (Sun* sun = g.first<Sun>()) sun->state = Sun::state_move_up;
}

void Figure::on_bird(o_bird& bird) { bird.destroy(); }

// --- The background sun ---------------------------------------------------------------------

void Sun::on_create() {
  Game& g = game();
  state = state_idle;
  hidden = false;
  take_curve();
  sprite = g.sprites.find("s_sun_final_cutscene");
  big_look = g.sprites.find("s_sun_lvl5_big");
  state_array = {"sun_bg_idle_state", "sun_bg_move_up_state_final_cutscene", "sun_bg_move_down_state_final_cutscene"};
  auto& shine = g.create<o_sunshine>(x, y, layer());
  shine.sprite = g.sprites.find("s_sunshine_lvl5");
  // Kept as an id and looked up on use, so a sunshine that has gone in the meantime comes back as
  // null.
  inst = shine.id();
  take_pages(sun_talk_pages, *this);
}

void sun_bg_move_up_state_final_cutscene(Sun& sun) {
  Game& g = sun.game();
  sun.x = g.view.x + sun.xstart;
  if (!g.audio.playing(sun.rocket)) sun.rocket = g.audio.play("a_rocket", loud, false, rise_gain, rocket_pitch);
  screenshake(sun, rise_shake, rise_shake_seconds);
  sun.hidden = true;
  sun.xscale += Sun::grow;
  sun.yscale = sun.xscale;
  if (rt::Instance* shine = g.find(sun.inst)) {
    shine->x = sun.x;
    shine->y = sun.y;
    if (shine->alpha > 0) shine->alpha -= Sun::shine_fade;
  }
  sun.y -= Sun::step;
  // At 3 pixels a frame, a sun placed at y 64 passes -256 on frame 107, at y -257, with 1.07 added
  // to its scale. The lines below run once, as they also change the state.
  if (sun.y >= Sun::turn_above) return;
  g.move_to_layer(sun, "Dust_far");
  if (rt::Instance* shine = g.find(sun.inst)) shine->destroy();
  sun.inst = rt::noone;
  sun.state = Sun::state_move_down;
}

void sun_bg_move_down_state_final_cutscene(Sun& sun) {
  Game& g = sun.game();
  if (!g.audio.playing(sun.rocket)) sun.rocket = g.audio.play("a_rocket", loud, false, fall_gain, rocket_pitch);
  sun.sprite = sun.big_look;
  sun.xscale = sun.yscale = 1;
  sun.x = g.view.x + sun.xstart;
  // The landing line is ystart + 20, reached in steps of 3, so the sun can come to rest slightly
  // below it: placed at 64 and turning at -257, it stops at 85 and not 84.
  if (sun.y < sun.ystart + Sun::land_below) {
    screenshake(sun, fall_shake, fall_shake_seconds);
    sun.y += Sun::step;
    sun.angle = 0;
    return;
  }
  g.audio.stop(sun.rocket);
  sun.ac_position = Sun::settled_position;
  sun.hidden = true;
  // Back to idle, so the landing runs once; staying in this state would arm timer_talk again each
  // frame and the talk would not open.
  sun.state = Sun::state_idle;
  // Both float to their own points during the 270 frames before the talk, enough for about 200
  // pixels; one that starts farther off is still moving when the bubble opens.
  if (Figure* figure = g.first<Figure>()) {
    figure->sprite = figure->looks.spit;
    figure->ascend = true;
  }
  if (Boss* boss = g.first<Boss>()) {
    boss->sprite = g.sprites.find("s_wobblethorn_ascend");
    boss->ascend = true;
  }
  sun.timer[Sun::timer_talk] = Sun::talk_after;
}

void Sun::on_timer(int n) {
  if (n == timer_talk) open_bubble(*this, *this, pages_over_speaker(sun_page_heights, false));
}

void scr_wobblethorn_final2(o_textbox_bubble& bubble) { bubble.game().create<Fade>(0, 0, "Effects"); }

// --- The white fade and the crawl's end -----------------------------------------------------

void Fade::on_create() {
  Game& g = game();
  alpha = 0;
  g.audio.play("a_music_wobblethorn_intro", loud, false, 1, jingle_pitch);
  timer[timer_crawl] = crawl_after;
  Boss* boss = g.first<Boss>();
  o_game_manager* manager = g.first<o_game_manager>();
  // The flag is stored as the fade begins, while the boss still exists; on_timer removes the boss
  // and its key with it. Once set, it sends Boss::on_create down the short path, even if the crawl
  // was not seen to its end.
  if (boss && manager && !boss->save_data) manager->room_save_data.set(boss->key, true);
}

void Fade::on_frame() {
  // The timer test settles who drives alpha: it rises to 1 in about 20 of the 60 frames, and once
  // the crawl is open ending_early lowers it. Without the test this line would raise it again.
  if (timer[timer_crawl] > 0 && alpha < 1) alpha += fade_in;
}

void Fade::on_timer(int n) {
  if (n != timer_crawl) return;
  Game& g = game();
  const rt::View& view = g.view;
  g.create<o_textbox_cutscene_final>(view.x + view.width / 2, view.y + view.height / 2, "System");
  // Gone without their destruction: the crawl keeps the HUD hidden and the player held.
  if (Boss* boss = g.first<Boss>()) boss->remove_without_event();
  if (Figure* figure = g.first<Figure>()) figure->remove_without_event();
}

void Fade::on_draw_screen() {
  const rt::View& view = game().view;
  game().draw.rect(0, 0, view.width, view.height, rt::c_white, alpha);
}

void o_textbox_cutscene_final::last_page_held() {
  Game& g = game();
  g.each<Sun>([](Sun& sun) { sun.destroy(); });
  // destroy is a flag in this class and hides the method of the same name, hence the qualified
  // GameObject::destroy() in ending_early.
  if (count > crawl_end_after) destroy = true;
}

// Does nothing until last_page_held sets the flag, then returns true on each call. The first such
// call creates the sun boss behind the white and later ones find it, so the blast sounds once.
// Crawl and fade share one alpha, which takes about 40 calls from 1 down to 0.
bool o_textbox_cutscene_final::ending_early() {
  if (!destroy) return false;
  Game& g = game();
  o_boss_wobblethorn* sun_boss = g.first<o_boss_wobblethorn>();
  if (!sun_boss) {
    g.audio.play("a_lady_explode", loud);
    sun_boss = &g.create<o_boss_wobblethorn>(g.room_width() / 2, g.room_height() / 3, "Enemies");
    sun_boss->state = o_boss_parent::waiting;
  }
  alpha -= crawl_fade;
  Fade* fade = g.first<Fade>();
  if (fade) fade->alpha = alpha;
  if (alpha > 0) return true;
  // The boss's intro is armed only when the white is gone, three seconds ahead; until then it is
  // left in its waiting state.
  sun_boss->timer[o_boss_wobblethorn::timer_intro] = sun_boss_intro_after;
  if (fade) fade->destroy();
  GameObject::destroy();
  return true;
}

// --- The sun-form puppet --------------------------------------------------------------------

void o_wobblethorn_sun_cutscene::on_create() {
  sprite = game().sprites.find("s_wobblethorn_sun_idle");
  timer[timer_look] = look_after;
}

void o_wobblethorn_sun_cutscene::on_timer(int n) {
  if (n == timer_look) {
    sprite = game().sprites.find("s_wobblethorn_sun_look_up");
    timer[timer_scream] = scream_after;
  } else if (n == timer_scream) {
    sprite = game().sprites.find("s_wobblethorn_sun_scream");
    world().audio.play("a_wobblethorn_scream", loud);
  }
}

std::span<const PageTable* const> final_intro_pages() {
  // Static, since the span only points at the array, which has to outlive the call. A new table
  // needs an entry here and a larger array size.
  static const std::array<const PageTable*, 4> tables = {&first_talk_pages, &second_talk_pages, &figure_talk_pages,
                                                         &sun_talk_pages};
  return tables;
}

void register_final_intro(Game& game) {
  game.types.add<Boss, rt::Instance>().field("ascend", &Boss::ascend);
  game.types.add<o_final_boss_tentacle, rt::Instance>()
      .field("target_y", &o_final_boss_tentacle::target_y)
      .field("can_go_up", &o_final_boss_tentacle::can_go_up)
      .field("target_spd", &o_final_boss_tentacle::target_spd);
  game.types.add<o_wobblethorn_final_fake_end, rt::Instance>();
  game.types.add<Figure, o_boss_parent>()
      .field("ascend", &Figure::ascend)
      .on_collision(&Figure::on_bird);
  background_sun_fields(game.types.add<Sun, rt::Instance>());
  game.types.add<Fade, rt::Instance>();
  game.types.add<o_wobblethorn_sun_cutscene, rt::Instance>();
  // These names are plain text matched against the state arrays and page rows above, so a rename
  // has to be made in both places; the compiler won't notice a difference.
  game.scripts.add("pellow_laugh_state", pellow_laugh_state);
  game.scripts.add("pellow_intro_final_cutscene_state", pellow_intro_final_cutscene_state);
  game.scripts.add("sun_bg_move_up_state_final_cutscene", sun_bg_move_up_state_final_cutscene);
  game.scripts.add("sun_bg_move_down_state_final_cutscene", sun_bg_move_down_state_final_cutscene);
  game.scripts.add("scr_wobblethorn_final0", scr_wobblethorn_final0);
  game.scripts.add("scr_wobblethorn_final1", scr_wobblethorn_final1);
  game.scripts.add("scr_wobblethorn_final2", scr_wobblethorn_final2);
  game.scripts.add("pellow_advance_text_final_cutscene", pellow_advance_text_final_cutscene);
}
