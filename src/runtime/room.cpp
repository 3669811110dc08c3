/*
 * Keeps rooms in slots indexed by room number and reads a deferred room's definition on the first
 * request for it. Both ways of adding go through claim, which checks name and number and grows the
 * three parallel vectors together before the slot is filled.
 */
#include "runtime/room.hpp"

#include <stdexcept>

namespace rt {

void RoomRegistry::claim(const std::string& name, RoomId number) {
  if (name.empty()) throw std::invalid_argument("a room needs a name");
  if (by_name_.count(name)) throw std::invalid_argument("room '" + name + "' is added twice");
  if (number < 0) throw std::invalid_argument("room '" + name + "' has a negative number");
  std::size_t slot = static_cast<std::size_t>(number);
  if (slot < rooms_.size() && !rooms_[slot].name.empty()) {
    throw std::invalid_argument("rooms '" + rooms_[slot].name + "' and '" + name + "' share number " +
                                std::to_string(number));
  }
  // Every check has passed by here, so a refused room leaves the registry unchanged. Growing may
  // move the rooms, so a pointer from get must not be kept across an add.
  if (slot >= rooms_.size()) {
    rooms_.resize(slot + 1);
    readers_.resize(slot + 1);
    unreadable_.resize(slot + 1);
  }
  by_name_[name] = number;
}

RoomId RoomRegistry::add(RoomDef room) {
  // Counts on from the last slot and does not fill gaps: with only room 5 present, the next
  // unnumbered room gets 6.
  if (room.number == no_room) room.number = static_cast<RoomId>(rooms_.size());
  claim(room.name, room.number);
  std::size_t slot = static_cast<std::size_t>(room.number);
  rooms_[slot] = std::move(room);
  return static_cast<RoomId>(slot);
}

RoomId RoomRegistry::add_unread(std::string name, RoomId number, Reader reader) {
  claim(name, number);
  std::size_t slot = static_cast<std::size_t>(number);
  rooms_[slot].name = std::move(name);
  rooms_[slot].number = number;
  readers_[slot] = std::move(reader);
  return number;
}

bool RoomRegistry::known(RoomId id) const {
  return id >= 0 && id < size() && !rooms_[static_cast<std::size_t>(id)].name.empty();
}

RoomId RoomRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? no_room : it->second;
}

const RoomDef* RoomRegistry::get(RoomId id) const {
  if (!known(id)) return nullptr;
  std::size_t slot = static_cast<std::size_t>(id);
  if (readers_[slot]) {
    // Taken out before the call, so the reader runs at most once, even when it fails or asks for
    // this same room.
    Reader reader = std::move(readers_[slot]);
    readers_[slot] = nullptr;
    std::optional<RoomDef> room = reader();
    if (!room) {
      // The name stays, so find and next still return this id while get gives null.
      unreadable_[slot] = 1;
      return nullptr;
    }
    // The name and number stay those of the index, which saves and doors already use.
    room->name = rooms_[slot].name;
    room->number = id;
    rooms_[slot] = std::move(*room);
  }
  return unreadable_[slot] ? nullptr : &rooms_[slot];
}

RoomDef* RoomRegistry::get(RoomId id) {
  return const_cast<RoomDef*>(static_cast<const RoomRegistry&>(*this).get(id));
}

RoomId RoomRegistry::next(RoomId id) const {
  for (RoomId r = id + 1; r < size(); ++r) {
    if (known(r)) return r;
  }
  return no_room;
}

RoomId RoomRegistry::previous(RoomId id) const {
  for (RoomId r = id - 1; r >= 0; --r) {
    if (known(r)) return r;
  }
  return no_room;
}

RoomId RoomRegistry::first() const { return next(-1); }

const std::string& RoomRegistry::name(RoomId id) const {
  static const std::string none;
  return known(id) ? rooms_[static_cast<std::size_t>(id)].name : none;
}

}  // namespace rt
