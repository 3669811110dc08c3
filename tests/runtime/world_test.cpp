/*
 * Steps a small world frame by frame and checks its rules for event order, creation and
 * destruction, room changes, timers, motion, collisions, layers and drawing. The fixture registers
 * the shared kinds and one sprite; a test adds what else it needs, starts the world in a room,
 * creates instances and steps. The test kinds report their events through note() into the
 * fixture's log, so many tests clear the log after the setup, step, and compare a list of strings.
 * Room requests made between frames are carried out by the next step, so tests step before they
 * look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace {

// The world creates the kinds itself and they hold no link to the fixture, so they reach its log
// through this pointer. While it is null, note() drops the entry.
std::vector<std::string>* journal = nullptr;
void note(std::string s) {
  if (journal) journal->push_back(std::move(s));
}

// Reports the events it overrides, so the log shows both their order and which phases ran.
class Logger : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "logger";
  void on_create() override {
    note("create");
    // A fresh logger therefore fires timer 0 on its second frame. A test that watches another
    // timer first sets this one to -1 to keep it quiet.
    timer[0] = 2;
  }
  void on_destroy() override { note("destroy"); }
  void on_begin_frame() override { note("begin"); }
  void on_timer(int n) override { note("timer" + std::to_string(n)); }
  void on_frame() override { note("frame"); }
  void on_end_frame() override { note("end"); }
  void on_draw() override { note("draw"); }
  void on_draw_screen() override { note("screen"); }
  void on_room_start() override { note("room_start"); }
  void on_room_end() override { note("room_end"); }
  void on_animation_end() override { note("anim_end"); }
};

// An override replaces the parent's event; the parent's code runs just because on_frame calls it.
// The child's note comes first, giving "child_frame" and then "frame".
class Child : public Logger {
 public:
  static constexpr std::string_view type_name = "child";
  void on_frame() override {
    note("child_frame");
    Logger::on_frame();
  }
};

// Overrides nothing, so its events must be found one level up in Child or two levels up in Logger.
class Grandchild : public Child {
 public:
  static constexpr std::string_view type_name = "grandchild";
};

// Has no event handlers, so it adds nothing to the log. Its three members cover a number, a flag
// and a text for access by field name.
class Target : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "target";
  double hp = 3;
  bool armed = false;
  std::string label;
};

class Toucher : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "toucher";
  int touches = 0;
  // Takes the parent kind by reference, so the one registration in SetUp also serves kinds derived
  // from Target.
  void touch(Target&) { ++touches; }
};

struct WorldTest : ::testing::Test {
  test::Harness<> h;
  std::vector<std::string> log;
  void SetUp() override {
    journal = &log;
    h.world.types.add<Logger, rt::Instance>();
    h.world.types.add<Child, Logger>();
    h.world.types.add<Grandchild, Child>();
    h.world.types.add<Target, rt::Instance>()
        .field("hp", &Target::hp)
        .field("armed", &Target::armed)
        .field("label", &Target::label);
    h.world.types.add<Toucher, rt::Instance>().on_collision(&Toucher::touch);
    // Four images of 16 by 16 with a collision box as large as the image. Speed 1 advances one
    // image per frame, so a full cycle takes 4 frames.
    rt::Sprite four;
    four.name = "s_four";
    four.frames = 4;
    four.width = four.height = 16;
    four.box_right = four.box_bottom = 16;
    four.speed = 1;
    h.world.sprites.add(four);
  }
  // Members are destroyed in reverse order, so log goes before h. Clearing the pointer here keeps
  // an event raised while the world is torn down from writing into a dead vector.
  void TearDown() override { journal = nullptr; }
};

TEST_F(WorldTest, FrameOrderOverThreeFrames) {
  h.add_room("rm_a");
  h.start();
  auto& l = h.create<Logger>();
  l.sprite = h.world.sprites.find("s_four");
  l.frame = 2;  // 2 → 3 → wraps to 0 on the second frame
  log.clear();
  h.step(3);
  const std::vector<std::string> expected = {
      // frame 1: timer 0 goes 2 → 1
      "begin", "frame", "end", "draw", "screen",
      // frame 2: timer 0 reaches 0 and fires; the animation passes its last frame
      "begin", "timer0", "frame", "end", "anim_end", "draw", "screen",
      // frame 3: timer 0 rests at -1 with no event
      "begin", "frame", "end", "draw", "screen"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(l.timer[0], -1);
}

TEST_F(WorldTest, ChildrenInheritAndCallParentEvents) {
  h.add_room("rm_a");
  h.start();
  h.create<Grandchild>();
  log.clear();
  h.step();
  // One frame takes timer 0 from 2 to 1, so no timer entry appears, and without a sprite there is
  // no animation end.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "child_frame", "frame", "end", "draw", "screen"}));
  EXPECT_EQ(h.world.count<Logger>(), 1);  // a grandchild is a logger
  EXPECT_EQ(h.world.count<Child>(), 1);
}

// Destroys itself halfway through its own event. on_destroy runs inside the destroy() call, then
// control returns here, so the object must stay valid until the event ends, although a lookup by
// its id already finds nothing.
class SelfDestroyer : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "self_destroyer";
  void on_frame() override {
    destroy();
    note("rest_of_frame");
    if (world().find(id()) != nullptr) note("still_found");
  }
  // Must stay silent: an entry here would mean a later phase of the same frame still visited the
  // destroyed instance.
  void on_end_frame() override { note("end_after_destroy"); }
  void on_destroy() override { note("destroyed"); }
};

TEST_F(WorldTest, DestroyInsideAnEvent) {
  h.world.types.add<SelfDestroyer, rt::Instance>();
  h.add_room("rm_a");
  h.start();
  auto& d = h.create<SelfDestroyer>();
  // Copied before the step, because afterwards the test may ask about the instance by id but must
  // not touch d.
  rt::InstanceId id = d.id();
  h.world.step();
  // The rest of the event ran after the destruction event, and nobody found it since.
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed", "rest_of_frame"}));
  EXPECT_EQ(h.world.find(id), nullptr);
  EXPECT_EQ(h.world.count<SelfDestroyer>(), 0);
  // A stale id reads as no instance long after.
  h.step(5);
  EXPECT_EQ(h.world.find(id), nullptr);
}

// Asks for a room change from inside a frame. The request does not interrupt anything: "asked" is
// noted after the call, and the frame still reaches its end.
class Traveller : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "traveller";
  rt::RoomId to = rt::no_room;
  void on_frame() override {
    if (to != rt::no_room) {
      world().goto_room(to);
      note("asked");
      // Cleared so that a persistent traveller does not ask again on each frame in the new room.
      to = rt::no_room;
    }
  }
  void on_end_frame() override { note("frame_completed"); }
  void on_room_end() override { note("room_end"); }
  void on_room_start() override { note("room_start:" + world().room_name()); }
};

// Asks for the next room while the current one is still being entered. It is persistent, otherwise
// it would be left behind with the room and the count of 1 at the end of its test would fail.
class Forwarder : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "forwarder";
  void on_create() override {
    persistent = true;
    world().goto_next_room();
    note("create_continues");
  }
};

TEST_F(WorldTest, RoomChangeAskedWhileEnteringHappensBeforeTheFirstFrame) {
  h.world.types.add<Forwarder, rt::Instance>();
  auto& first = h.add_room("rm_first");
  first.placed.push_back({"forwarder", 0, 0, "Instances", 1, 1, 0, nullptr});
  auto& second = h.add_room("rm_second");
  second.placed.push_back({"logger", 0, 0, "Instances", 1, 1, 0, nullptr});
  h.start();
  EXPECT_EQ(h.world.room_name(), "rm_second");
  // The request does not cut the create event short. The second room's logger is then created, and
  // its room start follows the creation.
  EXPECT_EQ(log, (std::vector<std::string>{"create_continues", "create", "room_start"}));
  EXPECT_EQ(h.world.count<Forwarder>(), 1);
  log.clear();
  h.world.step();
  EXPECT_EQ(log.front(), "begin");  // the first frame runs in the second room
}

TEST_F(WorldTest, RoomChangeAskedMidFrame) {
  h.world.types.add<Traveller, rt::Instance>();
  h.add_room("rm_a");
  auto& b = h.add_room("rm_b");
  // The last member is a settings callback for this one placement. It runs after on_create and
  // before the room start event, so it can override what creation set.
  b.placed.push_back({"logger", 10, 20, "Instances", 1, 1, 0, [](rt::Instance& in) {
                        note("settings");
                        in.x = 99;
                      }});
  h.start("rm_a");
  auto& t = h.create<Traveller>();
  t.persistent = true;
  h.create<Logger>();  // not persistent: removed without its destruction event
  t.to = h.world.rooms.find("rm_b");
  log.clear();
  h.world.step();
  // Within a phase the traveller comes before the logger, as it was created first. The change
  // waits until drawing is done; then both old instances get room_end, and the old logger vanishes
  // with no "destroy" entry. The new logger is created and given its settings before room_start
  // runs, first for the surviving traveller and then for the logger.
  std::vector<std::string> expected = {"begin",     "asked",    "frame",      "frame_completed", "end",
                                       "draw",      "screen",   "room_end",   "room_end",        "create",
                                       "settings",  "room_start:rm_b", "room_start"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(h.world.room_name(), "rm_b");
  ASSERT_NE(h.world.first<Logger>(), nullptr);
  EXPECT_EQ(h.world.first<Logger>()->x, 99);
  // The start position is taken from the placement, before the callback moves x to 99.
  EXPECT_EQ(h.world.first<Logger>()->xstart, 10);
}

// A placement whose persistent instance is still alive must be skipped, both when its room
// restarts and when the player of the rooms comes back to it. The unchanged id proves it is the
// same instance and not a replacement.
TEST_F(WorldTest, PersistentPlacedInstanceIsNeverCreatedTwice) {
  auto& a = h.add_room("rm_first");
  a.placed.push_back({"logger", 0, 0, "Instances", 1, 1, 0, [](rt::Instance& in) { in.persistent = true; }});
  h.add_room("rm_second");
  h.start();
  rt::InstanceId id = h.world.first<Logger>()->id();
  h.world.restart_room();
  h.step();
  EXPECT_EQ(h.world.count<Logger>(), 1);
  EXPECT_EQ(h.world.first<Logger>()->id(), id);
  h.world.goto_next_room();
  h.step();
  h.world.goto_room(h.world.rooms.find("rm_first"));
  h.step();
  EXPECT_EQ(h.world.count<Logger>(), 1);
  EXPECT_EQ(h.world.first<Logger>()->id(), id);
}

// Unlike a room restart, a game restart drops persistent instances too. The placement in the first
// room then creates a new one, which the different id shows.
TEST_F(WorldTest, GameRestartBuildsEverythingAnew) {
  auto& a = h.add_room("rm_first");
  a.placed.push_back({"logger", 0, 0, "Instances", 1, 1, 0, [](rt::Instance& in) { in.persistent = true; }});
  h.add_room("rm_second");
  h.start();
  rt::InstanceId id = h.world.first<Logger>()->id();
  h.world.goto_next_room();
  h.step();
  h.world.restart_game();
  h.step();
  EXPECT_EQ(h.world.room_name(), "rm_first");
  EXPECT_EQ(h.world.count<Logger>(), 1);
  EXPECT_NE(h.world.first<Logger>()->id(), id);
}

TEST_F(WorldTest, DeactivatedInstancesRunNothingAndAreNotFound) {
  h.add_room("rm_a");
  h.start();
  // The instance kept active has no handlers, so an empty log proves that the logger did not run.
  auto& kept = h.create<Target>();
  auto& paused = h.create<Logger>(0, 0, "Enemies");
  // The predicate returns true for what stays active, compared here by address.
  h.world.deactivate_all_except([&](const rt::Instance& in) { return &in == &kept; });
  log.clear();
  h.step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h.world.count<Logger>(), 0);
  EXPECT_EQ(h.world.find(paused.id()), nullptr);
  // Deactivation hides the instance from normal lookups but keeps the same object at the same
  // address, ready to be activated again.
  EXPECT_EQ(h.world.find_even_inactive(paused.id()), &paused);
  h.world.activate_layer("Enemies");
  EXPECT_EQ(h.world.count<Logger>(), 1);
  h.world.deactivate_layer("Enemies");
  EXPECT_EQ(h.world.count<Logger>(), 0);
  h.world.activate_all();
  EXPECT_EQ(h.world.count<Logger>(), 1);
}

// A timer loses 1 per frame and fires on the frame that takes it to 0 or below. So 11.4 stands at
// 0.4 after 11 frames and fires on the 12th, while 0.5 fires on the first.
TEST_F(WorldTest, TimerRuleForWholeAndFractionalCounts) {
  struct Case {
    double set;
    int fires_on;  // the frame whose timer phase runs the event
  };
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{11.4, 12}, Case{0.5, 1}, Case{18, 18}}) {
    // A new world for each row, so no timer or instance carries over. The log is still the
    // fixture's, which is why it is cleared before counting.
    test::Harness<> t;
    t.world.types.add<Logger, rt::Instance>();
    t.add_room("rm_a");
    t.start();
    auto& l = t.create<Logger>();
    l.timer[0] = -1;
    l.timer[3] = c.set;
    log.clear();
    int fired = 0;
    // Thirty frames go well past the longest count of 18, leaving time for the timer to settle at
    // -1.
    for (int f = 1; f <= 30; ++f) {
      t.step();
      // The log is not cleared between frames, so the entry stays visible afterwards; the guard on
      // fired records just the first frame.
      if (!fired && std::find(log.begin(), log.end(), "timer3") != log.end()) fired = f;
    }
    EXPECT_EQ(fired, c.fires_on) << "timer set to " << c.set;
    EXPECT_EQ(l.timer[3], -1) << "a spent timer rests at -1";
  }
}

// Target has no timer event, yet its timers count all the same. The value 0 can be read for one
// frame before the timer comes to rest at -1.
TEST_F(WorldTest, BareTimerCountsDownToZeroThenMinusOne) {
  h.add_room("rm_a");
  h.start();
  auto& t = h.create<Target>();
  t.timer[5] = 2;
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    h.step();
    seen.push_back(t.timer[5]);
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 0, -1, -1}));
  t.timer[5] = -3;  // below 0: not counted
  h.step();
  EXPECT_EQ(t.timer[5], -3);
}

TEST_F(WorldTest, AnimationWrapsBothWaysAndRunsAnimationEnd) {
  h.add_room("rm_a");
  h.start();
  auto& l = h.create<Logger>();
  l.sprite = h.world.sprites.find("s_four");
  l.frame_speed = 0.5;  // half the sprite's own speed: a wrap every 8 frames
  log.clear();
  h.step(8);
  EXPECT_EQ(std::count(log.begin(), log.end(), "anim_end"), 1);
  EXPECT_DOUBLE_EQ(l.frame, 0);
  // Backwards from 0 the frame becomes -1 and wraps by the 4 images to 3, which counts as an
  // animation end just like a forward wrap.
  l.frame_speed = -1;
  log.clear();
  h.step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "anim_end"), 1);
  EXPECT_DOUBLE_EQ(l.frame, 3);
}

TEST_F(WorldTest, BuiltInMotionKeepsPreviousPosition) {
  h.add_room("rm_a");
  h.start();
  auto& t = h.create<Target>(100, 100);
  // The direction is given while the speed is still 0 and has to be remembered, or the speed set
  // next would take the wrong heading.
  t.set_direction(90);
  t.set_speed(2);  // up the screen
  t.gravity = 0.5;  // straight down
  h.step();
  EXPECT_DOUBLE_EQ(t.xprevious, 100);
  EXPECT_DOUBLE_EQ(t.yprevious, 100);
  EXPECT_NEAR(t.x, 100, 1e-9);
  // Gravity changes the velocity before the move; added after it, the first frame would end at 98.
  EXPECT_NEAR(t.y, 98.5, 1e-9);  // -2 + 0.5
  t.gravity = 0;
  t.set_motion(3, 0);
  // Friction also acts before the move: speed 3 becomes 2 and x reaches 102. The next frames use
  // speeds 1, 0 and 0, so x stops at 103.
  t.friction = 1;
  h.step();
  EXPECT_NEAR(t.x, 102, 1e-9);
  h.step(3);
  EXPECT_NEAR(t.x, 103, 1e-9);  // friction stops it, never reverses it
  EXPECT_DOUBLE_EQ(t.speed(), 0);
  EXPECT_DOUBLE_EQ(t.direction(), 0);
}

class Armour : public Target {
 public:
  static constexpr std::string_view type_name = "armour";
};

// The handler is registered for Target, but the instance hit is an Armour. Three frames of overlap
// give three calls, so the event repeats and is not limited to first contact. Six calls would mean
// the corner neighbour counted as well.
TEST_F(WorldTest, CollisionEventsFireForChildrenOnEveryFrameOfOverlap) {
  h.world.types.add<Armour, Target>();
  h.add_room("rm_a");
  h.start();
  rt::SpriteId box = h.world.sprites.find("s_four");
  // Covers 0 to 16 on both axes, so a neighbour starting at 15 shares one pixel column and one
  // starting at 16 shares none.
  auto& toucher = h.create<Toucher>(0, 0);
  toucher.sprite = box;
  auto& armour = h.create<Armour>(15, 0);  // overlaps by one pixel
  armour.sprite = box;
  auto& far = h.create<Target>(16, 16);  // touches only at a corner
  far.sprite = box;
  h.step(3);
  EXPECT_EQ(toucher.touches, 3);
  armour.x = 16;  // edges touching do not overlap
  h.step();
  EXPECT_EQ(toucher.touches, 3);
}

TEST_F(WorldTest, MasksScaleAndMirror) {
  rt::Sprite s;
  s.name = "s_origin";
  s.width = 20;
  s.height = 10;
  s.origin_x = 10;
  s.origin_y = 10;
  s.box_left = 2;
  s.box_top = 0;
  s.box_right = 18;
  s.box_bottom = 10;
  rt::SpriteId id = h.world.sprites.add(s);
  h.add_room("rm_a");
  h.start();
  auto& t = h.create<Target>(100, 50);
  t.sprite = id;
  // The box is placed relative to the origin: left is 100 + 2 - 10 = 92, right 100 + 18 - 10 =
  // 108, top 50 + 0 - 10 = 40 and bottom 50 + 10 - 10 = 50.
  rt::Box b = t.box();
  EXPECT_EQ(b.left, 92);
  EXPECT_EQ(b.right, 108);
  EXPECT_EQ(b.top, 40);
  EXPECT_EQ(b.bottom, 50);
  t.xscale = -2;
  t.yscale = -1;
  // A negative scale mirrors around the origin and swaps the edges, and the box must put them back
  // in order. The old left edge lands at 100 + (2 - 10) * -2 = 116 and becomes the right one; the
  // old top lands at 50 + 10 = 60 and becomes the bottom.
  b = t.box();
  EXPECT_EQ(b.left, 84);
  EXPECT_EQ(b.right, 116);
  EXPECT_EQ(b.top, 50);
  EXPECT_EQ(b.bottom, 60);
}

TEST_F(WorldTest, TypesByNameAndFields) {
  // An unknown name is an ordinary answer for find() but an error for id(), whose message names
  // the type that was asked for.
  EXPECT_EQ(h.world.types.find("nothing"), rt::no_type);
  EXPECT_THROW(h.world.types.id("nothing"), std::out_of_range);
  try {
    h.world.types.id("o_nowhere");
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("o_nowhere"), std::string::npos);
  }
  // The relation goes from child to ancestor over two levels, and does not hold the other way
  // round.
  EXPECT_TRUE(h.world.types.is_a(h.world.types.id("grandchild"), h.world.types.id("logger")));
  EXPECT_FALSE(h.world.types.is_a(h.world.types.id("logger"), h.world.types.id("child")));
  h.add_room("rm_a");
  h.start();
  auto& t = h.create<Target>();
  const rt::Field* hp = h.world.types.field(t.type(), "hp");
  ASSERT_NE(hp, nullptr);
  EXPECT_TRUE(hp->set(t, 7.0));
  // A value of the wrong type is refused by returning false and leaves the field as it was, so hp
  // is still 7 below.
  EXPECT_FALSE(hp->set(t, std::string("seven")));
  EXPECT_EQ(t.hp, 7);
  // Numbers are accepted for a flag, with 1.0 read as true.
  EXPECT_TRUE(h.world.types.field(t.type(), "armed")->set(t, 1.0));
  EXPECT_TRUE(t.armed);
  EXPECT_TRUE(h.world.types.field(t.type(), "label")->set(t, std::string("north")));
  EXPECT_EQ(std::get<std::string>(h.field(t, "label")), "north");
}

TEST_F(WorldTest, RegisteringAKindTwiceIsRefused) {
  // SetUp has already registered Logger. The extra parentheses keep the macro from splitting its
  // arguments at the comma between the template arguments.
  EXPECT_THROW((h.world.types.add<Logger, rt::Instance>()), std::invalid_argument);
}

// A larger depth lies further back and is drawn earlier. A layer that neither the room nor the
// table of known layers has is made in front of the existing ones, with a log message.
TEST_F(WorldTest, LayersAreMadeOnDemandAndDrawnDeepestFirst) {
  auto& room = h.add_room("rm_a");
  room.layers = {{"Back", 100}, {"Front", -100}};
  h.start();
  rt::SpriteId box = h.world.sprites.find("s_four");
  // The x positions 1, 2 and 3 serve as labels, so the draw commands can be told apart below.
  auto& front = h.create<Target>(1, 0, "Front");
  auto& back = h.create<Target>(2, 0, "Back");
  auto& top = h.create<Target>(3, 0, "Effects");
  for (rt::Instance* in : {static_cast<rt::Instance*>(&front), static_cast<rt::Instance*>(&back),
                           static_cast<rt::Instance*>(&top)}) {
    in->sprite = box;
  }
  EXPECT_LT(top.depth, front.depth);
  EXPECT_TRUE(h.world.log.contains("no layer 'Effects'"));
  h.world.known_layers["Far"] = 500;  // a layer the game knows takes its depth from the table
  auto& far = h.create<Target>(4, 0, "Far");
  EXPECT_EQ(far.depth, 500);
  EXPECT_FALSE(h.world.log.contains("no layer 'Far'"));
  h.step();
  // Three commands, because the instance on "Far" has no sprite. The qualified name is the
  // runtime's draw target, not the Target kind of these tests.
  auto cmds = h.draws(rt::Target::world);
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].x, 2);
  EXPECT_EQ(cmds[1].x, 1);
  EXPECT_EQ(cmds[2].x, 3);
  // Moving to another layer updates the depth at once, without a step.
  h.world.move_to_layer(top, "Back");
  EXPECT_EQ(top.depth, 100);
}

TEST_F(WorldTest, InstancesOutOfViewAreNotDrawn) {
  h.add_room("rm_a", 4000, 4000);
  h.start();
  rt::SpriteId box = h.world.sprites.find("s_four");
  struct Case {
    double x, y;
    bool drawn;
  };
  // The view is the screen's size at the room's top-left corner; the sprite is 16 px across.
  const Case cases[] = {{100, 100, true},  {-15, 100, true},   {-20, 100, false},
                        {639, 359, true},  {700, 100, false},  {100, 3000, false}};
  // Holds the x of the visible rows in creation order, which is also the expected drawing order as
  // they share one layer.
  std::vector<double> seen;
  for (const Case& c : cases) {
    h.create<Target>(c.x, c.y, "Instances").sprite = box;
    if (c.drawn) seen.push_back(c.x);
  }
  auto drawn_at = [&] {
    std::vector<double> xs;
    for (const rt::DrawCmd& cmd : h.draws(rt::Target::world)) xs.push_back(cmd.x);
    return xs;
  };
  h.step();
  EXPECT_EQ(drawn_at(), seen);
  // The view now starts at 650. The sprite at 639 reaches to 655 and still shows, and the one at
  // 700 comes into view.
  h.world.view.x = 650;  // the view moves on to the one to the right
  h.step();
  EXPECT_EQ(drawn_at(), (std::vector<double>{639, 700}));
}

// One bad placement must not stop the room from loading: the logger listed after it is still
// created.
TEST_F(WorldTest, UnknownPlacedTypeIsLeftOutWithAMessage) {
  auto& room = h.add_room("rm_a");
  room.placed.push_back({"o_missing", 0, 0, "Instances", 1, 1, 0, nullptr});
  room.placed.push_back({"logger", 0, 0, "Instances", 1, 1, 0, nullptr});
  h.start();
  EXPECT_EQ(h.world.count<Logger>(), 1);
  EXPECT_TRUE(h.world.log.contains("unknown object type 'o_missing'"));
}

class Caterpillar : public Target {
 public:
  static constexpr std::string_view type_name = "caterpillar";
  bool turn = false;
  void on_create() override {
    note("caterpillar_create");
    hp = 3;
  }
  void on_destroy() override { note("caterpillar_destroy"); }
  void on_frame() override {
    if (!turn) return;
    // Runs the old kind's on_destroy and the new kind's on_create before returning. From here on
    // this is the destroyed old object, so further changes must go through the returned reference.
    Instance& now = world().change_kind(*this, world().types.id("moth"));
    note(destroyed() ? "old_self_gone" : "old_self_here");
    now.x += 1;  // the rest of the event works on the new kind
  }
};

// Sets its own hp and timer in on_create. The change happens in the frame phase, after that
// frame's timers have run, so the timer starts counting on the next frame.
class Moth : public Target {
 public:
  static constexpr std::string_view type_name = "moth";
  void on_create() override {
    note("moth_create");
    hp = 10;
    timer[0] = 1;
  }
  void on_end_frame() override { note("moth_end"); }
};

// A kind change keeps the id, the position and the place in creation order; the old kind's
// destruction and the new kind's creation run, and the rest of the frame runs on the new kind.
TEST_F(WorldTest, AKindChangeKeepsTheInstanceAndRunsTheNewKind) {
  h.world.types.add<Caterpillar, Target>();
  h.world.types.add<Moth, Target>();
  h.add_room("rm_a");
  h.start();
  // Stands before the caterpillar in creation order, with another target after it, so a moth
  // appended at the end of the list would be noticed.
  auto& before = h.create<Target>(0, 0);
  auto& c = h.create<Caterpillar>(40, 50);
  auto& after = h.create<Target>(0, 0);
  c.sprite = h.world.sprites.find("s_four");
  auto& toucher = h.create<Toucher>(40, 50);
  toucher.sprite = c.sprite;
  // Saved now because c refers to the old object, which the step replaces; the moth is looked up
  // by this id.
  const rt::InstanceId id = c.id();
  // Differs from both kinds' start values, so the 10 checked later cannot have been carried over.
  c.hp = 1;
  c.turn = true;
  log.clear();
  h.world.step();
  EXPECT_EQ(log, (std::vector<std::string>{"caterpillar_destroy", "moth_create", "old_self_gone", "moth_end"}));
  auto* moth = h.world.find_as<Moth>(id);
  ASSERT_NE(moth, nullptr);
  EXPECT_EQ(h.world.count<Caterpillar>(), 0);
  EXPECT_EQ(h.world.count<Moth>(), 1);
  EXPECT_DOUBLE_EQ(moth->x, 41);
  EXPECT_DOUBLE_EQ(moth->y, 50);
  EXPECT_DOUBLE_EQ(moth->hp, 10) << "its own start values";
  EXPECT_EQ(moth->sprite, h.world.sprites.find("s_four")) << "what the runtime keeps stays";
  EXPECT_EQ(toucher.touches, 1) << "its collisions ran this very frame";
  std::vector<rt::InstanceId> order;
  h.world.each<Target>([&](Target& t) { order.push_back(t.id()); });
  EXPECT_EQ(order, (std::vector<rt::InstanceId>{before.id(), id, after.id()}));
  h.step(2);
  EXPECT_EQ(moth->timer[0], -1) << "its timers run on";
  EXPECT_EQ(h.world.find(id), moth);
}

}  // namespace
