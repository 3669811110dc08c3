/*
 * Types a conversation out page by page. A one-frame timer leads to set_up, which prepares fonts,
 * colours and line breaks; until then on_frame does nothing. From then on each frame reads input,
 * may leave the page, and raises char_count, which on_draw turns into the visible part of the
 * text. Pages are left through run_callback, whose script may destroy the bubble or change its
 * pages, so the steps after it depend on the returned bool.
 */
#include "story/speech_bubble.hpp"

#include <algorithm>
#include <cmath>

#include "core/language.hpp"
#include "core/touch_controls.hpp"
#include "runtime/utf8.hpp"

namespace {

// Two counts closer than this are the same count.
constexpr double count_tolerance = 0.00001;

// Gives 0 when the frame sprite is missing, so callers get a size without a check of their own.
double frame_size(const Game& game, bool want_width) {
  const rt::Sprite* frame = game.sprites.get(game.sprites.find(o_textbox_bubble::frame_sprite));
  if (!frame) return 0;
  return want_width ? frame->width : frame->height;
}

// Compares the count with its nearest even number. At half a character a frame the counts 0, 2 and
// 4 pass while 0.5, 1 and 3 do not, so a blip comes every fourth frame, or every eighth at the
// slower CJK step.
bool even_whole(double count) { return std::abs(count - 2 * std::round(count / 2)) < count_tolerance; }

}  // namespace

double o_textbox_bubble::width(const Game& game) { return frame_size(game, true); }
double o_textbox_bubble::height(const Game& game) { return frame_size(game, false); }

double o_textbox_bubble::page_x(std::size_t i) const { return i < my_position[0].size() ? my_position[0][i] : x; }
double o_textbox_bubble::page_y(std::size_t i) const { return i < my_position[1].size() ? my_position[1][i] : y; }

void o_textbox_bubble::set_position(std::size_t i, double px, double py) {
  // Pages skipped over are filled with the bubble's own place: setting page 2 first leaves pages 0
  // and 1 at x and y.
  if (my_position[0].size() <= i) my_position[0].resize(i + 1, x);
  if (my_position[1].size() <= i) my_position[1].resize(i + 1, y);
  my_position[0][i] = px;
  my_position[1][i] = py;
}

void o_textbox_bubble::on_create() {
  sprite = game().sprites.find(frame_sprite);
  const rt::Audio& audio = world().audio;
  // The first sound is listed twice, so two of the three entries a random pick can land on are the
  // same blip.
  default_voices_ = {audio.find("a_default_talk1"), audio.find("a_default_talk2"), audio.find("a_default_talk1")};
  timer[set_up_timer] = 1;
}

bool o_textbox_bubble::cjk() const {
  const double language = global().language;
  return language == language_chinese || language == language_japanese || language == language_korean;
}

void o_textbox_bubble::set_up() {
  if (my_text.empty()) {
    world().log.once("o_textbox_bubble: opened with no pages; it closes at once");
    destroy();
    return;
  }
  // 1.
  const rt::FontId font = set_language_fonts(game(), game().fonts.find(dialogue_font));
  // These replace whatever the per-page lists held, so a page's own font or colour has to be set
  // after this point.
  my_font.assign(page_count(), font);
  my_col.assign(page_count(), rt::c_white);
  my_col_under.assign(page_count(), rt::c_black);
  // 2. Texts written without spaces get break points for the wrapping draw.
  if (cjk()) {
    const rt::Fonts& fonts = game().fonts;
    const TextMeasure measure{[&](std::string_view s) { return fonts.width(font, s); },
                              [&](std::string_view s) { return fonts.height(font, s); }};
    my_text = text_line_seperate(std::move(my_text), default_text_width, measure);
  }
  set_up_done_ = true;
}

void o_textbox_bubble::on_timer(int n) {
  if (n == set_up_timer) set_up();
  if (n == close_timer) close();
}

// Returns the byte offset of each character plus the end of the text, rebuilt when the shown text
// differs from the cached copy, be it by a new page or by a script's edit. A one-byte letter
// followed by a two-byte one gives 0, 1, 3, hence a length of 2. The page must exist, as it is not
// checked here.
const std::vector<std::size_t>& o_textbox_bubble::character_starts() {
  const std::string& shown = my_text[static_cast<std::size_t>(page)];
  if (starts_.empty() || shown != counted_text_) {
    // Copied first, because the character views below point into this copy and their offsets are
    // measured from its start.
    counted_text_ = shown;
    starts_.clear();
    for (std::string_view c : rt::utf8_characters(counted_text_)) {
      starts_.push_back(static_cast<std::size_t>(c.data() - counted_text_.data()));
    }
    starts_.push_back(counted_text_.size());
  }
  return starts_;
}

double o_textbox_bubble::page_length() { return static_cast<double>(character_starts().size() - 1); }

bool o_textbox_bubble::run_callback() {
  const auto shown = static_cast<std::size_t>(page);
  // The script list may be shorter than the pages; a page beyond its end has no callback.
  if (shown < my_script.size() && !my_script[shown].empty()) world().scripts.run(my_script[shown], *this, page);
  return !destroyed();
}

