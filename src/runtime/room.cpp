#include "runtime/room.hpp"

#include <stdexcept>

namespace rt {

RoomId RoomRegistry::add(RoomDef room) {
  if (room.name.empty()) throw std::invalid_argument("a room needs a name");
  if (by_name_.count(room.name)) throw std::invalid_argument("room '" + room.name + "' is added twice");
  if (room.number == no_room) room.number = static_cast<RoomId>(rooms_.size());
  if (room.number < 0) throw std::invalid_argument("room '" + room.name + "' has a negative number");
  std::size_t slot = static_cast<std::size_t>(room.number);
  if (slot < rooms_.size() && !rooms_[slot].name.empty()) {
    throw std::invalid_argument("rooms '" + rooms_[slot].name + "' and '" + room.name + "' share number " +
                                std::to_string(room.number));
  }
  if (slot >= rooms_.size()) rooms_.resize(slot + 1);
  by_name_[room.name] = room.number;
  rooms_[slot] = std::move(room);
  return static_cast<RoomId>(slot);
}

RoomId RoomRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? no_room : it->second;
}

const RoomDef* RoomRegistry::get(RoomId id) const {
  if (id < 0 || id >= size() || rooms_[static_cast<std::size_t>(id)].name.empty()) return nullptr;
  return &rooms_[static_cast<std::size_t>(id)];
}

RoomDef* RoomRegistry::get(RoomId id) {
  return const_cast<RoomDef*>(static_cast<const RoomRegistry&>(*this).get(id));
}

RoomId RoomRegistry::next(RoomId id) const {
  for (RoomId r = id + 1; r < size(); ++r) {
    if (get(r)) return r;
  }
  return no_room;
}

RoomId RoomRegistry::previous(RoomId id) const {
  for (RoomId r = id - 1; r >= 0; --r) {
    if (get(r)) return r;
  }
  return no_room;
}

RoomId RoomRegistry::first() const { return next(-1); }

const std::string& RoomRegistry::name(RoomId id) const {
  static const std::string none;
  const RoomDef* r = get(id);
  return r ? r->name : none;
}

}  // namespace rt
