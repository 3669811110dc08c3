#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Instance;
using RoomId = int;
constexpr RoomId no_room = -1;

struct LayerDef {
  std::string name;
  double depth = 0;
  bool visible = true;  // a hidden layer's instances run but are not drawn
};

// One instance placed in a room, created in the room's order when the room is entered.
struct Placement {
  std::string type;
  double x = 0, y = 0;
  std::string layer;
  double xscale = 1, yscale = 1, angle = 0;
  // Runs right after the instance's creation event, before any room start.
  std::function<void(Instance&)> settings;
};

struct RoomDef {
  std::string name;
  RoomId number = no_room;
  double width = 640;
  double height = 360;
  std::vector<LayerDef> layers;
  std::vector<Placement> placed;
};

// The rooms of the game by number in the room order (saves store room numbers).
class RoomRegistry {
 public:
  // Takes the room's number when it has one, else the next free number.
  RoomId add(RoomDef room);
  // A room known by name and number now and read when it is first asked for; a room that
  // cannot be read (the reader says why) is then no room.
  using Reader = std::function<std::optional<RoomDef>()>;
  RoomId add_unread(std::string name, RoomId number, Reader reader);
  RoomId find(std::string_view name) const;  // no_room when unknown
  const RoomDef* get(RoomId id) const;
  RoomDef* get(RoomId id);
  // The next and previous rooms in room order, or no_room past either end.
  RoomId next(RoomId id) const;
  RoomId previous(RoomId id) const;
  RoomId first() const;
  const std::string& name(RoomId id) const;  // "" for no room
  int size() const { return static_cast<int>(rooms_.size()); }

 private:
  bool known(RoomId id) const;
  void claim(const std::string& name, RoomId number);

  // Indexed by number; gaps have an empty name. Reading a room fills in its definition.
  mutable std::vector<RoomDef> rooms_;
  mutable std::vector<Reader> readers_;  // for a room not read yet
  mutable std::vector<char> unreadable_;
  std::unordered_map<std::string, RoomId> by_name_;
};

}  // namespace rt
