/*
 * Turns the text of a sprite's look into a checked Look, and works out colour tones and the glyph
 * of a frame. parse_look splits the text into words, finds the shape in a fixed table, takes that
 * shape's default motion and form, and then applies the key=value words from left to right, so
 * that explicit words win over the defaults. The first bad word ends the parse with a message and
 * no Look. The tables never change after they are built, so a result depends on the arguments
 * alone.
 */
#include "runtime/look.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "runtime/pixel_font.hpp"

namespace rt {

namespace {

// Colours are stored opaque as 0xAARRGGBB, the form parse_color also gives for #rrggbb, so callers
// need not know which spelling was used.
struct Named {
  std::string_view name;
  std::uint32_t color;
};

// The house palette: every painted sprite draws from it, so the art reads as one set.
constexpr std::array<Named, 27> palette = {{
    {"black", 0xff141018}, {"night", 0xff22223a}, {"navy", 0xff2c3e7a},  {"blue", 0xff3c6fd1},
    {"sky", 0xff6fb6f0},   {"cyan", 0xff5fd6d6},  {"teal", 0xff2a9d8f},  {"green", 0xff4fa84f},
    {"lime", 0xffa6d64a},  {"olive", 0xff6b7a2e}, {"yellow", 0xfff4d35e}, {"gold", 0xffe0a526},
    {"orange", 0xffec7a2f}, {"red", 0xffd6423a},  {"crimson", 0xff9c2a3a}, {"pink", 0xfff08fb0},
    {"purple", 0xff8a4fc4}, {"violet", 0xff5b3a8e}, {"brown", 0xff8a5a3a}, {"tan", 0xffd2a878},
    {"peach", 0xfff2c7a0}, {"white", 0xfff4f1ea}, {"grey", 0xff8a8f98},  {"stone", 0xff5d636e},
    {"dark", 0xff34323d},  {"bone", 0xffe8dcc0},  {"moss", 0xff3f6b3a},
}};

// A row supplies both the defaults and the checks in parse_look: an empty forms list makes it
// refuse every form= word for that shape.
struct ShapeInfo {
  std::string_view name;
  Shape shape;
  Motion motion;                          // the motion when the look names none
  std::vector<std::string_view> forms;    // allowed forms, the first being the default
};

const std::vector<ShapeInfo>& shapes() {
  // Built on first use and kept for the rest of the run, so parse_look can hold a pointer to a
  // row. The name views point at string literals, which live as long.
  static const std::vector<ShapeInfo> all = {
      {"figure", Shape::figure, Motion::none, {}},
      {"creature", Shape::creature, Motion::flap, {"winged", "legged"}},
      {"blob", Shape::blob, Motion::pulse, {}},
      {"block", Shape::block, Motion::none, {"plain", "bricks", "stone", "planks", "grate", "dots", "spikes", "rungs", "vines"}},
      {"platform", Shape::platform, Motion::none, {}},
      {"pickup", Shape::pickup, Motion::glint, {"coin", "gem", "heart", "star", "orb", "box"}},
      {"projectile", Shape::projectile, Motion::flash, {"ball", "bolt", "arrow", "shard"}},
      {"spark", Shape::spark, Motion::spin, {}},
      {"light", Shape::light, Motion::pulse, {}},
      {"panel", Shape::panel, Motion::states, {"box", "check", "bar", "frame"}},
      {"glyph", Shape::glyph, Motion::none, {"key", "round", "none"}},
  };
  return all;
}

constexpr std::array<std::pair<std::string_view, Motion>, 12> motions = {{
    {"none", Motion::none}, {"walk", Motion::walk}, {"flap", Motion::flap}, {"spin", Motion::spin},
    {"pulse", Motion::pulse}, {"flash", Motion::flash}, {"bob", Motion::bob}, {"wobble", Motion::wobble},
    {"blink", Motion::blink}, {"glint", Motion::glint}, {"states", Motion::states}, {"edges", Motion::edges},
}};

constexpr std::array<std::pair<std::string_view, Pose>, 20> poses = {{
    {"idle", Pose::idle},       {"walk", Pose::walk},         {"run", Pose::run},         {"jump", Pose::jump},
    {"apex", Pose::apex},       {"fall", Pose::fall},         {"land", Pose::land},       {"dash", Pose::dash},
    {"cling", Pose::cling},     {"ladder", Pose::ladder},     {"swim", Pose::swim},       {"aim_up", Pose::aim_up},
    {"aim_down", Pose::aim_down}, {"shoot", Pose::shoot},     {"hurt", Pose::hurt},       {"dead", Pose::dead},
    {"sleep", Pose::sleep},     {"victory", Pose::victory},   {"talk", Pose::talk},       {"push", Pose::push},
}};

constexpr std::array<std::pair<std::string_view, Aim>, 4> aims = {{
    {"none", Aim::none}, {"ahead", Aim::ahead}, {"up", Aim::up}, {"down", Aim::down},
}};

constexpr std::array<std::pair<std::string_view, Head>, 6> heads = {{
    {"bare", Head::bare}, {"hat", Head::hat}, {"bobble", Head::bobble},
    {"hood", Head::hood}, {"cap", Head::cap}, {"hair", Head::hair},
}};

// The value of a word from a table of names, or nothing.
template <typename T, std::size_t N>
std::optional<T> word_of(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view word) {
  for (const auto& [name, value] : table) {
    if (name == word) return value;
  }
  return std::nullopt;
}

// Error messages are built from the tables themselves, so a word added to a table appears in the
// message without another edit.
template <typename T, std::size_t N>
std::string names_of(const std::array<std::pair<std::string_view, T>, N>& table) {
  std::string out;
  for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.first);
  return out;
}

std::string join(const std::vector<std::string_view>& words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ", ";
    out += w;
  }
  return out;
}

