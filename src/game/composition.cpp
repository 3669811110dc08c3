/*
 * Fills a Game with everything it can run: layer depths first, then the kinds of each subsystem,
 * then the rooms, and last the seal on the kinds. Every call receives the same Game and leaves its
 * entries there, so nothing is kept or returned here. It runs in the body of MurvellineGame's
 * constructor, when the base Game and its setup already exist; the rooms need that setup for the
 * platform and the assets folder. A new subsystem needs its include and its call, placed before
 * the seal.
 */
#include "game/composition.hpp"

#include "game/layers.hpp"
#include "bosses/boss_parent.hpp"
#include "bosses/boss_playground.hpp"
#include "bosses/screen_creatures.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "bosses/quessa/quessa_set_pieces.hpp"
#include "bosses/dark_lights.hpp"
#include "bosses/skelvin/skelvin_tentacles.hpp"
#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "bosses/pellow_final.hpp"
#include "bosses/surgeon_fight.hpp"
#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/console_support.hpp"
#include "core/game_manager.hpp"
#include "core/generic_controller.hpp"
#include "core/input.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/music_triggers.hpp"
#include "core/player_stats.hpp"
#include "core/screen_effects.hpp"
#include "core/switch_input.hpp"
#include "core/touch_controls.hpp"
#include "enemies/brute.hpp"
#include "enemies/chargers.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/enemy_parent.hpp"
#include "enemies/gallery_enemies.hpp"
#include "enemies/crawlers.hpp"
#include "enemies/flyers.hpp"
#include "enemies/hider.hpp"
#include "enemies/jumpers.hpp"
#include "enemies/knight.hpp"
#include "enemies/shooter_dragon.hpp"
#include "enemies/snails.hpp"
#include "enemies/spawn_trigger.hpp"
#include "enemies/patients.hpp"
#include "enemies/spike_blocks.hpp"
#include "enemies/surgeon_chase.hpp"
#include "enemies/tentacle_chase.hpp"
#include "levels/core_rooms.hpp"
#include "levels/ability_stand_in.hpp"
#include "levels/quessa_stand_in.hpp"
#include "levels/room_files.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "player/player_abilities.hpp"
#include "player/shields_summon.hpp"
#include "story/story.hpp"
#include "player/player_doubles.hpp"
#include "ui/boot_screens.hpp"
#include "ui/demo_end.hpp"
#include "ui/hud.hpp"
#include "ui/title_cards.hpp"
#include "ui/menu_manager.hpp"
#include "ui/screenshot.hpp"
#include "ui/pause_menu.hpp"
#include "ui/credits.hpp"
#include "ui/ability_shop.hpp"
#include "ui/skin_shop.hpp"
#include "ui/gift_machine.hpp"
#include "world/ambient_dust.hpp"
#include "world/chest.hpp"
#include "world/checkpoint.hpp"
#include "world/locks.hpp"
#include "world/debris.hpp"
#include "world/coins.hpp"
#include "world/collectibles.hpp"
#include "world/health_pickup.hpp"
#include "world/cars.hpp"
#include "world/cannon.hpp"
#include "world/elevators.hpp"
#include "story/final_drive.hpp"
#include "world/scepter_pickups.hpp"
#include "player/gun_pickup.hpp"
#include "bosses/quessa/quessa_scepter.hpp"
#include "world/upgrade_stations.hpp"
#include "world/destructible_blocks.hpp"
#include "world/doors.hpp"
#include "world/fire_effects.hpp"
#include "world/fire_hazards.hpp"
#include "world/moving_platforms.hpp"
#include "world/particle_emitter.hpp"
#include "world/scenery_art.hpp"
#include "world/scenery_life.hpp"
#include "world/scenery_parallax.hpp"
#include "world/scenery_sky.hpp"
#include "world/shootable_props.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"
#include "world/weather.hpp"
#include "world/saws_train_stalactites.hpp"
#include "world/decoration_props.hpp"
#include "bosses/murla_fight.hpp"
#include "bosses/wall_boss.hpp"
#include "bosses/skelvin/skelvin_fight.hpp"
#include "bosses/pellow.hpp"
#include "bosses/pellow_letters.hpp"
#include "bosses/fenwhistle_scenes.hpp"
#include "bosses/final_intro.hpp"

