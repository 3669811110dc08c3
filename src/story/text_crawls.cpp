/*
 * Shows story text page by page and drives the intro's pictures and its change to the menu.
 * `start` loads the pages and arms a one-frame timer for fonts and colours; the frame event then
 * moves each page through fading, typing and holding, and a second timer turns the page. The
 * shared cycle rests on `alpha`, `char_count`, `count` and `text_count`, while the derived crawls
 * supply the speeds and react through hooks. The intro crawl and its pictures find each other by
 * instance id.
 */
#include "story/text_crawls.hpp"

#include <algorithm>
#include <cmath>

#include "core/camera.hpp"
#include "core/generic_controller.hpp"
#include "core/music.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "runtime/utf8.hpp"
#include "ui/menu_manager.hpp"

namespace {

constexpr const char* base_font = "fnt_base";
constexpr const char* intro_music = "a_music_intro";

bool cjk(double language) {
  return language == language_chinese || language == language_japanese || language == language_korean;
}

// The returned functions hold `fonts` by reference, so they must not outlive it.
TextMeasure measure_in(const rt::Fonts& fonts, rt::FontId font) {
  return {[&fonts, font](std::string_view s) { return fonts.width(font, s); },
          [&fonts, font](std::string_view s) { return fonts.height(font, s); }};
}

// Numbers start at 0: a count of 3 gives the stem followed by 0, 1 and 2.
std::vector<std::string> numbered(const char* stem, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

}  // namespace

// --- The page cycle ----------------------------------------------------------------------

void TextCrawl::start(const std::vector<std::string>& keys) {
  page = 0;
  char_count = 0;
  count = 0;
  text_count = 0;
  appear = true;
  alpha = start_alpha;
  destroy = false;
  if (o_player* player = world().first<o_player>()) player->state = o_player::state_immovable;
  global().ui_off = true;
  my_text.clear();
  for (const std::string& key : keys) my_text.push_back(text(game(), key));
  count_characters();
  x = world().room_width() / 2;
  // Fonts and colours stay empty until this timer fires, which is why the drawing code checks for
  // empty vectors.
  timer[set_up_timer] = 1;
}

// The vectors are sized by `my_text`, so the pages must be loaded first.
void TextCrawl::set_looks(int col, int col_under) {
  const rt::FontId font = set_language_fonts(game(), world().fonts.find(base_font));
  my_font.assign(my_text.size(), font);
  my_col.assign(my_text.size(), col);
  my_col_under.assign(my_text.size(), col_under);
}

// Holds byte offsets, since a UTF-8 character can take several bytes: "aé" gives 0, 1 and the end
// 3, so its length is 2. The end entry means a list is never empty, which `page_length` relies on
// when it subtracts 1. Run it again after any change to `my_text`.
void TextCrawl::count_characters() {
  starts_.clear();
  for (const std::string& shown : my_text) {
    std::vector<std::size_t>& starts = starts_.emplace_back();
    for (std::string_view c : rt::utf8_characters(shown)) starts.push_back(static_cast<std::size_t>(c.data() - shown.data()));
    starts.push_back(shown.size());
  }
}

double TextCrawl::page_length() const {
  const auto shown = static_cast<std::size_t>(page);
  return shown < starts_.size() ? static_cast<double>(starts_[shown].size() - 1) : 0;
}

std::string TextCrawl::shown_text() const {
  const auto shown = static_cast<std::size_t>(page);
  if (!appear || shown >= starts_.size()) return {};
  const std::vector<std::size_t>& starts = starts_[shown];
  // A count of 2.7 shows two characters, and a count past the end shows the whole page.
  const auto revealed = std::min(static_cast<std::size_t>(std::max(0.0, std::floor(char_count))), starts.size() - 1);
  return my_text[shown].substr(0, starts[revealed]);
}

rt::DrawCmd& TextCrawl::draw_text_at(double px, double py, const std::string& part, int col) {
  const auto shown = static_cast<std::size_t>(page);
  rt::DrawList& draw = world().draw;
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::start);
  rt::DrawCmd& cmd = draw.text(px, py, part, shown < my_font.size() ? my_font[shown] : rt::no_font, col, alpha);
  cmd.wrap_width = text_width;
  cmd.line_sep = sep;
  draw.set_halign(rt::Align::start);
  return cmd;
}

// Typing adds fractional steps and goes on while a full page is held, so the overshoot is cut back
// here: 10.2 on a page of 10 becomes 10.
void TextCrawl::on_begin_frame() { char_count = std::min(char_count, page_length()); }

void TextCrawl::on_timer(int n) {
  if (n == set_up_timer) {
    set_up();
    // Setting up may have put line breaks into the pages, which shifts the offsets counted in
    // `start`.
    count_characters();
  }
  // An ending crawl turns no more pages, even if the timer was already running.
  if (n != next_page_timer || destroy) return;
  char_count = 0;
  text_count = 0;
  count = 0;
  page += 1;
  appear = true;
}

