#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/camera.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"
#include "ui/menu_manager.hpp"

namespace {

// Asks for a room fade the way a door does: the step, the request unless a fade-in runs,
// and the room change at full black.
class FadeRequester : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "test_fade_requester";
  double step = o_camera::default_alpha_value;
  rt::RoomId target = rt::no_room;

  void on_frame() override {
    o_camera& cam = *world().first<o_camera>();
    cam.alpha_value = step;
    if (!cam.room_start) cam.transport = true;
    if (cam.transport_alpha >= 1) {
      world().goto_room(target);
      cam.transport = false;
      cam.transport_alpha = 0;
    }
  }
};

class Camera : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  Camera() {
    game.types.add<FadeRequester, rt::Instance>();
    h.start();
  }

  // A room with the player placed at (px, py), its camera point on itself.
  void add_room(const std::string& name, double width, double height, std::optional<rt::Placement> player = {}) {
    rt::RoomDef def;
    def.name = name;
    def.width = width;
    def.height = height;
    def.layers = {{"Instances", 0}};
    if (player) def.placed.push_back(*player);
    game.rooms.add(std::move(def));
  }
  // The victory pose keeps the player still and its camera point where the test puts it.
  static rt::Placement player_at(double px, double py) {
    return {"o_player", px, py, "Instances", 1, 1, 0, [](rt::Instance& in) {
              auto& p = static_cast<o_player&>(in);
              p.state = o_player::state_victory;
              p.cam_x = p.x;
              p.cam_y = p.y;
            }};
  }
  // Runs one frame in the present room and enters the named one at its end.
  void enter(const std::string& name) {
    h.enter(name);
    h.step();
    ASSERT_EQ(game.room_name(), name);
  }
  void clear_fade_in() { h.step(static_cast<int>(std::ceil(1 / cam().alpha_value))); }
  o_camera& cam() { return *game.first<o_camera>(); }
  o_player& player() { return *game.first<o_player>(); }
  rt::View& view() { return game.view; }
  std::vector<rt::DrawCmd> overlay_draws() {
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
      if (c.sprite == game.sprites.find("s_camera_transition")) found.push_back(c);
    }
    return found;
  }
};

TEST_F(Camera, CreationAsksForTheWindowAndCentresItOneFrameLater) {
  test::GameHarness fresh;
  fresh.start();
  EXPECT_EQ(fresh.game.window_width, 640);
  EXPECT_EQ(fresh.game.window_height, 360);
  EXPECT_FALSE(fresh.game.window_centre);
  fresh.step();
  EXPECT_TRUE(fresh.game.window_centre);
  EXPECT_EQ(fresh.game.count<o_camera>(), 1);
}

TEST_F(Camera, RoomFadeTakesOneOverTheStepEachWayAndTheNextRoomKeepsTheStep) {
  struct Case {
    double step;
    int frames;
  } cases[] = {{0.025, 40}, {0.05, 20}, {0.005, 200}, {0.01, 100}};
  add_room("rm_a", 640, 360);
  add_room("rm_b", 640, 360);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    enter("rm_a");
    clear_fade_in();
    ASSERT_FALSE(cam().room_start);
    auto& door = game.create<FadeRequester>(0, 0, "Instances");
    door.step = c.step;
    door.target = game.rooms.find("rm_b");

    h.step(c.frames - 1);
    EXPECT_LT(cam().transport_alpha, 1);
    h.step();
    EXPECT_GE(cam().transport_alpha, 1);  // black on the last step
    EXPECT_EQ(game.room_name(), "rm_a");
    h.step();
    EXPECT_EQ(game.room_name(), "rm_b");  // the room changes on the frame after
    EXPECT_EQ(cam().transport_alpha, 1);
    EXPECT_TRUE(cam().room_start);
    EXPECT_FALSE(cam().transport);

    h.step(c.frames - 1);
    EXPECT_GT(cam().transport_alpha, 0);
    EXPECT_TRUE(cam().room_start);
    h.step();
    EXPECT_EQ(cam().transport_alpha, 0);  // clear after as many frames at the same step
    EXPECT_FALSE(cam().room_start);
    EXPECT_EQ(cam().alpha_value, c.step);
  }
}

TEST_F(Camera, TheFrameThatEndsInTheRoomChangeIsDrawnBlack) {
  add_room("rm_a", 640, 360);
  add_room("rm_b", 640, 360);
  enter("rm_a");
  clear_fade_in();
  game.create<FadeRequester>(0, 0, "Instances").target = game.rooms.find("rm_b");
  h.step(40);
  h.step();  // the requester has cleared the overlay in this frame
  ASSERT_EQ(game.room_name(), "rm_b");
  ASSERT_EQ(overlay_draws().size(), 1u);
  EXPECT_EQ(overlay_draws()[0].alpha, 1);
}

