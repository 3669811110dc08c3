/*
 * Turns the argument words into run options, then checks the files they name before the run
 * starts. Parsing stops at the first bad word, so the error holds a single message and the options
 * keep whatever was read before it. The file check is a separate step because it touches the disk:
 * it opens the output files for real. The usage text is written by hand and has to be kept in step
 * with the options the parser accepts.
 */
#include "runtime/command_line.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace rt {

namespace fs = std::filesystem;

namespace {

template <typename T>
bool parse_whole(const std::string& text, T& out) {
  // from_chars skips no spaces and stops at the first character that does not fit, so "12x" parses
  // as 12 but leaves ptr short of the end and fails. A number too large for T comes back as an
  // error in ec.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A single dash does not count, so `--frames -5` gets as far as the number check and its more
// exact message.
bool looks_like_option(const std::string& word) { return word.starts_with("--") || word == "-h"; }

// Opening for appending tells what a permission check cannot (a full or read-only disk, a name taken
// by a folder); a file made only to try is removed again.
bool can_write(const fs::path& file) {
  std::error_code ec;
  // Has to be asked before the open, which creates a missing file.
  const bool existed = fs::exists(file, ec);
  bool ok = false;
  {
    // The inner block closes the stream before the remove; Windows will not delete a file that is
    // still open.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    ok = out.is_open();
  }
  if (ok && !existed) fs::remove(file, ec);
  return ok;
}

}  // namespace

ParsedOptions parse_command_line(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  RunOptions& o = parsed.options;
  // Both tables point into parsed.options, so a plain flag or text option needs only a new row
  // here to be parsed. When an option is repeated, the last one wins.
  const struct {
    const char* name;
    bool* flag;
  } flags[] = {{"--headless", &o.headless}, {"--windowed", &o.windowed}, {"--mobile", &o.mobile},
               {"--console", &o.console},   {"--help", &o.help},         {"-h", &o.help}};
  const struct {
    const char* name;
    std::string* value;
  } files[] = {{"--room", &o.room},           {"--save-dir", &o.save_dir},
               {"--input", &o.input_file},    {"--record", &o.record_file},
               {"--dump-state", &o.dump_state_file}, {"--screenshot", &o.screenshot_file}};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool known = false;
    for (const auto& f : flags) {
      if (arg == f.name) {
        *f.flag = true;
        known = true;
      }
    }
    if (known) continue;
    bool takes_value = arg == "--frames" || arg == "--seed";
    for (const auto& f : files) takes_value = takes_value || arg == f.name;
    if (!takes_value) {
      parsed.error = "unknown option '" + arg + "'";
      return parsed;
    }
    // The next word is another option, not this one's value: `--save-dir --headless` must not make a
    // folder named "--headless".
    if (i + 1 >= args.size() || args[i + 1].empty() || looks_like_option(args[i + 1])) {
      parsed.error = arg + " needs a value";
      if (i + 1 < args.size() && !args[i + 1].empty()) parsed.error += ", not the option '" + args[i + 1] + "'";
      return parsed;
    }
    // Moving i on here keeps the value from being read as an option in the next round.
    const std::string& value = args[++i];
    if (arg == "--frames") {
      // Negative counts are refused because -1 in the options means no limit; 0 is accepted.
      if (!parse_whole(value, o.frames) || o.frames < 0) {
        parsed.error = "--frames: '" + value + "' is not a whole number of frames";
        return parsed;
      }
    } else if (arg == "--seed") {
      // Parsed into a local first, so the optional seed stays empty unless the whole text is good.
      std::uint64_t seed = 0;
      if (!parse_whole(value, seed)) {
        parsed.error = "--seed: '" + value + "' is not a whole number from 0 to 18446744073709551615";
        return parsed;
      }
      o.seed = seed;
    } else {
      for (const auto& f : files) {
        if (arg == f.name) *f.value = value;
      }
    }
  }
  // Checked after the loop, so the order of the two flags does not matter.
  if (o.headless && o.windowed) parsed.error = "--headless and --windowed cannot go together";
  return parsed;
}

std::string check_run_files(const RunOptions& o) {
  std::error_code ec;
  if (!o.input_file.empty()) {
    // Calls that take ec do not throw: a path that cannot be examined counts as no folder here,
    // then fails the regular file test below.
    if (fs::is_directory(o.input_file, ec)) return "--input: " + o.input_file + " is a folder, not a file";
    if (!fs::is_regular_file(o.input_file, ec)) return "--input: " + o.input_file + " is not a file that can be read";
  }
  const struct {
    const char* name;
    const std::string& file;
  } outputs[] = {{"--record", o.record_file}, {"--dump-state", o.dump_state_file}, {"--screenshot", o.screenshot_file}};
  for (const auto& out : outputs) {
    if (out.file.empty()) continue;
    if (fs::is_directory(out.file, ec)) return std::string(out.name) + ": " + out.file + " is a folder, not a file";
    if (!can_write(out.file)) return std::string(out.name) + ": " + out.file + " cannot be written";
  }
  return {};
}

std::string usage_text(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless          no window and no audio device\n"
         "  --windowed          start in a window, not full screen\n"
         "  --frames N          stop after N frames\n"
         "  --room NAME         start in the room NAME\n"
         "  --seed N            seed the random numbers with N\n"
         "  --save-dir DIR      keep save files in DIR\n"
         "  --input FILE        play the keys held per frame from FILE\n"
         "  --record FILE       write the keys held per frame to FILE\n"
         "  --dump-state FILE   write the instances, globals and save maps to FILE (JSON) at exit\n"
         "  --screenshot FILE   write the last frame to FILE (PNG)\n"
         "  --mobile            the phone build's tuning and touch controls\n"
         "  --console           open the developer console\n"
         "  --help              show this text\n";
}

}  // namespace rt
