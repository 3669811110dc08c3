#include "runtime/csv.hpp"

#include <fstream>
#include <sstream>

namespace rt {

CsvGrid parse_csv(std::string_view text) {
  CsvGrid grid;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool row_started = false;
  int line = 1;
  int row_line = 1;
  auto end_cell = [&] {
    row.push_back(std::move(cell));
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
    if (c == '"' && cell.empty()) {
      quoted = true;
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
  if (row_started) end_row();
  return grid;
}

void each_table_row(std::string_view text, const std::string& file_name, std::size_t cells,
                    std::vector<std::string>& problems,
                    const std::function<void(const std::vector<std::string>& row, const std::string& where)>& fn) {
  CsvGrid grid = parse_csv(text);
  for (std::size_t r = 1; r < grid.rows.size(); ++r) {
    const auto& row = grid.rows[r];
    std::string where = file_name + ":" + std::to_string(grid.lines[r]) + ": ";
    if (row.size() == 1 && row[0].empty()) continue;
    if (row.size() != cells) {
      problems.push_back(where + "expected " + std::to_string(cells) + " cells, found " + std::to_string(row.size()));
      continue;
    }
    fn(row, where);
  }
}

std::optional<std::string> read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

}  // namespace rt
