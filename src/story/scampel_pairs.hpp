#pragma once
#include <span>
#include <string_view>

#include "story/talk_npc.hpp"

class o_bullet_player_parent;
class o_player;

// The Scampel ones: pairs that talk among themselves whether the player listens or not, and
// that are shooters in disguise. Hearing a pair to its end unlocks "SCAMPEL_ONES".

// How a pair's conversation starts and how the pair gives itself away.
enum class PairStart { at_creation, when_near };
enum class PairEnd { when_ambush_set_off, when_shot, never };

// One pair: its two kinds, its pages ("key" + number, from first_key) and its rules.
struct ScampelPair {
  std::string_view first;   // holds the conversation, speaks the even pages
  std::string_view second;  // speaks the odd pages
  std::string_view key;
  int first_key = 0;
  int pages = 0;
  PairStart start = PairStart::at_creation;
  PairEnd end = PairEnd::never;
  bool shows_arrow = true;  // the base's interaction arrow while the player touches the first
};
std::span<const ScampelPair> scampel_pairs();
// The conversations of the pairs, in the order of scampel_pairs(), and the lone one's.
std::span<const PageTable* const> scampel_pages();

// A talker that speaks its pages by itself: an unskippable bubble, every page over its speaker
// in the sign's voice, the player free. Once it has ended, the base talk trigger replays it as
// an ordinary talk that holds the player. Either end lets go only a player this talker held.
class Eavesdropper : public o_npc_parent {
 public:
  static constexpr double page_heights = 0.7;  // talker heights between a page and its speaker
  static constexpr double eavesdrop_time_on_page = 300;  // 5 s

  void on_frame() override;
  void on_destroy() override;
  // The base talk trigger, noting that this talker now holds the player.
  void on_talk_key(o_player& player);

 protected:
  void start_eavesdrop(double time_on_page = eavesdrop_time_on_page);
  // Run when a conversation has been heard to its end.
  virtual void heard_to_end() {}

 private:
  void release_if_held();
  bool holds_player_ = false;
};

// The first speaker of a pair, its rules taken from the pairs table by its kind.
class ScampelFirst : public Eavesdropper {
 public:
  static constexpr double near_distance = 240;  // between its box and the player's
  static constexpr const char* enemies_layer = "Enemies";

  bool textbox_created = false;  // the city and void pairs: the conversation has been started in this visit

  void on_create() override;
  void on_frame() override;
  void on_end_frame() override;
  void on_destroy() override;
  void on_draw() override;
  void on_bullet(o_bullet_player_parent& bullet);

 protected:
  void heard_to_end() override;

 private:
  const ScampelPair* pair_ = nullptr;
};

// The second speaker: a speaker and a disguise only.
class ScampelSecond : public GameObject {
 public:
  void on_create() override;
  void on_end_frame() override;
  void on_destroy() override;
  void on_bullet(o_bullet_player_parent& bullet);

 private:
  const ScampelPair* pair_ = nullptr;
};

class o_npc_scampel_one_cave0 : public ScampelFirst {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_cave0";
};
class o_npc_scampel_one_cave1 : public ScampelSecond {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_cave1";
};
class o_npc_scampel_one_city0 : public ScampelFirst {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_city0";
};
class o_npc_scampel_one_city1 : public ScampelSecond {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_city1";
};
class o_npc_scampel_one_void0 : public ScampelFirst {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_void0";
};
class o_npc_scampel_one_void1 : public ScampelSecond {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_void1";
};

// Touched by the player, it unmasks the city pair.
class o_scampel_one_city_trigger : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_scampel_one_city_trigger";
  void on_create() override;
  void on_player(o_player& player);
};

// A lone Scampel one that rattles off its pages at creation, 0.1 s a page; it unlocks nothing.
class o_npc_scampel_one : public Eavesdropper {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one";
  static constexpr double quick_time_on_page = 6;

  void on_create() override;
};

// A hopping figure without talk.
class o_npc_scampel_one_celebrating : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_npc_scampel_one_celebrating";
  static constexpr int hop_timer = 0;
  static constexpr double start_gravity = 0.01;
  static constexpr double start_vspeed_low = -8;
  static constexpr double start_vspeed_high = -4;
  static constexpr double hop_gravity = 0.3;
  static constexpr double hop_vspeed_low = -8;
  static constexpr double hop_vspeed_high = -5;
  static constexpr double wait_low = 0.5 * 60;
  static constexpr double wait_high = 2 * 60;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  void arm_hop();
};

void register_scampel_pairs(Game& game);
