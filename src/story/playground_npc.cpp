/*
 * Gives one talk NPC its four fixed pages, three spoken by itself and one by the player, none of
 * them naming a script.
 */
#include "story/playground_npc.hpp"

namespace {

constexpr PageRow playground_rows[] = {
    {"playground_npc0", self_speaker, "o_npc_pobbel_static", ""},
    {"playground_npc1", "o_player", "o_player", ""},
    {"playground_npc2", self_speaker, "o_npc_pobbel_static", ""},
    {"playground_npc3", self_speaker, "o_npc_pobbel_static", ""},
};

}  // namespace

// Outside the unnamed namespace, as page_tables() takes its address.
const PageTable playground_pages{o_npc_playground::type_name, playground_rows};

void o_npc_playground::on_create() {
  o_npc_parent::on_create();
  sprite = game().sprites.find("s_npc_playground");
  take_pages(playground_pages, *this);
}

void register_playground_npc(Game& game) { game.types.add<o_npc_playground, o_npc_parent>(); }
