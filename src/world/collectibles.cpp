/*
 * Handles two finds that the main save map remembers, the badge and the newspaper, and the screen
 * on which a paper is read. Both look up their key at creation; a badge already taken destroys
 * itself, while a paper already read stays and can be opened again. A badge is counted and saved
 * at first touch, then rises, shrinks and ends with its effects. A paper creates an o_news, hands
 * it the texts and holds the player still until close() lets go.
 */
#include "world/collectibles.hpp"

#include <cmath>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_keys.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

constexpr const char* default_headline = "news_headline0";
constexpr const char* default_date = "news_date0";
constexpr const char* default_article = "news_article0";

// A room started on its own (the room checker) has no game manager: nothing is taken there yet.
bool saved_in_main_map(Game& game, const std::string& key) {
  // The manager test comes first so that main_save_map() isn't called without one.
  return game.first<o_game_manager>() && main_save_map(game).get_bool(key, false);
}

bool written_without_spaces(double language) {
  return language == language_japanese || language == language_chinese || language == language_korean;
}

}  // namespace

// --- Badge ---------------------------------------------------------------------------------

void o_badge::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_badge");
  can_destroy = false;
  light = light_on(*this, -1, light_col, light_intensity, false, std::abs(sprite_width() * xscale) - light_margin);
  key = save_data_get_key(*this);
  save_data = saved_in_main_map(g, key);
  // This destroy() still leads to on_destroy(), which takes the new light away and, with save_data
  // set, does no more.
  if (save_data) destroy();
  spd = 0;
  target_spd = 1;
  spd_increase = 0.05;
  dis = 24;
}

void o_badge::on_player(o_player& /*player*/) {
  Game& g = game();
  // Contact can go on while the badge rises; can_destroy makes it count only once.
  if (!can_destroy) {
    g.audio.play("a_coin_collect", collect_priority);
    o_player_stats* stats = g.first<o_player_stats>();
    rt::ValueMap& map = main_save_map(g);
    g.global.badges_total += 1;
    if (stats) {
      stats->eyes += 1;
      map.set(stats->key_eyes, stats->eyes);
      map.set(stats->key_badges_global, g.global.badges_total);
    }
    if (g.global.badges_total >= g.global.max_badges) set_game_steam_achievement(g, "GET_ALL_BADGES");
    // The key and the counts are set before save_game(), or the save would lack them.
    map.set(key, true);
    save_game(g);
  }
  can_destroy = true;
}

void o_badge::on_frame() {
  move_light(game(), light, x, y);
  if (can_destroy) {
    // The easing only nears ystart - rise_height, so rise_limit must be the smaller of the two or
    // the shrinking never begins.
    if (y > ystart - rise_limit) {
      frame_speed = 0;
      y += (ystart - rise_height - y) * rise_share;
    } else {
      xscale += (0 - xscale) * shrink_share;
      yscale += (0 - yscale) * shrink_share;
    }
    // Shrinking by a share of the rest nears 0 without landing on it, so gone_scale has to be
    // above 0.
    if (xscale <= gone_scale) destroy();
    return;
  }
  if (y > ystart - bob_limit) bob();
}

void o_badge::bob() {
  if (has_box()) {
    const rt::Box b = box();
    const double turn_x = xstart;
    // The sign of target_spd picks the turning point: with dis 24 it lies 24 below the start for 1
    // and 24 above it for -1.
    const double turn_y = ystart + dis * target_spd;
    const bool near_turn = turn_x >= b.left - bob_reach && turn_x <= b.right + bob_reach &&
                           turn_y >= b.top - bob_reach && turn_y <= b.bottom + bob_reach;
    if (near_turn) target_spd = -target_spd;
  }
  // At 0.05 a frame the change from 1 to -1 takes 40 frames, so the badge glides on for about 20
  // of them before it turns back.
  spd = Approach(spd, target_spd, spd_increase);
  y += spd;
}

void o_badge::on_destroy() {
  Game& g = game();
  remove_light(g, light);
  if (save_data) return;
  set_game_steam_achievement(g, "GET_FIRST_BADGE");
  g.audio.play("a_chest_collect", collect_priority, false, 1, jingle_pitch);
  g.create<o_gear_collected>(x, y, "Effects");
  for (int i = 0; i < spark_count; ++i) {
    o_spark& spark = g.create<o_spark>(x, y, "Effects");
    spark.line_width = spark_width;
    spark.col_head = spark.col_tail = spark_col;
  }
}

// --- Newspaper -----------------------------------------------------------------------------

void o_news_item::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_news_item");
  key = save_data_get_key(*this);
  save_data = saved_in_main_map(g, key);
  news = g.types.id_of<o_news>();
  my_news_head = text(g, default_headline);
  my_news_date = text(g, default_date);
  my_news_article = text(g, default_article);
}

