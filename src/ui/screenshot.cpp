/*
 * Finds a free picture number when the object is created, then turns each press of S into one path
 * queued in `world_pictures` and counts up. The folder is read only at creation, so after that the
 * counter alone keeps the names apart.
 */
#include "ui/screenshot.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "runtime/value_map.hpp"

double next_picture_number(const std::filesystem::path& folder) {
  double next = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != ".png") continue;
    const std::string stem = file.stem().string();
    // Nine digits at most, which a double holds exactly; "12.png" counts, "a1.png" is passed over.
    if (stem.empty() || stem.size() > 9 || !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); })) {
      continue;
    }
    // With 3.png and 10.png in the folder the result is 11, in whatever order they are listed.
    next = std::max(next, std::stod(stem) + 1);
  }
  return next;
}

void obj_screenshot::on_create() {
  const rt::SaveFolder* saves = game().setup.saves;
  number = saves ? next_picture_number(saves->dir()) : 0;
}

void obj_screenshot::on_frame() {
  if (!world().keyboard.pressed(key_s)) return;
  const rt::SaveFolder* saves = game().setup.saves;
  if (!saves) return;
  if (auto path = saves->path_of(rt::number_text(number) + ".png")) world().world_pictures.push_back(path->string());
  number += 1;
}

void register_screenshot(Game& game) { game.types.add<obj_screenshot, rt::Instance>().field("number", &obj_screenshot::number); }
