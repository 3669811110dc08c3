/*
 * Drives talkers that open their own bubble, most of them shooters in disguise. A pair's first
 * speaker owns the conversation, the second is only spoken for, and both read their rules from one
 * row of the pairs table, found by kind. A vanished bubble is the sign that a talk has ended: a
 * held player is released, then the talk counts as heard. Pairs that end when shot get their
 * shooters from on_destroy, while the ambush pair fetches existing ones before it goes.
 */
#include "story/scampel_pairs.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/achievements.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/shooter_dragon.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"

namespace {

constexpr const char* sign_voice = "o_sign";
constexpr const char* achievement = "SCAMPEL_ONES";
constexpr const char* plink_sound = "a_bullet_shot_spiker";
constexpr int plink_priority = 6;
constexpr double plink_pitch_low = 1.6;
constexpr double plink_pitch_high = 1.7;
// How far the celebrating one may be lifted out of a solid in one frame.
constexpr int lift_limit = 256;

// Keys count up from first_key: the city row gives scampel_ones_city0 to scampel_ones_city28, the
// void row scampel_ones_void1 to scampel_ones_void23.
constexpr std::array<ScampelPair, 3> pairs = {{
    {o_npc_scampel_one_cave0::type_name, o_npc_scampel_one_cave1::type_name, "slugs_cave", 0, 27,
     PairStart::at_creation, PairEnd::when_ambush_set_off},
    {o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name, "scampel_ones_city", 0, 29,
     PairStart::when_near, PairEnd::when_shot, false},
    {o_npc_scampel_one_void0::type_name, o_npc_scampel_one_void1::type_name, "scampel_ones_void", 1, 23,
     PairStart::when_near, PairEnd::never, false},
}};

constexpr PageRow lone_rows[] = {
    {"scampel_one_lvl1_0", self_speaker, sign_voice, ""}, {"scampel_one_lvl1_1", self_speaker, sign_voice, ""},
    {"scampel_one_lvl1_2", "o_player", sign_voice, ""},   {"scampel_one_lvl1_3", self_speaker, sign_voice, ""},
    {"scampel_one_lvl1_4", self_speaker, sign_voice, ""}, {"scampel_one_lvl1_5", self_speaker, sign_voice, ""},
    {"scampel_one_lvl1_6", self_speaker, sign_voice, ""}, {"scampel_one_lvl1_7", self_speaker, sign_voice, ""},
    {"scampel_one_lvl1_8", "o_player", sign_voice, ""},
};
constexpr PageTable lone_pages{o_npc_scampel_one::type_name, lone_rows};

// A pair's pages: even ones by the first speaker, odd ones by the second, all in the sign's voice.
struct PairPages {
  std::vector<std::string> keys;
  std::vector<PageRow> rows;
  PageTable table;
  // All keys are made before the first row, because the rows hold views of these strings and a
  // growing vector would move them. The speaker follows the index, not the key's number:
  // scampel_ones_void1 has i = 0 and goes to the first speaker.
  explicit PairPages(const ScampelPair& pair) {
    for (int i = 0; i < pair.pages; ++i) keys.push_back(std::string(pair.key) + std::to_string(pair.first_key + i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      rows.push_back({keys[i], i % 2 == 0 ? self_speaker : pair.second, sign_voice, ""});
    }
    table = PageTable{pair.first, rows};
  }
};

// Built in the order of pairs, so one index serves both. Rows and tables refer to data inside
// their own PairPages; the reserve keeps the elements in place while more are added.
const std::vector<PairPages>& pair_pages() {
  static const std::vector<PairPages> all = [] {
    std::vector<PairPages> built;
    built.reserve(pairs.size());
    for (const ScampelPair& pair : pairs) built.emplace_back(pair);
    return built;
  }();
  return all;
}

// Gives pairs.size() for a kind in no row, so callers must test the result before indexing.
std::size_t pair_index(std::string_view kind) {
  const auto found = std::find_if(pairs.begin(), pairs.end(),
                                  [&](const ScampelPair& p) { return p.first == kind || p.second == kind; });
  return static_cast<std::size_t>(found - pairs.begin());
}

const ScampelPair* pair_of(std::string_view kind) {
  const std::size_t i = pair_index(kind);
  return i < pairs.size() ? &pairs[i] : nullptr;
}

// The disguise drops: the nearest active shooter comes to stand where the Scampel one stood.
void bring_nearest_shooter(GameObject& self, bool face_right) {
  o_enemy_shooter* shooter = self.world().nearest<o_enemy_shooter>(self.x, self.y, &self);
  if (!shooter) return;
  shooter->x = self.x;
  shooter->y = self.y;
  // Otherwise the shooter keeps the facing it had.
  if (face_right) shooter->facing = 1;
}

void make_shooter(GameObject& self) { self.game().create<o_enemy_shooter>(self.x, self.y, ScampelFirst::enemies_layer); }

// The void pair cannot be harmed: a bullet that touches it is gone with a plink.
void plink(o_bullet_player_parent& bullet) {
  // One bullet may touch both speakers in a frame; the second touch must not plink again.
  if (bullet.destroyed()) return;
  bullet.destroy();
  Game& g = bullet.game();
  g.audio.play(plink_sound, plink_priority, false, 1, g.random.range(plink_pitch_low, plink_pitch_high));
}

// Set off means that no o_hidden_activate is left, so a room that never had one counts as set off
// from the start.
bool ambush_set_off(const GameObject& self) { return !self.world().exists<o_hidden_activate>(); }

}  // namespace

std::span<const ScampelPair> scampel_pairs() { return pairs; }

std::span<const PageTable* const> scampel_pages() {
  static const std::vector<const PageTable*> tables = [] {
    std::vector<const PageTable*> all;
    for (const PairPages& p : pair_pages()) all.push_back(&p.table);
    all.push_back(&lone_pages);
    return all;
  }();
  return tables;
}

void Eavesdropper::start_eavesdrop(double time_on_page) {
  speaking = true;
  o_textbox_bubble& bubble = open_bubble(*this, *this, PagePlacement{page_heights, false});
  bubble.can_be_skipped = false;
  bubble.time_on_page = time_on_page;
  my_textbox = bubble.id();
}

// The bubble is looked up by id each frame, since it can go at any time. A missing one ends the
// talk, whether overheard or replayed.
void Eavesdropper::on_frame() {
  if (!speaking) return;
  if (auto* bubble = world().find_as<o_textbox_bubble>(my_textbox)) {
    follow_speakers(*bubble, *this, drawn_height(*this), page_heights);
    return;
  }
  speaking = false;
  release_if_held();
  heard_to_end();
}

// Comparing speaking before and after shows whether this touch started a talk. While the overheard
// talk runs, speaking is already true, so no hold is noted and the player stays free.
void Eavesdropper::on_talk_key(o_player& p) {
  const bool was_speaking = speaking;
  on_player(p);
  if (speaking && !was_speaking) holds_player_ = true;
}

// Clearing the flag first makes a second call do nothing, as when a talk ends and the talker is
// destroyed later.
void Eavesdropper::release_if_held() {
  if (!holds_player_) return;
  holds_player_ = false;
  if (o_player* p = player()) release_held_player(*p);
}

void Eavesdropper::on_destroy() {
  if (auto* bubble = world().find_as<o_textbox_bubble>(my_textbox)) bubble->destroy();
  // A replay cut off by a shot would otherwise leave the player held for good.
  release_if_held();
}

// A kind missing from the table leaves pair_ null and takes no pages; the other methods test for
// that.
void ScampelFirst::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_scampel_one");
  textbox_created = false;
  const std::size_t i = pair_index(type_name_of());
  if (i >= pairs.size()) return;
  pair_ = &pairs[i];
  take_pages(pair_pages()[i].table, *this);
  if (pair_->start == PairStart::at_creation) start_eavesdrop();
}

