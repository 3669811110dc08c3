/*
 * Feeds hand-built SDL events to sdl::SdlInput and reads the result from the keyboard, touch
 * screen and pads it was given. The tests call latch() between sending events and asking for
 * pressed, held or released, so one latch stands for one frame. Several events sent before the
 * same latch are seen together.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_input.hpp"

namespace {

// The event starts zeroed, so key.repeat is 0 and it counts as a fresh press unless a test sets
// it.
SDL_Event key_event(SDL_Keycode sym, bool down, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  return e;
}

TEST(SdlKeys, TranslateToTheVirtualKeyCodes) {
  // Both Shift keys share 16, while Control and Alt have a code for each side, such as 162 and
  // 163. A key with no code, such as F20, gives 0.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_a, 'A'},          {SDLK_z, 'Z'},          {SDLK_0, '0'},           {SDLK_9, '9'},
      {SDLK_BACKSPACE, 8},    {SDLK_TAB, 9},          {SDLK_RETURN, 13},       {SDLK_KP_ENTER, 13},
      {SDLK_LSHIFT, 16},      {SDLK_RSHIFT, 16},      {SDLK_LCTRL, 162},       {SDLK_RCTRL, 163},
      {SDLK_LALT, 164},       {SDLK_RALT, 165},       {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},
      {SDLK_LEFT, 37},        {SDLK_UP, 38},          {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},
      {SDLK_F1, 112},         {SDLK_F12, 123},        {SDLK_KP_0, 96},         {SDLK_KP_9, 105},
      {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_DIVIDE, 111}, {SDLK_DELETE, 46},       {SDLK_PAGEDOWN, 34},
      {SDLK_SEMICOLON, 186},  {SDLK_BACKQUOTE, 192},  {SDLK_QUOTE, 222},       {SDLK_LGUI, 91},
      {SDLK_UNKNOWN, 0},      {SDLK_F20, 0},
  };
  for (auto [sym, code] : cases) {
    SDL_Keysym key{};
    key.sym = sym;
    EXPECT_EQ(sdl::vk_of(key), code) << SDL_GetKeyName(sym);
  }
  // A letter key on a layout without Latin letters counts by its place.
  SDL_Keysym cyrillic{};
  // SDL uses the Unicode character as the key code, here U+0444, which is no Latin letter, so
  // vk_of has to fall back on the scancode.
  cyrillic.sym = 0x444;
  cyrillic.scancode = SDL_SCANCODE_A;
  EXPECT_EQ(sdl::vk_of(cyrillic), 'A');
  EXPECT_EQ(sdl::shared_vk_of(SDLK_RCTRL), 17);
  EXPECT_EQ(sdl::shared_vk_of(SDLK_a), 0);
}

struct SdlInputFixture : ::testing::Test {
  rt::Keyboard keyboard;
  rt::Gamepads pads;
  rt::TouchScreen touch;
  rt::Log log;
  // Declared last because it is built from the four members above, which must exist before it.
  sdl::SdlInput input{keyboard, pads, touch, log};
  void SetUp() override { log.set_echo(false); }
};

TEST_F(SdlInputFixture, KeysRepeatsAndBothSidesOfAModifier) {
  input.handle_event(key_event(SDLK_LCTRL, true));
  SDL_Event repeat = key_event(SDLK_d, true);
  input.handle_event(repeat);
  keyboard.latch();
  EXPECT_TRUE(keyboard.pressed('D'));
  EXPECT_TRUE(keyboard.held(rt::vk::control));
  EXPECT_TRUE(keyboard.held(rt::vk::left_control));
  EXPECT_EQ(keyboard.last_key(), 'D');
  repeat.key.repeat = 1;
  input.handle_event(repeat);
  keyboard.latch();
  EXPECT_FALSE(keyboard.pressed('D')) << "a key repeat is no new press";

  // Right goes down before left comes up within one latch, so the shared Control never lets go,
  // while the left side's own code does.
  input.handle_event(key_event(SDLK_RCTRL, true));
  input.handle_event(key_event(SDLK_LCTRL, false));
  keyboard.latch();
  EXPECT_TRUE(keyboard.held(rt::vk::control)) << "the right side still holds Control";
  EXPECT_FALSE(keyboard.released(rt::vk::control));
  EXPECT_TRUE(keyboard.released(rt::vk::left_control));
  input.handle_event(key_event(SDLK_RCTRL, false));
  keyboard.latch();
  EXPECT_TRUE(keyboard.released(rt::vk::control));

  // Shift is checked by its shared code alone, so the second key down and the first key up must
  // both leave that state as it was.
  input.handle_event(key_event(SDLK_LSHIFT, true));
  input.handle_event(key_event(SDLK_RSHIFT, true));
  keyboard.latch();
  input.handle_event(key_event(SDLK_LSHIFT, false));
  keyboard.latch();
  EXPECT_TRUE(keyboard.held(rt::vk::shift));
  EXPECT_FALSE(keyboard.pressed(rt::vk::shift)) << "no second press from the other side";
  EXPECT_FALSE(keyboard.released(rt::vk::shift));
}

TEST_F(SdlInputFixture, MouseButtonsAndTheMouseAsTouchWithMobile) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 700;
  click.button.y = 380;
  // The picture is doubled and letterboxed 20 px down in a 1280×760 window.
  input.set_picture_rect(SDL_Rect{0, 20, 1280, 720}, 1280, 760);
  input.handle_event(click);
  keyboard.latch();
  touch.latch();
  EXPECT_TRUE(keyboard.pressed(rt::vk::mouse_left));
  EXPECT_FALSE(touch.held(0)) << "only with --mobile";
  input.set_mouse_as_touch(true);
  input.handle_event(click);
  touch.latch();
  EXPECT_TRUE(touch.pressed(0));
  // The picture is twice 640×360, so x is 700 / 2 = 350 and y is (380 - 20) / 2 = 180.
  EXPECT_DOUBLE_EQ(touch.x(0), 350);
  EXPECT_DOUBLE_EQ(touch.y(0), 180);
  SDL_Event from_finger = click;
  from_finger.type = SDL_MOUSEBUTTONUP;
  // SDL gives mouse events it makes from touches this id; the touch begun by the real mouse must
  // survive such a button up.
  from_finger.button.which = SDL_TOUCH_MOUSEID;
  input.handle_event(from_finger);
  touch.latch();
  EXPECT_TRUE(touch.held(0)) << "a mouse event made from a finger is not a second touch";
  SDL_Event up = click;
  up.type = SDL_MOUSEBUTTONUP;
  input.handle_event(up);
  touch.latch();
  EXPECT_TRUE(touch.released(0));
}

TEST_F(SdlInputFixture, FingersTakeTheFirstFreeDevice) {
  input.set_picture_rect(SDL_Rect{0, 0, 640, 360}, 640, 360);
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.handle_event(e);
  };
  // Finger positions run from 0 to 1 across the window: 0.5 × 640 = 320 and 0.25 × 640 = 160.
  finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 72, 0.25f, 0.0f);
  touch.latch();
  EXPECT_TRUE(touch.held(0));
  EXPECT_TRUE(touch.held(1));
  EXPECT_DOUBLE_EQ(touch.x(0), 320);
  EXPECT_DOUBLE_EQ(touch.x(1), 160);
  finger(SDL_FINGERUP, 71, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 73, 1.0f, 1.0f);
  // Had one of these taken device 0 from finger 73, its x would read 0.1 × 640 = 64 and not 640.
  for (SDL_FingerID extra : {74, 75, 76}) finger(SDL_FINGERDOWN, extra, 0.1f, 0.1f);
  touch.latch();
  EXPECT_TRUE(touch.held(0)) << "the freed device 0 is taken again";
  EXPECT_DOUBLE_EQ(touch.x(0), 640);
  finger(SDL_FINGERMOTION, 99, 0.9f, 0.9f);  // a finger never seen changes nothing
  EXPECT_DOUBLE_EQ(touch.x(0), 640);
}

TEST_F(SdlInputFixture, PadEventsOfAnUnknownPadAreIgnored) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  // No pad was added in this test, so instance id 5 matches none and must not be taken for pad 0.
  e.cbutton.which = 5;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  input.handle_event(e);
  pads.latch();
  EXPECT_FALSE(pads.held(0, rt::PadButton::face1));
  EXPECT_EQ(sdl::pad_button_of(SDL_CONTROLLER_BUTTON_X), rt::PadButton::face3);
  EXPECT_EQ(sdl::pad_button_of(SDL_CONTROLLER_BUTTON_B), rt::PadButton::face2);
  EXPECT_EQ(sdl::pad_axis_of(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), rt::PadAxis::trigger_right);
  EXPECT_FALSE(sdl::pad_button_of(SDL_CONTROLLER_BUTTON_GUIDE));
}

}  // namespace
