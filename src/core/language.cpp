/*
 * Loads the translation table into Globals, looks texts up in it and prepares texts for drawing.
 * locData keeps the rows and translations maps each key to a row index, so the two have to be
 * cleared and filled together. Lookups run through cell_or_key, which falls back from the chosen
 * language to English and from there to the key. The other helpers add spaces so that long texts
 * can wrap, choose a font, and replace button placeholders with key names or pad glyphs.
 */
#include "core/language.hpp"

#include <algorithm>

#include "runtime/csv.hpp"
#include "runtime/utf8.hpp"

namespace {

// Column 0 holds the key, so the language with index 0 sits in column 1.
constexpr std::size_t english_column = 1;
constexpr std::size_t row_cells = 1 + language_count;  // the key, then one cell per language
constexpr std::size_t english_only_cells = 2;
constexpr char comma_stand_in = ']';
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// Pages this short are left alone, and a page's first run is this long.
constexpr std::size_t short_page = 7;
constexpr std::size_t first_run = 6;
constexpr std::size_t run_after_break = 7;
constexpr double wrap_margin = 32;

// Also true for a row without any cells, so the loader can read row[0] once this test has failed.
bool blank_row(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
}

bool holds_line_break(const std::vector<std::string>& row) {
  return std::any_of(row.begin(), row.end(),
                     [](const std::string& c) { return c.find_first_of("\r\n") != std::string::npos; });
}

// The column of the language index, or English for an index that names no language.
std::size_t language_column(double language) {
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined; NaN fails the first comparison. Index 12 gives column 13, while 2.5, -1 and 23 give
  // English.
  const bool known = language >= 0 && language < language_count && language == static_cast<int>(language);
  return known ? static_cast<std::size_t>(language) + 1 : english_column;
}

// Only a missing cell falls back; a cell that is present but empty is returned as an empty text.
// In a row of three cells, language 12 asks for column 13 and gets column 1.
std::string cell_or_key(const Game& game, std::string_view key, std::size_t column) {
  const Globals& g = game.global;
  auto it = g.translations.find(key);
  if (it == g.translations.end()) return std::string(key);
  const std::vector<std::string>& row = g.locData[static_cast<std::size_t>(it->second)];
  // A short row gives the English text for the languages it lacks.
  if (column < row.size()) return row[column];
  if (english_column < row.size()) return row[english_column];
  return std::string(key);
}

// The range excludes `to` and is cut off at the end of chars, so a caller may ask for more
// characters than are left.
std::string join(const std::vector<std::string_view>& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
  return out;
}

// The run grows by one character at a time until the next would make it wider than w; then it is
// written out with a space, and a new run starts with seven unmeasured characters. With characters
// 10 wide and a width of 132, w is 100, and a page of 30 characters gets spaces after the 10th and
// the 20th.
std::string separate_page(const std::string& page, double width, const TextMeasure& measure) {
  const std::vector<std::string_view> chars = rt::utf8_characters(page);
  const std::size_t n = chars.size();
  if (n <= short_page) return page;
  const double w = width - wrap_margin;
  std::string run = join(chars, 0, first_run);
  std::string out;
  // j counts characters from 1, as the page's positions are named.
  std::size_t j = first_run + 1;
  while (j <= n) {
    std::string grown = run + std::string(chars[j - 1]);
    if (measure.width(grown) <= w) {
      run = std::move(grown);
      ++j;
      continue;
    }
    out += run;
    out += ' ';
    // With at most seven characters after the current one, the rest is appended unmeasured: at j =
    // 21 of 25, characters 21 to 25 go out in one piece. Otherwise j moves on by seven, so the
    // loop ends even when w is too small for a single character.
    if (j + run_after_break < n) {
      run = join(chars, j - 1, j - 1 + run_after_break);
      j += run_after_break;
    } else {
      out += join(chars, j - 1, n);
      return out;
    }
  }
  return out + run;
}

// An id without a sprite measures 0, here and in sprite_height, so the glyph layout needs no case
// for a prompt without a picture.
double sprite_width(const rt::SpriteCatalogue& sprites, rt::SpriteId id) {
  const rt::Sprite* s = sprites.get(id);
  return s ? s->width : 0;
}

double sprite_height(const rt::SpriteCatalogue& sprites, rt::SpriteId id) {
  const rt::Sprite* s = sprites.get(id);
  return s ? s->height : 0;
}

}  // namespace

