#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_spike;
class o_hole;
class o_enemy_parent;
class o_boss_parent;
class o_bullet_enemy_parent;
class o_fire_barrel_explosion;
class o_metal_block_collision;
class o_enemy_barro;

constexpr int player_state_count = 15;

constexpr int skin_count = 5;
constexpr int skin_slot_count = 26;
using SkinTable = std::array<std::array<rt::SpriteId, skin_slot_count>, skin_count>;

// The steered figure: one persistent instance that lives through every room change. Its
// frame event runs a fixed sequence of shared steps around the script of its current state.
class o_player : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_player";

  // The states, by number: other objects set them, so the numbers never change.
  enum State : int {
    state_idle = 0,  // also falling with no direction held
    state_walk = 1,  // also falling with a direction held
    state_jump = 2,  // rising
    state_recovery = 3,
    state_ladder = 4,
    state_dead = 5,
    state_immovable = 6,
    state_victory = 7,
    state_dash = 8,
    state_wall_climb = 9,
    state_not_entered = 10,
    state_ability = 11,
    state_fall = 12,
    state_fall_down = 13,
    state_fly = 14,
  };

  // Timers.
  static constexpr int timer_jump = 0;      // a held jump rises while it runs
  static constexpr int timer_coyote = 1;    // a jump is accepted off the ground while it runs
  static constexpr int timer_reload = 2;
  static constexpr int timer_hurt = 4;      // end of `hurt`
  static constexpr int timer_ladder = 5;    // no ladder grab while it runs
  static constexpr int timer_sleep = 6;
  static constexpr int timer_refill = 9;
  static constexpr int timer_dash_lock = 11;

  static constexpr double sleep_frames = 60 * 60;
  static constexpr double refill_delay = 2;
  static constexpr double water_leave_jump_frames = 0.3 * 60;

  // Land tuning.
  static constexpr double land_grav_multiplier = 2;
  static constexpr double land_max_grav = 6;
  static constexpr double mobile_max_grav = 5;
  static constexpr double land_jump_spd = 4.5;
  static constexpr double land_jump_time = 21;
  static constexpr double land_dash_spd = 11;
  static constexpr double land_dash_length = 0.19 * 60;
  // Water tuning.
  static constexpr double water_grav_multiplier = 0.4;
  static constexpr double water_max_grav = 5;
  static constexpr double water_jump_spd = 2;
  static constexpr double water_jump_time = 45;
  static constexpr double water_dash_spd = 6;
  static constexpr double water_dash_length = 0.275 * 60;

  static constexpr double grav_growth = 0.5;
  static constexpr double pushback_decay = 0.25;
  static constexpr double fall_out_rooms = 3;  // below this many room heights the player is lost
  static constexpr int light_colour = 8388736;  // purple
  static constexpr double light_margin = 5;
  static constexpr int flash_hidden_frames = 4;
  static constexpr int flash_cycle_end = 8;

  // Camera look point.
  static constexpr double look_ahead = 50;
  static constexpr double look_ahead_aiming = 25;
  static constexpr double look_vertical = 75;

  // Facing and movement.
  double facing = 1;
  double hsp = 0;
  double max_hsp = 2.75;
  double vsp = 0;
  double grav = 0;
  double grav_multiplier = land_grav_multiplier;
  double max_grav = land_max_grav;
  double jump_spd = land_jump_spd;
  double jump_time = land_jump_time;
  bool falling = false;
  bool can_jump = false;
  bool stop_jumping = false;
  bool stopped = false;
  double dash_spd = 0;
  double max_dash_spd = land_dash_spd;
  double max_dash_length = land_dash_length;
  double dash_lenght = 0;
  bool can_dash = true;
  double climb_spd = 0;
  double wall_check = 0;
  rt::InstanceId ladder = rt::noone;
  double dis = 4;
  bool in_water = false;
  double default_grav_multiplier = 0, default_max_grav = 0, default_jump_spd = 0;
  double default_dash_spd = 0, default_jump_time = 0, default_dash_length = 0;
  double pushback = 0;
  double pushback_innit = 2.75;
  double fly_spd = 8;
  double scr_fly_amount = 8;
  rt::VoiceId rocket = rt::no_voice;  // the fly state's looping rocket
  // Squash and stretch.
  double scale_x = 1, scale_y = 1;
  double scale_min = 0.6, scale_max = 1.4;
  double scale_decay = 0.165;
  bool can_stretch = true;
  double flash_counter = 0;
  SkinTable skin{};
  // Found once at creation, used frame after frame.
  rt::SpriteId ladder_sprite = rt::no_sprite, ladder_shoot_sprite = rt::no_sprite;
  rt::SoundId walk_sound = rt::no_sound;
  bool sleep = false;
  rt::InstanceId light = rt::noone;
  // Health and stamina.
  double hp = 0, max_hp = 0;
  double stamina = 0, max_stamina = 0;
  double stamina_ability_add = 0;
  double state_before = 0, stamina_before = 0;
  bool hover_first_frame = false;  // the hover's first frame is still to run
  // Guns.
  std::string my_bullet = "o_bullet";
  bool can_shoot = true;
  double gun_check = 0;
  // Damage.
  bool hurt = false;
  bool recovery = false;
  double recovery_counter = 0;
  double invis_amount = 1.5 * 60;
  bool is_dead = false;
  double death_count = 0;
  rt::InstanceId death_wipe = rt::noone;  // the wipe this death closes; none after a fall out of the room
  bool death_burst_done = false;
  double respawn_x = 0, respawn_y = 0;
  rt::RoomId respawn_room = rt::no_room;
  bool can_position_at_door = true;
  bool can_fall = true;
  double cam_x = 0, cam_y = 0;
  // The state machine: entry n names the script of state n.
  int state = state_idle;
  std::array<rt::ScriptRef, player_state_count> state_array;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_end_frame() override;
  void on_draw() override;
  void on_room_start() override;
  void on_spike(o_spike& spike);
  void on_hole(o_hole& hole);
  void on_enemy(o_enemy_parent& enemy);
  void on_boss(o_boss_parent& boss);
  void on_enemy_bullet(o_bullet_enemy_parent& bullet);
  void on_barrel_blast(o_fire_barrel_explosion& blast);
  void on_heat_zone(o_metal_block_collision& zone);
  void on_chase_giant(o_enemy_barro& giant);

  void get_input() { InputVariables::get_input(game()); }
  // The collision mask's box now.
  rt::Box mask_box() const { return box(); }
  // The pose's width and height, which the movement formulas use.
  double w() const { return sprite_width(); }
  double h() const { return sprite_height(); }
  // Whether a solid lies at the place test (dx, dy).
  bool solid_at(double dx, double dy) const;
  // The same against a kind by name; false while the game has no such kind.
  bool kind_at(std::string_view kind, double dx, double dy) const;
  // Plays a sound once at a random pitch in the range.
  void play(std::string_view sound, int priority, double pitch_low, double pitch_high);

  // Land tuning back from the default_ copies (leaving water, respawning).
  void restore_land_tuning();

 private:
  void refill();
  void update_water();
  void update_recoil();
  void update_camera_point();
  void place_at_entry_marker();
  void create_light();
  void play_splash();
  void set_water_tuning();
  void set_tuning(double grav_multiplier_, double max_grav_, double jump_spd_, double jump_time_, double dash_spd_,
                  double dash_length_);

  rt::SpriteId own_mask_ = rt::no_sprite;  // the mask every frame ends with
};

// The refill factor of the equipped ability: what an enemy's death or a boss hit adds to the
// stamina bar is multiplied by it.
void set_player_stamina_ability_add(o_player& player);
// The one refill formula that kills and boss hits pay by: the amount × (1 + 0.14 × the stamina
// level) × the equipped ability's factor. Nothing while there is no player (an enemy can die on
// a spike between a removal and a respawn).
void refill_stamina(Game& game, double amount);

void register_player(Game& game);
