/*
 * Keeps log lines in memory and can mirror them to stderr; both levels pass through one step that
 * escapes the text first, so searches see the escaped form.
 */
#include "runtime/log.hpp"

#include <algorithm>
#include <cstdio>

#include "runtime/utf8.hpp"

namespace rt {

namespace {
// Reaching this count drops the oldest 2048 lines in one go, so the costly erase at the front is
// rare.
constexpr std::size_t max_kept_lines = 4096;
}

void Log::debug(std::string_view text) { add(Level::debug, text); }
void Log::error(std::string_view text) { add(Level::error, text); }

// Compares the raw text with its own list, which neither clear nor the trimming in add touches, so
// a repeat stays silent even after its line is gone.
void Log::once(std::string_view text) {
  if (std::find(seen_once_.begin(), seen_once_.end(), text) != seen_once_.end()) return;
  seen_once_.emplace_back(text);
  add(Level::debug, text);
}

bool Log::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void Log::add(Level level, std::string_view raw) {
  const std::string text = printable(raw);
  if (echo_) {
    std::fprintf(stderr, "%s%.*s\n", level == Level::error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
  }
  // A long run keeps only the newest lines so the buffer cannot grow without end.
  if (lines_.size() >= max_kept_lines) lines_.erase(lines_.begin(), lines_.begin() + max_kept_lines / 2);
  lines_.push_back({level, text});
}

}  // namespace rt
