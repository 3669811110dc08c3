#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "runtime/sprite.hpp"

constexpr int language_count = 23;
constexpr int language_chinese = 2;
constexpr int language_japanese = 12;
constexpr int language_korean = 13;

// Loads the translation table at start and keeps it for the whole run.
class o_language_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_language_manager";
  static constexpr const char* translation_file = "pobbel_translations.csv";

  void on_create() override;
};

// The table file in the game's language folder.
std::string translation_file_path(const Game& game);

// Reads the table file into global.locData and global.translations. A missing or unreadable
// file leaves the table empty (every text shows its key) and says so in the log.
void init_translation(Game& game, const std::string& path);
// The same from the file's text; file_name names the file in messages.
void init_translation_from_text(Game& game, std::string_view csv, const std::string& file_name);

// The key's text in global.language; the key itself when the table has no row for it.
std::string text(const Game& game, std::string_view key);
// The key's English text whatever the language; the key itself when the table has no row for it.
std::string text_credits(const Game& game, std::string_view key);

// Spaces put into a text without any, so that it can wrap: at the text's start and then before
// every 15th character of the growing text, for as long as the position is inside it.
constexpr std::size_t wrap_every = 15;
std::string spaced_for_wrapping(std::string_view message);

// The Japanese, Korean or Chinese font for those languages, else the font given.
rt::FontId set_language_fonts(const Game& game, rt::FontId font);

// How wide and how tall a text is in the font that is set for drawing.
struct TextMeasure {
  std::function<double(std::string_view)> width;
  std::function<double(std::string_view)> height;
};

// Puts a space into each page longer than 7 characters wherever its line would grow wider than
// width - 32, so the wrapping drawer can break text written without spaces. Only spaces are added.
std::vector<std::string> text_line_seperate(std::vector<std::string> pages, double width,
                                            const TextMeasure& measure);

// What the button prompts need of the gamepad service.
struct ButtonPrompts {
  std::function<bool()> is_controller_supported;
  // The pad glyph for a prompt index; no_sprite for an index without one.
  std::function<rt::SpriteId(int)> get_controller_pad_button;
  // The keyboard key name for a prompt index ("None" for an index without one).
  std::function<std::string(int)> get_controller_key_pc;
};

// A pad glyph drawn over a text, at an offset from the point the text is drawn at.
struct GlyphRecord {
  rt::SpriteId glyph = rt::no_sprite;
  double x = 0;
  double y = 0;
  bool operator==(const GlyphRecord&) const = default;
};

struct ButtonText {
  std::string text;
  std::vector<GlyphRecord> glyphs;  // empty without a pad, or when the text held no placeholder
};

// The four characters that stand for a button in a translated text.
inline constexpr std::string_view button_placeholder = "<__>";

// Replaces each button placeholder in turn: by the key name of the next prompt index, or, while
// a pad is in use, by four spaces with that prompt's glyph laid over them.
ButtonText transform_txt_with_buttons_display(std::string_view txt, const std::vector<int>& prompts,
                                              const TextMeasure& measure, const ButtonPrompts& prompts_service,
                                              const rt::SpriteCatalogue& sprites);

void register_language_manager(Game& game);