void compose_game(Game& game) {
  // Gives code a depth for layers a room leaves out: a glob created on "Bullets" in a room without
  // that layer is drawn at depth -200.
  add_known_layers(game);
  // These calls only make the controllers' kinds known. The order in which controllers are created
  // comes from the placement list of rm_innit, where the music manager stands before the camera
  // although the camera is registered first here.
  register_game_manager(game);
  register_language_manager(game);
  register_player_stats(game);
  register_achievement_manager(game);
  register_generic_controller(game);
  // Registered on every platform, because rm_innit places the touch controls without checking
  // which system the game runs on.
  register_touch_controls(game);
  register_camera(game);
  register_music(game);
  register_screen_effects(game);
  register_terrain(game);
  register_water(game);
  register_player(game);
  register_player_doubles(game);
  // The allied tentacle derives from the player bullets' parent class, so this call stands above
  // register_tentacle_chase.
  register_bullets(game);
  register_player_abilities(game);
  register_shields_summon(game);
  register_fire_effects(game);
  register_destructible_blocks(game);
  register_shootable_props(game);
  register_moving_platforms(game);
  register_fire_hazards(game);
  // The shared parent goes in ahead of the enemy kinds below. The walking helpers that work on it
  // have no call in this list, as they are plain functions and register nothing.
  register_enemy_parent(game);
  register_gallery_enemies(game);
  register_enemy_bullets(game);
  register_spike_blocks(game);
  register_patients(game);
  register_chase_giant(game);
  register_chase_set_pieces(game);
  register_knight(game);
  register_snails(game);
  register_crawlers(game);
  register_hider(game);
  register_jumpers(game);
  register_flyers(game);
  register_shooter_dragon(game);
  register_brute(game);
  register_chargers(game);
  register_spawn_trigger(game);
  register_surgeon_chase(game);
  register_tentacle_chase(game);
  register_skelvin_tentacles(game);
  register_death_effects(game);
  register_boss_parent(game);
  register_surgeon_fight(game);
  register_final_fight(game);
  register_quessa_birds(game);
  register_hud(game);
  register_title_cards(game);
  register_boot_screens(game);
  register_demo_end(game);
  register_screenshot(game);
  register_coins(game);
  register_chest(game);
  register_collectibles(game);
  register_health_pickup(game);
  register_gun_pickup(game);
  register_scepter_pickups(game);
  register_quessa_scepter(game);
  register_cars(game);
  register_elevators(game);
  register_cannon(game);
  register_final_drive(game);
  register_upgrade_stations(game);
  register_locks(game);
  register_checkpoint(game);
  register_screen_creatures(game);
  register_doors(game);
  register_music_triggers(game);
  register_story(game);
  register_menu_manager(game);
  register_pause_menu(game);
  register_credits(game);
  // The kind is registered whatever the platform, while add_core_rooms places an instance of it in
  // rm_innit only on a console.
  register_console_support(game);
  register_switch_input(game);
  register_sparks_lights(game);
  register_particle_emitter(game);
  register_weather(game);
  register_small_effects(game);
  register_debris(game);
  register_ambient_dust(game);
  register_scenery_parallax(game);
  register_scenery_art(game);
  register_scenery_sky(game);
  register_scenery_life(game);
  register_boss_twin(game);
  register_boss_playground(game);
  // Binds the "ability" field and the player's touch to the stand, so each placed stand can carry
  // its own ability number.
  register_ability_stand_in(game);
  register_saws_train_stalactites(game);
  register_decoration_props(game);
  register_ability_shop(game);
  register_skin_shop(game);
  register_gift_machine(game);
  register_murla_fight(game);
  register_wall_boss(game);
  register_skelvin_fight(game);
  register_pellow(game);
  register_pellow_final(game);
  register_pellow_letters(game);
  register_quessa_hazards(game);
  register_quessa_set_pieces(game);
  register_dark_lights(game);
  register_quessa_stand_in(game);
  register_fenwhistle_scenes(game);
  register_final_intro(game);
  // Adds the rooms built in code: boot, menus, credits, warning and intro. Some have fixed
  // numbers, 3 and 4 for the two menus, then 16, 20 and 21, which the numbering of other rooms has
  // to leave free. Their placements name kinds by string, so renaming a kind means changing it
  // there too.
  add_core_rooms(game);
  // The maps are read from the "rooms" folder inside the assets folder, so assets "data" gives
  // "data/rooms". With an empty assets path this is plain "rooms", relative to the working
  // directory.
  load_game_rooms(game, std::filesystem::path(game.setup.assets) / "rooms");
  // Has to stay last: sealing closes the set of kinds, so a register call placed below it would
  // come too late.
  game.types.seal();
}
