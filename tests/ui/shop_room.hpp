#pragma once
#include <vector>

#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "world/world_room.hpp"

namespace test {

// A plain room for the shops, with a way to tell whether a press saved the game.
class ShopRoom : public WorldRoom {
 protected:
  static constexpr int key_up = 'W';
  static constexpr const char* probe = "probe";  // in the main map only: it reaches the file only through a save

  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  void mark_unsaved() { main_save_map(game).set(probe, ++mark_); }
  bool saved_since_mark() {
    const auto file = h.saves.read_save("Save_data1.sav");
    return file && file->get_number(probe, -1) == mark_;
  }
  // The texts drawn last frame, in order.
  std::vector<rt::DrawCmd> texts() const {
    std::vector<rt::DrawCmd> out;
    for (const rt::DrawCmd& c : draws()) {
      if (c.kind == rt::DrawKind::text) out.push_back(c);
    }
    return out;
  }

 private:
  double mark_ = 0;
};

}  // namespace test