TEST_F(Camera, OverrideHoldsTheFadeAndTheViewButNotTheZoom) {
  add_room("rm_a", 1280, 720, player_at(640, 360));
  enter("rm_a");
  h.step(10);
  const double alpha = cam().transport_alpha;
  const double left = view().x;
  cam().override = true;
  cam().view_width = 320;
  cam().view_height = 180;
  player().cam_x = 1200;
  h.step(5);
  EXPECT_EQ(cam().transport_alpha, alpha);
  EXPECT_EQ(view().x, left);
  EXPECT_EQ(view().width, 320);
  EXPECT_EQ(view().height, 180);
  cam().override = false;
  h.step();
  EXPECT_LT(cam().transport_alpha, alpha);
  EXPECT_GT(view().x, left);
}

TEST_F(Camera, WhileThePauseHoldsThePlayerTheFadeRunsAndTheViewStays) {
  add_room("rm_a", 1280, 720, player_at(640, 360));
  enter("rm_a");
  h.step();
  player().cam_x = 1200;
  const double left = view().x;
  const double alpha = cam().transport_alpha;
  game.deactivate_all_except([&](const rt::Instance& in) { return in.is_a<o_camera>(); });
  h.step(3);
  EXPECT_EQ(view().x, left);
  EXPECT_DOUBLE_EQ(cam().transport_alpha, alpha - 3 * cam().alpha_value);
}

TEST_F(Camera, FirstFrameSnapsOntoThePlayersOwnPositionThenEasesToItsCameraPoint) {
  add_room("rm_a", 1280, 720, player_at(600, 400));
  game.rooms.get(game.rooms.find("rm_a"))->placed[0].settings = [](rt::Instance& in) {
    static_cast<o_player&>(in).state = o_player::state_victory;
    static_cast<o_player&>(in).cam_x = 700;
    static_cast<o_player&>(in).cam_y = 400;
  };
  add_room("rm_empty", 1280, 720);
  view().x = 123;
  view().y = 45;
  enter("rm_empty");
  h.step();
  EXPECT_EQ(view().x, 123);  // no player: no snap and no following
  EXPECT_EQ(view().y, 45);

  enter("rm_a");
  h.step();
  EXPECT_DOUBLE_EQ(view().x, 280 + (380 - 280) * 0.05);
  EXPECT_DOUBLE_EQ(view().y, 220);
}

TEST_F(Camera, TheViewStaysInsideTheRoomAtEveryEdge) {
  struct Case {
    double room_w, room_h;
    double aim_x, aim_y;
    double left, top;
  } cases[] = {
      {1280, 720, -500, -500, 0, 0},     // beyond the top-left corner
      {1280, 720, 0, 360, 0, 180},       // left edge
      {1280, 720, 1250, 360, 640, 180},  // near the right edge: the player stands right of the centre
      {1280, 720, 640, 0, 320, 0},       // top edge
      {1280, 720, 640, 720, 320, 360},   // bottom edge
      {1280, 720, 5000, 5000, 640, 360},  // far beyond the bottom-right corner
      {1280, 720, 700, 400, 380, 220},   // inside: centred
      {640, 360, 600, 300, 0, 0},        // the room is the view's size
      {320, 200, 300, 190, 0, 0},        // a room smaller than the view keeps it at the origin
      {400, 1000, 390, 900, 0, 640},     // narrower than the view, taller than it
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "aim " << c.aim_x << "," << c.aim_y << " room " << c.room_w);
    const std::string name = "rm_edge" + std::to_string(n++);
    add_room(name, c.room_w, c.room_h, player_at(c.room_w / 2, c.room_h / 2));
    enter(name);
    h.step();
    player().cam_x = c.aim_x;
    player().cam_y = c.aim_y;
    for (int f = 0; f < 400; ++f) {
      h.step();
      ASSERT_GE(view().x, 0);
      ASSERT_GE(view().y, 0);
      ASSERT_LE(view().x, std::max(0.0, c.room_w - view().width));
      ASSERT_LE(view().y, std::max(0.0, c.room_h - view().height));
    }
    EXPECT_NEAR(view().x, c.left, 1e-3);
    EXPECT_NEAR(view().y, c.top, 1e-3);
  }
}

