/*
 * Turns the command line into one run of the game. The options choose the asset folder, the save
 * folder and the Setup from which the game is built, and an sdl::App then drives its frames.
 * Input, scripted keys and audio are attached before the game starts, and a callback after each
 * frame carries the game's window wishes to the display. Bad arguments and unreadable input files
 * end with exit code 2; failing to build, open, run or write ends with 1. Recording and state dump
 * are written once the loop has ended.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/composition.hpp"
#include "core/state_dump.hpp"
#include "platform/console/fake_console.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_url.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/store/local_achievements.hpp"
#include "runtime/asset_folder.hpp"
#include "runtime/command_line.hpp"
#include "runtime/csv.hpp"
#include "runtime/input_script.hpp"
#include "runtime/save_files.hpp"
#include "runtime/utf8.hpp"
#include "scripted_keys.hpp"

namespace {

constexpr long headless_default_frames = 60;

// The --input script; a file that cannot be read or holds a bad line stops the run.
bool read_script(const std::string& file, std::optional<rt::InputScript>& script) {
  // True does not promise a script: with no file named, the optional stays empty.
  if (file.empty()) return true;
  std::optional<std::string> text = rt::read_text_file(file);
  if (!text) {
    std::fprintf(stderr, "murvelline: --input: %s cannot be read\n", file.c_str());
    return false;
  }
  std::vector<std::string> problems;
  script = rt::InputScript::parse(*text, file, problems);
  // Problems are printed even when a script came back; only a missing result makes the run fail.
  for (const std::string& p : problems) std::fprintf(stderr, "murvelline: --input: %s\n", rt::printable(p).c_str());
  return script.has_value();
}

bool write_file(const char* flag, const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // One check covers opening, writing and flushing, since a stream that failed earlier stays
  // failed.
  if (out.flush()) return true;
  std::fprintf(stderr, "murvelline: %s: %s cannot be written\n", flag, file.c_str());
  return false;
}

Os os_for(const rt::RunOptions& options) {
  // The console flag wins when both flags are set.
  if (options.console) return Os::switch_console;
  if (options.mobile) return Os::android;
  return Os::desktop;
}

// The running executable itself: an installed game finds its data beside it.
std::filesystem::path executable_path(const char* argv0) {
  std::error_code ec;
  // The link exists on Linux only. Where it cannot be read, ec is set instead of an exception
  // thrown, and argv[0] is resolved against the current directory.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0, ec);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rt::ParsedOptions parsed = rt::parse_command_line(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "murvelline: %s\n%s", rt::printable(parsed.error).c_str(), rt::usage_text("murvelline").c_str());
    return 2;
  }
  rt::RunOptions options = parsed.options;
  const rt::AssetFolder assets = rt::find_asset_folder(std::getenv("MURVELLINE_ASSETS"), executable_path(argv[0]),
                                                       MURVELLINE_INSTALLED_ASSETS, MURVELLINE_ASSETS);
  if (!assets.error.empty()) {
    std::fprintf(stderr, "murvelline: %s\n", rt::printable(assets.error).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", rt::usage_text("murvelline").c_str());
    return 0;
  }
  // Only a negative count is replaced, so an explicit 0 stays 0.
  if (options.headless && options.frames < 0) options.frames = headless_default_frames;
  if (std::string bad = rt::check_run_files(options); !bad.empty()) {
    std::fprintf(stderr, "murvelline: %s\n", rt::printable(bad).c_str());
    return 2;
  }
  std::optional<rt::InputScript> script;
  if (!read_script(options.input_file, script)) return 2;

  // The player's files outlive any one run of the game: the save folder, the store's record.
  rt::Log platform_log;
  // The folder, the store and the console are declared before the game, so they are destroyed
  // after it; the setup holds only bare pointers to them.
  rt::SaveFolder saves(rt::choose_save_dir(options.save_dir, std::getenv), platform_log);
  platform::LocalAchievements store(saves);
  std::unique_ptr<platform::FakeConsole> console;
  Setup setup;
  setup.os = os_for(options);
  setup.saves = &saves;
  setup.store = &store;
  if (options.console) {
    console = platform::make_console_stand_in(console_family(setup.os), saves.dir());
    setup.console = console.get();
  }
  setup.first_room = options.room;
  // A headless run opens nothing outside the game.
  if (!options.headless) setup.open_url = [&platform_log](const std::string& url) { sdl::open_url(url, platform_log); };
  setup.assets = assets.folder;

  std::unique_ptr<MurvellineGame> built;
  try {
    // Held by pointer so that construction can sit inside the try while the game lives on after
    // it.
    built = std::make_unique<MurvellineGame>(setup);
  } catch (const std::runtime_error& e) {  // a kind that names what nothing registered
    std::fprintf(stderr, "murvelline: %s\n", e.what());
    return 1;
  }
  MurvellineGame& game = *built;
  // This has to wait until the game is built, because the name is looked up among its rooms.
  if (!options.room.empty() && game.rooms.find(options.room) == rt::no_room) {
    std::fprintf(stderr, "murvelline: --room: there is no room named '%s'\n", rt::printable(options.room).c_str());
    return 2;
  }
  // Seeded before start(), so that the first room already draws from the chosen sequence.
  if (options.seed) game.random.seed(*options.seed);

  sdl::App app(game, options, game.setup.assets);
  std::string why;
  if (!app.open(why)) {
    std::fprintf(stderr, "murvelline: %s\n", why.c_str());
    return 1;
  }
  game.texture_pages = app.atlas_pages();
  sdl::SdlInput input(game.keyboard, game.gamepads, game.touch, game.log);
  input.open();
  input.set_mouse_as_touch(options.mobile);
  app.loop().add_input(input);
  ScriptedKeys scripted(game, std::move(script));
  app.loop().add_input(scripted);
  sdl::SdlAudio audio(game.audio, game.log);
  if (!options.headless) audio.open();

  // Captures by reference, which holds because everything it touches is a local of main that
  // outlives run().
  app.loop().after_frame = [&] {
    sdl::Display* display = app.display();
    if (display && display->windowed()) {
      // With --windowed the game's own fullscreen wish is ignored.
      if (!options.windowed) display->set_fullscreen(game.window_fullscreen);
      display->follow_size_request(static_cast<int>(std::lround(game.window_width)),
                                   static_cast<int>(std::lround(game.window_height)));
      if (game.window_centre) {
        display->centre();
        // A request is served once; left set, it would centre the window again after every frame.
        game.window_centre = false;
      }
      int width = 0, height = 0;
      SDL_Rect picture = display->picture_rect(width, height);
      input.set_picture_rect(picture, width, height);
    }
    audio.pump();
  };
  game.start();
  if (!app.run(why)) {
    std::fprintf(stderr, "murvelline: %s\n", why.c_str());
    return 1;
  }
  bool written = true;
  // The &= does not short-circuit, so a failed recording still lets the dump be tried, and either
  // failure gives exit code 1.
  if (!options.record_file.empty()) written &= write_file("--record", options.record_file, scripted.recording().text());
  if (!options.dump_state_file.empty()) {
    written &= write_file("--dump-state", options.dump_state_file, dump_state(game).dump(2) + "\n");
  }
  std::printf("ran %ld frames\n", game.frame_count());
  return written ? 0 : 1;
}