void TextCrawl::on_frame() {
  // The hook comes first, so an ending crawl skips the whole cycle, fade-in included.
  if (ending_early() || my_text.empty()) return;
  const Steps& s = steps();
  const double length = page_length();
  // 1.
  if (at_least(char_count, length) && !last_page()) {
    // `count` rises through the hold, the fade-out and the pause, and goes back to 0 with the next
    // page.
    count += 1;
    page_held();
    if (at_least(count, s.hold)) alpha -= s.fade_out;
    // `appear` lets the timer be armed once. `alpha` keeps falling during the pause, so after the
    // intro's 30 frames at 0.02 it is near -0.6, and the next page needs about 30 frames of
    // fade-in before it shows.
    if (at_most(alpha, 0) && appear) {
      appear = false;
      timer[next_page_timer] = s.pause;
    }
  } else if (at_most(alpha, 1)) {
    // 2.
    alpha += page == 0 ? s.fade_in_first : s.fade_in;
    page_fading_in();
  }
  // 3.
  if (at_least(alpha, 1)) text_count += 1;
  // 4.
  if (at_least(text_count, wait_frames) && at_least(alpha, 1)) {
    // `char_count` is 0 only before the first step, so the hook has to run ahead of the addition
    // to fire as typing begins.
    if (char_count == 0) typing_starts();
    char_count += type_step();
  }
  // 5.
  if (last_page() && at_least(char_count, length)) {
    // The last page does not fade out in step 1; what happens to it is left to the hook.
    count += 1;
    last_page_held();
  }
}

// --- The intro crawl ---------------------------------------------------------------------

void o_textbox_cutscene::on_create() {
  start(numbered("intro_cutscene", page_count));
  intro_audio.clear();
  for (const std::string& name : numbered("a_intro", page_count)) intro_audio.push_back(world().audio.find(name));
  auto& images = game().create<o_intro_cutscene_images>(world().room_width() / 2, world().room_height() / 3, layer());
  images.crawl = id();
  images_ = images.id();
}

const TextCrawl::Steps& o_textbox_cutscene::steps() const {
  static constexpr Steps intro{0.004, 0.02, 3.5 * 60, 0.02, 0.5 * 60};
  return intro;
}

// A page of 30 characters takes about 100 frames at the normal step and 200 at the slower one.
double o_textbox_cutscene::type_step() const { return cjk(global().language) ? type_cjk : type_normal; }

void o_textbox_cutscene::set_up() {
  set_looks(col, col_under);
  // Read after `set_looks`, which fills `my_font`.
  hint_font_ = my_font.empty() ? rt::no_font : my_font[0];
  const TextMeasure measure = measure_in(world().fonts, hint_font_);
  // Pages written without spaces get break points for the wrapping draw.
  if (cjk(global().language)) my_text = text_line_seperate(std::move(my_text), text_width, measure);
  hint_ = transform_txt_with_buttons_display(text(game(), "skip_text"), {skip_prompt}, measure, button_prompts(game()),
                                             world().sprites);
}

bool o_textbox_cutscene::ending_early() {
  // Also read here, so that the skip works when no held player reads the input.
  get_input(game());
  if (global().key_skip) destroy = true;
  // Runs again each frame once `destroy` is set, because the fade needs many calls to finish. At
  // 0.055 a frame, opaque text is gone after 19.
  if (destroy) fade_to_menu({0.01, 0.055, 0.05});
  return destroy;
}

void o_textbox_cutscene::set_pictures_speed(double speed) {
  if (auto* images = world().find_as<o_intro_cutscene_images>(images_)) images->frame_speed = speed;
}

void o_textbox_cutscene::page_held() {
  // `count` moves in whole steps, so equality matches on one frame of the page; a fractional
  // `rewind_at` would never match. The hold of 210 frames leaves 36 for the backward run before
  // the text starts to fade.
  if (count == rewind_at) set_pictures_speed(rewind_speed);
}

void o_textbox_cutscene::page_fading_in() { set_pictures_speed(1); }

void o_textbox_cutscene::typing_starts() {
  const auto shown = static_cast<std::size_t>(page);
  if (shown < intro_audio.size()) world().audio.play(intro_audio[shown], voice_priority);
}

void o_textbox_cutscene::last_page_held() {
  if (at_least(count, end_after)) fade_to_menu({0.005, 0.028, 0.025});
}

