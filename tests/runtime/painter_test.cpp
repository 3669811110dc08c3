/*
 * Follows a sprite from its look string to its place in the atlas. The parser tests pin the error
 * texts, the defaults and the meaning of each key; the painter tests check that frames are
 * repeatable, move, carry an outline and have the size the catalogue asks for. The atlas test then
 * paints each sprite again and compares the pixels with what was packed, so it depends on painting
 * being deterministic.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"
#include "runtime/look.hpp"
#include "runtime/painter.hpp"

namespace {

// Counts pixels with any alpha above zero, so half-transparent ones are included.
int opaque_pixels(const rt::Image& img) {
  int n = 0;
  for (std::uint32_t p : img.pixels) n += rt::alpha_of(p) > 0;
  return n;
}

TEST(Look, BadLooksSayWhatIsWrong) {
  struct Case {
    const char* look;
    const char* message;
  } cases[] = {
      {"", "empty"},
      {"figur", "unknown shape 'figur'"},
      {"figure colour=blue", "unknown key 'colour'"},
      {"figure color=bleu", "color: 'bleu' is not a palette colour"},
      {"figure color=#12345", "is not a palette colour"},
      {"figure eyes=3", "eyes: '3' is not 0, 1 or 2"},
      {"block form=coin", "is not a form of block"},
      {"figure form=coin", "figure has none"},
      {"figure motion=dance", "is not a motion"},
      {"figure blue", "'blue' is not key=value"},
      {"glyph form=key", "glyph=CHARACTER"},
      {"glyph glyph=@", "is not a letter"},
      {"figure pose=dance", "pose: 'dance' is not a pose (idle, walk"},
      {"figure aim=left", "aim: 'left' is not an aim"},
      {"figure head=crown", "head: 'crown' is not a head"},
      {"blob pose=jump", "pose: 'jump' is for figures only"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(rt::parse_look(c.look, error)) << c.look;
    // Looks for a fragment of the message, so the wording around it may change without touching
    // the table.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.look << " gave: " << error;
  }
}

TEST(Look, ReadsShapeKeysAndDefaults) {
  std::string error;
  // The extra spaces at both ends and between the words are deliberate; they must not produce
  // empty keys.
  auto look = rt::parse_look("  pickup   form=gem color=#102030 outline=none facing=left ", error);
  ASSERT_TRUE(look) << error;
  EXPECT_EQ(look->shape, rt::Shape::pickup);
  EXPECT_EQ(look->form, "gem");
  // A colour written as six hex digits gets full alpha in the top byte, so #102030 becomes
  // 0xff102030.
  EXPECT_EQ(*look->color, 0xff102030u);
  EXPECT_FALSE(look->outlined);
  EXPECT_EQ(look->facing, -1);
  EXPECT_EQ(look->motion, rt::Motion::glint);  // the shape's own motion when none is named
  auto block = rt::parse_look("block", error);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->form, "plain");
}

TEST(Painter, SameLookSamePixelsAndMotionChangesFrames) {
  const char* looks[] = {"figure pose=walk",     "creature motion=flap", "creature form=legged motion=walk",
                         "blob motion=pulse",      "pickup form=coin motion=spin", "pickup form=star",
                         "projectile motion=flash", "spark", "light", "panel", "glyph glyph=A motion=flash",
                         "panel form=bar", "block form=planks motion=states"};
  for (const char* text : looks) {
    std::string error;
    auto look = rt::parse_look(text, error);
    ASSERT_TRUE(look) << text << ": " << error;
    // Painted twice from identical arguments, so that any randomness that is not derived from them
    // shows up as differing pixels.
    auto a = rt::paint_look(*look, 16, 16, 4, "s_test");
    auto b = rt::paint_look(*look, 16, 16, 4, "s_test");
    ASSERT_EQ(a.size(), 4u) << text;
    // Keeps one copy of each different frame. A size above one proves that at least two of the
    // four differ, not that all of them do.
    std::set<std::vector<std::uint32_t>> distinct;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].width, 16);
      EXPECT_EQ(a[i].height, 16);
      EXPECT_EQ(a[i].pixels, b[i].pixels) << text << " frame " << i;
      EXPECT_GT(opaque_pixels(a[i]), 8) << text << " frame " << i << " is (nearly) empty";
      distinct.insert(a[i].pixels);
    }
    EXPECT_GT(distinct.size(), 1u) << text << ": its frames do not move";
  }
}

TEST(Painter, OutlineGoesRoundTheShapeInsideTheFrame) {
  std::string error;
  // An outline colour given outright can be compared exactly, and motion=none with one frame
  // leaves nothing that depends on time.
  auto look = rt::parse_look("blob color=green outline=#000000 motion=none", error);
  ASSERT_TRUE(look);
  rt::Image img = rt::paint_look(*look, 16, 12, 1, "s").front();
  // The bottom row holds the outline under the blob; nothing is painted off the frame's edge.
  bool outline_found = false;
  for (int x = 0; x < img.width; ++x) outline_found = outline_found || img.at(x, img.height - 1) == 0xff000000u;
  EXPECT_TRUE(outline_found);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      std::uint32_t p = img.at(x, y);
      if (rt::alpha_of(p) == 0) continue;
      // A pixel on the frame's border counts as an edge too, since the shape has no room for a
      // clear neighbour there. The outline must therefore lie inside the frame instead of being
      // cut off.
      bool edge_of_shape = rt::alpha_of(img.at(x - 1, y)) == 0 || rt::alpha_of(img.at(x + 1, y)) == 0 ||
                           rt::alpha_of(img.at(x, y - 1)) == 0 || rt::alpha_of(img.at(x, y + 1)) == 0 ||
                           x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
      if (edge_of_shape) {
        EXPECT_EQ(p, 0xff000000u) << "at " << x << "," << y;
      }
    }
  }
}

TEST(Painter, EveryCatalogueRowGetsFramesOfItsSize) {
  {
    // The asset folder is a string macro supplied by the build, so the test reads the real
    // catalogue from disk.
    std::string file = std::string(MURVELLINE_ASSETS) + "/sprites.csv";
    std::optional<std::string> text = rt::read_text_file(file);
    ASSERT_TRUE(text) << file;
    rt::SpriteCatalogue sprites;
    // load_csv returns its list of problems; an empty list means that the rows were read.
    EXPECT_TRUE(sprites.load_csv(*text, file).empty());
    std::vector<std::string> problems;
    for (const rt::Sprite& s : sprites.all()) {
      auto frames = rt::sprite_frames(s, "", nullptr, problems);
      // Stops the test on a wrong count, while wrong sizes below are only recorded, so one run can
      // name several of them.
      ASSERT_EQ(static_cast<int>(frames.size()), s.frames) << s.name;
      for (const rt::Image& f : frames) {
        EXPECT_EQ(f.width, s.width) << s.name;
        EXPECT_EQ(f.height, s.height) << s.name;
      }
    }
    // Checked after the loop because sprite_frames gives a placeholder of the right size for a bad
    // look; the size checks alone would pass.
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

TEST(Painter, BadLookGivesAPlaceholderAndNamesTheSprite) {
  rt::Sprite s;
  s.name = "s_broken";
  s.frames = 3;
  s.width = 10;
  s.height = 6;
  s.look = "figure color=notacolour";
  std::vector<std::string> problems;
  auto frames = rt::sprite_frames(s, "", nullptr, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("sprite 's_broken': look 'figure color=notacolour': color"), std::string::npos)
      << problems[0];
  ASSERT_EQ(frames.size(), 3u);
  // The placeholder keeps the sprite's own size of 10 by 6 and its frame count, so code that
  // relies on those still works after a bad look.
  EXPECT_EQ(frames[0].pixels, rt::paint_placeholder(10, 6, 1)[0].pixels);
}

TEST(Atlas, PacksEveryFrameWithoutOverlapAndWrapsFrameIndexes) {
  rt::SpriteCatalogue sprites;
  // Spreads frame counts over 1 to 5, widths over 8 to 67 and heights over 8 to 47, so that the
  // packer meets unequal rectangles. The values follow from i, so each run packs the same set.
  for (int i = 0; i < 40; ++i) {
    rt::Sprite s;
    s.name = "s_" + std::to_string(i);
    s.frames = 1 + i % 5;
    s.width = 8 + (i * 7) % 60;
    s.height = 8 + (i * 13) % 40;
    s.look = i % 2 ? "block form=bricks" : "figure";
    sprites.add(s);
  }
  rt::Sprite wide;  // wider than a page: it gets a page of its own
  wide.name = "s_wide";
  wide.width = rt::atlas_page_size + 10;
  wide.height = 4;
  wide.look = "platform";
  rt::SpriteId wide_id = sprites.add(wide);
  std::vector<std::string> problems;
  rt::SpriteAtlas atlas = rt::build_atlas(sprites, "", nullptr, problems);
  EXPECT_TRUE(problems.empty());
  // Rectangle of a frame already checked; a later frame is compared with each of these.
  struct Placed {
    int page, x, y, w, h;
  };
  std::vector<Placed> placed;
  for (std::size_t s = 0; s < sprites.all().size(); ++s) {
    const rt::Sprite& sp = sprites.all()[s];
    // Serves as the reference: the region cropped from the page must equal these pixels exactly.
    auto painted = rt::sprite_frames(sp, "", nullptr, problems);
    for (int f = 0; f < sp.frames; ++f) {
      // A sprite's id is its index in all(), so the loop counter converts directly.
      const rt::AtlasFrame* fr = atlas.frame(static_cast<rt::SpriteId>(s), f);
      ASSERT_NE(fr, nullptr);
      EXPECT_EQ(atlas.pages[static_cast<std::size_t>(fr->page)].crop(fr->x, fr->y, fr->width, fr->height).pixels,
                painted[static_cast<std::size_t>(f)].pixels)
          << sp.name << " frame " << f;
      for (const Placed& p : placed) {
        // Two rectangles overlap only if they share a page and their spans cross in both
        // directions. The strict comparisons let neighbours touch: x 0 to 8 and a frame starting
        // at 8 do not overlap.
        bool overlap = p.page == fr->page && fr->x < p.x + p.w && p.x < fr->x + fr->width && fr->y < p.y + p.h &&
                       p.y < fr->y + fr->height;
        EXPECT_FALSE(overlap) << sp.name;
      }
      placed.push_back({fr->page, fr->x, fr->y, fr->width, fr->height});
    }
  }
  EXPECT_EQ(atlas.frame(0, 5), atlas.frame(0, 0));  // sprite 0 has one frame: any index is frame 0
  rt::SpriteId three = sprites.find("s_2");                 // three frames
  // Indexes wrap in both directions: with three frames, -1 is the last one, 2, and 4 is 1. The
  // pointers are compared, so both calls must return the very same entry.
  EXPECT_EQ(atlas.frame(three, -1), atlas.frame(three, 2));
  EXPECT_EQ(atlas.frame(three, 4), atlas.frame(three, 1));
  EXPECT_EQ(atlas.frame(rt::no_sprite, 0), nullptr);
  // The page has to grow past the usual size to hold a sprite 10 pixels wider than it.
  EXPECT_GE(atlas.pages[static_cast<std::size_t>(atlas.frame(wide_id, 0)->page)].width, wide.width);
}

}  // namespace
