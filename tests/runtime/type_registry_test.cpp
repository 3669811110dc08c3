/*
 * Registers small class trees in different orders and checks that parents, ancestors and collision
 * handlers come out the same once the registry is sealed. Handlers write to a shared list through
 * a global pointer, which a test sets before it steps the world and clears afterwards. A seal with
 * names still unknown must fail and leave the registry open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace {

// Global because handlers take only the two instances and have no other way to reach the test's
// list. They use it unchecked, so it must be set before a step that can lead to a collision.
std::vector<std::string>* contacts = nullptr;

class Partner : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "partner";
};

class Base : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "base";
  // Writes the name of the instance it runs on, so an inherited call shows up as "base met leaf"
  // and not as "base met base".
  void met(Partner&) { contacts->push_back("base met " + std::string(type_name_of())); }
};

class Middle : public Base {
 public:
  static constexpr std::string_view type_name = "middle";
};

class Leaf : public Middle {
 public:
  static constexpr std::string_view type_name = "leaf";
  void met_own(Partner&) { contacts->push_back("leaf's own"); }
};

class Stray : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "stray";
};

// Its parent and both of its collision partners can be left out of the registry, which gives the
// seal test several unknown names from one kind.
class Lost : public Stray {
 public:
  static constexpr std::string_view type_name = "lost";
  void met(Partner&) {}
  void met_stray(Stray&) {}
};

using Registration = void (*)(rt::TypeRegistry&);

void base_first(rt::TypeRegistry& t) {
  t.add<Partner, rt::Instance>();
  t.add<Base, rt::Instance>().on_collision(&Base::met);
  t.add<Middle, Base>();
  t.add<Leaf, Middle>();
}

// The reverse of base_first: children name parents that are not registered yet, so those links can
// be settled only later.
void leaf_first(rt::TypeRegistry& t) {
  t.add<Leaf, Middle>();
  t.add<Middle, Base>();
  t.add<Base, rt::Instance>().on_collision(&Base::met);
  t.add<Partner, rt::Instance>();
}

// Each kind on top of a partner for one frame: who met whom, in creation order.
std::vector<std::string> meetings(Registration registration) {
  std::vector<std::string> seen;
  contacts = &seen;
  test::Harness<> h;
  registration(h.world.types);
  h.world.types.seal();
  rt::SpriteId box = h.add_sprite("s_box", 16, 16);
  h.add_room("rm_a");
  h.start();
  // A braced list is evaluated from left to right, which fixes the creation order and with it the
  // expected order of the meetings.
  for (rt::Instance* in : std::vector<rt::Instance*>{&h.create<Partner>(), &h.create<Base>(), &h.create<Middle>(),
                                                     &h.create<Leaf>()}) {
    in->sprite = box;
  }
  h.step();
  // The pointer refers to a local list, so it is cleared before that list goes away.
  contacts = nullptr;
  return seen;
}

TEST(TypeRegistry, KindsRegisteredInAnyOrderGiveTheSameTreeAndDispatch) {
  // Only Base registers a handler; the other two entries come from kinds that inherit it.
  const std::vector<std::string> expected = {"base met base", "base met middle", "base met leaf"};
  EXPECT_EQ(meetings(base_first), expected);
  EXPECT_EQ(meetings(leaf_first), expected);

  for (Registration registration : {base_first, leaf_first}) {
    rt::TypeRegistry t;
    registration(t);
    t.seal();
    const rt::TypeId leaf = t.id("leaf"), middle = t.id("middle"), base = t.id("base");
    EXPECT_TRUE(t.is_a(leaf, base));
    EXPECT_TRUE(t.is_a(leaf, middle));
    EXPECT_FALSE(t.is_a(base, leaf));
    // The list starts with the kind itself and goes up from the nearest parent.
    EXPECT_EQ(t.info(leaf).ancestors, (std::vector<rt::TypeId>{leaf, middle, base}));
    EXPECT_EQ(t.info(leaf).parent, middle);
  }
}

TEST(TypeRegistry, AHandlerOnAParentReachesChildrenRegisteredBeforeItAndAChildsOwnReplacesIt) {
  std::vector<std::string> seen;
  contacts = &seen;
  test::Harness<> h;
  h.world.types.add<Leaf, Middle>().on_collision(&Leaf::met_own);
  h.world.types.add<Middle, Base>();
  h.world.types.add<Partner, rt::Instance>();
  h.world.types.add<Base, rt::Instance>().on_collision(&Base::met);  // after both children
  rt::SpriteId box = h.add_sprite("s_box", 16, 16);
  h.add_room("rm_a");
  h.start();
  for (rt::Instance* in : std::vector<rt::Instance*>{&h.create<Partner>(), &h.create<Middle>(), &h.create<Leaf>()}) {
    in->sprite = box;
  }
  h.step();
  contacts = nullptr;
  // Leaf appears once: its own handler for the partner takes the place of the inherited one and
  // does not run in addition to it.
  EXPECT_EQ(seen, (std::vector<std::string>{"base met middle", "leaf's own"}));
}

TEST(TypeRegistry, TheSealListsEveryUnknownParentAndPartner) {
  rt::TypeRegistry t;
  t.add<Lost, Stray>().on_collision(&Lost::met).on_collision(&Lost::met_stray);  // neither partner is in
  t.add<Leaf, Middle>();
  try {
    // One exception has to name all the missing parents and partners, so that a single run shows
    // everything left to register.
    t.seal();
    FAIL() << "the seal let unknown names through";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    for (const char* name : {"parent 'stray' of 'lost'", "parent 'middle' of 'leaf'", "collision partner 'partner' of 'lost'",
                             "collision partner 'stray' of 'lost'"}) {
      EXPECT_NE(message.find(name), std::string::npos) << name << " missing from: " << message;
    }
  }
  // A failed seal leaves the registry open, so the missing kinds can still be added and the seal
  // tried again.
  EXPECT_FALSE(t.sealed());
  t.add<Stray, rt::Instance>();
  t.add<Partner, rt::Instance>();
  // Registered directly under Instance, though the class derives from Base, so that Base need not
  // be registered for the second seal.
  t.add<Middle, rt::Instance>();
  EXPECT_NO_THROW(t.seal());
  EXPECT_TRUE(t.is_a(t.id("lost"), t.id("stray")));
}

}  // namespace
