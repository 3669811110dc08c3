#pragma once
#include <optional>
#include <vector>

#include "platform/sdl/sdl_loop.hpp"
#include "runtime/input_script.hpp"
#include "runtime/world.hpp"

// Holds the keys a script names on each frame (--input) and notes the keys held on each
// frame (--record), around every frame of the loop.
class ScriptedKeys : public sdl::InputHandler {
 public:
  ScriptedKeys(rt::World& world, std::optional<rt::InputScript> script) : world_(world), script_(std::move(script)) {}

  void handle_event(const SDL_Event&) override {}
  void begin_frame() override;
  void end_frame() override;
  const rt::InputScript& recording() const { return recording_; }

 private:
  rt::World& world_;
  std::optional<rt::InputScript> script_;
  std::vector<int> holding_;
  rt::InputScript recording_;
};
