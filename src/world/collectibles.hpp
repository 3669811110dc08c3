#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_player;

// A badge, shaped as an eye: it bobs until the player touches it, then counts into the spendable
// and the all-time totals at once, rises, shrinks and goes. Its done flag is in the main save
// map, so it never shows again in any later run.
class o_badge : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_badge";
  static constexpr int light_col = 65535;  // yellow
  static constexpr double light_intensity = 0.35;
  static constexpr double light_margin = 4;  // the light is this much narrower than the badge
  static constexpr double rise_height = 64;  // where a collected badge rises to, above its start
  static constexpr double rise_limit = 62;   // at this height it starts to shrink
  static constexpr double rise_share = 0.05;
  static constexpr double shrink_share = 0.2;
  static constexpr double gone_scale = 0.1;
  static constexpr double bob_limit = 28;  // above this height over its start it does not bob
  static constexpr double bob_reach = 1;   // its box this close to the turning point turns it
  static constexpr int collect_priority = 8;
  static constexpr double jingle_pitch = 1.4;
  static constexpr int spark_count = 10;
  static constexpr int spark_col = 255;  // red
  static constexpr double spark_width = 4;

  bool can_destroy = false;  // collected
  rt::InstanceId light = rt::noone;
  std::string key;
  bool save_data = false;  // taken before it was made: it removes itself at once
  double spd = 0;
  double target_spd = 1;
  double spd_increase = 0.05;
  double dis = 24;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
  void on_player(o_player& player);

 private:
  void bob();
};

// The newspaper reader: a full page with a headline, a date line and an article, shown on the
// screen layer while the player is held and the HUD is off. The action key closes it after
// 1.5 s, letting go of jump at any time.
class o_news : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_news";
  static constexpr double reader_x = 82;  // where newspapers open it
  static constexpr double reader_y = 39;
  static constexpr int timer_lock = 0;
  static constexpr double lock_frames = 90;
  static constexpr double headline_offset = 108;  // the headline's centre, right of x
  static constexpr double cjk_sep_factor = 1.35;
  static constexpr int shadow_col = 9147578;  // a pale grey-brown
  static constexpr int text_col = 0;
  static constexpr const char* article_font = "fnt_article";
  static constexpr const char* long_header_room = "rm_lvl4_super_secret";
  static constexpr double header_lines = 2;  // the article starts this many header heights down
  static constexpr double long_header_lines = 3;

  std::string news_headline;
  std::string news_date;
  std::string news_article;
  double sep = 12;
  double w = 220;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override {}
  void on_draw_screen() override;

 private:
  void close();
  rt::FontId font_ = rt::no_font;  // the dialogue font
  rt::FontId article_font_ = rt::no_font;
  double header_lines_ = header_lines;
  bool jump_was_held_ = false;  // on a phone the release is the frame the stick stops being pushed up
};

// A newspaper: touching it opens the reader with its three texts and holds the player; only the
// first reading ever counts. It stands in its room again on every visit.
class o_news_item : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_news_item";

  std::string key;
  bool save_data = false;  // read in an earlier visit or run
  rt::TypeId news = rt::no_type;
  std::string my_news_head;
  std::string my_news_date;
  std::string my_news_article;

  void on_create() override;
  void on_player(o_player& player);
};

void register_collectibles(Game& game);
