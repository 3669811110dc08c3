#include <cstdio>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "runtime/command_line.hpp"
#include "runtime/csv.hpp"
#include "showcase.hpp"

namespace {

constexpr long headless_default_frames = 60;

// The sprite catalogue and the font table; a bad row is reported and the rest still load.
void load_catalogues(rt::World& world, const std::string& assets) {
  std::string sprites = assets + "/sprites.csv";
  if (std::optional<std::string> text = rt::read_text_file(sprites)) {
    for (const std::string& p : world.sprites.load_csv(*text, sprites)) world.log.error(p);
  } else {
    world.log.error(sprites + ": cannot be read");
  }
  std::string fonts = assets + "/fonts.csv";
  if (std::optional<std::string> text = rt::read_text_file(fonts)) {
    for (const std::string& p : world.fonts.load_table(*text, fonts)) world.log.error(p);
  } else {
    world.log.error(fonts + ": cannot be read; text uses the fallback font");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rt::ParsedOptions parsed = rt::parse_command_line(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "murvelline: %s\n%s", parsed.error.c_str(), rt::usage_text("murvelline").c_str());
    return 2;
  }
  rt::RunOptions options = parsed.options;
  if (options.help) {
    std::printf("%s", rt::usage_text("murvelline").c_str());
    return 0;
  }
  if (options.headless && options.frames < 0) options.frames = headless_default_frames;

  const std::string assets = MURVELLINE_ASSETS;
  Game game(Platform{});
  load_catalogues(game, assets);
  // Until the boot chain exists the game opens on the showcase.
  rt::RoomId room = add_showcase(game, assets);
  if (!options.room.empty()) {
    room = game.rooms.find(options.room);
    if (room == rt::no_room) {
      std::fprintf(stderr, "murvelline: --room: there is no room named '%s'\n", options.room.c_str());
      return 2;
    }
  }
  if (options.seed) game.random.seed(*options.seed);

  sdl::App app(game, options, assets);
  std::string why;
  if (!app.open(why)) {
    std::fprintf(stderr, "murvelline: %s\n", why.c_str());
    return 1;
  }
  app.loop().after_frame = [&] {
    if (!options.windowed && app.display()) app.display()->set_fullscreen(game.window_fullscreen);
  };
  game.start(room);
  if (!app.run(why)) {
    std::fprintf(stderr, "murvelline: %s\n", why.c_str());
    return 1;
  }
  std::printf("ran %ld frames\n", game.frame_count());
  return 0;
}
