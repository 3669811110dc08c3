#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "runtime/value_map.hpp"

class o_game_manager;

// Music tracks are sound ids: a row's place in assets/sounds.csv. Saves store them, so rows
// are only ever added at the end of that file, never moved or removed.

// One track at a time, looping in the music group. Anybody asks for another by setting
// global.music_to_play (-4 for silence) and global.music_time_to_change; the manager fades
// the old track out, starts the new one and fades it in.
class o_music_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_music_manager";
  static constexpr const char* first_track = "a_music_menu_chiptune";
  static constexpr double first_time_to_change = 1000;  // ms
  // Below this gain the old track is not heard any more, and the switch happens.
  static constexpr double switch_gain = 0.01;
  static constexpr int music_priority = 20;

  std::string key_music_level;  // the level's music in the main save map

  void on_create() override;
  void on_frame() override;
  void on_room_end() override;
  void on_room_start() override;

 private:
  bool change_pending() const;
  void switch_track();
};

// Keeps the music and sound volumes, stored in the main save map, on the audio groups.
class o_sound_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sound_manager";
  static constexpr double gain_ms = 1;

  std::string key_music;  // music volume, not the music manager's track
  std::string key_sound;

  void on_create() override;
  void on_room_start() override;
  void on_async(const rt::AsyncEvent& event) override;

  // The main save map the volumes are read from; a load hands over the newly loaded one.
  void take_main_map(o_game_manager& owner);

 private:
  void read_volumes();
  const rt::ValueMap* main_map() const;  // null once its owner is gone

  // The map is reached through its owner, so a stale reference reads as no map.
  rt::InstanceId map_owner = rt::noone;
  int map_slot = 0;
};

// A sound the music manager can play: one of the music group.
bool is_music_track(const rt::Audio& audio, rt::SoundId id);
// A saved track (a music track or -4); anything else reads as absent and is logged once.
std::optional<rt::SoundId> saved_track(Game& game, const rt::ValueMap& map, std::string_view key);

// Asks the music manager for a track (-4: silence), faded over `ms` milliseconds.
void request_music(Game& game, rt::SoundId track, double ms);
// Writes the level's music into the main save map, where the next room start finds it.
void store_level_music(Game& game, rt::SoundId track);

void register_music(Game& game);
