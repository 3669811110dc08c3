/*
 * Turns rows of the font table into FontFace entries, measures and breaks text with the current
 * metrics, and finds font files on disk. Layout works on decoded code points: it sums their
 * advances one by one, without kerning, and encodes each finished line back to UTF-8. The disk
 * search is separate from measuring; it takes a face and folder lists and never touches the table.
 */
#include "runtime/text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "runtime/csv.hpp"

namespace rt {

// Half-width forms from 0xff61 on fall outside the ranges, so they stay one cell wide.
bool is_wide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
         (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
         (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x20000 && cp <= 0x3fffd);
}

namespace {
constexpr int default_size = 12;
// An id the table does not know measures as size 12 rather than failing.
int size_of(const Fonts& fonts, FontId font) {
  const FontFace* f = fonts.get(font);
  return f ? f->size : default_size;
}
}  // namespace

double CellMetrics::advance(FontId font, char32_t cp) const {
  // Rounded up to whole pixels: size 15 gives 7.5, so a cell of 8 and a wide character of 16.
  double cell = std::ceil(size_of(fonts_, font) / 2.0);
  return is_wide(cp) ? cell * 2 : cell;
}

double CellMetrics::line_height(FontId font) const { return std::ceil(size_of(fonts_, font) * 1.25); }

std::vector<std::string> Fonts::load_table(std::string_view text, const std::string& file_name) {
  // Indexes cells 0 to 3, hence the column count of 4 passed below. A returned string is the
  // reason the row is refused; nullopt means the font was added.
  auto read_row = [&](const std::vector<std::string>& row) -> std::optional<std::string> {
    FontFace face{row[0], row[1], 0, {}};
    int size = 0;
    auto [ptr, ec] = std::from_chars(row[2].data(), row[2].data() + row[2].size(), size);
    if (face.name.empty() || face.file.empty()) {
      return "a font needs a name and a file";
    }
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "12px" parses as 12 but leaves "px" and is refused.
    if (ec != std::errc() || ptr != row[2].data() + row[2].size() || size < 1 || size > 200) {
      return "font '" + face.name + "': size '" + row[2] + "' is not a whole number from 1 to 200";
    }
    // Plain file names only: the folders to look in are fixed.
    auto plain = [](const std::string& f) {
      // ".." holds no separator yet would still name the parent folder, so it is tested by itself.
      return f.find('/') == std::string::npos && f.find('\\') == std::string::npos && f != "..";
    };
    std::string rest = row[3];
    std::size_t start = 0;
    // Empty parts are dropped, so "a.ttf;;b.ttc#1" gives two fallbacks. After a trailing ';' start
    // equals the length, where substr still gives an empty part.
    while (start <= rest.size() && !rest.empty()) {
      std::size_t semi = rest.find(';', start);
      std::string part = rest.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      if (!part.empty()) face.fallback.push_back(part);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    bool ok = plain(face.file);
    for (const std::string& f : face.fallback) ok = ok && plain(f);
    if (!ok) {
      return "font '" + face.name + "': files are plain file names, without folders";
    }
    // The face enters the table only after each check has passed, so a refused row leaves an
    // earlier font of that name in place.
    face.size = size;
    add(std::move(face));
    return std::nullopt;
  };
  return each_csv_row(text, file_name, 4, read_row);
}

FontId Fonts::load(const std::string& file, int size) {
  // The made-up name, such as "ui.ttf@16", is the cache key: a second request for the same file
  // and size finds the first entry.
  std::string name = file + "@" + std::to_string(size);
  if (FontId id = find(name); id != no_font) return id;
  FontFace face{name, file, size, {}};
  // The fallback list is copied from the first match when the font is made; a face found by name
  // above keeps the list it already has.
  for (const FontFace& f : table_.all()) {
    if (f.file == file && !f.fallback.empty()) {
      face.fallback = f.fallback;
      break;
    }
  }
  return add(std::move(face));
}

double Fonts::measure(FontId font, std::u32string_view text) const {
  double w = 0;
  for (char32_t cp : text) w += metrics_->advance(font, cp);
  return w;
}

TextLayout Fonts::layout(FontId font, std::string_view text, double wrap_width, double line_sep) const {
  TextLayout out;
  out.line_height = line_sep > 0 ? line_sep : metrics_->line_height(font);
  std::u32string all = decode_utf8(text);
  // Lines reach the result only through here, which keeps the overall width equal to the widest
  // line.
  auto emit = [&](std::u32string_view line) {
    double w = measure(font, line);
    out.lines.push_back({encode_utf8(line), w});
    out.width = std::max(out.width, w);
  };
  std::size_t para_start = 0;
  // Runs once more than there are newlines: empty text still gives one empty line, and "a\n" gives
  // two, so the height is at least one line.
  while (true) {
    std::size_t nl = all.find(U'\n', para_start);
    std::u32string_view para(all.data() + para_start, (nl == std::u32string::npos ? all.size() : nl) - para_start);
    if (wrap_width <= 0) {
      emit(para);
    } else {
      // Greedy: take words while they fit; the space where a line breaks is dropped.
      std::size_t line_start = 0, i = 0;
      std::size_t last_space = std::u32string_view::npos;
      double w = 0;
      while (i < para.size()) {
        double a = metrics_->advance(font, para[i]);
        if (para[i] == U' ') last_space = i;
        // With cells of 6 and a wrap width of 30, "ab cd ef" reaches 36 at its second space, which
        // may overhang. The 'e' then breaks the line at that space, giving "ab cd" at 30 and "ef"
        // at 12. A space at the very start of a line is no break point, as it would leave an empty
        // line.
        if (w + a > wrap_width && i > line_start && para[i] != U' ' && last_space != std::u32string_view::npos &&
            last_space > line_start) {
          emit(para.substr(line_start, last_space - line_start));
          line_start = last_space + 1;
          last_space = std::u32string_view::npos;
          // Characters after the dropped space already belong to the new line, so their width is
          // counted again. The current character is then retried without advancing; with
          // last_space cleared, it cannot break twice at the same spot.
          w = measure(font, para.substr(line_start, i - line_start));
          continue;
        }
        w += a;
        ++i;
      }
      emit(para.substr(line_start));
    }
    if (nl == std::u32string::npos) break;
    para_start = nl + 1;
  }
  out.height = out.line_height * static_cast<double>(out.lines.size());
  return out;
}

FontFile find_font_file(const FontFace& face, const std::string& game_folder, const std::vector<std::string>& system_folders) {
  namespace fs = std::filesystem;
  auto split = [](const std::string& entry) {
    FontFile f{entry, 0};
    // "x.ttc#2" splits into the path "x.ttc" and face 2; without a number after the '#', atoi
    // gives face 0.
    std::size_t hash = entry.rfind('#');
    if (hash != std::string::npos) {
      f.path = entry.substr(0, hash);
      f.face = std::atoi(entry.c_str() + hash + 1);
    }
    return f;
  };
  // Tries the folder itself before walking its subfolders. The error_code overloads turn a missing
  // or unreadable folder into "not found" instead of an exception. Among equal names in different
  // subfolders, the first one the walk meets wins, and that order is unspecified.
  auto look_in = [](const std::string& folder, const std::string& file) -> std::string {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    fs::path direct = fs::path(folder) / file;
    if (fs::is_regular_file(direct, ec)) return direct.string();
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
    }
    return {};
  };
  std::vector<std::string> entries = {face.file};
  entries.insert(entries.end(), face.fallback.begin(), face.fallback.end());
  // Each entry is tried in all folders before the next one, so the main file in the last system
  // folder still beats a fallback in the game's folder.
  for (const std::string& entry : entries) {
    FontFile f = split(entry);
    std::string found = look_in(game_folder, f.path);
    for (std::size_t i = 0; found.empty() && i < system_folders.size(); ++i) found = look_in(system_folders[i], f.path);
    if (!found.empty()) return {found, f.face};
  }
  return {};
}

std::vector<std::string> system_font_folders() {
  std::vector<std::string> folders;
  // The order here is the search order. A variable set to an empty string counts as unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    folders.push_back(std::string(data) + "/fonts");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::string(home) + "/.local/share/fonts");
  }
  if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::string(home) + "/.fonts");
  folders.push_back("/usr/local/share/fonts");
  folders.push_back("/usr/share/fonts");
  return folders;
}

}  // namespace rt
