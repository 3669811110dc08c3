/*
 * One on_create serves the four stand-by speakers by looking their type name up in a table of
 * sprites. A new speaker needs a class, a row in the table and a line in the registration.
 */
#include "story/scene_speakers.hpp"

#include <algorithm>
#include <array>

namespace {

struct SpeakerLook {
  std::string_view kind;
  const char* sprite;
};

constexpr std::array<SpeakerLook, 4> looks = {{
    {o_npc_pobbel_static::type_name, "s_npc_pobbel_static"},
    {o_npc_minnarette_static::type_name, "s_npc_minnarette_static"},
    {o_npc_surgeon_final::type_name, "s_npc_surgeon_final"},
    {o_npc_grelm_static::type_name, "s_npc_grelm_static"},
}};

}  // namespace

void SceneSpeaker::on_create() {
  o_npc_parent::on_create();
  const std::string& kind = type_name_of();
  const auto look = std::find_if(looks.begin(), looks.end(), [&](const SpeakerLook& l) { return l.kind == kind; });
  // A type without a row keeps whatever sprite the base's create event left it.
  if (look != looks.end()) sprite = game().sprites.find(look->sprite);
}

void register_scene_speakers(Game& game) {
  game.types.add<o_npc_pobbel_static, o_npc_parent>();
  game.types.add<o_npc_minnarette_static, o_npc_parent>();
  game.types.add<o_npc_surgeon_final, o_npc_parent>();
  game.types.add<o_npc_grelm_static, o_npc_parent>();
}
