/*
 * Provides the row model the menus share: pages of rows, a selection that eases them into place
 * like a wheel, and the widgets that draw them. frame_step reads input, moves the selection b and
 * passes a confirmed row to page_action; while choosing_control is set, run_capture takes the
 * frame instead. The language and volume rows are changed while they are drawn, so draw_rows
 * relies on the input frame_step has read in the same frame. Changes go into the main save map at
 * once, but reach the save itself only through save_game in leave_settings.
 */
#include "ui/menu_rows.hpp"

#include <algorithm>
#include <cmath>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/key_names.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "runtime/utf8.hpp"

// Indexed directly by the language number, so the order is fixed and the number must stay within 0
// to 22. Indonesian, the longest label, stands at 10, which language_indonesian repeats.
const std::array<const char*, 23> language_labels = {
    "Language: < English >", "език: < Български >",  "语言: < 中文 >",       "Jazyk: < Čeština >",
    "Sprog: < Dansk >",      "Taal: < Nederlands >", "Kieli: < Suomi >",     "Langue: < Français >",
    "Sprache: < Deutsch >",  "Nyelv: < Magyar >",    "Bahasa: < Bahasa Indonesia >",
    "Lingua: < Italiano >",  "言語: < 日本語 >",     "언어: < 한국어 >",     "Språk: < Norsk >",
    "Język: < Polski >",     "Língua: < Português >", "Limbă: < Română >",   "язык: < Русский >",
    "Lengua: < Español >",   "Språk: < Svenska >",   "Dil: < Türkçe >",      "мова: < Українська >",
};

// The binding rows come first because their index is also the action number for the key tables.
// The three rows after them are found by counting on from the last binding, so their order matters
// as well.
const PageRows binding_page_rows = {
    {"settings_up", ROW_BINDING},          {"settings_right", ROW_BINDING},   {"settings_down", ROW_BINDING},
    {"settings_left", ROW_BINDING},        {"settings_jump", ROW_BINDING},    {"settings_action", ROW_BINDING},
    {"settings_dash", ROW_BINDING},        {"settings_next_weapon", ROW_BINDING},
    {"settings_prev_weapon", ROW_BINDING}, {"settings_ability", ROW_BINDING}, {"settings_pause", ROW_BINDING},
    {"settings_reset_controls", ROW_TEXT}, {"settings_controller", ROW_TEXT}, {"menu_back", ROW_TEXT}};
// A single row, so a confirm on this page can only mean going back.
const PageRows controller_page_rows = {{"", ROW_PICTURE}};

namespace {

constexpr double move_pitch_low = 1.4, move_pitch_high = 1.6;
constexpr double confirm_pitch_low = 0.8, confirm_pitch_high = 1.2;
constexpr double label_dx = -50;
constexpr double checkbox_dx = -60;
constexpr double binding_dx = -81, binding_shadow_dx = -80;
constexpr double shadow_dy = 3;
constexpr double picture_veil = 0.5;
constexpr int language_indonesian = 10;
constexpr double indonesian_dx = -96;  // its label is the longest
constexpr double label_shadow = 2;     // the slider label's shadow offset

std::string upper_key_name(int key) { return rt::utf8_upper(scr_keytostring(key)); }

// A sprite that is not found measures 0; the slider has to allow for that before it divides by the
// bar's width.
double art_width(const rt::World& world, rt::SpriteId id) {
  const rt::Sprite* s = world.sprites.get(id);
  return s ? s->width : 0;
}

double art_height(const rt::World& world, rt::SpriteId id) {
  const rt::Sprite* s = world.sprites.get(id);
  return s ? s->height : 0;
}

}  // namespace

// Builds the pages anew and puts the selection on the first row of page 0. screen_alpha starts at
// 0 and its target is not set here, so the menu stays invisible until the caller raises
// screen_alpha_set.
void MenuRowModel::set_up(const std::vector<PageRows>& page_rows, double centre_x) {
  pages.clear();
  for (const auto& rows : page_rows) {
    std::vector<MenuRow>& page = pages.emplace_back();
    for (const auto& [key, type] : rows) page.push_back(MenuRow{key, type});
  }
  menu_page = 0;
  b = 0;
  cx = centre_x;
  cy = rt::screen_height / 2.0;
  choosing_control = false;
  screen_alpha = 0;
  sound = {world().audio.find("a_pellow_scream0"), world().audio.find("a_pellow_scream1")};
  image = world().sprites.find("s_controller_controls");
  font_ = world().fonts.find(menu_font);
  for (int i = 0; i < input_action_count; ++i) refresh_binding_label(i);
}

