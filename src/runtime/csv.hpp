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

// For a catalogue file: reads the rows after the header, skips blank ones, reports a row
// with another number of cells than `columns`, and hands the others to `row`, which gives
// back what is wrong with it, if anything. Returns the problems as "FILE:LINE: reason".
std::vector<std::string> each_csv_row(
    std::string_view text, const std::string& file_name, std::size_t columns,
    const std::function<std::optional<std::string>(const std::vector<std::string>& cells)>& row);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace rt
