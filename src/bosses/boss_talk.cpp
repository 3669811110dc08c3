/*
 * Builds a boss's page list, opens a bubble with it and keeps the bubble's id in the boss.
 */
#include "bosses/boss_talk.hpp"

#include "story/speech_bubble.hpp"

o_textbox_bubble& open_boss_bubble(o_boss_parent& boss, const PageTable& table, const PagePlacement& placement) {
  TalkPages pages;
  pages.take_pages(table, boss);
  o_textbox_bubble& bubble = open_bubble(boss, pages, placement);
  boss.my_textbox = bubble.id();
  return bubble;
}