// textbox_created stays true after the talk, so it starts by itself only once. The distance must
// be below 240 px; at exactly 240 nothing starts.
void ScampelFirst::on_frame() {
  Eavesdropper::on_frame();
  if (!pair_ || pair_->start != PairStart::when_near || speaking || textbox_created) return;
  const o_player* p = player();
  if (!p || !p->has_box() || !has_box() || box_distance(box(), p->box()) >= near_distance) return;
  textbox_created = true;
  start_eavesdrop();
}

void ScampelFirst::on_end_frame() {
  // After the collisions, so the pair turns in the frame the ambush is set off.
  if (!pair_ || pair_->end != PairEnd::when_ambush_set_off || !ambush_set_off(*this)) return;
  bring_nearest_shooter(*this, false);
  destroy();
}

// Runs for a shot and for the city trigger alike, so neither has to create this one's shooter
// itself.
void ScampelFirst::on_destroy() {
  Eavesdropper::on_destroy();
  if (pair_ && pair_->end == PairEnd::when_shot) make_shooter(*this);
}

void ScampelFirst::on_draw() {
  if (pair_ && pair_->shows_arrow) {
    o_npc_parent::on_draw();
  } else {
    draw_self();
  }
}

void ScampelFirst::on_bullet(o_bullet_player_parent& bullet) {
  if (!pair_ || destroyed()) return;
  if (pair_->end == PairEnd::never) {
    plink(bullet);
    return;
  }
  if (pair_->end != PairEnd::when_shot) return;
  // Page 1 is an odd page, so its speaker is the second one. It may already be gone, and then only
  // this one is destroyed.
  rt::Instance* second = text_obj_pos.size() > 1 ? text_obj_pos[1].find(world()) : nullptr;
  destroy();
  if (second) second->destroy();
}

void ScampelFirst::heard_to_end() { set_game_steam_achievement(game(), achievement); }

