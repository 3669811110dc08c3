/*
 * Gathers pointers to the story's conversation tables into two lists, each built on its first call
 * and kept for the rest of the run, so the returned spans stay valid. The tables themselves stay
 * with the code that defines them.
 */
#include "story/page_tables.hpp"

#include <vector>

#include "story/abduction_scene.hpp"
#include "story/dream_chain.hpp"
#include "story/final_drive.hpp"
#include "story/final_gathering.hpp"
#include "story/hospital_chain.hpp"
#include "story/level_npcs.hpp"
#include "story/playground_npc.hpp"
#include "story/queen.hpp"
#include "story/scampel_pairs.hpp"

std::span<const PageTable* const> page_tables() {
  static const std::vector<const PageTable*> tables = [] {
    // Nothing collects tables by itself: a new talk-key table has to be named here or in one of
    // the parts added below.
    std::vector<const PageTable*> all = {&playground_pages, &twin_car_pages, &leader_pages};
    for (auto part : {level_npc_pages(), queen_pages(), gathering_pages()}) all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return tables;
}

std::span<const PageTable* const> scene_page_tables() {
  static const std::vector<const PageTable*> tables = [] {
    std::vector<const PageTable*> all = {&first_encounter_pages, &grelm_first_pages, &grelm_second_pages,
                                         &captive_conversation(), &car_first_pages, &car_second_pages};
    for (auto part : {jail_pages(), dream_scene_pages(), hospital_pages(), scampel_pages(), abduction_pages()}) all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return tables;
}
