#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"

// Row types of a menu page.
enum RowType { ROW_TEXT = 0, ROW_CHECKBOX = 1, ROW_SLIDER = 2, ROW_PICTURE = 3, ROW_LANGUAGE = 4, ROW_BINDING = 5 };

// One row of a page: its translation key, its type and where the wheel has drawn it.
struct MenuRow {
  std::string bstring;
  RowType btype = ROW_TEXT;
  double bx = 0, by = 0;
  double bsca = 1;
  double balpha = 1;
  int bcol = rt::c_white;
  int bcol_shadow = rt::c_black;
  double bxoff = 0;
  double byoff = 0;
};

// A page as a menu gives it: each row's translation key and type.
using PageRows = std::vector<std::pair<const char*, RowType>>;
// The binding page both menus end their settings with: the 11 actions, then reset, the
// controller picture and back; and the picture page it leads to.
extern const PageRows binding_page_rows;
extern const PageRows controller_page_rows;

// What the main menu and the pause menu share: numbered pages of rows, the selected row `b`
// of the shown page `menu_page`, the row wheel, the widgets and the key-binding capture.
// A menu gives its pages, its wheel centre, its opacity target and one action per page.
class MenuRowModel : public GameObject, public InputVariables {
 public:
  static constexpr double bgap = 40;
  static constexpr double selected_scale = 1.7;
  static constexpr double selected_xoff = 15;
  static constexpr double other_scale = 1.3, scale_per_step = 0.15;
  static constexpr double alpha_per_step = 0.2;
  static constexpr double wheel_ease = 0.2;
  static constexpr double screen_alpha_step = 0.05;
  static constexpr double volume_step = 0.1;
  static constexpr int grey = 8421504;
  static constexpr int enter_key = 13;
  static constexpr const char* menu_font = "fnt_menu";

  std::vector<std::vector<MenuRow>> pages;  // bstring, btype and the wheel fields, per page and row
  int menu_page = 0;
  int b = 0;  // the selected row of the shown page
  double cx = 0, cy = 0;
  std::array<std::string, input_action_count> bstring_add;
  bool choosing_control = false;
  double screen_alpha = 0;
  double screen_alpha_set = 1;
  std::array<rt::SoundId, 2> sound{rt::no_sound, rt::no_sound};  // move, confirm
  rt::SpriteId image = rt::no_sprite;

  int bc(int page) const { return static_cast<int>(pages[static_cast<std::size_t>(page)].size()); }
  std::vector<MenuRow>& shown() { return pages[static_cast<std::size_t>(menu_page)]; }
  void show_page(int page, int row) {
    menu_page = page;
    b = row;
  }

  void play_move_sound();
  void play_confirm_sound();
  // Every binding back to the default table, in the map but not on disk.
  void reset_controls();
  // The label of action i: "[" + its key name + "]".
  void refresh_binding_label(int action);
  // The full-screen row's confirm.
  void toggle_fullscreen();

 protected:
  // Sets up the fields a menu shares; `page_rows` gives each page's keys and types.
  void set_up(const std::vector<PageRows>& page_rows, double centre_x);
  // Input, opacity, wheel, moves, confirm and the capture. `moves` says whether the menu takes
  // up and down this frame (the pause only while paused).
  void frame_step(bool moves = true);
  // Runs between the moves and the confirm, not during a capture; false when the menu takes
  // no confirm this frame.
  virtual bool after_moves() { return true; }
  // The wheel fields of a page back at their start values: its rows glide in again.
  void reset_wheel(int page);
  // Back from the settings page to the first page: the volumes into the main map, then saved.
  void leave_settings(int first_page);
  // The binding page's confirm: a capture, the reset, the picture page or back to the
  // settings page on the row that leads here.
  void binding_page_action(int row, int controller_page, int settings_page, int show_controls_row);
  // Any confirm on the picture page: back to the binding page, on its controller row.
  void controller_page_action(int controls_page);
  // The rows of the shown page; `text_shadow_dx` is the label shadow's offset from bx.
  void draw_rows(double text_shadow_dx);
  // The confirmed row's action on the shown page.
  virtual void page_action(int row) = 0;
  // The index of the first of the three rows that end the binding page.
  static int binding_rows(const std::vector<MenuRow>& page) { return static_cast<int>(page.size()) - 3; }

 private:
  void update_wheel();
  void run_capture();
  void draw_label(const MenuRow& row, const std::string& label, double dx, double shadow_dx, double opacity);
  rt::FontId font_ = rt::no_font;
  void step_language();
  void draw_volume_row(MenuRow& row, int index, bool music);
};

// The checkbox widget: sprite frame (or the hover frame under the pointer) right of its
// label. 1 when hovered and the left button is released this frame, else 0.
int draw_button_sprite(rt::World& world, rt::SpriteId sprite, int frame, int hover_frame, double x, double y,
                       const std::string& label, double xscale, double yscale, double angle,
                       int color, double opacity, bool layout);
// The slider widget: steps the value by left and right while its row is selected, draws the
// bar filled up to the knob and the label; returns the value, kept in 0 to 1.
double draw_slider_sprite(MenuRowModel& caller, double value, rt::SpriteId bar, rt::SpriteId knob, double x, double y,
                          const std::string& label, double xscale, double yscale, double angle, int color,
                          double opacity, int selected, int row);

// The language row's label of each of the 23 languages.
extern const std::array<const char*, 23> language_labels;