bool o_textbox_bubble::next_page() {
  // Runs before the page number moves, so the script is given the page being left.
  if (!run_callback()) return false;
  text_count = 0;
  char_count = 0;
  page += 1;
  if (static_cast<std::size_t>(page) < page_count()) return true;
  destroy();  // a callback took the remaining pages away
  return false;
}

void o_textbox_bubble::close() {
  // When the script has already destroyed the bubble, it is not destroyed a second time.
  if (run_callback()) destroy();
}

void o_textbox_bubble::play_voice() {
  const auto shown = static_cast<std::size_t>(page);
  // An empty set counts as none, so such a page falls back to the default voices.
  const bool own = shown < my_audio.size() && !my_audio[shown].empty();
  const std::vector<rt::SoundId>& voices = own ? my_audio[shown] : default_voices_;
  if (voices.empty()) return;
  rt::Random& random = world().random;
  const rt::SoundId voice = voices[static_cast<std::size_t>(random.int_range(0, static_cast<int>(voices.size()) - 1))];
  world().audio.play(voice, voice_priority, false, 1, random.range(voice_pitch_low, voice_pitch_high));
}

void o_textbox_bubble::on_frame() {
  if (!set_up_done_) return;  // opened during this frame: the pages are read from the next one
  if (static_cast<std::size_t>(page) >= page_count()) {
    destroy();
    return;
  }
  // 1.
  get_input(game());
  // 2. A page whose time was lowered below its count leaves at once instead of never.
  if (last_page()) {
    // Armed only while it is not running; setting it each frame would keep putting the close off.
    if (char_count >= page_length() && timer[close_timer] < 0) timer[close_timer] = close_frames;
  } else if (char_count >= page_length()) {
    text_count += 1;
    if (text_count >= time_on_page && !next_page()) return;
  }
  // 3.
  bool skip = key_jump || key_action;
  if (can_be_skipped && global().runs_on_mobile) {
    if (can_be_skipped_mobile) {
      // The region covers the whole room and turns a touch into Enter. The flag is cleared so that
      // it is laid once; its id is kept for removal in on_destroy.
      skip_region_ = world().touch.add_region(0, 0, world().room_width(), world().room_height(), rt::vk::enter);
      has_skip_region_ = true;
      can_be_skipped_mobile = false;
    }
    // On mobile this replaces the jump and action keys, so only Enter skips there.
    skip = world().keyboard.pressed(rt::vk::enter);
  }
  // 4.
  if (can_be_skipped && skip) {
    // The first press completes the page and the next one leaves it. On the last page that second
    // press closes the bubble without waiting for the timer.
    if (char_count < page_length()) {
      char_count = page_length();
    } else if (!last_page()) {
      if (!next_page()) return;
    } else {
      close();
      return;
    }
  }
  // 5.
  if (char_count < page_length() && even_whole(char_count)) play_voice();
  // 6.
  char_count += cjk() ? cjk_type_step : type_step;
}

void o_textbox_bubble::on_draw() {
  const auto shown = static_cast<std::size_t>(page);
  if (shown >= page_count()) return;
  const double px = page_x(shown);
  const double py = page_y(shown);
  rt::DrawList& draw = world().draw;
  // 1.
  if (can_draw_textbox) draw.sprite(sprite, 0, px, py);
  if (!set_up_done_) return;
  // 2. The whole characters revealed so far.
  const std::vector<std::size_t>& starts = character_starts();
  // Rounds down and stays within the page, since on_frame goes on adding to char_count after the
  // text is complete. A count of 2.5 shows two characters.
  const auto revealed = std::min(static_cast<std::size_t>(std::max(0.0, std::floor(char_count))), starts.size() - 1);
  if (revealed == 0) return;
  // Cuts at a character's start, so a multi-byte character is never split.
  const std::string part = my_text[shown].substr(0, starts[revealed]);
  draw.set_halign(my_halign == 1 ? rt::Align::middle : rt::Align::start);
  draw.set_valign(rt::Align::start);
  // The shadow goes first, one pixel right and down, so that the text covers it. Both passes share
  // the wrap width and line spacing, which keeps their lines together.
  for (const bool shadow : {true, false}) {
    rt::DrawCmd& cmd = draw.text(px + (shadow ? shadow_x : text_inset_x), py + (shadow ? shadow_y : 0), part,
                                 my_font[shown], shadow ? my_col_under[shown] : my_col[shown]);
    cmd.wrap_width = text_width;
    cmd.line_sep = sep;
  }
  draw.set_halign(rt::Align::start);
}

void o_textbox_bubble::on_destroy() {
  // The skip region would otherwise turn every later touch in the room into Enter.
  if (has_skip_region_) world().touch.remove_region(skip_region_);
  has_skip_region_ = false;
  if (global().runs_on_mobile) release_fire_stick(game());
}

void register_speech_bubble(Game& game) {
  game.types.add<o_textbox_bubble, rt::Instance>()
      .field("can_be_skipped", &o_textbox_bubble::can_be_skipped)
      .field("time_on_page", &o_textbox_bubble::time_on_page)
      .field("can_draw_textbox", &o_textbox_bubble::can_draw_textbox)
      .field("my_halign", &o_textbox_bubble::my_halign)
      .field("page", &o_textbox_bubble::page)
      .field("char_count", &o_textbox_bubble::char_count)
      .field("text_count", &o_textbox_bubble::text_count);
}
