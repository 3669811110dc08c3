#include <gtest/gtest.h>

#include <set>

#include "player/player_animation.hpp"
#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"
#include "runtime/look.hpp"

namespace {

struct Catalogue {
  rt::SpriteCatalogue sprites;
  Catalogue() {
    const std::string file = std::string(MURVELLINE_ASSETS) + "/sprites.csv";
    const std::optional<std::string> text = rt::read_text_file(file);
    EXPECT_TRUE(text) << file;
    if (text) sprites.load_csv(*text, file);
  }
  const rt::Sprite& sprite(const std::string& name) const { return *sprites.get(sprites.find(name)); }
  rt::Look look(const std::string& name) const {
    std::string error;
    std::optional<rt::Look> l = rt::parse_look(sprite(name).look, error);
    EXPECT_TRUE(l) << name << ": " << error;
    return l.value_or(rt::Look{});
  }
  std::vector<rt::Image> frames(const std::string& name) const {
    std::vector<std::string> problems;
    return rt::sprite_frames(sprite(name), "", nullptr, problems);
  }
};

bool shows(const std::vector<rt::Image>& frames, std::uint32_t color) {
  for (const rt::Image& f : frames) {
    for (std::uint32_t p : f.pixels) {
      if (p == color) return true;
    }
  }
  return false;
}

// Every pose of a skin wears that skin's coat, skin and headwear colours and its headwear, so
// a change of skin shows on every pose; the five skins share none of them.
TEST(SkinArt, EverySkinsPaletteOnEveryPoseAndNoTwoSkinsAlike) {
  Catalogue c;
  std::set<std::uint32_t> coats;
  std::set<rt::Head> heads;
  for (int skin = 0; skin < skin_count; ++skin) {
    const std::string idle = skin_sprite_name(skin, slot_idle);
    const rt::Look own = c.look(idle);
    ASSERT_TRUE(own.color && own.color2 && own.stripe) << idle << " names its colours";
    coats.insert(*own.color);
    heads.insert(own.head);
    for (int slot = 0; slot < skin_slot_count; ++slot) {
      const std::string name = skin_sprite_name(skin, slot);
      if (name.empty()) continue;
      const rt::Look look = c.look(name);
      EXPECT_EQ(look.color, own.color) << name;
      EXPECT_EQ(look.color2, own.color2) << name;
      EXPECT_EQ(look.stripe, own.stripe) << name;
      EXPECT_EQ(look.head, own.head) << name;
      const auto frames = c.frames(name);
      EXPECT_TRUE(shows(frames, *own.color)) << name << " does not show its coat";
      EXPECT_TRUE(shows(frames, *own.color2)) << name << " does not show its face or hands";
    }
  }
  EXPECT_EQ(coats.size(), static_cast<std::size_t>(skin_count));
  EXPECT_EQ(heads.size(), static_cast<std::size_t>(skin_count));
  // The two ladder poses serve every skin, so they wear no skin's coat: seen from behind, in
  // a climbing cloak of their own.
  for (const char* shared : {"s_player_ladder_climb", "s_player_ladder_climb_shoot"}) {
    const auto frames = c.frames(shared);
    for (std::uint32_t coat : coats) EXPECT_FALSE(shows(frames, coat)) << shared;
    EXPECT_EQ(c.look(shared).pose, rt::Pose::ladder) << shared;
  }
}

// The pose table stops the airborne poses on frame 0 while rising and frame 1 otherwise.
TEST(SkinArt, AirbornePosesRiseOnFrameZeroAndFallOnFrameOne) {
  Catalogue c;
  for (int skin = 0; skin < skin_count; ++skin) {
    for (int slot : {slot_jump, slot_shoot_jump, slot_shoot_jump_up, slot_shoot_jump_down}) {
      const std::string name = skin_sprite_name(skin, slot);
      const auto frames = c.frames(name);
      ASSERT_GE(frames.size(), 2u) << name;
      EXPECT_NE(frames[0].pixels, frames[1].pixels) << name;
      EXPECT_EQ(c.look(name).pose, rt::Pose::jump) << name;
    }
  }
}

}  // namespace