void MenuRowModel::play_move_sound() {
  world().audio.play(sound[0], 0, false, 1, world().random.range(move_pitch_low, move_pitch_high));
}

void MenuRowModel::play_confirm_sound() {
  world().audio.play(sound[1], 0, false, 1, world().random.range(confirm_pitch_low, confirm_pitch_high));
}

void MenuRowModel::refresh_binding_label(int action) {
  // A room looked at without the boot's controllers (the room checks) has no key names to show.
  const o_game_manager* manager = world().first<o_game_manager>();
  if (!manager) return;
  bstring_add[static_cast<std::size_t>(action)] =
      "[" + rt::utf8_upper(manager->input_string[static_cast<std::size_t>(action)]) + "]";
}

void MenuRowModel::reset_controls() {
  o_game_manager& manager = game_manager(game());
  // A key lives in four places: the live binding, its name, the label and the save map. They have
  // to change together, and the label last but one, since refresh_binding_label reads the name set
  // just before. run_capture does the same for a single action.
  for (int i = 0; i < input_action_count; ++i) {
    const int key = global().def_input_array[static_cast<std::size_t>(i)][0];
    game().bindings.set_key(i, key);
    manager.input_string[static_cast<std::size_t>(i)] = upper_key_name(key);
    refresh_binding_label(i);
    manager.main_map().set(manager.key_input[static_cast<std::size_t>(i)], key);
  }
}

void MenuRowModel::toggle_fullscreen() {
  Globals& g = global();
  if (g.fullscreen) {
    // Only the way back to a window sets a size, that of the camera's view; going fullscreen
    // leaves the stored window size alone. Without a camera the old size stays.
    if (const o_camera* camera = world().first<o_camera>()) {
      game().window_width = camera->view_width;
      game().window_height = camera->view_height;
    }
    g.fullscreen = false;
  } else {
    g.fullscreen = true;
  }
  game().window_fullscreen = g.fullscreen;
  o_game_manager& manager = game_manager(game());
  manager.main_map().set(manager.key_fullscreen, g.fullscreen);
}

void MenuRowModel::frame_step(bool moves) {
  // 1, 2.
  get_input(game());
  const bool down = key_down_pressed;
  const bool up = key_up_pressed;
  // Enter confirms whatever the player has bound to action and jump, so the menu stays usable
  // after any rebinding.
  const bool confirm = key_action || key_jump || world().keyboard.pressed(enter_key);
  // 3.
  screen_alpha = Approach(screen_alpha, screen_alpha_set, screen_alpha_step);
  // The return keeps the captured key from also moving the selection or confirming a row. A
  // capture begins in page_action at the end of a frame, so run_capture first looks at the keys
  // one frame later and does not catch the press that opened it.
  if (choosing_control) {
    // 5.
    run_capture();
    return;
  }
  // 4.
  update_wheel();
  // The wheel has already moved for this frame, so a new b shows from the next one on. Down wins
  // when both are pressed. The selection stops at the ends without wrapping, in a page of 14 rows
  // at 0 and 13, and the sound plays there too.
  if (moves && down) {
    b = std::min(b + 1, bc(menu_page) - 1);
    play_move_sound();
  } else if (moves && up) {
    b = std::max(b - 1, 0);
    play_move_sound();
  }
  // after_moves stands first so that it runs on each frame without a capture, not just on a
  // confirm; if it returns false the confirm is dropped.
  if (after_moves() && confirm) {
    play_confirm_sound();
    page_action(b);
  }
}

// Keeps text key and type and returns the other values to a new row's defaults, so the page eases
// into place again instead of standing where it was left.
void MenuRowModel::reset_wheel(int page) {
  for (MenuRow& row : pages[static_cast<std::size_t>(page)]) row = MenuRow{row.bstring, row.btype};
}

// Closes the settings and makes them last: the volumes go into the map, then save_game stores it
// together with the keys, language and fullscreen choice that earlier steps put there. Without a
// sound manager the volume keys are unknown, and just that part is skipped.
void MenuRowModel::leave_settings(int first_page) {
  show_page(first_page, 0);
  if (const o_sound_manager* sounds = world().first<o_sound_manager>()) {
    main_save_map(game()).set(sounds->key_music, global().music_volume);
    main_save_map(game()).set(sounds->key_sound, global().sound_volume);
  }
  save_game(game());
}

