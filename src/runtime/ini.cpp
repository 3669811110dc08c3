/*
 * Parses INI text with the inih library and serves its values by section and key. parse_ini hands
 * the text to ini_parse_string, which calls on_value for the pairs it reads, and on_value stores
 * them through IniFile::set. set, get and has build their map key with the same lookup_key, which
 * is what makes matching ignore case.
 */
#include "runtime/ini.hpp"

#include <ini.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

std::string lookup_key(std::string_view section, std::string_view key) {
  std::string k;
  k.reserve(section.size() + key.size() + 1);
  // The newline keeps the two parts apart, so section "ab" with key "c" differs from "a" with
  // "bc".
  k.append(section).append(1, '\n').append(key);
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

int on_value(void* user, const char* section, const char* key, const char* value) {
  if (key) static_cast<IniFile*>(user)->set(section, key, value ? value : "");
  // A nonzero result tells inih the pair was accepted; 0 would count as an error on that line.
  return 1;
}

}  // namespace

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto it = values_.find(lookup_key(section, key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool IniFile::has(std::string_view section, std::string_view key) const {
  return values_.count(lookup_key(section, key)) > 0;
}

void IniFile::set(std::string_view section, std::string_view key, std::string value) {
  values_[lookup_key(section, key)] = std::move(value);
}

IniRead parse_ini(std::string_view text, const std::string& file_name) {
  IniRead out;
  std::size_t nul = text.find('\0');
  // Without a NUL, nul is npos and substr keeps the whole text.
  std::string owned(text.substr(0, nul));
  int bad_line = ini_parse_string(owned.c_str(), on_value, &out.ini);
  if (bad_line > 0) {
    out.problems.push_back(file_name + ":" + std::to_string(bad_line) +
                           ": expected a [section], a key = value pair or a comment");
  } else if (bad_line < 0) {
    out.problems.push_back(file_name + ": could not be read");
  }
  if (nul != std::string_view::npos) {
    int line = static_cast<int>(std::count(owned.begin(), owned.end(), '\n')) + 1;
    out.problems.push_back(file_name + ":" + std::to_string(line) + ": a NUL byte; the rest of the file is ignored");
  }
  return out;
}

}  // namespace rt