void ScampelSecond::on_create() {
  sprite = game().sprites.find("s_npc_scampel_one");
  pair_ = pair_of(type_name_of());
}

void ScampelSecond::on_end_frame() {
  if (!pair_ || pair_->end != PairEnd::when_ambush_set_off || !ambush_set_off(*this)) return;
  bring_nearest_shooter(*this, true);
  destroy();
}

void ScampelSecond::on_destroy() {
  if (pair_ && pair_->end == PairEnd::when_shot) make_shooter(*this);
}

void ScampelSecond::on_bullet(o_bullet_player_parent& bullet) {
  if (!pair_ || destroyed()) return;
  if (pair_->end == PairEnd::never) {
    plink(bullet);
  } else if (pair_->end == PairEnd::when_shot) {
    bring_nearest_shooter(*this, false);
    destroy();
  }
}

void o_scampel_one_city_trigger::on_create() {
  sprite = game().sprites.find("s_scampel_one_city_trigger");
  visible = false;
}

// Destroying the pair is enough: each on_destroy creates a shooter, and the first one's also
// closes the bubble. The trigger goes too, so it works once.
void o_scampel_one_city_trigger::on_player(o_player& /*player*/) {
  Game& g = game();
  g.each<o_npc_scampel_one_city0>([](o_npc_scampel_one_city0& first) { first.destroy(); });
  g.each<o_npc_scampel_one_city1>([](o_npc_scampel_one_city1& second) { second.destroy(); });
  destroy();
}

void o_npc_scampel_one::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_scampel_one");
  take_pages(lone_pages, *this);
  // Nine pages at 6 frames each take 54 frames, just under a second.
  start_eavesdrop(quick_time_on_page);
}

void o_npc_scampel_one_celebrating::on_create() {
  sprite = game().sprites.find("s_npc_scampel_one_celebrating");
  rt::Random& random = game().random;
  set_vspeed(random.range(start_vspeed_low, start_vspeed_high));
  gravity = start_gravity;
  arm_hop();
}

void o_npc_scampel_one_celebrating::arm_hop() { timer[hop_timer] = game().random.range(wait_low, wait_high); }

// The 1 px lift clears the floor test in on_frame, which would otherwise zero the new speed. In
// the air only the timer is armed again; without that the hopping would stop for good.
void o_npc_scampel_one_celebrating::on_timer(int n) {
  if (n != hop_timer) return;
  if (overlaps_at<o_solid>(0, 1)) {
    y -= 1;
    gravity = hop_gravity;
    set_vspeed(game().random.range(hop_vspeed_low, hop_vspeed_high));
  }
  arm_hop();
}

void o_npc_scampel_one_celebrating::on_frame() {
  if (overlaps_at<o_solid>(0, 1)) {
    gravity = 0;
    set_vspeed(0);
  }
  // A fast landing can end inside a solid, so the figure is raised 1 px at a time until free. One
  // buried deeper than the limit goes on rising in the next frame.
  for (int i = 0; i < lift_limit && overlaps_at<o_solid>(0, 0); ++i) y -= 1;
}

// The cave pair gets no bullet handler, as only the ambush unmasks it. The casts turn a member
// pointer of ScampelFirst into one of the registered kind.
void register_scampel_pairs(Game& game) {
  game.types.add<o_npc_scampel_one_cave0, o_npc_parent>().on_collision<o_player>(&Eavesdropper::on_talk_key);
  game.types.add<o_npc_scampel_one_city0, o_npc_parent>()
      .field("textbox_created", static_cast<bool o_npc_scampel_one_city0::*>(&ScampelFirst::textbox_created))
      .on_collision<o_player>(&Eavesdropper::on_talk_key)
      .on_collision<o_bullet_player_parent>(&ScampelFirst::on_bullet);
  game.types.add<o_npc_scampel_one_void0, o_npc_parent>()
      .field("textbox_created", static_cast<bool o_npc_scampel_one_void0::*>(&ScampelFirst::textbox_created))
      .on_collision<o_player>(&Eavesdropper::on_talk_key)
      .on_collision<o_bullet_player_parent>(&ScampelFirst::on_bullet);
  game.types.add<o_npc_scampel_one_cave1, rt::Instance>();
  game.types.add<o_npc_scampel_one_city1, rt::Instance>().on_collision<o_bullet_player_parent>(&ScampelSecond::on_bullet);
  game.types.add<o_npc_scampel_one_void1, rt::Instance>().on_collision<o_bullet_player_parent>(&ScampelSecond::on_bullet);
  game.types.add<o_scampel_one_city_trigger, rt::Instance>().on_collision(&o_scampel_one_city_trigger::on_player);
  game.types.add<o_npc_scampel_one, o_npc_parent>().on_collision<o_player>(&Eavesdropper::on_talk_key);
  game.types.add<o_npc_scampel_one_celebrating, rt::Instance>();
}