// The words are views into text, which must outlive them. A run of spaces and tabs is one gap, and
// blanks at either end add no empty word: "  blob  eyes=1 " gives "blob" and "eyes=1".
std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Takes a number only when it fills the whole text and lies from low to high, both included. An
// empty text, a leading + or blank, and trailing characters as in "2x" all give nothing.
std::optional<int> parse_int(std::string_view text, int low, int high) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || v < low || v > high) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::uint32_t> parse_color(std::string_view text) {
  // The length test demands exactly six digits, and the end pointer test below refuses a text
  // where a non-hex character stops the conversion early. "#3c6fd1" gives 0xff3c6fd1; "#fff" falls
  // through to the palette names and finds none.
  if (text.size() == 7 && text[0] == '#') {
    std::uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
    if (ec == std::errc() && ptr == text.data() + 7) return 0xff000000u | v;
    return std::nullopt;
  }
  for (const Named& n : palette) {
    if (n.name == text) return n.color;
  }
  return std::nullopt;
}

// Each tone is the colour moved a fixed share of the way to a target, channel by channel, while
// the colour's own alpha is kept.
Ramp ramp_of(std::uint32_t color) {
  auto mix = [](std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = a & 0xff000000u;
    for (int shift : {16, 8, 0}) {
      const double va = static_cast<double>((a >> shift) & 0xff), vb = static_cast<double>((b >> shift) & 0xff);
      // Adding 0.5 before the cut to an integer rounds to nearest. For 0xff3c6fd1 the shade's red
      // is 60 + (16 - 60) * 0.34 = 45.04, so 45, and the whole shade is 0xff2d4d96.
      out |= static_cast<std::uint32_t>(va + (vb - va) * t + 0.5) << shift;
    }
    return out;
  };
  // Shade towards a deep violet, light towards a warm cream, outline near the palette's black.
  constexpr std::uint32_t cool_dark = 0xff100a24, warm_light = 0xfffff4d0, outline_ink = 0xff06040e;
  return {mix(color, outline_ink, 0.72), mix(color, cool_dark, 0.34), color, mix(color, warm_light, 0.38)};
}

