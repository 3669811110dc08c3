/*
 * Paints small figures from look strings and judges the resulting pixels. The pose and cycle tests
 * reduce two frames to opaque or clear and hold the share of differing pixels against a minimum,
 * while the mirror test compares them pixel by pixel. The shading tests work on colour instead,
 * comparing brightness with the tones of a colour's ramp, and the last test only parses.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/look.hpp"
#include "runtime/painter.hpp"

namespace {

// Parses the look and paints it at 20 by 24 pixels. A look that does not parse records a failure
// and gives an empty vector, so the optional is not dereferenced when it holds nothing.
std::vector<rt::Image> paint(const std::string& text, int frames) {
  std::string error;
  auto look = rt::parse_look(text, error);
  EXPECT_TRUE(look) << text << ": " << error;
  return look ? rt::paint_look(*look, 20, 24, frames, "s_test") : std::vector<rt::Image>{};
}

// The share of the two silhouettes' pixels that only one of them covers.
double mask_difference(const rt::Image& a, const rt::Image& b) {
  int either = 0, one = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    // Any alpha above zero counts as covered, so colour and partial transparency play no part.
    // With 100 pixels covered by at least one image and 15 of them by just one, the result is
    // 0.15.
    const bool in_a = rt::alpha_of(a.pixels[i]) > 0, in_b = rt::alpha_of(b.pixels[i]) > 0;
    either += in_a || in_b;
    one += in_a != in_b;
  }
  // Two fully clear images have no covered pixels to divide by and count as equal.
  return either ? static_cast<double>(one) / either : 0;
}

// The leading space matters, as this is appended straight to the pose text. Both sides of a
// comparison get the same colours and hat, so a difference comes from the pose or aim.
constexpr const char* skin = " color=brown color2=peach stripe=dark head=hat";

// Poses a player must tell apart differ in their outline, not only in a colour.
TEST(Figure, PosesAPlayerTellsApartHaveOwnSilhouettes) {
  struct Case {
    const char* what;
    const char* a;
    int a_frames, a_frame;
    const char* b;
    int b_frames, b_frame;
    // Smallest accepted share of differing pixels. It is lower for the rows that only change the
    // aim, since most of the body then coincides.
    double least;
  };
  const Case cases[] = {
      {"idle / jump", "pose=idle", 4, 0, "pose=jump", 2, 0, 0.15},
      {"jump rising / falling", "pose=jump", 2, 0, "pose=jump", 2, 1, 0.15},
      {"aim up / aim down", "pose=aim_up", 3, 0, "pose=aim_down", 3, 0, 0.15},
      {"idle / hurt", "pose=idle", 4, 0, "pose=hurt", 2, 0, 0.15},
      {"idle / shoot", "pose=idle", 4, 0, "pose=shoot", 3, 0, 0.12},
      {"wall cling / ladder", "pose=cling", 4, 0, "pose=ladder", 4, 0, 0.15},
      {"idle / sleep", "pose=idle", 4, 0, "pose=sleep", 4, 0, 0.15},
      {"idle / dash", "pose=idle", 4, 0, "pose=dash", 3, 0, 0.15},
      // The aim over another pose moves only the gun arm, yet still shows in the outline.
      {"walk / walk aiming up", "pose=walk", 6, 0, "pose=walk aim=up", 6, 0, 0.04},
      {"jump aiming up / down", "pose=jump aim=up", 2, 0, "pose=jump aim=down", 2, 0, 0.04},
      {"cling aiming up / down", "pose=cling aim=up", 4, 0, "pose=cling aim=down", 4, 0, 0.04},
  };
  for (const Case& c : cases) {
    const auto a = paint(std::string("figure ") + c.a + skin, c.a_frames);
    const auto b = paint(std::string("figure ") + c.b + skin, c.b_frames);
    // Stops before a frame is picked out of an empty vector, which is what paint returns for a
    // look it cannot parse.
    ASSERT_FALSE(a.empty() || b.empty()) << c.what;
    // Each side picks its own frame, as the two looks may have different frame counts. Jump rising
    // against falling takes frames 0 and 1 of one two-frame look.
    const double d = mask_difference(a[static_cast<std::size_t>(c.a_frame)], b[static_cast<std::size_t>(c.b_frame)]);
    EXPECT_GE(d, c.least) << c.what << ": only " << d << " of the silhouette differs";
  }
}

// The walk and climb cycles have real in-between frames: each frame moves the limbs.
TEST(Figure, CyclesChangeTheSilhouetteFromFrameToFrame) {
  const struct {
    const char* pose;
    int frames;
  } cycles[] = {{"pose=walk", 6}, {"pose=run", 6}, {"pose=cling", 4}, {"pose=ladder", 4}, {"pose=push", 6}};
  for (const auto& cycle : cycles) {
    const auto frames = paint(std::string("figure ") + cycle.pose + skin, cycle.frames);
    for (int i = 0; i < cycle.frames; ++i) {
      const auto& now = frames[static_cast<std::size_t>(i)];
      // The modulo also checks the seam of the loop: in a six-frame walk, frame 5 is compared with
      // frame 0.
      const auto& next = frames[static_cast<std::size_t>((i + 1) % cycle.frames)];
      EXPECT_GE(mask_difference(now, next), 0.04) << cycle.pose << " frame " << i << " to the next";
    }
  }
}

TEST(Figure, FacingLeftIsTheMirrorImage) {
  const auto right = paint(std::string("figure pose=shoot") + skin, 3);
  const auto left = paint(std::string("figure pose=shoot facing=left") + skin, 3);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 20; ++x) {
      // At a width of 20, column x pairs with 19 - x, so 0 meets 19. Only opacity is compared,
      // which leaves the shading free to differ between the two facings.
      ASSERT_EQ(rt::alpha_of(right[0].at(x, y)) > 0, rt::alpha_of(left[0].at(19 - x, y)) > 0) << x << "," << y;
    }
  }
}

// Weighted brightness from 0 to 255 of a colour with red in bits 16 to 23, green in 8 to 15 and
// blue in 0 to 7; alpha is ignored. Pure green gives about 150, pure blue about 29.
double luma(std::uint32_t c) { return 0.299 * ((c >> 16) & 0xff) + 0.587 * ((c >> 8) & 0xff) + 0.114 * (c & 0xff); }

// Each part is painted from its colour's ramp: the coat shows its light, its own and its
// shaded tone; round the silhouette runs a dark outline, each pixel darker than the ramp's
// shade of the part it borders.
TEST(Figure, PartsShowLightAndShadeOfTheirRampInsideADarkOutline) {
  const rt::Image img = paint(std::string("figure pose=idle") + skin, 1).front();
  const rt::Ramp coat = rt::ramp_of(*rt::parse_color("brown"));
  auto count = [&](std::uint32_t c) {
    int n = 0;
    // Compares the whole 32-bit value, alpha included, so a pixel blended between two tones is not
    // counted as either.
    for (std::uint32_t p : img.pixels) n += p == c;
    return n;
  };
  EXPECT_GT(count(coat.base), 0);
  EXPECT_GT(count(coat.light), 0);
  EXPECT_GT(count(coat.shade), 0);
  int edge = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t p = img.at(x, y);
      if (rt::alpha_of(p) == 0) continue;
      // An edge pixel has a clear pixel directly above, below, left or right; diagonals do not
      // count. The lookups reach one step outside the image, so at() has to accept such
      // coordinates.
      const bool on_edge = rt::alpha_of(img.at(x - 1, y)) == 0 || rt::alpha_of(img.at(x + 1, y)) == 0 ||
                           rt::alpha_of(img.at(x, y - 1)) == 0 || rt::alpha_of(img.at(x, y + 1)) == 0;
      if (!on_edge) continue;
      ++edge;
      EXPECT_LT(luma(p), luma(coat.shade)) << "at " << x << "," << y;
    }
  }
  // Without this the loop would also pass on an image in which it found no edge at all.
  EXPECT_GT(edge, 40);
}

TEST(Look, EveryPaletteColourHasARampFromDarkToLight) {
  for (const char* name : {"black", "night", "navy", "blue", "sky", "cyan", "teal", "green", "lime", "olive",
                           "yellow", "gold", "orange", "red", "crimson", "pink", "purple", "violet", "brown", "tan",
                           "peach", "white", "grey", "stone", "dark", "bone", "moss"}) {
    const rt::Ramp r = rt::ramp_of(*rt::parse_color(name));
    // The comparisons are strict, so two equal neighbouring tones fail. That bites hardest for
    // black and white, which have little room left at one end of the scale.
    EXPECT_LT(luma(r.dark), luma(r.shade)) << name;
    EXPECT_LT(luma(r.shade), luma(r.base)) << name;
    EXPECT_LT(luma(r.base), luma(r.light)) << name;
  }
}

TEST(Look, ReadsPoseAimAndHead) {
  std::string error;
  auto look = rt::parse_look("figure pose=ladder aim=ahead head=hood", error);
  ASSERT_TRUE(look) << error;
  EXPECT_EQ(look->pose, rt::Pose::ladder);
  EXPECT_EQ(look->aim, rt::Aim::ahead);
  EXPECT_EQ(look->head, rt::Head::hood);
}

}  // namespace