void o_language_manager::on_create() {
  persistent = true;
  init_translation(game(), translation_file_path(game()));
}

std::string translation_file_path(const Game& game) {
  return game.setup.assets + "/lang/" + o_language_manager::translation_file;
}

void init_translation(Game& game, const std::string& path) {
  const std::optional<std::string> csv = rt::read_text_file(path);
  if (!csv) {
    // Both tables are emptied so that lookups end at the key and not at rows from an earlier load.
    game.global.locData.clear();
    game.global.translations.clear();
    game.log.error(path + ": the translation table cannot be read; every text shows its key");
    return;
  }
  init_translation_from_text(game, *csv, path);
}

void init_translation_from_text(Game& game, std::string_view csv, const std::string& file_name) {
  Globals& g = game.global;
  g.locData.clear();
  g.translations.clear();
  // Left in place, the mark would become part of the first cell, and the key in the first row
  // would not be found.
  if (csv.substr(0, utf8_bom.size()) == utf8_bom) csv.remove_prefix(utf8_bom.size());
  rt::CsvGrid grid = rt::parse_csv(csv);
  // Has to run before grid.rows is moved into locData. grid.lines is not moved and still gives the
  // line numbers for the messages below.
  if (std::optional<std::string> open_quote = rt::unclosed_quote_problem(grid, file_name)) game.log.error(*open_quote);
  // 1. The grid as loaded.
  g.locData = std::move(grid.rows);
  // 2. Each key's first row.
  for (std::size_t r = 0; r < g.locData.size(); ++r) {
    const std::vector<std::string>& row = g.locData[r];
    const std::string where = file_name + ":" + std::to_string(grid.lines[r]) + ": ";
    if (blank_row(row)) continue;
    if (row[0].empty()) {
      game.log.error(where + "a row without a key is left out");
      continue;
    }
    // A full row has 24 cells: 25 are reported here, 3 to 23 by the next check, and 1 or 2 pass
    // silently. A reported row still gets its key entered.
    if (row.size() > row_cells) {
      game.log.error(where + "key \"" + row[0] + "\" has " + std::to_string(row.size()) + " cells, more than " +
                     std::to_string(row_cells) + "; a comma inside a text is written as ]");
    }
    // A key alone (no text yet) or a key with English only is a row still to be translated; a row
    // with some languages but not all has lost a cell, and every later language is off by one.
    if (row.size() > english_only_cells && row.size() < row_cells) {
      game.log.error(where + "key \"" + row[0] + "\" has " + std::to_string(row.size()) + " cells, fewer than " +
                     std::to_string(row_cells) + "; the languages it lacks show the English text");
    }
    if (holds_line_break(row)) {
      game.log.error(where + "key \"" + row[0] + "\" has a cell that runs over a line break (an unclosed quote?)");
    }
    // emplace leaves an existing entry alone, so for a repeated key `it` points to the first row,
    // whose line the message names.
    auto [it, added] = g.translations.emplace(row[0], static_cast<int>(r));
    if (!added) {
      const int first_line = grid.lines[static_cast<std::size_t>(it->second)];
      game.log.error(where + "key \"" + row[0] + "\" repeats line " + std::to_string(first_line) +
                     "; the first row is used");
    }
  }
  // 3. "]" stands for a comma in the language cells; the key column stays as it is.
  for (const auto& [key, r] : g.translations) {
    std::vector<std::string>& row = g.locData[static_cast<std::size_t>(r)];
    // Going through the map and not the grid leaves out rows without a key and repeated rows,
    // which no lookup reaches. Cells past the 24th stay as they were read.
    for (std::size_t c = english_column; c < row.size() && c < row_cells; ++c) {
      std::replace(row[c].begin(), row[c].end(), comma_stand_in, ',');
    }
  }
  if (g.translations.empty()) {
    game.log.error(file_name + ": the translation table holds no keys; every text shows its key");
  } else {
    game.log.debug(file_name + ": " + std::to_string(g.translations.size()) + " translation keys");
  }
}

