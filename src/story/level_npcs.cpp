/*
 * Describes the levels' talking characters as tables and adds code for those that do more than
 * talk. Page rows form conversations, chapter gates tie them to ranges of the story level, and one
 * row per type joins a sprite to its gates. On creation LevelNpc::take_row finds the row by the
 * object's type name and hands the gates to take_chapter_pages. The jailed giant screams instead
 * of talking, the fishing patient hides the interface, the guards change picture with distance,
 * and the captive must be freed before its timer opens the talk.
 */
#include "story/level_npcs.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "bosses/quessa/quessa_birds.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/terrain.hpp"

namespace {

constexpr PageRow fenwhistle_jail_rows[] = {
    {"fenwhistle_jail0", "o_player", "o_player", ""},
    {"fenwhistle_jail1", "o_player", "o_player", ""},
    {"fenwhistle_jail2", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail3", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail4", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail5", "o_player", "o_player", ""},
    {"fenwhistle_jail6", "o_player", "o_player", ""},
    {"fenwhistle_jail7", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail8", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail9", "o_player", "o_player", ""},
    {"fenwhistle_jail10", "o_player", "o_player", ""},
};
// The same nine page keys appear again in surgeon_scampel_rows and skelvin_rows with other voices,
// so a change to those texts reaches all of these speakers.
constexpr PageRow fenwhistle_scampel_rows[] = {
    {"scampel_one_lvl1_0", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_1", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_2", "o_player", "o_player", ""},
    {"scampel_one_lvl1_3", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_4", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_5", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_6", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_7", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"scampel_one_lvl1_8", "o_player", "o_player", ""},
};
constexpr PageRow fenwhistle_final_rows[] = {
    {"fenwhistle_jail_final0", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final1", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final2", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final3", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final4", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final5", self_speaker, "o_boss_sir_fenwhistle", ""},
    {"fenwhistle_jail_final6", self_speaker, "o_boss_sir_fenwhistle", ""},
};
constexpr PageRow surgeon_jail_rows[] = {
    {"surgeon_jail0", self_speaker, "o_boss_surgeon", ""},
    {"surgeon_jail1", "o_player", "o_player", ""},
    {"surgeon_jail2", self_speaker, "o_boss_surgeon", ""},
    {"surgeon_jail3", self_speaker, "o_boss_surgeon", ""},
    {"surgeon_jail4", "o_player", "o_player", ""},
    {"surgeon_jail5", "o_player", "o_player", ""},
};
constexpr PageRow surgeon_scampel_rows[] = {
    {"scampel_one_lvl1_0", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_1", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_2", "o_player", "o_player", ""},
    {"scampel_one_lvl1_3", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_4", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_5", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_6", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_7", self_speaker, "o_boss_surgeon", ""},
    {"scampel_one_lvl1_8", "o_player", "o_player", ""},
};
constexpr PageRow wall_defeated_rows[] = {
    {"wall_defeated0", "o_player", "o_player", ""},
    {"wall_defeated1", self_speaker, "o_sign", ""},
    {"wall_defeated2", self_speaker, "o_sign", ""},
    {"wall_defeated3", "o_player", "o_player", ""},
    {"wall_defeated4", self_speaker, "o_sign", ""},
    {"wall_defeated5", self_speaker, "o_sign", ""},
    {"wall_defeated6", "o_player", "o_player", ""},
    {"wall_defeated7", self_speaker, "o_sign", ""},
};
constexpr PageRow wall_shop_rows[] = {
    {"rattlebee_shop0", self_speaker, "o_sign", ""},
    {"rattlebee_shop1", self_speaker, "o_sign", ""},
    {"rattlebee_shop2", self_speaker, "o_sign", ""},
};
constexpr PageRow snorv_rows[] = {
    {"nanny0", self_speaker, "o_sign", ""},
    {"nanny1", self_speaker, "o_sign", ""},
    {"nanny2", self_speaker, "o_sign", ""},
    {"nanny3", self_speaker, "o_sign", ""},
};
constexpr PageRow hammer_drobbin_rows[] = {
    {"hammer_drobbin0", self_speaker, "", ""},
    {"hammer_drobbin1", self_speaker, "", ""},
    {"hammer_drobbin2", self_speaker, "", ""},
    {"hammer_drobbin3", self_speaker, "", ""},
    {"hammer_drobbin4", self_speaker, "", ""},
};
constexpr PageRow pastor_rows[] = {
    {"pastor0", self_speaker, "", ""},
    {"pastor1", self_speaker, "", ""},
    {"pastor2", self_speaker, "", ""},
    {"pastor3", self_speaker, "", ""},
    {"pastor4", self_speaker, "", ""},
    {"pastor5", "o_player", "", ""},
};
constexpr PageRow skelvin_rows[] = {
    {"scampel_one_lvl1_0", self_speaker, "", ""},
    {"scampel_one_lvl1_1", self_speaker, "", ""},
    {"scampel_one_lvl1_2", "o_player", "", ""},
    {"scampel_one_lvl1_3", self_speaker, "", ""},
    {"scampel_one_lvl1_4", self_speaker, "", ""},
    {"scampel_one_lvl1_5", self_speaker, "", ""},
    {"scampel_one_lvl1_6", self_speaker, "", ""},
    {"scampel_one_lvl1_7", self_speaker, "", ""},
    {"scampel_one_lvl1_8", "o_player", "", ""},
};
constexpr PageRow patient_rows[] = {
    {"patient_beach0", self_speaker, "o_sign", ""},
    {"patient_beach1", self_speaker, "o_sign", ""},
    {"patient_beach2", self_speaker, "o_sign", ""},
    {"patient_beach3", self_speaker, "o_sign", ""},
    {"patient_beach4", self_speaker, "o_sign", ""},
};
constexpr PageRow guards_rows[] = {
    {"grelm_guards0", self_speaker, "o_sign", ""},
    {"grelm_guards1", self_speaker, "o_sign", ""},
    {"grelm_guards2", self_speaker, "o_sign", ""},
    {"grelm_guards3", "o_player", "o_player", ""},
    {"grelm_guards4", self_speaker, "o_sign", ""},
    {"grelm_guards5", self_speaker, "o_sign", ""},
    {"grelm_guards6", self_speaker, "o_sign", ""},
    {"grelm_guards7", "o_player", "o_player", ""},
    {"grelm_guards8", "o_player", "o_player", ""},
    {"grelm_guards9", self_speaker, "o_sign", ""},
    {"grelm_guards10", "o_player", "o_player", ""},
    {"grelm_guards11", self_speaker, "o_sign", ""},
    {"grelm_guards12", self_speaker, "o_sign", ""},
};
// These pages open from a timer once the captive is freed, not from a talk key.
constexpr PageRow captive_rows[] = {
    {"grelm_captured0", self_speaker, "o_sign", ""},
    {"grelm_captured1", self_speaker, "o_sign", ""},
    {"grelm_captured2", self_speaker, "o_sign", ""},
    {"grelm_captured3", self_speaker, "o_sign", ""},
    {"grelm_captured4", self_speaker, "o_sign", ""},
    {"grelm_captured5", self_speaker, "o_sign", ""},
    {"grelm_captured6", self_speaker, "o_sign", ""},
};

// A table ties its rows to the type that speaks them. That is why one set of rows can serve two
// tables, as skelvin_rows does for the two Skelvin types, while the giant's table has an owner but
// no rows.
constexpr PageTable fenwhistle_jail_pages{o_npc_fenwhistle_jail::type_name, fenwhistle_jail_rows};
constexpr PageTable fenwhistle_scampel_pages{o_npc_fenwhistle_jail::type_name, fenwhistle_scampel_rows};
constexpr PageTable fenwhistle_final_pages{o_npc_fenwhistle_jail::type_name, fenwhistle_final_rows};
constexpr PageTable surgeon_jail_pages{o_npc_surgeon_jail::type_name, surgeon_jail_rows};
constexpr PageTable surgeon_scampel_pages{o_npc_surgeon_jail::type_name, surgeon_scampel_rows};
constexpr PageTable wall_defeated_pages{o_npc_wall_defeated::type_name, wall_defeated_rows};
constexpr PageTable wall_shop_pages{o_npc_wall_defeated::type_name, wall_shop_rows};
constexpr PageTable snorv_pages{o_npc_snorv::type_name, snorv_rows};
constexpr PageTable hammer_drobbin_pages{o_npc_hammer_drobbin::type_name, hammer_drobbin_rows};
constexpr PageTable pastor_pages{o_npc_pastor::type_name, pastor_rows};
constexpr PageTable skelvin_pages{o_npc_skelvin_quiblet::type_name, skelvin_rows};
constexpr PageTable skelvin_final_pages{o_npc_skelvin_quiblet_final::type_name, skelvin_rows};
constexpr PageTable patient_pages{o_npc_patient_fishing::type_name, patient_rows};
constexpr PageTable guards_pages{o_npc_grelm_guards::type_name, guards_rows};
constexpr PageTable captive_pages{o_npc_grelm_kidnapped::type_name, captive_rows};
// The jailed giant answers with a scream: a conversation without pages.
constexpr PageTable scream_pages{o_npc_tollam_jail::type_name, {}};

// Infinite ends keep a gate open at any level, so a one-conversation NPC needs no special case: it
// simply has a single gate from minus to plus infinity.
constexpr double always_from = -std::numeric_limits<double>::infinity();
constexpr double always_to = std::numeric_limits<double>::infinity();

// Both ends must count as inside the range, or {3, 3} could match nothing. Level 4 thus picks the
// second table here and leaves the other two.
constexpr ChapterPages fenwhistle_gates[] = {
    {3, 3, &fenwhistle_jail_pages}, {4, 4, &fenwhistle_scampel_pages}, {5, 5, &fenwhistle_final_pages}};
// The surgeon's gates stop at 4, where Fenwhistle's go on to 5. What a level outside every gate
// means is up to take_chapter_pages, whose answer take_row passes on.
constexpr ChapterPages surgeon_gates[] = {{3, 3, &surgeon_jail_pages}, {4, 4, &surgeon_scampel_pages}};
// The second gate starts at the same shop_from that o_npc_wall_defeated::on_create compares with,
// so the shop talk and the repaired picture arrive together. Change the constant, not one of its
// uses.
constexpr ChapterPages wall_gates[] = {{always_from, 1, &wall_defeated_pages},
                                       {o_npc_wall_defeated::shop_from, always_to, &wall_shop_pages}};
constexpr ChapterPages snorv_gates[] = {{always_from, always_to, &snorv_pages}};
constexpr ChapterPages hammer_drobbin_gates[] = {{always_from, always_to, &hammer_drobbin_pages}};
constexpr ChapterPages pastor_gates[] = {{always_from, always_to, &pastor_pages}};
constexpr ChapterPages skelvin_gates[] = {{always_from, always_to, &skelvin_pages}};
constexpr ChapterPages skelvin_final_gates[] = {{always_from, always_to, &skelvin_final_pages}};
constexpr ChapterPages patient_gates[] = {{always_from, always_to, &patient_pages}};
constexpr ChapterPages guards_gates[] = {{always_from, always_to, &guards_pages}};
constexpr ChapterPages captive_gates[] = {{always_from, always_to, &captive_pages}};
constexpr ChapterPages tollam_gates[] = {{always_from, 4, &scream_pages}};

constexpr double surgeon_frame_speed = 0.4;

// The first column is the lookup key and has to equal the type name exactly. A new LevelNpc type
// needs a row here as well as its registration below; without the row take_row returns false and
// leaves the sprite as it was. Only the surgeon gives a frame speed, the rest use the default of
// LevelNpcRow.
constexpr LevelNpcRow rows[] = {
    {o_npc_fenwhistle_jail::type_name, "s_npc_fenwhistle_jail", fenwhistle_gates},
    {o_npc_surgeon_jail::type_name, "s_npc_surgeon_jail", surgeon_gates, surgeon_frame_speed},
    {o_npc_wall_defeated::type_name, "s_wall_defeated", wall_gates},
    {o_npc_snorv::type_name, "s_npc_snorv", snorv_gates},
    {o_npc_hammer_drobbin::type_name, "s_npc_hammer_drobbin", hammer_drobbin_gates},
    {o_npc_pastor::type_name, "s_npc_pastor", pastor_gates},
    {o_npc_skelvin_quiblet::type_name, "s_npc_skelvin_quiblet", skelvin_gates},
    {o_npc_skelvin_quiblet_final::type_name, "s_npc_skelvin_quiblet", skelvin_final_gates},
    {o_npc_patient_fishing::type_name, "s_npc_patient_fishing", patient_gates},
    {o_npc_grelm_guards::type_name, "s_grelm_guards_kiss", guards_gates},
    {o_npc_grelm_kidnapped::type_name, "s_grelm_kidnapped", captive_gates},
    {o_npc_tollam_jail::type_name, "s_npc_tollam_jail", tollam_gates},
};

// Holds the conversations a talk key opens. The captive's is left out because a timer opens it,
// and has its own accessor, captive_conversation; the scream is left out because it has no pages.
// Keep the 14 in step with the list: a fifteenth entry fails to compile, while a removed one would
// leave a null pointer at the end for callers to trip over.
constexpr std::array<const PageTable*, 14> talk_key_pages = {
    &fenwhistle_jail_pages, &fenwhistle_scampel_pages, &fenwhistle_final_pages, &surgeon_jail_pages,
    &surgeon_scampel_pages, &wall_defeated_pages,      &wall_shop_pages,        &snorv_pages,
    &hammer_drobbin_pages,  &pastor_pages,             &skelvin_pages,          &skelvin_final_pages,
    &patient_pages,         &guards_pages};

}  // namespace

std::span<const LevelNpcRow> level_npc_rows() { return rows; }
std::span<const PageTable* const> level_npc_pages() { return talk_key_pages; }
const PageTable& captive_conversation() { return captive_pages; }

// Works for all the subclasses because the name comes from the object's actual type. The sprite
// and frame speed are set before the gates are looked at, so a false result can mean either that
// no row matched, with nothing changed, or that take_chapter_pages said no after the picture was
// already set.
bool LevelNpc::take_row() {
  const std::string& kind = type_name_of();
  const auto row = std::find_if(std::begin(rows), std::end(rows), [&](const LevelNpcRow& r) { return r.kind == kind; });
  if (row == std::end(rows)) return false;
  sprite = game().sprites.find(row->sprite);
  frame_speed = row->frame_speed;
  return take_chapter_pages(row->gates);
}

// The base set-up comes first so that the row's sprite and frame speed are laid over it and not
// the other way round.
void LevelNpc::on_create() {
  o_npc_parent::on_create();
  take_row();
}

// Calls the grandparent's on_create and take_row itself, because LevelNpc::on_create drops the
// result that is needed here. The repaired picture has to come after take_row, which sets the
// row's sprite.
void o_npc_wall_defeated::on_create() {
  o_npc_parent::on_create();
  if (take_row() && global().level >= shop_from) sprite = game().sprites.find("s_wall_normal");
}

// Takes the NPC as an argument, so giants of different classes can share it: the jailed one here
// and the one at the final gathering. It is called on contact with the player, which can last many
// frames, so the speaking flag keeps a running scream from starting over. A dead player is left
// alone, since writing state_immovable would overwrite the death state.
void Screamer::on_player(TalkNpc& npc, o_player& p) {
  if (!npc.talk_key() || npc.speaking || p.state == o_player::state_dead) return;
  p.state = o_player::state_immovable;
  npc.speaking = true;
  npc.world().audio.play("a_tollam_barro_scream", scream_priority);
  screenshake(npc, shake_strength, shake_seconds);
  npc.timer[scream_timer] = scream_frames;
}

// Undoes what on_player set. There is no bubble whose closing could free the player, so this timer
// is what ends the hold; clearing speaking lets the next key press start another scream. The
// player is looked up again because it may have gone in the meantime.
void Screamer::on_timer(TalkNpc& npc, int n) {
  if (n != scream_timer) return;
  npc.speaking = false;
  if (o_player* p = npc.world().first<o_player>()) release_held_player(*p);
}

// Replaces the usual talk step: with no bubble to follow, all that is left to do each frame is to
// turn to the player.
void o_npc_tollam_jail::on_frame() {
  if (o_player* p = player()) face_player(*p);
}

void o_npc_patient_fishing::on_create() {
  LevelNpc::on_create();
  variant.hold_at = 1.2;
  variant.holds_on_right = true;
  variant.anchor_at = 0.4;
  variant.faces_player = false;
}

void o_npc_patient_fishing::on_frame() {
  o_player* p = player();
  if (!p) return;
  // Remembered before the call below, which may clear speaking. Together they mark the one frame
  // on which the talk ends: while the bubble is open ui_off is set, on the closing frame
  // was_speaking is still true and the interface returns, and on the next frame it is false and
  // ui_off is left alone. Clearing it on every idle frame would override anything else that hides
  // the interface.
  const bool was_speaking = speaking;
  if (release_when_bubble_gone(*p)) {
    global().ui_off = true;
    hold_while_speaking(*p);
  } else if (was_speaking) {
    global().ui_off = false;
  }
}

// Both sprites are looked up once here, since on_frame chooses between them on every frame.
void o_npc_grelm_guards::on_create() {
  LevelNpc::on_create();
  variant.anchor_at = 0.7;
  variant.faces_player = false;
  kiss_ = game().sprites.find("s_grelm_guards_kiss");
  normal_ = game().sprites.find("s_grelm_guards");
}

// The distance is measured between the two boxes, not the positions. Exactly near_distance already
// counts as near and shows the normal picture. With no player, or one without a box, the last
// picture stays.
void o_npc_grelm_guards::on_frame() {
  TalkNpc::on_frame();
  const o_player* p = player();
  if (!p || !p->has_box()) return;
  sprite = box_distance(box(), p->box()) > near_distance ? kiss_ : normal_;
}

void o_npc_grelm_kidnapped::on_create() {
  LevelNpc::on_create();
  variant.hold_at = 1.3;
  variant.anchor_at = 0.7;
  variant.faces_player = false;
  free_ = game().sprites.find("s_grelm_free");
}

// While a bird exists the captive can be neither freed nor moved, and is drawn plainly; on_free,
// on_frame and on_draw each ask this first.
bool o_npc_grelm_kidnapped::bird_present() const { return world().exists<o_boss_quessa_bird>(); }

// Runs on contact with the player. get_input comes before the key tests so that they read this
// frame's keys. The order of events is: free picture and sound, hop, player held, and then the
// talk, after talk_after frames.
void o_npc_grelm_kidnapped::on_free(o_player& p) {
  if (bird_present()) return;
  get_input(game());
  // Down does not free it: it is the key for climbing down past it.
  if (!(key_up_pressed || key_action) || speaking || sprite == free_ || p.state == o_player::state_dead) return;
  // The sprite is also the record of having been freed: the test above compares against it, so a
  // second key press cannot restart the hop or the timer. Giving the captive another picture later
  // would make it possible to free it again.
  sprite = free_;
  world().audio.play("a_bananas_fall", free_priority, false, 1, free_pitch);
  set_vspeed(hop_speed);
  gravity = hop_gravity;
  // The hold starts here and not with the talk, so the player cannot walk off during the hop, when
  // speaking is still false.
  p.state = o_player::state_immovable;
  timer[talk_timer] = talk_after;
}

void o_npc_grelm_kidnapped::on_frame() {
  if (bird_present()) return;
  // On the first frames of the hop the ground is still one pixel below, and without the timer
  // condition the hop would be stopped at once. The talk timer, counting down from talk_after,
  // allows landing only once it is under lands_below, so a change to either constant or to the
  // hop's speed and gravity has to keep these in balance.
  if (overlaps_at<o_solid>(0, 1) && timer[talk_timer] < lands_below) {
    gravity = 0;
    set_vspeed(0);
  }
  o_player* p = player();
  if (!p) return;
  // Catches the end of the talk in the same way as the fishing patient does. The wait between
  // freeing and talking has speaking false throughout, so it does not count as an ending and the
  // solids stay until the last page has closed.
  const bool was_speaking = speaking;
  if (release_when_bubble_gone(*p)) {
    hold_while_speaking(*p);
  } else if (was_speaking) {
    // The way on opens.
    destroy_removable_solids(world());
  }
}

// Sets speaking by hand, as no talk key has done it. The flag and the bubble's id go together:
// on_frame waits for the bubble to go and releases the player then.
void o_npc_grelm_kidnapped::on_timer(int n) {
  if (n != talk_timer) return;
  speaking = true;
  my_textbox = open_bubble(*this, *this, PagePlacement{}).id();
}

// With a bird about, only the captive's own picture is drawn, leaving out whatever
// o_npc_parent::on_draw adds.
void o_npc_grelm_kidnapped::on_draw() {
  if (bird_present()) {
    draw_self();
    return;
  }
  o_npc_parent::on_draw();
}

// Types are registered directly under o_npc_parent. The two collision entries are what connects
// the player's touch to the scream and to the freeing; nothing else in these functions calls
// either handler.
void register_level_npcs(Game& game) {
  game.types.add<o_npc_fenwhistle_jail, o_npc_parent>();
  game.types.add<o_npc_surgeon_jail, o_npc_parent>();
  game.types.add<o_npc_wall_defeated, o_npc_parent>();
  game.types.add<o_npc_snorv, o_npc_parent>();
  game.types.add<o_npc_hammer_drobbin, o_npc_parent>();
  game.types.add<o_npc_pastor, o_npc_parent>();
  game.types.add<o_npc_skelvin_quiblet, o_npc_parent>();
  game.types.add<o_npc_skelvin_quiblet_final, o_npc_parent>();
  game.types.add<o_npc_tollam_jail, o_npc_parent>().on_collision<o_player>(&o_npc_tollam_jail::on_player_scream);
  game.types.add<o_npc_patient_fishing, o_npc_parent>();
  game.types.add<o_npc_grelm_guards, o_npc_parent>();
  game.types.add<o_npc_grelm_kidnapped, o_npc_parent>().on_collision<o_player>(&o_npc_grelm_kidnapped::on_free);
}