// On failure error holds the message; on success it is left as it was, so callers must test the
// result and not the string.
std::optional<Look> parse_look(std::string_view text, std::string& error) {
  std::vector<std::string_view> words = split_words(text);
  if (words.empty()) {
    error = "the look is empty";
    return std::nullopt;
  }
  const ShapeInfo* info = nullptr;
  std::vector<std::string_view> shape_names;
  // The loop goes on after a match because it also collects every shape name for the message
  // below.
  for (const ShapeInfo& s : shapes()) {
    shape_names.push_back(s.name);
    if (s.name == words[0]) info = &s;
  }
  if (!info) {
    error = "unknown shape '" + std::string(words[0]) + "' (shapes: " + join(shape_names) + ")";
    return std::nullopt;
  }
  Look look;
  look.shape = info->shape;
  // The shape's defaults go in before the other words are read; setting them later would overwrite
  // an explicit motion or form.
  look.motion = info->motion;
  if (!info->forms.empty()) look.form = info->forms[0];
  for (std::size_t w = 1; w < words.size(); ++w) {
    std::string_view word = words[w];
    // Only the first = separates key and value. An empty key is refused here, while an empty value
    // goes on to the check of its key.
    std::size_t eq = word.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      error = "'" + std::string(word) + "' is not key=value";
      return std::nullopt;
    }
    std::string_view key = word.substr(0, eq);
    std::string_view value = word.substr(eq + 1);
    // Writes the message and returns nullopt, so a check can fail in one statement.
    auto bad = [&](const std::string& what) {
      error = std::string(key) + ": '" + std::string(value) + "' " + what;
      return std::nullopt;
    };
    if (key == "color" || key == "color2" || key == "accent" || key == "stripe" || key == "outline") {
      // This must come before parse_color, which knows no colour called none and would refuse the
      // word.
      if (key == "outline" && value == "none") {
        look.outlined = false;
        continue;
      }
      std::optional<std::uint32_t> c = parse_color(value);
      if (!c) return bad("is not a palette colour or #rrggbb");
      if (key == "color") look.color = c;
      if (key == "color2") look.color2 = c;
      if (key == "accent") look.accent = c;
      if (key == "stripe") look.stripe = c;
      if (key == "outline") look.outline = c;
    } else if (key == "eyes" || key == "stripes") {
      // The key picks the upper bound here and the field to fill below, so eyes=3 fails while
      // stripes=3 passes.
      std::optional<int> n = parse_int(value, 0, key == "eyes" ? 2 : 8);
      if (!n) return bad(key == "eyes" ? "is not 0, 1 or 2" : "is not a count from 0 to 8");
      (key == "eyes" ? look.eyes : look.stripes) = *n;
    } else if (key == "facing") {
      if (value != "left" && value != "right") return bad("is not left or right");
      look.facing = value == "left" ? -1 : 1;
    } else if (key == "motion") {
      std::optional<Motion> m = word_of(motions, value);
      if (!m) return bad("is not a motion (" + names_of(motions) + ")");
      look.motion = *m;
    } else if (key == "pose" || key == "aim" || key == "head") {
      // The shape is always the first word and so already known, which lets this test work
      // wherever the word stands.
      if (look.shape != Shape::figure) return bad("is for figures only");
      if (key == "pose") {
        std::optional<Pose> v = word_of(poses, value);
        if (!v) return bad("is not a pose (" + names_of(poses) + ")");
        look.pose = *v;
      } else if (key == "aim") {
        std::optional<Aim> v = word_of(aims, value);
        if (!v) return bad("is not an aim (" + names_of(aims) + ")");
        look.aim = *v;
      } else {
        std::optional<Head> v = word_of(heads, value);
        if (!v) return bad("is not a head (" + names_of(heads) + ")");
        look.head = *v;
      }
    } else if (key == "form") {
      bool found = false;
      // The word is compared with this shape's forms only: form=bricks suits a block but fails for
      // a pickup.
      for (std::string_view f : info->forms) found = found || f == value;
      if (!found) {
        return bad(info->forms.empty() ? "is not a form: " + std::string(info->name) + " has none"
                                       : "is not a form of " + std::string(info->name) + " (" + join(info->forms) + ")");
      }
      look.form = std::string(value);
    } else if (key == "glyph") {
      look.glyph = std::string(value);
      // Checks each piece between bars. The <= matters: it makes an empty value, and the empty
      // piece after a closing bar, go through pixel_glyph too. For "A|B" the pieces start at 0 and
      // 2, and start 4 ends the loop.
      for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find('|', start), value.size());
        if (!pixel_glyph(value.substr(start, end - start))) {
          return bad("is not a letter, digit, arrow name or + - ! ?, or several joined by |");
        }
        start = end + 1;
      }
    } else {
      error = "unknown key '" + std::string(key) +
              "' (keys: color, color2, accent, stripe, outline, eyes, stripes, facing, motion, form, glyph, pose, aim, "
              "head)";
      return std::nullopt;
    }
  }
  // This can only be tested after all the words, since glyph= may stand anywhere among them.
  if (look.shape == Shape::glyph && look.glyph.empty()) {
    error = "a glyph needs glyph=CHARACTER";
    return std::nullopt;
  }
  return look;
}

// The result is a view into look.glyph, so it is valid only while that look lives and its glyph is
// unchanged.
std::string_view glyph_of_frame(const Look& look, int frame) {
  const std::string_view all = look.glyph;
  // One more than the number of bars, so it is at least 1 even for an empty glyph and the
  // remainders below never divide by zero.
  const auto count = static_cast<int>(std::count(all.begin(), all.end(), '|')) + 1;
  std::size_t start = 0;
  // The double remainder also wraps negative frames: with three glyphs, frame -1 gives 2 and frame
  // 4 gives 1. Each pass then steps over one bar, so "A|B|C" at frame 4 starts at 2 and yields
  // "B".
  for (int k = ((frame % count) + count) % count; k > 0; --k) start = all.find('|', start) + 1;
  // After the last glyph find returns npos, and substr cuts the oversized length at the end of the
  // text.
  return all.substr(start, all.find('|', start) - start);
}

}  // namespace rt