// Called once per frame until the room changes. The progress lives in the camera's
// `transport_alpha`, and without a camera the first call goes straight to the menu.
void o_textbox_cutscene::fade_to_menu(const Ending& ending) {
  world().audio.set_group_gain(rt::AudioGroup::music, 0, music_fade_ms);
  alpha -= ending.fall;
  o_camera* camera = world().first<o_camera>();
  if (camera) {
    camera->alpha_value = ending.camera_step;
    if (!camera->room_start) camera->transport = true;
    // A room starts black: the fade-in has to finish before the fade out can arrive.
    if (!camera->transport || !at_least(camera->transport_alpha, 1)) return;
  }
  // Two persistent players must never meet: the menu room's own one plays on.
  if (o_player* player = world().first<o_player>()) player->destroy();
  world().goto_room(menu_room(game()));
  if (!camera) return;
  camera->alpha_value = ending.next_step;
  camera->transport = false;
  camera->transport_alpha = 0;
}

void o_textbox_cutscene::on_draw_screen() {
  const std::string part = shown_text();
  if (!part.empty()) {
    // The under-colour goes first, one pixel left and down, so that the main text covers it.
    draw_text_at(x - 1, y + 1, part, my_col_under.empty() ? col_under : my_col_under[0]);
    draw_text_at(x, y, part, my_col.empty() ? col : my_col[0]);
  }
  if (global().runs_on_mobile || hint_.text.empty()) return;
  rt::DrawList& draw = world().draw;
  const rt::View& view = world().view;
  const double hx = view.width - hint_dx, hy = view.height - hint_dy;
  draw.set_halign(rt::Align::middle);
  draw.text(hx, hy, hint_.text, hint_font_, hint_shadow, alpha / 2);
  draw.text(hx + 1, hy - 1, hint_.text, hint_font_, rt::c_white, alpha / 2);
  draw.set_halign(rt::Align::start);
  // The hint is centred but glyph offsets count from its left edge. In a view 640 wide with a hint
  // 100 wide, that edge is 532 + 1 - 50 = 483.
  const double left = hx + 1 - world().fonts.width(hint_font_, hint_.text) / 2;
  for (const GlyphRecord& g : hint_.glyphs) draw.sprite(g.glyph, 0, left + g.x, hy - 1 + g.y, 1, 1, 0, rt::c_white, alpha / 2);
}

// --- The final crawl ---------------------------------------------------------------------

void o_textbox_cutscene_final::on_create() { start(numbered("boss_credits_final", page_count)); }

const TextCrawl::Steps& o_textbox_cutscene_final::steps() const {
  static constexpr Steps final_steps{0.03, 0.03, 2 * 60, 0.03, 0.3 * 60};
  return final_steps;
}

void o_textbox_cutscene_final::set_up() { set_looks(rt::c_black, rt::c_black); }

void o_textbox_cutscene_final::on_draw_screen() {
  const std::string part = shown_text();
  const rt::View& view = world().view;
  // Centres on the view and ignores the `x` that `start` took from the room.
  if (!part.empty()) draw_text_at(view.width / 2, view.height / 2, part, my_col.empty() ? rt::c_black : my_col[0]);
}

// --- The intro's pictures ----------------------------------------------------------------

void o_intro_cutscene_images::on_create() {
  spr.clear();
  for (const std::string& name : numbered("s_intro_cutscene", o_textbox_cutscene::page_count)) {
    spr.push_back(world().sprites.find(name));
  }
  sprite = spr[0];
  request_music(game(), world().audio.find(intro_music), music_change_ms);
}

void o_intro_cutscene_images::on_frame() {
  if (const auto* shown = world().find_as<o_textbox_cutscene>(crawl)) {
    const auto page = static_cast<std::size_t>(shown->page);
    // The picture is chosen before the frame count is read below, so the limit belongs to the new
    // sprite. With the crawl gone, the last picture stays.
    if (page < spr.size()) sprite = spr[page];
  }
  const double last = sprite_frames() - 1;
  // Only a forward run stops here, so a negative speed set on the last frame can still leave it.
  if (frame_speed > 0 && frame >= last) {
    frame = last;
    frame_speed = 0;
  }
  if (frame_speed < 0 && frame <= 1) frame_speed = 0;
}

namespace {

// The fields belong to the shared base, and the casts turn their member pointers into ones of the
// registered type.
template <typename T>
void add_crawl(Game& game) {
  game.types.add<T, rt::Instance>()
      .field("page", static_cast<int T::*>(&T::page))
      .field("char_count", static_cast<double T::*>(&T::char_count))
      .field("count", static_cast<double T::*>(&T::count))
      .field("text_count", static_cast<double T::*>(&T::text_count))
      .field("appear", static_cast<bool T::*>(&T::appear))
      .field("destroy", static_cast<bool T::*>(&T::destroy));
}

}  // namespace

void register_text_crawls(Game& game) {
  add_crawl<o_textbox_cutscene>(game);
  add_crawl<o_textbox_cutscene_final>(game);
  game.types.add<o_intro_cutscene_images, rt::Instance>();
}