void MenuRowModel::binding_page_action(int row, int controller_page, int settings_page, int show_controls_row) {
  // Read before show_page can change what shown() returns. With 11 binding rows, row 11 resets the
  // keys, row 12 opens the picture and row 13 goes back.
  const int first_end_row = binding_rows(shown());
  if (row < first_end_row) choosing_control = true;
  if (row == first_end_row) reset_controls();
  if (row == first_end_row + 1) show_page(controller_page, 0);
  if (row == first_end_row + 2) show_page(settings_page, show_controls_row);
}

void MenuRowModel::controller_page_action(int controls_page) {
  // Selects the last row but one, the row that opened the picture: index 12 on a binding page of
  // 14 rows.
  show_page(controls_page, bc(controls_page) - 2);
}

void MenuRowModel::update_wheel() {
  std::vector<MenuRow>& rows = shown();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    MenuRow& row = rows[static_cast<std::size_t>(i)];
    const double d = std::abs(b - i);
    const bool selected = i == b;
    // Rows before the selected one lie above the centre, rows after it below: with b = 2, row 0
    // aims two gaps above cy and row 3 one gap below.
    const double target_y = cy - bgap * (b - i);
    const double target_scale = selected ? selected_scale : other_scale - scale_per_step * d;
    const double target_alpha = selected ? 1 : 1 - alpha_per_step * d;
    const double target_xoff = selected ? selected_xoff : 0;
    // Uses the offset from the last frame, because bxoff is eased further down; the sideways move
    // therefore shows one frame late.
    row.bx = cx + row.bxoff;
    row.by += wheel_ease * (target_y - row.by);
    row.bsca += wheel_ease * (target_scale - row.bsca);
    row.balpha += wheel_ease * (target_alpha - row.balpha);
    row.bxoff += wheel_ease * (target_xoff - row.bxoff);
    row.bcol = selected ? rt::c_white : grey;
    row.byoff = 0;
  }
}

void MenuRowModel::run_capture() {
  const rt::Keyboard& keys = world().keyboard;
  const rt::Gamepads& pads = world().gamepads;
  const int pad = global().current_controller_id;
  // A pad alone could never end a capture: its back and start buttons cancel it.
  if (pads.connected(pad) && (pads.pressed(pad, rt::PadButton::select) || pads.pressed(pad, rt::PadButton::start))) {
    play_confirm_sound();
    choosing_control = false;
    return;
  }
  // No key yet: choosing_control stays set and the capture goes on in the next frame.
  if (!keys.any_pressed()) return;
  play_confirm_sound();
  const int k = keys.last_key();
  // A key without a known name is refused: the old binding stays, yet the capture ends all the
  // same.
  if (scr_keytostring(k) != unknown_key_name) {
    o_game_manager& manager = game_manager(game());
    const auto action = static_cast<std::size_t>(b);
    // b can serve as the action number because a capture starts only on the binding rows at the
    // top of the page. If another action already uses the key, that action's label and saved key
    // are left as they are.
    game().bindings.set_key(b, k);
    manager.input_string[action] = upper_key_name(k);
    refresh_binding_label(b);
    manager.main_map().set(manager.key_input[action], k);
  }
  choosing_control = false;
}

void MenuRowModel::draw_label(const MenuRow& row, const std::string& label, double dx, double shadow_dx,
                              double opacity) {
  rt::DrawList& draw = world().draw;
  const rt::FontId font = set_language_fonts(game(), font_);
  // The shadow goes in first so that the face covers it. With dx = -50 and a shadow_dx of -49 it
  // shows 1 to the right and 3 below. The scale is set on the returned command before the next
  // text is added.
  rt::DrawCmd& shadow = draw.text(row.bx + shadow_dx, row.by + shadow_dy, label, font, row.bcol_shadow, opacity);
  shadow.xscale = shadow.yscale = row.bsca;
  rt::DrawCmd& face = draw.text(row.bx + dx, row.by, label, font, row.bcol, opacity);
  face.xscale = face.yscale = row.bsca;
}

void MenuRowModel::step_language() {
  // Both keys in one frame step both ways: the language stays, the sound plays twice.
  double language = global().language;
  if (key_right_pressed) {
    play_move_sound();
    // Steps round in a circle: right from the last language leads to 0, and left from 0 leads to
    // the last.
    language = language >= language_count - 1 ? 0 : language + 1;
  }
  if (key_left_pressed) {
    play_move_sound();
    language = language <= 0 ? language_count - 1 : language - 1;
  }
  // Without a key press nothing is written, although this runs for each drawn frame in which the
  // row is selected.
  if (!key_right_pressed && !key_left_pressed) return;
  global().language = language;
  o_game_manager& manager = game_manager(game());
  manager.main_map().set(manager.key_preferred_language, language);
}

