/*
 * Parses small settings programs, runs them on a live instance and compares the instance and the
 * log with what was expected. A fresh world with one vent is built for each run: text goes through
 * the parser, the resulting program is run on the vent, and names the runtime does not know itself
 * are looked up through two callbacks. Other tests stop at the parser's error text, or check a
 * program against a type without running it.
 */
#include "runtime/settings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "support/harness.hpp"

namespace {

class Vent : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "vent";
  double time_to_on = 180;
  double spd = 8;
  double target_x = 0, target_y = 0, target_room = -1, target_enemy = -1, my_music = 0;
  bool can_move = true;
  std::string txt;
  // Copies the default 180 into the timer at creation, before settings run. A later time_to_on =
  // 270 therefore leaves timer[1] at 180 unless the settings set the timer too.
  void on_create() override { timer[1] = time_to_on; }
};

// One started world with one vent in it. The lookup callback keeps a pointer to this object, so it
// has to stay where it was built: a copy would still read the flag of the first one.
struct SettingsWorld {
  test::Harness<> h;
  bool mobile = false;
  rt::SettingsNames names;
  // Kept as an id and not as a pointer, because settings may remove the vent; get() then returns
  // null.
  rt::InstanceId vent = rt::noone;

  SettingsWorld() {
    // Settings reach these members through the names given here. A name that is neither registered
    // nor built into the instance is reported as "has no variable".
    h.world.types.add<Vent, rt::Instance>()
        .field("time_to_on", &Vent::time_to_on)
        .field("spd", &Vent::spd)
        .field("target_x", &Vent::target_x)
        .field("target_y", &Vent::target_y)
        .field("target_room", &Vent::target_room)
        .field("target_enemy", &Vent::target_enemy)
        .field("my_music", &Vent::my_music)
        .field("can_move", &Vent::can_move)
        .field("txt", &Vent::txt);
    rt::Sprite block;
    block.name = "s_block";
    h.world.sprites.add(block);
    h.add_room("rm_other");
    // The room size is what W and H mean in the cases below: 1000 and 500.
    h.add_room("rm_test", 1000, 500);
    h.start("rm_test");
    // Reads the flag at lookup time, so a test can set mobile after construction. An empty result
    // means the name is unknown, which ends up in the log as "unknown name".
    names.value = [this](rt::World&, std::string_view n) -> std::optional<rt::Value> {
      if (n == "global.runs_on_mobile") return mobile;
      if (n == "a_music_cave") return 7.0;
      return std::nullopt;
    };
    // Only text with exactly one argument is answered. Anything else gives an empty result, so
    // mystery(1) is logged as an unknown function.
    names.call = [](rt::World&, std::string_view fn, const std::vector<rt::Value>& args) -> std::optional<rt::Value> {
      if (fn == "text" && args.size() == 1) return "T:" + rt::as_string(args[0], "?");
      return std::nullopt;
    };
    // The start position feeds the expected numbers: x + 16 is 80 and ystart - 196 is -164.
    vent = h.create<Vent>(64, 32).id();
  }
  Vent* get() { return h.world.find_as<Vent>(vent); }
  // A failed ASSERT here returns from this helper and not from the test that called it, so callers
  // check get() again before they use the vent.
  void run(const std::string& text) {
    rt::SettingsParse parsed = rt::parse_settings(text);
    ASSERT_TRUE(parsed.program) << text << ": " << parsed.problem;
    Vent* v = get();
    ASSERT_TRUE(v);
    // The last argument names the source of the settings and becomes the start of a logged line.
    rt::run_settings(*parsed.program, *v, names, "rm_test.tmj: object 3 (vent)");
  }
};