TEST_F(Camera, AFixedTargetIsEasedToByFivePercentWhateverThePlayerDoes) {
  add_room("rm_a", 1280, 720, player_at(0, 0));
  enter("rm_a");
  h.step();
  ASSERT_EQ(view().x, 0);
  ASSERT_EQ(view().y, 0);
  game.global.camera_cener_player = false;
  cam().target_x = 640;
  cam().target_y = 360;
  cam().cam_spd = 0.15;  // left by a scene; following sets it back
  double left = 0, top = 0;
  for (int f = 1; f <= 60; ++f) {
    player().cam_x = 37.0 * f;
    player().cam_y = 1000 - 11.0 * f;
    h.step();
    left += (320 - left) * 0.05;
    top += (180 - top) * 0.05;
    ASSERT_NEAR(view().x, left, 1e-9) << f;
    ASSERT_NEAR(view().y, top, 1e-9) << f;
  }
  EXPECT_EQ(cam().cam_spd, 0.05);
  EXPECT_NEAR(view().x, 320 * (1 - std::pow(0.95, 60)), 1e-9);
}

TEST_F(Camera, TheMenuRoomsPanByPageAndRow) {
  struct Case {
    int page, row;
    double top;
  } cases[] = {
      {0, 0, 0},   {0, 1, 0},   {0, 2, 360}, {0, 3, 360}, {0, 4, 720}, {0, 7, 720},
      {1, 0, 360}, {1, 4, 360}, {2, 0, 0},   {2, 4, 0},   {3, 1, 360}, {4, 0, 360},
  };
  for (const char* room : {"rm_menu", "rm_menu_final"}) {
    enter(room);
    h.step();  // past the first frame's snap onto the room's held player
    auto& menu = *game.first<o_menu_manager>();  // the room's own, held by its veil
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << room << " page " << c.page << " row " << c.row);
      menu.menu_page = c.page;
      menu.b = c.row;
      view().x = 100;
      view().y = 0;
      h.step();
      EXPECT_DOUBLE_EQ(view().x, 100 * 0.95);  // the left edge eases to 0
      EXPECT_DOUBLE_EQ(view().y, c.top * 0.05);
    }
  }
}

TEST_F(Camera, MovingFromNewGameToSettingsPansDownEvenWithThePlayerThere) {
  enter("rm_menu");  // it holds a player
  auto& menu = *game.first<o_menu_manager>();
  menu.b = o_menu_manager::row_new_game;
  h.step(5);
  EXPECT_EQ(view().y, 0);
  menu.b = o_menu_manager::row_settings;
  double top = 0;
  for (int f = 0; f < 200; ++f) {
    h.step();
    top += (360 - top) * 0.05;
    ASSERT_NEAR(view().y, top, 1e-9);
  }
  // In a menu room too short for the exit row the pan stops at the room's bottom.
  menu.b = o_menu_manager::row_exit;
  h.step(400);
  EXPECT_NEAR(view().y, 720, 1e-3);
  game.rooms.get(game.rooms.find("rm_menu"))->height = 720;
  enter("rm_menu");
  game.first<o_menu_manager>()->b = o_menu_manager::row_exit;
  h.step(400);
  EXPECT_NEAR(view().y, 360, 1e-3);
}

TEST_F(Camera, OverlayCoversTheWholeScreenAtEveryZoomAndTheStripHidesBelowTheRoom) {
  add_room("rm_a", 800, 400);
  enter("rm_a");
  clear_fade_in();
  h.step();
  EXPECT_TRUE(overlay_draws().empty());  // no overlay once clear

  struct Case {
    double view_w, view_h;
  } zooms[] = {{320, 180}, {640, 360}, {960, 540}};
  for (const Case& z : zooms) {
    SCOPED_TRACE(z.view_w);
    cam().view_width = z.view_w;
    cam().view_height = z.view_h;
    cam().col = rt::c_white;
    cam().transport_alpha = 0.5;
    h.step();
    ASSERT_EQ(overlay_draws().size(), 1u);
    const rt::DrawCmd overlay = overlay_draws()[0];  // a 1×1 sprite scaled to its size
    EXPECT_EQ(overlay.x, -64);
    EXPECT_EQ(overlay.y, -64);
    EXPECT_GE(overlay.x + overlay.xscale, 640);
    EXPECT_GE(overlay.y + overlay.yscale, 360);
    EXPECT_GE(overlay.xscale, 2 * z.view_w);
    EXPECT_GE(overlay.yscale, 2 * z.view_h);
    EXPECT_EQ(overlay.color, rt::c_white);
    EXPECT_EQ(overlay.alpha, 0.5);
    EXPECT_EQ(overlay.frame, 0);
  }

  bool strip = false;
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::world)) {
    strip |= c.kind == rt::DrawKind::rect && c.x == 0 && c.y == 400 && c.x2 == 800 && c.y2 == 600 &&
             c.color == rt::c_black && !c.outline;
  }
  EXPECT_TRUE(strip);
}

}  // namespace
