/*
 * Feeds the same bytes to the room-map, path-shape, tile-table and room-order readers, and traps
 * if a good map's sources and placed instances differ in number.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/room_map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and shared by the later ones.
  static const auto context = [] {
    auto ctx = std::make_shared<rt::RoomMapContext>();
    ctx->tiles = {{0, "solid"}, {1, "spike"}};
    ctx->hooks["hook"] = [](rt::Instance&) {};
    return ctx;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::RoomMap map = rt::read_room_map(text, "fuzz.tmj", 0, context);
  if (map.ok() && map.sources.size() != map.room.placed.size()) __builtin_trap();
  rt::read_path_shapes(text, "fuzz.tmj");
  rt::read_tile_table(text, "fuzz.tsj");
  rt::parse_room_order(text, "order.txt");
  return 0;
}
