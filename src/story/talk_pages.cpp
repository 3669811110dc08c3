/*
 * Turns page tables into a running speech bubble. A talker first copies its rows into parallel
 * per-page vectors, then opens a bubble from them, and afterwards can call the follow step each
 * frame to move the pages with their speakers. Index i means the same page in every vector and in
 * the bubble.
 */
#include "story/talk_pages.hpp"

#include <algorithm>

#include "core/language.hpp"
#include "core/voice_sets.hpp"
#include "story/speech_bubble.hpp"

namespace {

constexpr const char* bubble_layer = "System";

// The lower bound wins when the bounds cross, so a bubble wider than the room sits at 0.
double clamped(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// The left edge of a bubble of width w centred over the speaker, kept inside the room.
double page_left(const rt::World& world, const rt::Instance& speaker, double w) {
  // In a room 640 wide with a bubble of 200, a speaker at 50 gives 0 instead of -50, and one at
  // 600 gives 440 instead of 500.
  return clamped(speaker.x - w / 2, 0, world.room_width() - w);
}

}  // namespace

Speaker Speaker::of_kind(std::string_view kind) {
  Speaker s;
  s.kind_ = std::string(kind);
  return s;
}

Speaker Speaker::of(const rt::Instance& instance) {
  Speaker s;
  s.kind_ = instance.type_name_of();
  s.id_ = instance.id();
  // Marks the search as done, so `find` goes by this id and never swaps in the first instance of
  // the same kind.
  s.looked_up_ = true;
  return s;
}

rt::Instance* Speaker::find(const rt::World& world) const {
  if (!looked_up_ && !kind_.empty()) {
    // Set before the search, so a kind that is missing now is not searched for again, even if one
    // appears later.
    looked_up_ = true;
    if (const rt::Instance* first = world.first_named(kind_)) id_ = first->id();
  }
  return world.find(id_);
}

bool PageTable::gives_callbacks() const {
  return std::any_of(rows.begin(), rows.end(), [](const PageRow& row) { return !row.callback.empty(); });
}

void TalkPages::take_pages(const PageTable& table, const rt::Instance& self) {
  my_text.clear();
  text_obj_pos.clear();
  my_audio.clear();
  text_scr.reset();
  const bool callbacks = table.gives_callbacks();
  // One callback in the table gives every page an entry, which keeps the indices aligned: with a
  // callback on the second of three rows, the first and third get empty ones.
  if (callbacks) text_scr.emplace();
  for (const PageRow& row : table.rows) {
    my_text.emplace_back(row.key);
    text_obj_pos.push_back(row.speaker == self_speaker ? Speaker::of(self) : Speaker::of_kind(row.speaker));
    my_audio.push_back(row.voice.empty() ? std::vector<rt::SoundId>{} : audio_setup(self.world().audio, row.voice));
    if (callbacks) text_scr->emplace_back(std::string(row.callback));
  }
}

double drawn_width(const rt::Instance& instance) { return instance.sprite_width() * instance.xscale; }
double drawn_height(const rt::Instance& instance) { return instance.sprite_height() * instance.yscale; }

o_textbox_bubble& open_bubble(GameObject& talker, const TalkPages& pages, double heights) {
  return open_bubble(talker, pages, PagePlacement{heights});
}

o_textbox_bubble& open_bubble(GameObject& talker, const TalkPages& pages, const PagePlacement& placement) {
  Game& game = talker.game();
  const double w = o_textbox_bubble::width(game);
  const double h = o_textbox_bubble::height(game);
  const double talker_height = drawn_height(talker);
  auto& bubble = game.create<o_textbox_bubble>(talker.x - w / 2, talker.y - talker_height / 2 - h, bubble_layer);
  bubble.can_be_skipped = true;
  for (std::size_t i = 0; i < pages.page_count(); ++i) {
    bubble.my_text.push_back(text(game, pages.my_text[i]));
    const rt::Instance* speaker = i < pages.text_obj_pos.size() ? pages.text_obj_pos[i].find(game) : nullptr;
    const rt::Instance& over = speaker ? *speaker : talker;
    // With y 300, bubble height 60, drawn height 50 and `heights` 0.7, the top is 300 - 60 - 35 =
    // 205. With `top_edge` it is 265, and in bubble heights 300 - 42 = 258.
    const double page_top =
        placement.in_bubble_heights
            ? over.y - placement.heights * h
            : over.y - (placement.top_edge ? 0 : h) -
                  placement.heights * (placement.by_speaker ? drawn_height(over) : talker_height);
    bubble.set_position(i, placement.clamp_x ? page_left(game, over, w) : over.x - w / 2,
                        placement.clamped ? clamped(page_top, 0, game.room_height() - h) : page_top);
  }
  bubble.my_audio = pages.my_audio;
  if (pages.text_scr) bubble.my_script = *pages.text_scr;
  return bubble;
}

void follow_speakers(o_textbox_bubble& bubble, const TalkPages& pages, double talker_height, double heights) {
  const Game& game = bubble.game();
  const double w = o_textbox_bubble::width(game);
  const double h = o_textbox_bubble::height(game);
  for (std::size_t i = 0; i < pages.page_count(); ++i) {
    if (i < pages.text_obj_pos.size()) {
      if (const rt::Instance* speaker = pages.text_obj_pos[i].find(game)) {
        bubble.set_position(i, page_left(game, *speaker, w), speaker->y - h - heights * talker_height);
      }
    }
    if (i < pages.my_audio.size() && !pages.my_audio[i].empty()) {
      // The bubble's list may be shorter than the page index, so it grows before the write.
      if (bubble.my_audio.size() <= i) bubble.my_audio.resize(i + 1);
      bubble.my_audio[i] = pages.my_audio[i];
    }
  }
}
