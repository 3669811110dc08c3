#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw.hpp"
#include "runtime/named_table.hpp"
#include "runtime/utf8.hpp"

namespace rt {

// One font of the game: a TTF file at a size, with the files to try when it is missing.
struct FontFace {
  std::string name;                   // "fnt_ui", or the file name for fonts loaded by file
  std::string file;                   // looked for in the game's font folder, then the system's
  int size = 12;
  std::vector<std::string> fallback;  // system files tried next, "FILE" or "FILE#FACE" for collections
};

// Glyph measures, from the backend that draws the text.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual double advance(FontId font, char32_t code_point) const = 0;
  virtual double line_height(FontId font) const = 0;
};

class Fonts;

// Measures without any font file: every character a cell of half the font's size, twice
// that for wide (CJK) characters, lines 1.25 times the size. For tests and headless runs.
class CellMetrics : public TextMetrics {
 public:
  explicit CellMetrics(const Fonts& fonts) : fonts_(fonts) {}
  double advance(FontId font, char32_t code_point) const override;
  double line_height(FontId font) const override;

 private:
  const Fonts& fonts_;
};

struct TextLine {
  std::string text;
  double width = 0;
};

// A text broken into lines: at each "\n", and at spaces where a line would pass the wrap
// width. A word wider than the wrap width stands on a line of its own, unbroken.
struct TextLayout {
  std::vector<TextLine> lines;
  double width = 0;
  double height = 0;
  double line_height = 0;  // the distance from one line's top to the next
};

bool is_wide(char32_t code_point);

// The font table and text measuring. Fonts come from the table file (assets/fonts.csv) by
// name, or by file and size on request; ids stay valid for the run.
class Fonts {
 public:
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Reads the table's CSV text: a header, then name,file,size,fallback rows (fallback files
  // separated by ';'). Returns the problems, each "FILE:LINE: reason"; good rows are kept.
  std::vector<std::string> load_table(std::string_view text, const std::string& file_name);

  // Replaces a font of the same name.
  FontId add(FontFace face) {
    std::string name = face.name;  // copied: the item is moved from
    return table_.add(name, std::move(face));
  }
  FontId find(std::string_view name) const { return table_.find(name); }  // no_font when unknown
  // The font of that file at that size, made on first request. A table row naming the same
  // file lends its fallback files.
  FontId load(const std::string& file, int size);
  const FontFace* get(FontId id) const { return table_.get(id); }  // stays valid for the table's life

  // The backend's measures, which it keeps alive while set; nullptr goes back to cells.
  void set_metrics(const TextMetrics* metrics) { metrics_ = metrics ? metrics : &cells_; }
  const TextMetrics& metrics() const { return *metrics_; }

  // wrap_width <= 0: no wrapping; line_sep <= 0: the font's own line height.
  TextLayout layout(FontId font, std::string_view text, double wrap_width = -1, double line_sep = -1) const;
  double width(FontId font, std::string_view text) const { return layout(font, text).width; }
  double height(FontId font, std::string_view text) const { return layout(font, text).height; }

 private:
  double measure(FontId font, std::u32string_view text) const;
  NamedTable<FontFace, std::deque<FontFace>> table_;  // a deque: fonts made later never move earlier ones
  CellMetrics cells_{*this};
  const TextMetrics* metrics_ = &cells_;
};

// Where a font's file is: the game's font folder first, then each system folder (searched
// below, by file name), for the file and then each fallback. Empty path when none exists.
struct FontFile {
  std::string path;
  int face = 0;  // the face within a font collection
};
FontFile find_font_file(const FontFace& face, const std::string& game_folder, const std::vector<std::string>& system_folders);

// The usual font folders of a Linux system, the user's own included.
std::vector<std::string> system_font_folders();

}  // namespace rt
