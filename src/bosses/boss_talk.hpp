#pragma once
#include "bosses/boss_parent.hpp"
#include "story/talk_pages.hpp"

class o_textbox_bubble;

// How the bosses' intro bubbles stand over their speakers: either 1.5 bubble heights above the
// speaker, not clamped, or the bubble's height plus F times the speaker's own height above
// it, kept inside the room sideways (and at the top where the fight says so).
constexpr double boss_page_bubble_heights = 1.5;
constexpr PagePlacement pages_in_bubble_heights{boss_page_bubble_heights, false, false, true, false};
constexpr PagePlacement pages_over_speaker(double f, bool clamped_at_top) {
  return PagePlacement{f, clamped_at_top, true, false, true};
}

// The boss's intro: a skippable bubble on "System" from its page table (key, speaker, voice
// set, callback per page), every page placed from its speaker's position now. The boss keeps
// it in `my_textbox`.
o_textbox_bubble& open_boss_bubble(o_boss_parent& boss, const PageTable& table, const PagePlacement& placement);
