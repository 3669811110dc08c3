#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// An INI file's values by section and key (both matched without regard to case). A key that
// is absent reads as the caller's default. Nothing here logs a value: some are secrets.
class IniFile {
 public:
  std::string get(std::string_view section, std::string_view key, std::string_view fallback = "") const;
  bool has(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string value);

 private:
  std::map<std::string, std::string> values_;  // "section\nkey", lower case
};

struct IniRead {
  IniFile ini;
  // "FILE:LINE: reason" for the first line that is neither a section, a key = value pair
  // nor a comment; the values of the good lines are kept.
  std::vector<std::string> problems;
};

IniRead parse_ini(std::string_view text, const std::string& file_name);

}  // namespace rt
