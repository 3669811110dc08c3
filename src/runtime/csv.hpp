#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

// A CSV file as rows of cells. Rows may differ in length; line endings may be
// LF, CRLF or CR; a cell in double quotes may hold commas, quotes ("") and line breaks.
struct CsvGrid {
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // the 1-based file line each row starts on, for messages
  int unclosed_quote_line = 0;  // the line of a quoted cell that the file ends inside, else 0

  // The cell, or an empty text past the end of a short row or of the grid.
  const std::string& cell(std::size_t row, std::size_t column) const;
};

enum class CsvQuotes {
  standard,  // a cell that starts with a double quote is quoted, as above
  none,      // every character is taken as it stands; only commas and line ends split
};

CsvGrid parse_csv(std::string_view text, CsvQuotes quotes = CsvQuotes::standard);

// Row numbers by the text of their first cell; where a key repeats, the first row wins.
// A header row is a row like any other, under its own first cell.
std::unordered_map<std::string, std::size_t> rows_by_first_cell(const CsvGrid& grid);

// Turns every `from` into `to` in every cell from `first_column` on (earlier columns,
// such as a key column, stay as they are).
void replace_in_cells(CsvGrid& grid, char from, char to, std::size_t first_column);

// For a catalogue file: reads the rows after the header, skips blank ones, reports a row
// with another number of cells than `columns`, and hands the others to `row`, which gives
// back what is wrong with it, if anything. Returns the problems as "FILE:LINE: reason", a quote
// left open among them.
std::vector<std::string> each_csv_row(
    std::string_view text, const std::string& file_name, std::size_t columns,
    const std::function<std::optional<std::string>(const std::vector<std::string>& cells)>& row);

// "FILE:LINE: ..." for a quote the file never closes (the rest of the file went into one cell).
std::optional<std::string> unclosed_quote_problem(const CsvGrid& grid, const std::string& file_name);

// A whole cell as a finite number; false for anything else.
bool parse_number(const std::string& cell, double& out);

// The whole file, or nothing when it cannot be read or is a folder.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace rt
