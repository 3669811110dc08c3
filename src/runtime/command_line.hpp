#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// What the executable was asked to do.
struct RunOptions {
  bool headless = false;   // no window, no audio device
  bool windowed = false;   // a window even when the settings ask for full screen
  long frames = -1;        // stop after this many frames; -1 runs until quit
  std::string room;        // start in this room instead of the first
  std::optional<std::uint64_t> seed;
  std::string save_dir;
  std::string input_file;  // scripted input: the keys held per frame
  std::string record_file; // live input written in the same format
  std::string dump_state_file;
  std::string screenshot_file;  // a PNG of the last frame
  bool mobile = false;
  bool console = false;    // the developer console
  bool help = false;
};

struct ParsedOptions {
  RunOptions options;
  std::string error;  // empty when the command line was good
};

ParsedOptions parse_command_line(const std::vector<std::string>& args);
// The files the options name, checked before the run: an --input that is no readable file, an output
// that cannot be written. Empty when all are good, else a message naming the option.
std::string check_run_files(const RunOptions& options);
std::string usage_text(const std::string& program);

}  // namespace rt
