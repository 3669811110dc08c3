/*
 * Runs scripts by name on an instance and checks what ran and what was logged. The fixture
 * registers two kinds and three scripts and starts a room before each test. The two walker scripts
 * append their name to the walker they run on, so its list shows which ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace {

class Walker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "walker";
  std::vector<std::string> ran;
};

class Flyer : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "flyer";
};

void walk(Walker& w) { w.ran.push_back("walk"); }
void rest(Walker& w) { w.ran.push_back("rest"); }
void glide(Flyer&) {}

struct ScriptTableTest : ::testing::Test {
  test::Harness<> h;
  void SetUp() override {
    h.world.types.add<Walker, rt::Instance>();
    h.world.types.add<Flyer, rt::Instance>();
    h.world.scripts.add("walk", walk);
    h.world.scripts.add("rest", rest);
    h.world.scripts.add("glide", glide);
    h.add_room("rm_a");
    h.start();
  }
};

TEST_F(ScriptTableTest, AnEntryRunsItsScriptAndFollowsANewName) {
  auto& w = h.create<Walker>();
  rt::ScriptRef entry = "walk";
  EXPECT_TRUE(h.world.scripts.run(entry, w, 1));
  EXPECT_TRUE(h.world.scripts.run(entry, w, 1));
  // The entry has already run twice as "walk" before it is renamed, so anything kept from the old
  // name would show up as a third "walk" in the list.
  entry = std::string("rest");
  EXPECT_TRUE(h.world.scripts.run(entry, w, 1));
  rt::ScriptRef copy = entry;
  EXPECT_TRUE(h.world.scripts.run(copy, w, 1));
  EXPECT_EQ(w.ran, (std::vector<std::string>{"walk", "walk", "rest", "rest"}));
}

TEST_F(ScriptTableTest, AMissingOrForeignScriptRunsNothingAndIsReportedOnceWithKindAndState) {
  auto& w = h.create<Walker>();
  struct Case {
    const char* name;
    const char* report;  // nullptr: nothing is reported
  };
  const Case cases[] = {
      {"", nullptr},
      {"swim", "'walker' state 3 names script 'swim', which does not exist"},
      {"glide", "'walker' state 3 names script 'glide', which is for another kind"},
  };
  // An entry is run twice but at most one line is expected, so the report comes once per entry and
  // not once per call. The log is cleared first to make the count belong to this case.
  for (const Case& c : cases) {
    h.world.log.clear();
    rt::ScriptRef entry = c.name;
    EXPECT_FALSE(h.world.scripts.run(entry, w, 3)) << c.name;
    EXPECT_FALSE(h.world.scripts.run(entry, w, 3)) << c.name;
    if (c.report) {
      ASSERT_EQ(h.world.log.lines().size(), 1u) << c.name;
      EXPECT_EQ(h.world.log.lines()[0].text, c.report);
    } else {
      EXPECT_TRUE(h.world.log.lines().empty());
    }
  }
  EXPECT_TRUE(w.ran.empty());
  // "walk" is already in the table from SetUp, and a second script under the same name is refused
  // with an exception.
  EXPECT_THROW(h.world.scripts.add("walk", walk), std::invalid_argument);
}

}  // namespace
