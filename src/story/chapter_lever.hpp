#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_player;

// For authors, in the story's playground rooms only: up or action at the lever steps the
// chapter reached (0 to 6, round again) and restarts the room, so that every chapter gate can
// be seen. The chapter is kept for this run only, in the run flags, and put back at every
// start of the lever's room (the lever is placed before the characters it gates); leaving the
// room gives back the saved chapter.
class o_chapter_lever : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_chapter_lever";
  static constexpr double last_chapter = 6;
  static constexpr double label_rise = 28;  // above the lever's middle

  void on_create() override;
  void on_room_start() override;
  void on_player(o_player& player);
  void on_draw() override;

 private:
  void put_back_chapter();
  rt::FontId font_ = rt::no_font;
  std::string key_;
};

void register_chapter_lever(Game& game);
