#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/world.hpp"

// Runs an empty room headless for a number of frames; the window comes with the SDL backend.
int main(int argc, char** argv) {
  long frames = 60;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg != "--headless") {
      std::fprintf(stderr, "murvelline: unknown option '%s'\n", arg.c_str());
      return 2;
    }
  }
  rt::World world;
  world.rooms.add(rt::RoomDef{"rm_empty", rt::no_room, 640, 360, {}, {}});
  world.start();
  for (long f = 0; f < frames && !world.ended(); ++f) world.step();
  std::printf("ran %ld frames\n", world.frame_count());
  return 0;
}