TEST(Settings, StatementsAndTheirResults) {
  struct Case {
    const char* settings;
    bool mobile;
    std::function<void(SettingsWorld&, Vent&)> check;
  };
  // Semicolons and line breaks both separate statements, but a semicolon inside quotes belongs to
  // the text. Arithmetic follows the usual precedence and keeps fractions: 2 + 3 * 4 - (1 - 2) / 2
  // is 2 + 12 + 0.5, which is 14.5.
  const std::vector<Case> cases = {
      {"time_to_on = 270; can_move = false", false,
       [](SettingsWorld&, Vent& v) {
         EXPECT_EQ(v.time_to_on, 270);
         EXPECT_FALSE(v.can_move);
         EXPECT_EQ(v.timer[1], 180);  // what the creation event did with the default stays
       }},
      {"txt = \"a; \\\"quoted\\\" text\"", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.txt, "a; \"quoted\" text"); }},
      {"target_room = rm_other; target_enemy = vent", false,
       [](SettingsWorld& w, Vent& v) {
         // Rooms and kinds can be named directly; the field then holds their numeric id.
         EXPECT_EQ(v.target_room, w.h.world.rooms.find("rm_other"));
         EXPECT_EQ(v.target_enemy, w.h.world.types.id_of<Vent>());
       }},
      {"my_music = a_music_cave\n", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.my_music, 7); }},
      {"my_music = -4", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.my_music, -4); }},
      {"my_music = noone", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.my_music, -4); }},
      {"txt = text(\"sign_shoot\")", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.txt, "T:sign_shoot"); }},
      {"target_x = W; target_y = H - 8", false,
       [](SettingsWorld&, Vent& v) {
         EXPECT_EQ(v.target_x, 1000);
         EXPECT_EQ(v.target_y, 492);
       }},
      {"x = x + 16\ntarget_y = ystart - 196\ntarget_x = view_width / 2", false,
       [](SettingsWorld&, Vent& v) {
         // Statements run in order on the live instance, and the x on the right is the old value,
         // 64. The expected 320 is half of a view 640 wide.
         EXPECT_EQ(v.x, 80);
         EXPECT_EQ(v.target_y, -164);
         EXPECT_EQ(v.target_x, 320);
       }},
      {"negate spd", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.spd, -8); }},
      {"time_to_on = 270; timer[1] = time_to_on / 2.8", false,
       [](SettingsWorld&, Vent& v) { EXPECT_DOUBLE_EQ(v.timer[1], 270 / 2.8); }},
      {"spd = 2 + 3 * 4 - (1 - 2) / 2", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.spd, 14.5); }},
      {"spd = random(2, 3)", false,
       [](SettingsWorld&, Vent& v) {
         // The low end is included and the high end is not.
         EXPECT_GE(v.spd, 2);
         EXPECT_LT(v.spd, 3);
       }},
      {"txt = global.runs_on_mobile ? \"m\" : \"d\"", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.txt, "d"); }},
      {"txt = global.runs_on_mobile ? \"m\" : \"d\"", true, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.txt, "m"); }},
      {"if global.runs_on_mobile: remove; spd = 1", false, [](SettingsWorld&, Vent& v) { EXPECT_EQ(v.spd, 1); }},
      {"sprite = s_block; mask = s_block; alpha = 0.5; hspeed = 2; vspeed = -1; gravity = 0.1", false,
       [](SettingsWorld& w, Vent& v) {
         // These belong to the base instance and work without being registered for the vent.
         // Setting vspeed after hspeed must leave the horizontal part at 2, which is why both are
         // read back.
         EXPECT_EQ(v.sprite, w.h.world.sprites.find("s_block"));
         EXPECT_EQ(v.mask, v.sprite);
         EXPECT_EQ(v.alpha, 0.5);
         EXPECT_EQ(v.hspeed(), 2);
         EXPECT_EQ(v.vspeed(), -1);
         EXPECT_EQ(v.gravity, 0.1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    SettingsWorld w;
    w.mobile = c.mobile;
    w.run(c.settings);
    ASSERT_TRUE(w.get());
    c.check(w, *w.get());
    // The message is built only when the check fails, so the first line is read only when there is
    // one.
    EXPECT_TRUE(w.h.world.log.lines().empty()) << w.h.world.log.lines()[0].text;
  }
}

TEST(Settings, RemovalEndsTheList) {
  SettingsWorld w;
  w.mobile = true;
  // Taken before the run, because get() returns null once the vent has been removed.
  Vent* v = w.get();
  w.run("spd = 1; if global.runs_on_mobile: remove; spd = 2");
  EXPECT_EQ(w.get(), nullptr);
  EXPECT_EQ(v->spd, 1);  // still in memory until the frame ends
}

TEST(Settings, RandomDrawsComeFromTheWorldsGenerator) {
  // Both draws build their own world and seed it with 42. They can be relied on to match only if
  // random() takes its numbers from that world's generator.
  auto draw = [] {
    SettingsWorld w;
    w.h.world.random.seed(42);
    w.run("spd = random(0.07, 0.1)");
    return w.get()->spd;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(Settings, AStatementThatCannotRunIsLoggedAndTheListGoesOn) {
  struct Case {
    const char* statement;
    const char* logged;
  };
  // The logged text is matched as a part of the line, so these hold just the telling words.
  const std::vector<Case> cases = {
      {"nosuch = 1", "vent has no variable 'nosuch'"},
      {"spd = \"fast\"", "'spd' of vent cannot hold that kind of value"},
      {"txt = 5", "'txt' of vent cannot hold that kind of value"},
      {"spd = no_such_name", "unknown name 'no_such_name'"},
      {"spd = 1 / 0", "division by zero"},
      {"spd = mystery(1)", "unknown function 'mystery'"},
      {"spd = random(1)", "random takes two numbers"},
      {"xstart = 5", "'xstart' cannot be set"},
      {"negate txt", "needs a number"},
      {"if \"yes\": remove", "a condition needs a number or a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    SettingsWorld w;
    // The extra statement proves that the list goes on after the failure. The cases that try to
    // set spd must also leave it at its default of 8, so a failed assignment changes nothing.
    w.run(std::string(c.statement) + "; time_to_on = 5");
    ASSERT_TRUE(w.get());
    EXPECT_EQ(w.get()->time_to_on, 5);
    EXPECT_EQ(w.get()->spd, 8);
    ASSERT_EQ(w.h.world.log.lines().size(), 1u);
    const std::string& line = w.h.world.log.lines()[0].text;
    // rfind with position 0 tests whether the line starts with this text. The column is 1 because
    // the failing statement comes first, even when the fault is in its value.
    EXPECT_EQ(line.rfind("rm_test.tmj: object 3 (vent): settings, column 1: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
  }
}

TEST(Settings, ParseErrorsNameTheColumnAndWhatWasExpected) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // Columns count from 1: "spd = " is six characters long, so a missing value is reported at
  // column 7. The last two cases nest 200 deep, by brackets and by minus signs, and must be
  // refused with an ordinary error.
  const std::vector<Case> cases = {
      {"spd = ", "column 7: expected a value, found the end"},
      {"spd 5", "column 5: expected '=', found number"},
      {"timer[12] = 1", "column 7: expected a timer number from 0 to 11, found number"},
      {"timer[1.5] = 1", "column 7: expected a timer number from 0 to 11"},
      {"txt = \"open", "column 7: the text has no closing '\"'"},
      {"spd = (1 + 2", "column 13: expected ')', found the end"},
      {"spd = 1 spd = 2", "column 9: expected ';' or a line break, found 'spd'"},
      {"spd = 1 @ 2", "column 9: unexpected character '@'"},
      {"spd = 1.2.3", "column 7: '1.2.3' is not a number"},
      {"if can_move remove", "column 13: expected ':', found 'remove'"},
      {"= 4", "column 1: expected a statement"},
      {"spd = " + std::string(200, '('), "expected less deeply nested"},
      {"spd = " + std::string(200, '-') + "1", "expected less deeply nested"},
  };
  for (const Case& c : cases) {
    rt::SettingsParse parsed = rt::parse_settings(c.text);
    EXPECT_FALSE(parsed.program) << c.text;
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << c.text << " gave: " << parsed.problem;
  }
  // Empty text, or separators with nothing between them, is a valid program and not an error.
  EXPECT_TRUE(rt::parse_settings("").program);
  EXPECT_TRUE(rt::parse_settings(" ;\n; ").program);
}

TEST(Settings, CheckingFindsWhatRunningWouldMeet) {
  SettingsWorld w;
  rt::TypeId vent = w.h.world.types.id_of<Vent>();
  // The program is dereferenced unchecked, so the texts passed in must parse.
  auto problems = [&](const char* text, rt::TypeId type) {
    return rt::check_settings(*rt::parse_settings(text).program, w.h.world, type, w.names);
  };
  EXPECT_TRUE(problems("spd = W + random(1, 2); target_room = rm_other; my_music = a_music_cave; negate spd", vent)
                  .empty());
  // All four problems are listed in one pass. Unlike a logged run, a fault in a value is placed at
  // the value: the second statement starts at column 13, but rm_missing is reported at column 19.
  EXPECT_EQ(problems("nosuch = 1; spd = rm_missing; xstart = 1; spd = random(1)", vent),
            (std::vector<std::string>{"column 1: vent has no variable 'nosuch'", "column 19: unknown name 'rm_missing'",
                                      "column 31: 'xstart' cannot be set",
                                      "column 49: random takes two numbers, a low and a high"}));
  // Without the instance's type a name may be a field: only what is surely wrong is reported.
  EXPECT_EQ(problems("nosuch = unknown; xstart = 1", rt::no_type),
            std::vector<std::string>{"column 19: 'xstart' cannot be set"});
}

}  // namespace
