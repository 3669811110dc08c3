#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"

class o_textbox_bubble;

// A page's speaker: one instance, or the first instance of a kind in the room. A kind is
// looked up once, when the speaker is first needed, and its instance kept from then on.
class Speaker {
 public:
  Speaker() = default;  // nobody: the page stands above the talker and stays there
  static Speaker of_kind(std::string_view kind);
  static Speaker of(const rt::Instance& instance);

  // The speaker's instance; nullptr once it is gone, or when the room held none of the kind.
  rt::Instance* find(const rt::World& world) const;
  const std::string& kind() const { return kind_; }

 private:
  std::string kind_;
  mutable rt::InstanceId id_ = rt::noone;
  mutable bool looked_up_ = false;
};

// In a page table, the talker itself as the speaker.
inline constexpr std::string_view self_speaker = "self";

// One page of a conversation as data.
struct PageRow {
  std::string_view key;       // translation key
  std::string_view speaker;   // a kind whose first instance speaks, or self_speaker
  std::string_view voice;     // the kind whose voice set the page speaks with; empty: the default voice
  std::string_view callback;  // the script run when the page is left; empty: none
};

struct PageTable {
  std::string_view talker;  // the kind that speaks it
  std::span<const PageRow> rows;
  bool gives_callbacks() const;
};

// The four per-page tables a talker keeps, from which it builds its bubble in one step.
struct TalkPages {
  std::vector<std::string> my_text;  // translation keys, or texts already translated
  std::vector<Speaker> text_obj_pos;
  std::vector<std::vector<rt::SoundId>> my_audio;  // an empty set leaves the bubble's default voice
  // Absent: the talker gives no callbacks at all; an empty entry: none on that page.
  std::optional<std::vector<rt::ScriptRef>> text_scr;

  // The table's pages, spoken by `self` where the table says so.
  void take_pages(const PageTable& table, const rt::Instance& self);
  std::size_t page_count() const { return my_text.size(); }
};

// The talker's sprite as drawn: the width is negative while it faces left.
double drawn_width(const rt::Instance& instance);
double drawn_height(const rt::Instance& instance);

// Where a conversation's pages stand when it opens: their lower edge `heights` talker heights
// (or, by_speaker, the speaker's own heights) above the speaker's y; clamped keeps them below
// the room's top. In bubble heights, the page's top is `heights` bubble heights above the
// speaker's y instead; with top_edge, the page's top stands `heights` talker (or speaker)
// heights above it. Sideways a page is centred over its speaker, kept in the room unless
// clamp_x is false.
struct PagePlacement {
  double heights = 0.7;
  bool clamped = true;
  bool by_speaker = false;
  bool in_bubble_heights = false;
  bool clamp_x = true;
  bool top_edge = false;
};

// Opens the talker's conversation: a skippable bubble on "System" above the talker with every
// page translated, its voice set and, where the talker gives them, its callback; each page
// centred over its speaker with its lower edge `heights` talker heights above the speaker's
// y, clamped into the room. A page whose speaker cannot be found stands above the talker.
o_textbox_bubble& open_bubble(GameObject& talker, const TalkPages& pages, double heights);
o_textbox_bubble& open_bubble(GameObject& talker, const TalkPages& pages, const PagePlacement& placement);

// Keeps every page over its speaker while the speakers move: centred and clamped sideways,
// `heights` talker heights above (not clamped at the top). A page whose speaker is gone
// stays where it last stood. The voice sets go over for the pages that have one.
void follow_speakers(o_textbox_bubble& bubble, const TalkPages& pages, double talker_height, double heights);
