/*
 * Reads, replays and records the keys held on each frame. parse turns lines of text into runs
 * sorted by first frame, held_at merges the keys of the runs that cover a frame, record extends
 * the last run or appends one, and text writes the runs out. Key words pass through key_code_named
 * when read and script_name when written, both of which rely on key_name.
 */
#include "runtime/input_script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "runtime/input.hpp"

namespace rt {

namespace {

bool same_name(std::string_view word, std::string_view name) {
  // key_name gives an empty name for codes without one, and those must not match an empty word.
  if (word.size() != name.size() || name.empty()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char w = word[i] == '_' ? ' ' : word[i];
    if (std::tolower(static_cast<unsigned char>(w)) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

std::string script_name(int code) {
  std::string name(key_name(code));
  // Unnamed codes, the blank name of code 0 and names containing "#" or "-" are written as
  // numbers: "Num -" becomes 109, while "Page Up" becomes Page_Up.
  if (name.empty() || name == " " || name.find_first_of("#-") != std::string::npos) return std::to_string(code);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

bool parse_long(std::string_view s, long& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be a number, so "12x" and an empty part both fail.
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

}  // namespace

std::optional<int> key_code_named(std::string_view word) {
  int code = 0;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), code);
  if (ec == std::errc() && ptr == word.data() + word.size()) {
    // A word that is a whole number is settled here and not tried as a name: 65 is the A key, and
    // 300 gives nothing.
    if (code > 0 && code < Keyboard::key_count) return code;
    return std::nullopt;
  }
  for (int c = 1; c < Keyboard::key_count; ++c) {
    if (same_name(word, key_name(c))) return c;
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& file_name,
                                              std::vector<std::string>& problems) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  std::size_t before = problems.size();
  for (int number = 1; std::getline(in, line); ++number) {
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string frames;
    if (!(words >> frames)) continue;
    const std::string where = file_name + ":" + std::to_string(number) + ": ";
    Run run;
    std::size_t dash = frames.find('-');
    // The split is at the first dash, so "10-40-50" leaves "40-50" as the last frame and is
    // refused.
    bool good = dash == std::string::npos
                    ? parse_long(frames, run.first)
                    : parse_long(std::string_view(frames).substr(0, dash), run.first) &&
                          parse_long(std::string_view(frames).substr(dash + 1), run.last);
    if (dash == std::string::npos) run.last = run.first;
    if (!good || run.last < run.first) {
      problems.push_back(where + "'" + frames + "' is not a frame or a range of frames such as 10-40");
      continue;
    }
    for (std::string word; words >> word;) {
      if (std::optional<int> code = key_code_named(word)) {
        run.keys.push_back(*code);
      } else {
        // Reading goes on after a mistake so that later ones are reported in the same pass.
        problems.push_back(where + "'" + word + "' is not a key name or code");
      }
    }
    std::sort(run.keys.begin(), run.keys.end());
    script.runs_.push_back(std::move(run));
  }
  // Compared with the count on entry, because the caller's list may already hold other problems.
  if (problems.size() != before) return std::nullopt;
  std::stable_sort(script.runs_.begin(), script.runs_.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
  return script;
}

std::vector<int> InputScript::held_at(long frame) const {
  std::vector<int> keys;
  for (const Run& r : runs_) {
    if (frame >= r.first && frame <= r.last) keys.insert(keys.end(), r.keys.begin(), r.keys.end());
  }
  std::sort(keys.begin(), keys.end());
  // Overlapping runs can name the same key twice; unique only removes neighbours, hence the sort
  // first.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

void InputScript::record(long frame, std::vector<int> keys) {
  // Sorting lets the same keys in another order still extend the last run. Frames 0 to 2 holding
  // Left become one run, 0-2; a gap or a change of keys starts another.
  std::sort(keys.begin(), keys.end());
  if (!runs_.empty() && runs_.back().last + 1 == frame && runs_.back().keys == keys) {
    runs_.back().last = frame;
  } else {
    runs_.push_back(Run{frame, frame, std::move(keys)});
  }
}

std::string InputScript::text() const {
  std::string out;
  for (const Run& r : runs_) {
    // Frames that no line names already read as holding nothing.
    if (r.keys.empty()) continue;
    out += std::to_string(r.first);
    if (r.last != r.first) out += "-" + std::to_string(r.last);
    for (int k : r.keys) out += " " + script_name(k);
    out += "\n";
  }
  return out;
}

}  // namespace rt
