#pragma once
#include <string_view>

#include "story/talk_npc.hpp"

// The guide of the playground: a talk NPC with one conversation, so that a new player can try
// talking near the start.
class o_npc_playground : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_playground";

  void on_create() override;
};

extern const PageTable playground_pages;

void register_playground_npc(Game& game);
