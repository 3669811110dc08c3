/*
 * Splits CSV text into rows in one pass, character by character, and builds the lookups and the
 * catalogue reader on that grid. Each row keeps the line it started on, since quoted cells can
 * span lines and row numbers alone would not lead back to the file. Problems are gathered as
 * messages and do not stop the reading.
 */
#include "runtime/csv.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {

CsvGrid parse_csv(std::string_view text, CsvQuotes quotes) {
  CsvGrid grid;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  // Set by the first character of a row, so a line break at the very end of the text adds no extra
  // row, while an empty line in between becomes a row with one empty cell.
  bool row_started = false;
  int line = 1;
  int row_line = 1;
  int quote_line = 0;
  auto end_cell = [&] {
    row.push_back(std::move(cell));
    // A moved-from string has no specified content, so it is cleared before reuse.
    cell.clear();
  };
  auto end_row = [&] {
    end_cell();
    grid.rows.push_back(std::move(row));
    grid.lines.push_back(row_line);
    row.clear();
    row_started = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!row_started) {
      row_started = true;
      row_line = line;
    }
    if (quoted) {
      if (c == '"') {
        // Two quotes in a row stand for one: "a""b" in the file becomes a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    // A quote opens a quoted cell only as its first character; in 5" it is plain text.
    if (c == '"' && cell.empty() && quotes == CsvQuotes::standard) {
      quoted = true;
      quote_line = line;
    } else if (c == ',') {
      end_cell();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      end_row();
    } else {
      cell += c;
    }
  }
  // Ends a last row that has no line break, or one cut off inside a quote.
  if (row_started) end_row();
  if (quoted) grid.unclosed_quote_line = quote_line;
  return grid;
}

// The static empty text lets a miss return a reference that stays valid.
const std::string& CsvGrid::cell(std::size_t row, std::size_t column) const {
  static const std::string empty;
  if (row >= rows.size() || column >= rows[row].size()) return empty;
  return rows[row][column];
}

std::unordered_map<std::string, std::size_t> rows_by_first_cell(const CsvGrid& grid) {
  std::unordered_map<std::string, std::size_t> index;
  // emplace leaves an existing key alone, which is what makes the first row win.
  for (std::size_t r = 0; r < grid.rows.size(); ++r) index.emplace(grid.cell(r, 0), r);
  return index;
}

void replace_in_cells(CsvGrid& grid, char from, char to, std::size_t first_column) {
  for (auto& row : grid.rows) {
    for (std::size_t c = first_column; c < row.size(); ++c) std::replace(row[c].begin(), row[c].end(), from, to);
  }
}

std::optional<std::string> unclosed_quote_problem(const CsvGrid& grid, const std::string& file_name) {
  if (grid.unclosed_quote_line == 0) return std::nullopt;
  return file_name + ":" + std::to_string(grid.unclosed_quote_line) +
         ": a quoted cell is never closed; the rest of the file went into it";
}

std::vector<std::string> each_csv_row(
    std::string_view text, const std::string& file_name, std::size_t columns,
    const std::function<std::optional<std::string>(const std::vector<std::string>& cells)>& row) {
  std::vector<std::string> problems;
  CsvGrid grid = parse_csv(text);
  if (std::optional<std::string> open_quote = unclosed_quote_problem(grid, file_name)) problems.push_back(*open_quote);
  // Row 0 is the header and is skipped unchecked.
  for (std::size_t r = 1; r < grid.rows.size(); ++r) {
    const auto& cells = grid.rows[r];
    if (cells.size() == 1 && cells[0].empty()) continue;
    std::string where = file_name + ":" + std::to_string(grid.lines[r]) + ": ";
    if (cells.size() != columns) {
      problems.push_back(where + "expected " + std::to_string(columns) + " cells, found " + std::to_string(cells.size()));
    } else if (std::optional<std::string> problem = row(cells)) {
      problems.push_back(where + *problem);
    }
  }
  return problems;
}

std::optional<std::string> read_text_file(const std::string& path) {
  // A folder opens like a file on Linux and reads as empty: it is no file.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only a real read error counts: an empty file gives an empty text, not nothing.
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool parse_number(const std::string& cell, double& out) {
  const char* begin = cell.data();
  const char* end = begin + cell.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // from_chars also reads "inf" and "nan", hence the finite check. out may have been changed even
  // when the result is false.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace rt
