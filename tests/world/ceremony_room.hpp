#pragma once
#include <string>
#include <string_view>

#include "core/camera.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "player/gun_pickup.hpp"
#include "ui/pause_menu.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace test {

// A room with the layers a pickup ceremony creates on, a pause menu, a still player and one
// removable wall.
class CeremonyRoom : public WorldRoom {
 protected:
  static constexpr double item_x = 400, item_y = 300;

  CeremonyRoom() {
    rt::RoomDef def = room("rm_ceremony");
    def.layers.push_back({"Objects", -10});
    def.layers.push_back({"Enemies", -20});
    def.layers.push_back({"System", -1000});
    game.rooms.add(def);
    enter("rm_ceremony");
    pause_menu = &make<o_pause>(0, 0, "System");
    wall = make<o_solid>(800, 100).id();
    game.find_as<o_solid>(wall)->can_be_destroyed = true;
  }

  o_camera& camera() { return *game.first<o_camera>(); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  rt::ValueMap saved_file() {
    auto file = h.saves.read_save("Save_data1.sav");
    return file ? *file : rt::ValueMap{};
  }
  bool wall_stands() const { return game.find(wall) != nullptr; }
  // Frames until the instance is gone, at most `limit`.
  int frames_until_gone(rt::InstanceId id, int limit) {
    int n = 0;
    while (game.find(id) && n < limit) {
      h.step();
      ++n;
    }
    return n;
  }

  o_pause* pause_menu = nullptr;
  rt::InstanceId wall = rt::noone;
};

}  // namespace test