void MenuRowModel::draw_volume_row(MenuRow& row, int index, bool music) {
  const rt::SpriteId bar = world().sprites.find("spr_button");
  const rt::SpriteId knob = world().sprites.find("spr_slider");
  const double opacity = row.balpha * screen_alpha;
  double& volume = music ? global().music_volume : global().sound_volume;
  // volume is a reference to the global, so the value that comes back, stepped by the keys and
  // held within 0 to 1, is stored right here. Half the bar's width is taken off to centre the bar
  // on the row.
  volume = draw_slider_sprite(*this, volume, bar, knob, row.bx - art_width(world(), bar) / 2, row.by,
                              text(game(), row.bstring), row.bsca, row.bsca, 0, row.bcol, opacity, b, index);
  const o_sound_manager* sounds = world().first<o_sound_manager>();
  if (sounds) main_save_map(game()).set(music ? sounds->key_music : sounds->key_sound, volume);
  // Sent on each drawn frame, changed or not, so the sound follows the slider while it is still
  // being moved.
  world().audio.set_group_gain(music ? rt::AudioGroup::music : rt::AudioGroup::effects, volume, o_sound_manager::gain_ms);
}

void MenuRowModel::draw_rows(double text_shadow_dx) {
  rt::DrawList& draw = world().draw;
  // The labels rely on this alignment. The checkbox and slider widgets change it, which is why
  // their cases set it again before the next row.
  draw.set_halign(rt::Align::start);
  draw.set_valign(rt::Align::middle);
  draw.set_font(set_language_fonts(game(), font_));
  std::vector<MenuRow>& rows = shown();
  // The sliders are told apart by order alone: the first on a page is the music, a later one the
  // effects. A page must therefore list them that way round.
  bool first_slider = true;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    MenuRow& row = rows[static_cast<std::size_t>(i)];
    const double opacity = row.balpha * screen_alpha;
    switch (row.btype) {
      case ROW_TEXT:
        draw_label(row, text(game(), row.bstring), label_dx, text_shadow_dx, opacity);
        break;
      case ROW_CHECKBOX:
        // The returned click is not used; a confirm on the row switches fullscreen through
        // page_action. Frame 1 is the ticked box.
        draw_button_sprite(world(), world().sprites.find("spr_checkbox"), global().fullscreen ? 1 : 0, 0,
                           row.bx + checkbox_dx, row.by, text(game(), row.bstring), row.bsca, row.bsca,
                           0, row.bcol, opacity, true);
        draw.set_halign(rt::Align::start);
        draw.set_valign(rt::Align::middle);
        break;
      case ROW_SLIDER:
        draw_volume_row(row, i, first_slider);
        first_slider = false;
        draw.set_halign(rt::Align::start);
        draw.set_valign(rt::Align::middle);
        break;
      case ROW_PICTURE:
        // Veil and picture take no part in the row's opacity; they appear at full strength as soon
        // as the page is drawn.
        draw.rect(0, 0, rt::screen_width, rt::screen_height, rt::c_black, picture_veil);
        draw.sprite(image, 0, row.bx, row.by);
        break;
      case ROW_LANGUAGE: {
        // Stepping comes before the language is read below, so the label already shows the new
        // choice in this frame.
        if (i == b) step_language();
        const int language = static_cast<int>(global().language);
        const double extra = language == language_indonesian ? indonesian_dx : 0;
        const std::string label = rt::utf8_upper(language_labels[static_cast<std::size_t>(language)]);
        draw_label(row, label, label_dx + extra, text_shadow_dx + extra, opacity);
        break;
      }
      case ROW_BINDING: {
        // The row being captured shows the prompt in place of its key name until run_capture
        // clears the flag.
        const bool capturing = choosing_control && i == b;
        const std::string tail =
            capturing ? text(game(), "settings_choose") : bstring_add[static_cast<std::size_t>(i)];
        draw_label(row, text(game(), row.bstring) + tail, binding_dx, binding_shadow_dx, opacity);
        break;
      }
    }
  }
}

