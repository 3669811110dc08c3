#pragma once
#include <string_view>

#include "story/talk_npc.hpp"

// Characters that story scenes name as speakers and that only stand by while the scene talks:
// talk NPCs without a conversation of their own, so that whatever a scene does to every talk
// NPC (turning them, smashing them, freezing them) reaches them too. The dream places them,
// and the hospital places them again. No arrow: there is nothing to ask them.
class SceneSpeaker : public o_npc_parent {
 public:
  void on_create() override;
  void on_draw() override { draw_self(); }
};

class o_npc_pobbel_static : public SceneSpeaker {
 public:
  static constexpr std::string_view type_name = "o_npc_pobbel_static";
};

class o_npc_minnarette_static : public SceneSpeaker {
 public:
  static constexpr std::string_view type_name = "o_npc_minnarette_static";
};

class o_npc_surgeon_final : public SceneSpeaker {
 public:
  static constexpr std::string_view type_name = "o_npc_surgeon_final";
};

class o_npc_grelm_static : public SceneSpeaker {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_static";
};

void register_scene_speakers(Game& game);
