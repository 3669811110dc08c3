#pragma once
#include <functional>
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

// The rows of a table file after its header line, blank lines skipped: fn gets each row that has
// the expected number of cells, with "FILE:LINE: " for its messages; other rows are reported.
void each_table_row(std::string_view text, const std::string& file_name, std::size_t cells,
                    std::vector<std::string>& problems,
                    const std::function<void(const std::vector<std::string>& row, const std::string& where)>& fn);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace rt
