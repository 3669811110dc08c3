/*
 * Invisible boxes that change the music when the player touches them. o_music_change requests its
 * track once and removes itself, while o_music_change_skelvin_chase stays and bends the pitch of
 * its track by the distance between player and spawner. Both request through request_level_music,
 * which stores the track as the level's music if asked to.
 */
#include "core/music_triggers.hpp"

#include <algorithm>
#include <cmath>

#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"

namespace {

constexpr double trigger_fade_ms = 1;
constexpr const char* trigger_sprite = "s_music_change";

// The box is scaled in the room editor; in play it is not seen.
void set_up_box(rt::Instance& self) {
  self.sprite = self.world().sprites.find(trigger_sprite);
  self.visible = false;
}

void request_level_music(Game& game, rt::SoundId track, bool save_music) {
  request_music(game, track, trigger_fade_ms);
  if (save_music) store_level_music(game, track);
}

}  // namespace

void o_music_change::on_create() {
  set_up_box(*this);
  my_music = world().audio.find(default_music);
  save_music = true;
}

// Stored without a save: it becomes global.music_level at the next room start.
void o_music_change::touch_player(o_player& /*player*/) {
  request_level_music(game(), my_music, save_music);
  destroy();
}

void o_music_change_skelvin_chase::on_create() {
  set_up_box(*this);
  my_music = world().audio.find(default_music);
  save_music = true;
  destroy = false;
  // Looked up by name once; if the type is unknown, on_frame treats the spawner as absent.
  spawner_kind = world().types.find(spawner_type);
}

void o_music_change_skelvin_chase::on_frame() {
  rt::Audio& audio = world().audio;
  const rt::Instance* spawner = spawner_kind == rt::no_type ? nullptr : world().first_of(spawner_kind);
  const o_player* player = world().first<o_player>();
  // The track is stopped in each such frame, and the return keeps null pointers away from the
  // distance below.
  if (!spawner || !player || player->state == o_player::state_dead) {
    audio.stop_sound(my_music);
    return;
  }
  const double distance = std::hypot(player->x - spawner->x, player->y - spawner->y);
  const double pitch = map_range(distance, near_distance, far_distance, near_pitch, far_pitch);
  // The clamp keeps the pitch within the audio limits, whatever map_range gives for a distance
  // outside near and far.
  audio.set_sound_pitch(my_music, std::clamp(pitch, rt::Audio::lowest_pitch, rt::Audio::highest_pitch));
}

void o_music_change_skelvin_chase::touch_player(o_player& /*player*/) {
  // In this class destroy is a flag and not a call, so the removal goes through world(). One box
  // with the flag set removes every box of this type, itself included.
  if (destroy) {
    world().audio.stop_sound(world().audio.find(default_music));
    world().each<o_music_change_skelvin_chase>([this](o_music_change_skelvin_chase& box) { world().destroy(box); });
    return;
  }
  // Holds until a room start finds a valid stored track and sets music_level from it.
  global().music_level = rt::no_sound;
  request_level_music(game(), my_music, save_music);
}

void register_music_triggers(Game& game) {
  game.types.add<o_music_change, rt::Instance>()
      .field("my_music", &o_music_change::my_music)
      .field("save_music", &o_music_change::save_music)
      .on_collision(&o_music_change::touch_player);
  game.types.add<o_music_change_skelvin_chase, rt::Instance>()
      .field("my_music", &o_music_change_skelvin_chase::my_music)
      .field("save_music", &o_music_change_skelvin_chase::save_music)
      .field("destroy", &o_music_change_skelvin_chase::destroy)
      .on_collision(&o_music_change_skelvin_chase::touch_player);
}
