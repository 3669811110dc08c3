#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The keys held on each frame of a run, for playing a room by script and recording one.
// Text form: one line per run of frames, "FIRST[-LAST] KEY KEY ...", frames counted from 0;
// a key is a code or its display name ("Left", "Space", "A", "Shift"; spaces in a name
// written as "_", as in "Page_Up"); "#" starts a comment. Frames no line names hold no key.
class InputScript {
 public:
  // The script, or nothing; every bad line is reported as "FILE:LINE: reason".
  static std::optional<InputScript> parse(std::string_view text, const std::string& file_name,
                                          std::vector<std::string>& problems);

  std::vector<int> held_at(long frame) const;
  // Adds a frame at the end; equal neighbours share one line of the text.
  void record(long frame, std::vector<int> keys);
  std::string text() const;

 private:
  struct Run {
    long first = 0, last = 0;
    std::vector<int> keys;  // sorted
  };
  std::vector<Run> runs_;  // sorted by first frame
};

// The key code for a name or a number as scripts write it; nothing for an unknown word.
std::optional<int> key_code_named(std::string_view word);

}  // namespace rt
