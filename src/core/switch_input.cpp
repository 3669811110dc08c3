/*
 * Picks the current pad by use and brings up the console's controller applet when docked play has
 * too few pickers. Each picker watches its own pad and writes its id to the shared
 * current_controller_id. When the picker of the current pad is destroyed the id returns to -1,
 * which lets another picker claim it even while docked.
 */
#include "core/switch_input.hpp"

#include <cmath>

namespace {

constexpr rt::PadButton first_button = rt::PadButton::face1;
constexpr rt::PadButton last_button = rt::PadButton::dpad_right;
constexpr rt::PadAxis sticks[] = {rt::PadAxis::left_h, rt::PadAxis::left_v, rt::PadAxis::right_h,
                                  rt::PadAxis::right_v};

void show_controller_applet(Game& game) {
  if (game.console) game.console->show_controller_applet();
}

}  // namespace

void o_switchinput_controller::on_begin_frame() {
  Globals& g = global();
  if (g.current_controller_id != -1 && g.switch_operating_mode == docked_mode) return;
  const rt::Gamepads& pads = world().gamepads;
  bool used = false;
  // Walks the enum by number, so the buttons from face1 to dpad_right have to stay consecutive.
  for (int b = static_cast<int>(first_button); b <= static_cast<int>(last_button); ++b) {
    used = used || pads.pressed(mPadId, static_cast<rt::PadButton>(b));
  }
  // The absolute value makes a push in either direction count, from half the stick's travel on.
  for (rt::PadAxis a : sticks) used = used || std::abs(pads.axis(mPadId, a)) >= stick_threshold;
  if (used) g.current_controller_id = mPadId;
}

void o_switchinput_controller::on_destroy() {
  Globals& g = global();
  if (g.current_controller_id == mPadId) g.current_controller_id = -1;
  // The count no longer includes this picker: none left means it was the last.
  const bool last = world().count<o_switchinput_controller>() == 0;
  // Pad 0 is the exception: if its picker is the last to go, no applet appears.
  if (g.switch_operating_mode == docked_mode && last && mPadId != 0) show_controller_applet(game());
}

void switch_operation_mode_changed(Game& game, const std::string& mode) {
  // Stored before the early return, because the pickers read the mode in every frame, docked or
  // not.
  game.global.switch_operating_mode = mode;
  if (mode != o_switchinput_controller::docked_mode) return;
  const int pickers = game.count<o_switchinput_controller>();
  // first() is dereferenced only after the count has shown that one picker exists.
  if (pickers == 0 || (pickers == 1 && game.first<o_switchinput_controller>()->mPadId == 0)) {
    show_controller_applet(game);
  }
}

void register_switch_input(Game& game) { game.types.add<o_switchinput_controller, rt::Instance>(); }
