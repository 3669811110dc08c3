#include "levels/core_rooms.hpp"

#include "core/game.hpp"
#include "core/touch_controls.hpp"
#include "player/player.hpp"
#include "story/ambient_characters.hpp"

namespace {

void previous_gun_button(rt::Instance& placed) { static_cast<o_change_weapon_button&>(placed).right = false; }

// Where the controllers stand in rm_innit: their positions are part of every settings key,
// so they never move. They are created in this order: the game manager first, then the
// language manager, so the table is loaded before any other controller can ask for a text.
// The player stats and the sound manager read the game manager's maps in their creation.
const rt::Placement innit_controllers[] = {
    {"o_game_manager", 0, 0, "Instances", 1, 1, 0, nullptr},
    {"o_language_manager", 160, 0, "Instances", 1, 1, 0, nullptr},
    {"o_player_stats", 32, 0, "Instances", 1, 1, 0, nullptr},
    {"o_achievement_manager", 64, 0, "Instances", 1, 1, 0, nullptr},
    {"o_music_manager", 96, 0, "Instances", 1, 1, 0, nullptr},
    {"o_sound_manager", 128, 0, "Instances", 1, 1, 0, nullptr},
    {"o_camera", 224, 0, "Instances", 1, 1, 0, nullptr},
    {"o_generic_controller", 192, 0, "Instances", 1, 1, 0, nullptr},
    // The phone's controls at their places on the screen. The dispatcher comes before the
    // buttons, so a touch reaches its button in the frame it lands; the movement stick after the
    // fire stick, so pushing up while aiming down with the minigun gets the full lift.
    {"o_mobile_controls", 288, 0, "Instances", 1, 1, 0, nullptr},
    {"o_joystick_weapon", 560, 280, "Instances", 1, 1, 0, nullptr},
    {"o_joystick", 80, 280, "Instances", 1, 1, 0, nullptr},
    {"o_dash_button", 456, 320, "Instances", 1, 1, 0, nullptr},
    {"o_special_ability_button", 456, 256, "Instances", 1, 1, 0, nullptr},
    {"o_change_weapon_button", 600, 192, "Instances", 1, 1, 0, nullptr},
    {"o_change_weapon_button", 528, 192, "Instances", 1, 1, 0, previous_gun_button},
};

const rt::Placement console_support = {"o_console_support", 256, 0, "Instances", 1, 1, 0, nullptr};

constexpr double menu_room_height = 1080;
constexpr double menu_ground_y = 304;
// Their places among the names of order.txt.
constexpr rt::RoomId menu_room_number = 3;  // after rm_lvl1_0, whose map holds it
constexpr rt::RoomId credits_room_number = 16;
constexpr rt::RoomId warning_room_number = 20;
constexpr rt::RoomId intro_room_number = 21;
constexpr double intro_text_y = 232;  // the crawl's pages hang below its pictures
constexpr double walker_target_x = -1800;  // always active
constexpr double walker_yy = 288;
// Off the screen, where the camera's first snap onto it shows the top of the room: the figure
// stands for it in the menu.
constexpr double held_player_x = -64;
constexpr double held_player_y = 0;
constexpr double system_depth = -1000;  // the HUD and the pause over the play layers
constexpr double ground_tiles = 40;  // 640 px of 16 px tiles
constexpr double ground_rows = 2;

// The placed player of the boot and menu rooms, held still. The player persists, so when one
// exists from an earlier room it takes this place instead of a second one.
void hold_placed_player(rt::Instance& placed) {
  o_player& held = take_placed_player(placed);
  held.state = o_player::state_immovable;
  held.can_fall = false;
}

rt::Placement held_player(double x, double y) {
  return {"o_player", x, y, "Instances", 1, 1, 0, hold_placed_player};
}

rt::Placement ground(double y) { return {"o_solid", 0, y, "Instances", ground_tiles, ground_rows, 0, nullptr}; }

// The final menu's sky, fixed to the view at its placed offset.
constexpr double sky_x = 96, sky_y = 72;
constexpr int sky_depth = 200;
constexpr char sun_art[] = "s_sun_lvl5";
constexpr char sunshine_art[] = "s_sunshine_lvl5";

template <const char* art>
void sprite_of(rt::Instance& placed) {
  placed.sprite = placed.world().sprites.find(art);
}

void set_walkers(rt::Instance& placed) {
  auto& spawner = static_cast<o_village_npc_spawner&>(placed);
  spawner.target_x = walker_target_x;
  spawner.yy = walker_yy;
}

// A room of one screen, drawn by the one instance placed in it.
rt::RoomDef screen_room(const char* name, rt::RoomId number, rt::Placement screen) {
  rt::RoomDef room;
  room.name = name;
  room.number = number;
  room.layers = {{"Instances", 0}};
  room.placed.push_back(std::move(screen));
  return room;
}

}  // namespace