std::string text(const Game& game, std::string_view key) {
  return cell_or_key(game, key, language_column(game.global.language));
}

std::string text_credits(const Game& game, std::string_view key) { return cell_or_key(game, key, english_column); }

std::string spaced_for_wrapping(std::string_view message) {
  std::vector<std::string> chars;
  for (std::string_view c : rt::utf8_characters(message)) chars.emplace_back(c);
  // The size is read anew each round and includes the spaces already added. A text of 30
  // characters gets spaces at indexes 0, 14 and 29, which leaves groups of 13, 14 and 3
  // characters; an empty text gets none.
  for (std::size_t at = 0; at < chars.size(); at += wrap_every) {
    // Positions count characters from 1; 0 is the text's start.
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(at == 0 ? 0 : at - 1), " ");
  }
  std::string out;
  for (const std::string& c : chars) out += c;
  return out;
}

rt::FontId set_language_fonts(const Game& game, rt::FontId font) {
  const Globals& g = game.global;
  rt::FontId own = rt::no_font;
  if (g.language == language_japanese) own = g.f_japanese;
  if (g.language == language_korean) own = g.f_korean;
  if (g.language == language_chinese) own = g.f_chinese;
  // A font that failed to load (already reported) leaves the caller's font in place.
  return own != rt::no_font ? own : font;
}

std::vector<std::string> text_line_seperate(std::vector<std::string> pages, double width,
                                            const TextMeasure& measure) {
  for (std::string& page : pages) page = separate_page(page, width, measure);
  return pages;
}

ButtonText transform_txt_with_buttons_display(std::string_view txt, const std::vector<int>& prompts,
                                              const TextMeasure& measure, const ButtonPrompts& prompts_service,
                                              const rt::SpriteCatalogue& sprites) {
  ButtonText out{std::string(txt), {}};
  if (txt.find(button_placeholder) == std::string_view::npos) return out;
  if (prompts_service.is_controller_supported()) {
    // Measured once, before any replacement, and used to centre every glyph vertically: a text 20
    // high with a glyph 16 high gives y = 2.
    const double h = measure.height(out.text);
    for (std::size_t i = 0; i < prompts.size(); ++i) {
      const std::size_t at = out.text.find(button_placeholder);
      // The first p characters, p counted from 1, reach up to and including the placeholder's first.
      double px = 0;
      if (at != std::string::npos) {
        px = measure.width(std::string_view(out.text).substr(0, at + 1));
        // As many spaces as the placeholder has bytes, so the positions behind it do not move, and
        // the next search finds the following placeholder.
        out.text.replace(at, button_placeholder.size(), std::string(button_placeholder.size(), ' '));
      }
      const rt::SpriteId glyph = prompts_service.get_controller_pad_button(prompts[i]);
      const double gw = sprite_width(sprites, glyph);
      const double gh = sprite_height(sprites, glyph);
      // To the placeholder's position come half the glyph's width and one full width for each
      // earlier prompt: with px 50 and a glyph 16 wide, the second prompt gets x = 50 + 8 + 16 =
      // 74.
      out.glyphs.push_back({glyph, px + gw / 2 + static_cast<double>(i) * gw, h / 2 - gh / 2});
    }
    return out;
  }
  // Key names differ in length, so each search starts again from the front of the changed text.
  // Prompts left over are ignored, and placeholders left over stay in the text.
  for (int prompt : prompts) {
    const std::size_t at = out.text.find(button_placeholder);
    if (at == std::string::npos) break;
    out.text.replace(at, button_placeholder.size(), prompts_service.get_controller_key_pc(prompt));
  }
  return out;
}

void register_language_manager(Game& game) { game.types.add<o_language_manager, rt::Instance>(); }