void o_news_item::on_player(o_player& player) {
  Game& g = game();
  auto& reader = static_cast<o_news&>(g.create(news, o_news::reader_x, o_news::reader_y, "System"));
  // The reader's on_create() fills in the default texts, so the item's own have to be assigned
  // after create().
  reader.news_headline = my_news_head;
  reader.news_date = my_news_date;
  reader.news_article = my_news_article;
  player.state = o_player::state_immovable;
  // A paper read before isn't counted again, though it still opens and saves.
  if (!save_data) {
    rt::ValueMap& map = main_save_map(g);
    if (o_player_stats* stats = g.first<o_player_stats>()) {
      stats->news += 1;
      map.set(stats->key_news, stats->news);
    }
    map.set(key, true);
  }
  save_game(g);
  // Gone after one touch, so lasting contact doesn't open a second reader.
  destroy();
}

// --- Reader --------------------------------------------------------------------------------

void o_news::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_news");
  font_ = g.fonts.find(o_textbox_bubble::dialogue_font);
  article_font_ = g.fonts.find(article_font);
  header_lines_ = g.room_name() == long_header_room ? long_header_lines : header_lines;
  news_headline = text(g, default_headline);
  news_date = text(g, default_date);
  news_article = text(g, default_article);
  sep = 12;
  w = 220;
  global().ui_off = true;
  timer[timer_lock] = lock_frames;
}

void o_news::on_timer(int n) {
  // The respacing waits for the timer because the item's texts arrive only after on_create(). The
  // timer is set once, so sep is scaled once.
  if (n != timer_lock || !written_without_spaces(global().language)) return;
  news_article = spaced_for_wrapping(news_article);
  news_headline = spaced_for_wrapping(news_headline);
  sep *= cjk_sep_factor;
}

void o_news::on_frame() {
  get_input(game());
  // On mobile a release is found by comparing with the last frame, so jump_was_held_ may be
  // updated only after this line.
  const bool jump_let_go = global().runs_on_mobile ? jump_was_held_ && !key_jump_held : key_jump_released;
  jump_was_held_ = key_jump_held;
  if ((key_action && timer_idle(timer_lock)) || jump_let_go) close();
}

void o_news::close() {
  destroy();
  if (o_player* player = game().first<o_player>()) player->state = o_player::state_idle;
  global().ui_off = false;
}

// Drawn on the screen layer at the reader's point, so it shows whatever the view.
void o_news::on_draw_screen() {
  Game& g = game();
  rt::DrawList& draw = g.draw;
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, rt::c_white, alpha);
  const rt::FontId font = set_language_fonts(g, font_);
  const rt::FontId body_font = set_language_fonts(g, article_font_);
  const double headline_height = g.fonts.layout(font, news_headline, w, sep).height;
  // Headline and date are measured as one run of text; header_lines_ times that height sets where
  // the article starts.
  const double header_height = g.fonts.layout(font, news_headline + news_date, w, sep).height;
  auto both = [&](double tx, double ty, const std::string& s, rt::FontId f, rt::Align align) {
    draw.set_halign(align);
    // The shadow comes first, one unit right and down, so that the text covers it.
    for (const auto& [dx, col] : {std::pair{1.0, shadow_col}, std::pair{0.0, text_col}}) {
      rt::DrawCmd& cmd = draw.text(tx + dx, ty + dx, s, f, col, alpha);
      // Width and spacing match the layout() calls above, or the heights measured there would not
      // fit the drawn text.
      cmd.wrap_width = w;
      cmd.line_sep = sep;
    }
  };
  both(x + headline_offset, y, news_headline, font, rt::Align::middle);
  both(x, y + headline_height, news_date, font, rt::Align::start);
  both(x, y + header_height * header_lines_, news_article, body_font, rt::Align::start);
  // The alignment is a setting of the shared draw list, so it is put back for whatever is drawn
  // next.
  draw.set_halign(rt::Align::start);
}

void register_collectibles(Game& game) {
  game.types.add<o_badge, rt::Instance>()
      .field("can_destroy", &o_badge::can_destroy)
      .field("light", &o_badge::light)
      .field("key", &o_badge::key)
      .field("save_data", &o_badge::save_data)
      .field("spd", &o_badge::spd)
      .field("target_spd", &o_badge::target_spd)
      .field("spd_increase", &o_badge::spd_increase)
      .field("dis", &o_badge::dis)
      .on_collision(&o_badge::on_player);
  game.types.add<o_news_item, rt::Instance>()
      .field("key", &o_news_item::key)
      .field("save_data", &o_news_item::save_data)
      .field("news", &o_news_item::news)
      .field("my_news_head", &o_news_item::my_news_head)
      .field("my_news_date", &o_news_item::my_news_date)
      .field("my_news_article", &o_news_item::my_news_article)
      .on_collision(&o_news_item::on_player);
  // The reader needs no collision handler: o_news_item opens it and the player's keys close it.
  game.types.add<o_news, rt::Instance>()
      .field("news_headline", &o_news::news_headline)
      .field("news_date", &o_news::news_date)
      .field("news_article", &o_news::news_article)
      .field("sep", &o_news::sep)
      .field("w", &o_news::w);
}