int draw_button_sprite(rt::World& world, rt::SpriteId sprite, int frame, int hover_frame, double x, double y,
                       const std::string& label, double xscale, double yscale, double angle,
                       int color, double opacity, bool layout) {
  rt::DrawList& draw = world.draw;
  // 1. The pointer is tested on the layer the widget is drawn on, unscaled.
  const double w = art_width(world, sprite);
  const double h = art_height(world, sprite);
  // The release frame counts as well: the pointer is no longer held then, but the click below
  // needs to know where it was let go.
  const bool pointed = world.touch.held(0) || world.touch.released(0);
  const double px = world.touch.x(0), py = world.touch.y(0);
  const bool hovered = pointed && px >= x && px < x + w && py >= y && py < y + h;
  // 2, 3.
  const int shown = hovered ? hover_frame : frame;
  const int result = hovered && world.keyboard.released(rt::vk::mouse_left) ? 1 : 0;
  // 4.
  const rt::FontId font = draw.font();
  rt::DrawCmd* label_cmd = nullptr;
  // With layout set the label starts at x and y. Otherwise it is centred on x at half the sprite's
  // height, and each # in it begins a new line.
  if (layout) {
    draw.set_halign(rt::Align::start);
    draw.set_valign(rt::Align::start);
    label_cmd = &draw.text(x, y, label, font, color, opacity);
  } else {
    draw.set_halign(rt::Align::middle);
    draw.set_valign(rt::Align::middle);
    std::string lines = label;
    std::replace(lines.begin(), lines.end(), '#', '\n');
    label_cmd = &draw.text(x, y + h / 2, lines, font, color, opacity);
  }
  label_cmd->xscale = xscale;
  label_cmd->yscale = yscale;
  label_cmd->angle = angle;
  // 5.
  const double label_width = world.fonts.width(font, label);
  // The sprite follows the label: a text 80 wide at a scale of 1.5 puts it at x + 120.
  draw.sprite(sprite, shown, x + label_width * xscale, y, xscale, yscale, angle, color, opacity);
  return result;
}

// Handles one slider for one frame and keeps no state: the caller passes the value in and must
// store the one returned. The keys act only while the row is selected, but the clamp applies to
// all rows, so a saved value out of range is corrected as soon as it is drawn.
double draw_slider_sprite(MenuRowModel& caller, double value, rt::SpriteId bar, rt::SpriteId knob, double x, double y,
                          const std::string& label, double xscale, double yscale, double angle, int color,
                          double opacity, int selected, int row) {
  rt::World& world = caller.world();
  rt::DrawList& draw = world.draw;
  // 1.
  const double bar_width = art_width(world, bar);
  const double knob_width = art_width(world, knob);
  // The knob's left edge can move only this far if the knob is to stay on the bar: a bar of 100
  // and a knob of 10 leave 90.
  const double travel = bar_width - knob_width;
  // 2.
  if (selected == row) {
    // Right wins when both keys are pressed. Approach stops at the limit, so a last step shorter
    // than volume_step ends exactly on 1 or 0.
    if (caller.key_right_pressed) {
      caller.play_move_sound();
      value = Approach(value, 1, MenuRowModel::volume_step);
    } else if (caller.key_left_pressed) {
      caller.play_move_sound();
      value = Approach(value, 0, MenuRowModel::volume_step);
    }
  }
  // 3.
  value = std::clamp(value, 0.0, 1.0);
  // 4, 5. The filled bar reaches the knob's right edge.
  draw.sprite(bar, 0, x, y, xscale, yscale, angle, color, opacity);
  // With bar 100, knob 10 and value 0.5 the knob stands at 45 and the fill is (45 + 10) / 100 =
  // 0.55 of the bar. At value 0 it still covers the knob's 0.1, and at 1 the whole bar. A missing
  // bar has width 0 and would divide by zero.
  const double filled = bar_width > 0 ? (travel * value + knob_width) / bar_width : 0;
  draw.sprite(bar, 1, x, y, xscale * filled, yscale, 0, color, opacity);
  // 6.
  draw.sprite(knob, 0, x + travel * value * xscale, y, xscale, yscale, angle, color, opacity);
  // 7.
  draw.set_halign(rt::Align::start);
  // This alignment is left in place on return, so a caller that draws on has to set its own.
  draw.set_valign(rt::Align::start);
  const rt::FontId font = draw.font();
  // Two passes over the same text: first black, moved by 2 both ways, then the row's colour on top
  // without an offset.
  for (const auto& [dx, col] : {std::pair{label_shadow, rt::c_black}, std::pair{0.0, color}}) {
    rt::DrawCmd& cmd = draw.text(x + dx, y + dx, label, font, col, opacity);
    cmd.xscale = xscale;
    cmd.yscale = yscale;
    cmd.angle = angle;
  }
  // 8.
  return value;
}
