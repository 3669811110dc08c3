/*
 * Runs a conversation between the player and an NPC. The collision handler checks the talk key,
 * freezes the player and opens the bubble; from then on the frame event steers player and pages
 * until the bubble's id no longer resolves, which is the signal that the talk is over. `speaking`
 * and `my_textbox` carry that state between the two events.
 */
#include "story/talk_npc.hpp"

#include <cmath>

#include "player/player.hpp"
#include "story/speech_bubble.hpp"

namespace {

// Zero gives -1, so both callers rule out equal positions first.
double sign(double value) { return value > 0 ? 1 : -1; }

}  // namespace

// The id is kept between calls and searched for again only once it stops resolving, so a replaced
// player is picked up.
o_player* TalkNpc::player() {
  if (auto* kept = world().find_as<o_player>(player_)) return kept;
  o_player* found = world().first<o_player>();
  player_ = found ? found->id() : rt::noone;
  return found;
}

bool TalkNpc::touches_player() {
  const o_player* p = player();
  return p && p->has_box() && has_box() && box().overlaps(p->box());
}

void release_held_player(o_player& p) {
  if (p.state != o_player::state_immovable) return;
  p.state = o_player::state_idle;
  p.hurt = false;
  p.recovery = false;
}

bool TalkNpc::talk_key() {
  get_input(game());
  return key_down_pressed || key_action || key_up_pressed;
}

void TalkNpc::face_player(const o_player& p) {
  // Level with the player it keeps the way it last faced.
  if (p.x != x) xscale = sign(p.x - x);
}

bool TalkNpc::release_when_bubble_gone(o_player& p) {
  if (speaking && !world().find_as<o_textbox_bubble>(my_textbox)) {
    speaking = false;
    release_held_player(p);
  }
  return speaking;
}

void TalkNpc::hold_while_speaking(o_player& p) {
  auto* bubble = world().find_as<o_textbox_bubble>(my_textbox);
  if (!speaking || !bubble) return;
  if (variant.hold_at) {
    const double width = variant.holds_on_right ? std::abs(drawn_width(*this)) : drawn_width(*this);
    // Facing right at x 100 and drawn 40 wide, the target is 132, and a player at 112 moves 2 to
    // 114. Facing left the width is negative and the target is 68.
    p.x += (x + *variant.hold_at * width - p.x) * walk_rate;
  }
  if (x != p.x) p.facing = sign(x - p.x);
  follow_speakers(*bubble, *this, drawn_height(*this), variant.anchor_at);
}

void TalkNpc::on_frame() {
  o_player* p = player();
  if (!p) return;
  // Turning comes first because the hold reads its side from the sign of `xscale`.
  if (variant.faces_player) face_player(*p);
  if (release_when_bubble_gone(*p)) hold_while_speaking(*p);
}

void TalkNpc::open_talk(o_player& p) {
  p.state = o_player::state_immovable;
  speaking = true;
  my_textbox = open_bubble(*this, *this, PagePlacement{variant.opening_at, variant.opening_clamped}).id();
}

void TalkNpc::on_player(o_player& p) {
  // `speaking` keeps a key pressed during the talk from opening a second bubble over the first.
  if (!talk_key() || speaking || page_count() == 0) return;
  // A dead player waits for its respawn, not for a conversation.
  if (p.state == o_player::state_dead) return;
  if (variant.tests_player_state && p.state == o_player::state_immovable) return;
  open_talk(p);
}

bool TalkNpc::take_chapter_pages(std::span<const ChapterPages> gates) {
  // On false the NPC is already destroyed, so a caller should do no more set-up.
  const PageTable* pages = chapter_pages(global().level, gates);
  if (!pages) {
    destroy();
    return false;
  }
  take_pages(*pages, *this);
  return true;
}

void o_npc_parent::on_create() {
  my_textbox = rt::noone;
  speaking = false;
  text_scr.reset();
  arrow_ = game().sprites.find("s_arrow_interaction");
}

void o_npc_parent::on_draw() {
  draw_self();
  if (!touches_player()) return;
  world().draw.sprite(arrow_, frame, x, y - drawn_height(*this) / 2 - arrow_rise, 1, yscale, arrow_turn, rt::c_white,
                      alpha);
}

void register_talk_npcs(Game& game) {
  game.types.add<o_npc_parent, rt::Instance>()
      .field("speaking", static_cast<bool o_npc_parent::*>(&TalkNpc::speaking))
      .on_collision<o_player>(&TalkNpc::on_player);
  game.types.add<o_npc_orvanna_sequence_parent, rt::Instance>()
      .field("speaking", static_cast<bool o_npc_orvanna_sequence_parent::*>(&TalkNpc::speaking))
      .on_collision<o_player>(&TalkNpc::on_player);
}
