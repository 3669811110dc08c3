#pragma once
#include <filesystem>
#include <string_view>

#include "core/game.hpp"

// For authors: while one stands in a room, each press of S saves the world as drawn (not the
// screen layer) as NUMBER.png in the save folder. Numbers go on after the highest file there,
// so the pictures of earlier runs are kept.
class obj_screenshot : public GameObject {
 public:
  static constexpr std::string_view type_name = "obj_screenshot";
  static constexpr int key_s = 83;

  double number = 0;  // of the next file

  void on_create() override;
  void on_frame() override;
};

// One past the highest NUMBER.png in the folder; 0 when there is none.
double next_picture_number(const std::filesystem::path& folder);

void register_screenshot(Game& game);