o_player& take_placed_player(rt::Instance& placed) {
  rt::World& world = placed.world();
  o_player* kept = static_cast<o_player*>(&placed);
  world.each_of(world.types.id_of<o_player>(), [&](rt::Instance& other) {
    if (&other != &placed && !other.destroyed()) kept = static_cast<o_player*>(&other);
  });
  if (kept != &placed) {
    kept->x = placed.x;
    kept->y = placed.y;
    placed.destroy();
  }
  return *kept;
}

void add_core_rooms(Game& game) {
  rt::RoomDef innit;
  innit.name = "rm_innit";
  innit.layers = {{"Instances", 0}};
  for (const rt::Placement& p : innit_controllers) innit.placed.push_back(p);
  // Only a console build saves through the console support.
  if (is_console(game.setup.os)) innit.placed.push_back(console_support);
  game.rooms.add(std::move(innit));

  // The boot screens. The splash room's player is held, and persists into the menu's room.
  rt::RoomDef splash;
  splash.name = "rm_splashscreen";
  splash.layers = {{"Instances", 0}};
  splash.placed.push_back({"o_splashscreen", 0, 0, "Instances", 1, 1, 0, nullptr});
  splash.placed.push_back(held_player(held_player_x, held_player_y));
  game.rooms.add(std::move(splash));

  // The menu rooms stack three screens of pages, which the camera pans between. The figure
  // stands on the first screen; the controller is placed first, the veil after it.
  rt::RoomId menu_number = menu_room_number;
  for (const char* name : {"rm_menu", "rm_menu_final"}) {
    rt::RoomDef menu;
    menu.name = name;
    menu.number = menu_number++;
    menu.height = menu_room_height;
    menu.layers = {{"Instances", 0}};
    menu.placed.push_back({"o_menu_manager", 0, 0, "Instances", 1, 1, 0, nullptr});
    menu.placed.push_back({"o_menu_logo", 320, 64, "Instances", 1, 1, 0, nullptr});
    menu.placed.push_back(ground(menu_ground_y));
    menu.placed.push_back({"o_player_menu", 520, menu_ground_y - 12, "Instances", 1, 1, 0, nullptr});
    menu.placed.push_back(held_player(held_player_x, held_player_y));
    if (std::string_view(name) == "rm_menu") {
      menu.placed.push_back({"o_village_npc_spawner", 0, 0, "Instances", 1, 1, 0, set_walkers});
    } else {
      menu.layers.push_back({"Sky", sky_depth});
      menu.placed.push_back({"o_sunshine", sky_x, sky_y, "Sky", 1, 1, 0, sprite_of<sunshine_art>});
      menu.placed.push_back({"o_sun", sky_x, sky_y, "Sky", 1, 1, 0, sprite_of<sun_art>});
    }
    menu.placed.push_back({"o_menu_fade", 0, 0, "Instances", 1, 1, 0, nullptr});
    game.rooms.add(std::move(menu));
  }

  // The menu's fade to black stays on in the credits room: the roll draws over it.
  rt::RoomDef credits = screen_room("rm_credits", credits_room_number, {"o_credits_main_menu", 0, 0, "System", 1, 1, 0, nullptr});
  credits.layers.push_back({"System", system_depth});
  game.rooms.add(std::move(credits));
  // The warning and the intro came later in the room order than the rooms above.
  game.rooms.add(screen_room("rm_flash_warning", warning_room_number, {"o_flashing_warning", 0, 0, "Instances", 1, 1, 0, nullptr}));
  game.rooms.add(screen_room("rm_intro", intro_room_number, {"o_textbox_cutscene", 0, intro_text_y, "Instances", 1, 1, 0, nullptr}));
}
