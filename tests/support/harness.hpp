#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/world.hpp"

namespace test {

// A headless world for one test: rooms and types made in the test, keys held and
// released per frame, frames stepped, fields and draw commands read back.
template <typename W = rt::World>
class Harness {
 public:
  Harness() { world.log.set_echo(false); }

  W world;

  rt::RoomDef& add_room(std::string name, double width = 640, double height = 360) {
    rt::RoomDef def;
    def.name = std::move(name);
    def.width = width;
    def.height = height;
    def.layers = {{"Instances", 0}};
    rt::RoomId id = world.rooms.add(std::move(def));
    return *world.rooms.get(id);
  }
  // A sprite of one frame whose collision box is the whole picture, origin at the top left.
  rt::SpriteId add_sprite(std::string name, int width, int height) {
    rt::Sprite s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.box_right = width;
    s.box_bottom = height;
    return world.sprites.add(std::move(s));
  }
  void start(std::string_view room = "") {
    world.start(room.empty() ? rt::no_room : world.rooms.find(room));
  }
  template <typename T>
  T& create(double x = 0, double y = 0, std::string_view layer = "Instances") {
    return world.template create<T>(x, y, layer);
  }

  void hold(int key) { world.keyboard.key_down(key); }
  void release(int key) { world.keyboard.key_up(key); }
  void connect_pad(int slot = 0) { world.gamepads.connect(slot); }
  void hold_pad(rt::PadButton b, int slot = 0) { world.gamepads.button_down(slot, b); }
  void release_pad(rt::PadButton b, int slot = 0) { world.gamepads.button_up(slot, b); }
  void tilt(rt::PadAxis a, double value, int slot = 0) { world.gamepads.set_axis(slot, a, value); }
  void touch(double x, double y, int device = 0) { world.touch.touch_down(device, x, y); }
  void lift(int device = 0) { world.touch.touch_up(device); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }

  rt::Value field(const rt::Instance& in, std::string_view name) const {
    const rt::Field* f = world.types.field(in.type(), name);
    return f ? f->get(in) : rt::Value{std::string("<no field>")};
  }
  std::vector<rt::DrawCmd> draws(rt::Target target) const { return world.draw.commands_for(target); }
};

}  // namespace test
