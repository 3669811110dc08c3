/*
 * Changes the music with fades and keeps the volumes of the audio groups. A request only writes
 * the wanted track and the fade time to Globals; o_music_manager compares the wanted track with
 * the playing one each frame, fades the music group down and switches when it is nearly silent.
 * o_sound_manager reads the volumes from the main save map, and the music manager fades back up to
 * the same global.music_volume. The level's track also passes through that map: store_level_music
 * writes it, and the next room start reads it into global.music_level.
 */
#include "core/music.hpp"

#include <cmath>

#include "core/game_manager.hpp"
#include "core/save_keys.hpp"
#include "core/save_system.hpp"

namespace {

constexpr rt::AudioGroup music_group = rt::AudioGroup::music;

}  // namespace

// --- o_music_manager -------------------------------------------------------------------

void o_music_manager::on_create() {
  persistent = true;
  // store_level_music writes under this key as well, so both sides of the exchange depend on it
  // being set at creation.
  key_music_level = save_data_get_key(*this) + "music";
  Globals& g = global();
  // Regarded as playing without being started: a request for it changes nothing.
  g.music_playing = world().audio.find(first_track);
  g.music_to_play = g.music_playing;
  g.music_level = rt::no_sound;
  g.music_time_to_change = first_time_to_change;
}

// music_playing is the track last switched to, not proof that something is heard: it also holds -4
// or a sound that was refused.
bool o_music_manager::change_pending() const { return global().music_to_play != global().music_playing; }

void o_music_manager::on_frame() {
  if (!change_pending()) return;
  rt::Audio& audio = world().audio;
  // 1. Given anew every frame from the gain reached so far, so the fade slows as it goes.
  audio.set_group_gain(music_group, 0, global().music_time_to_change);
  // 2.
  if (audio.group_gain(music_group) < switch_gain) switch_track();
}

// A change still waiting when the room ends happens at once, without the rest of its fade-out.
void o_music_manager::on_room_end() {
  if (change_pending()) switch_track();
}

void o_music_manager::on_room_start() {
  // A missing or invalid entry leaves music_level as it was. Nothing is requested here; only the
  // global changes.
  if (std::optional<rt::SoundId> level = saved_track(game(), main_save_map(game()), key_music_level)) {
    global().music_level = *level;
  }
}

void o_music_manager::switch_track() {
  Globals& g = global();
  rt::Audio& audio = world().audio;
  // Stopping the whole group keeps an old track from running on under the new one, and it is all
  // that a request for silence needs.
  audio.stop_group(music_group);
  // Set before the track is checked, so a refused track also ends the pending change; otherwise
  // on_frame would switch again and again.
  g.music_playing = g.music_to_play;
  if (is_music_track(audio, g.music_playing)) {
    audio.play(g.music_playing, music_priority, true);
  } else if (g.music_playing != rt::no_sound) {
    // Looping outside the music group it could never be faded or stopped again.
    const rt::SoundDef* def = audio.get(g.music_playing);
    game().log.once("music: " + (def ? "'" + def->name + "'" : std::to_string(g.music_playing)) +
                    " is not a music track; the music stays silent");
  }
  // Runs for silence and refused tracks too, so the group does not stay at the faded gain. After a
  // switch at room end the rise starts from wherever the fade-out had got to.
  audio.set_group_gain(music_group, g.music_volume, g.music_time_to_change);
}

// --- o_sound_manager -------------------------------------------------------------------

void o_sound_manager::on_create() {
  persistent = true;
  // Has to come before read_volumes, which finds the map through the owner and slot noted here.
  take_main_map(game_manager(game()));
  rt::Audio& audio = world().audio;
  audio.load_group(rt::AudioGroup::music);
  audio.load_group(rt::AudioGroup::effects);
  const std::string key = save_data_get_key(*this);
  key_music = key + "music";
  key_sound = key + "sound";
  read_volumes();
}

void o_sound_manager::on_room_start() {
  // Read again for each room, since the stored values or the map itself may have changed since the
  // last one.
  read_volumes();
  rt::Audio& audio = world().audio;
  audio.set_group_gain(rt::AudioGroup::effects, global().sound_volume, gain_ms);
  audio.set_group_gain(music_group, global().music_volume, gain_ms);
}

// Every background load or save that finishes: an audio group, or a console save or load.
void o_sound_manager::on_async(const rt::AsyncEvent& /*event*/) {
  rt::Audio& audio = world().audio;
  audio.set_group_gain(rt::AudioGroup::default_group, global().sound_volume, gain_ms);
  audio.set_group_gain(music_group, global().music_volume, gain_ms);
}

void o_sound_manager::take_main_map(o_game_manager& owner) {
  map_owner = owner.id();
  map_slot = owner.save_file;
}

const rt::ValueMap* o_sound_manager::main_map() const {
  const o_game_manager* owner = world().find_as<o_game_manager>(map_owner);
  // The slot was noted earlier and save_data may have a different size by now, so the index is
  // checked on each access. With null, read_volumes sets both volumes to 1.
  if (!owner || map_slot < 0 || map_slot >= static_cast<int>(owner->save_data.size())) return nullptr;
  return &owner->save_data[static_cast<std::size_t>(map_slot)];
}

void o_sound_manager::read_volumes() {
  Globals& g = global();
  const rt::ValueMap* map = main_map();
  g.music_volume = map ? saved_fraction(game(), *map, key_music, 1) : 1;
  g.sound_volume = map ? saved_fraction(game(), *map, key_sound, 1) : 1;
}

// --- Requests --------------------------------------------------------------------------

bool is_music_track(const rt::Audio& audio, rt::SoundId id) {
  const rt::SoundDef* def = audio.get(id);
  return def && def->group == music_group;
}

std::optional<rt::SoundId> saved_track(Game& game, const rt::ValueMap& map, std::string_view key) {
  const std::optional<double> id = checked_number(game, map, key, "a music track or -4", [&](double d) {
    if (d == rt::no_sound) return true;
    // The number must be whole and in range before it is cast to an id. With 80 sounds, 79 goes on
    // to the group check, while 80, 3.5 and NaN are refused.
    return std::floor(d) == d && d >= 0 && d < game.audio.sound_count() &&
           is_music_track(game.audio, static_cast<rt::SoundId>(d));
  });
  if (!id) return std::nullopt;
  return static_cast<rt::SoundId>(*id);
}

// Requests are not queued: a second one before the switch replaces both the track and the fade
// time of the first.
void request_music(Game& game, rt::SoundId track, double ms) {
  game.global.music_to_play = track;
  game.global.music_time_to_change = ms;
}

void store_level_music(Game& game, rt::SoundId track) {
  o_music_manager* manager = game.first<o_music_manager>();
  // Without a manager there is no key to write under, so the track is not stored.
  if (!manager) return;
  main_save_map(game).set(manager->key_music_level, static_cast<double>(track));
}

void register_music(Game& game) {
  game.types.add<o_music_manager, rt::Instance>();
  game.types.add<o_sound_manager, rt::Instance>();
}
