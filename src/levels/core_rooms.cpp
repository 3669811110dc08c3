#include "levels/core_rooms.hpp"

#include "core/game.hpp"

namespace {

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
};

const rt::Placement console_support = {"o_console_support", 256, 0, "Instances", 1, 1, 0, nullptr};

constexpr double menu_room_height = 1080;

}  // namespace

void add_core_rooms(Game& game) {
  rt::RoomDef innit;
  innit.name = "rm_innit";
  innit.layers = {{"Instances", 0}};
  for (const rt::Placement& p : innit_controllers) innit.placed.push_back(p);
  // Only a console build saves through the console support.
  if (is_console(game.setup.os)) innit.placed.push_back(console_support);
  game.rooms.add(std::move(innit));

  rt::RoomDef splash;
  splash.name = "rm_splashscreen";
  splash.layers = {{"Instances", 0}};
  splash.placed.push_back({"o_splash_stand_in", 0, 0, "Instances", 1, 1, 0, nullptr});
  game.rooms.add(std::move(splash));

  rt::RoomDef first_level;
  first_level.name = "rm_lvl1_0";
  first_level.layers = {{"Instances", 0}};
  game.rooms.add(std::move(first_level));

  // The menu rooms stack three screens of pages, which the camera pans between.
  for (const char* name : {"rm_menu", "rm_menu_final"}) {
    rt::RoomDef menu;
    menu.name = name;
    menu.height = menu_room_height;
    menu.layers = {{"Instances", 0}};
    game.rooms.add(std::move(menu));
  }
}
