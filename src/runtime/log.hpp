#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Debug lines and non-fatal error messages. They always go on; the game never
// stops for them. Tests turn echo off and read the captured lines. Non-printable bytes are
// kept as \xNN escapes (see printable).
class Log {
 public:
  enum class Level { debug, error };
  struct Line {
    Level level;
    std::string text;
  };

  void debug(std::string_view text);
  void error(std::string_view text);
  // Logs the text only the first time this exact text is seen.
  void once(std::string_view text);

  void set_echo(bool echo) { echo_ = echo; }
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  void add(Level level, std::string_view raw);
  bool echo_ = true;
  std::vector<Line> lines_;
  std::vector<std::string> seen_once_;
};

}  // namespace rt
