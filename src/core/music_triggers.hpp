#pragma once
#include <string_view>

#include "core/game.hpp"

class o_player;

// A placed box that asks for the level's music when the player walks in, then goes.
class o_music_change : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_music_change";
  static constexpr const char* default_music = "a_music_cave";

  rt::SoundId my_music = rt::no_sound;  // a track, or -4 for silence
  bool save_music = true;               // also store it as the level's music

  void on_create() override;
  void touch_player(o_player& player);
};

// The tentacle chase's music box: it asks for the chase track, which it bends in pitch by
// the player's distance to the chase spawner. With `destroy` it is the stop box instead.
class o_music_change_skelvin_chase : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_music_change_skelvin_chase";
  static constexpr const char* default_music = "a_music_beach_skelvin_chase";
  static constexpr const char* spawner_type = "o_skelvin_quiblet_chapadlo_spawner";
  // Close by the track runs fast and high, far off slow and low; beyond the far end lower still.
  static constexpr double near_distance = 1;
  static constexpr double far_distance = 6800;
  static constexpr double near_pitch = 2.1;
  static constexpr double far_pitch = 0.7;

  rt::SoundId my_music = rt::no_sound;
  bool save_music = true;
  bool destroy = false;
  // Looked up once: the spawner's kind lives above core.
  rt::TypeId spawner_kind = rt::no_type;

  void on_create() override;
  void on_frame() override;
  void touch_player(o_player& player);
};

void register_music_triggers(Game& game);
