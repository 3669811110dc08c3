/*
 * Fuzzes the CSV and INI readers: the same bytes go through both quote modes, then through the INI
 * parser.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/csv.hpp"
#include "runtime/ini.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (rt::CsvQuotes quotes : {rt::CsvQuotes::standard, rt::CsvQuotes::none}) {
    rt::CsvGrid grid = rt::parse_csv(text, quotes);
    // Rows and lines run in parallel, so a size mismatch traps.
    if (grid.rows.size() != grid.lines.size()) __builtin_trap();
    auto rows = rt::rows_by_first_cell(grid);
    rt::replace_in_cells(grid, ']', ',', 1);
    // Column 3 may lie past the end of a short row.
    for (const auto& [key, row] : rows) (void)grid.cell(row, 3);
  }
  rt::parse_ini(text, "fuzz.ini");
  return 0;
}
