#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A CSV file as rows of cells. Rows may differ in length; line endings may be
// LF, CRLF or CR; a cell in double quotes may hold commas, quotes ("") and line breaks.
struct CsvGrid {
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // the 1-based file line each row starts on, for messages
};

CsvGrid parse_csv(std::string_view text);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace rt
