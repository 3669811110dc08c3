#include <gtest/gtest.h>

#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_text.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "runtime/atlas.hpp"

namespace {

constexpr int bgr(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr std::uint32_t rgb(int r, int g, int b) { return rt::argb(r, g, b); }

// Draw lists rendered by the software renderer into the off-screen picture, as a headless
// screenshot does, and read back pixel by pixel.
class Rendering : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    display = sdl::Display::open_offscreen(why);
    ASSERT_TRUE(display) << why;
    // A 2×1 sprite: a red pixel left of a blue one, its origin on the left pixel.
    rt::Sprite s;
    s.name = "s_pair";
    s.width = 2;
    s.height = 1;
    s.look = "block";
    pair = sprites.add(s);
    rt::SpriteAtlas atlas;
    atlas.pages.emplace_back(2, 1);
    atlas.pages[0].set(0, 0, rgb(255, 0, 0));
    atlas.pages[0].set(1, 0, rgb(0, 0, 255));
    atlas.frames = {{rt::AtlasFrame{0, 0, 0, 2, 1}}};
    picture = std::make_unique<sdl::PictureRenderer>(display->renderer(), fonts, nullptr);
    picture->upload_atlas(atlas);
  }
  rt::Image render() {
    picture->render(list, view, sprites);
    std::optional<rt::Image> img = picture->read_picture();
    EXPECT_TRUE(img);
    return img ? *img : rt::Image(1, 1);
  }
  std::unique_ptr<sdl::Display> display;
  std::unique_ptr<sdl::PictureRenderer> picture;
  rt::SpriteCatalogue sprites;
  rt::SpriteId pair = rt::no_sprite;
  rt::Fonts fonts;
  rt::DrawList list;
  rt::View view;
};

TEST_F(Rendering, WorldGoesThroughTheViewAndShakeWhileTheScreenLayerStays) {
  view.x = 100;
  view.y = 50;
  view.port_x = 3;  // a screen shake
  list.begin_frame();
  list.set_phase(rt::Target::world);
  list.sprite(pair, 0, 110, 60);
  list.set_phase(rt::Target::screen);
  list.sprite(pair, 0, 20, 30);
  rt::Image img = render();
  EXPECT_EQ(img.at(13, 10), rgb(255, 0, 0));
  EXPECT_EQ(img.at(14, 10), rgb(0, 0, 255));
  EXPECT_EQ(img.at(20, 30), rgb(255, 0, 0));
  EXPECT_EQ(img.at(12, 10), rgb(0, 0, 0));
}

TEST_F(Rendering, MirrorScaleTintAndAlpha) {
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.sprite(pair, 0, 10, 10, -1, 1);  // mirrored about its origin
  list.sprite(pair, 0, 20, 20, 3, 2);             // three times as wide, twice as tall
  list.sprite(pair, 0, 40, 40, 1, 1, 0, bgr(255, 0, 0), 1);  // a red tint keeps only the red
  list.rect(60, 60, 70, 70, bgr(255, 255, 255));
  list.sprite(pair, 0, 60, 60, 1, 1, 0, rt::c_white, 0.5);  // half over white
  rt::Image img = render();
  EXPECT_EQ(img.at(10, 10), rgb(0, 0, 0));  // the origin's pixel now reaches left
  EXPECT_EQ(img.at(9, 10), rgb(255, 0, 0));
  EXPECT_EQ(img.at(8, 10), rgb(0, 0, 255));
  EXPECT_EQ(img.at(22, 21), rgb(255, 0, 0));
  EXPECT_EQ(img.at(23, 21), rgb(0, 0, 255));
  EXPECT_EQ(img.at(41, 40), rgb(0, 0, 0));  // blue under a red tint
  std::uint32_t half = img.at(60, 60);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 128, 2);  // white's green, halved
}

// An added glow is brightest at its centre and fades to nothing at its rim, with no ring edges.
TEST_F(Rendering, AColourCircleRunsFromItsCentreToItsRim) {
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.set_blend(rt::Blend::add);
  list.circle_colour(100, 100, 40, bgr(255, 200, 100), rt::c_black);
  rt::Image img = render();
  auto red = [&](int x) { return static_cast<int>((img.at(x, 100) >> 16) & 0xff); };
  EXPECT_GE(red(100), 240);
  for (int x = 100; x < 138; x += 4) EXPECT_GE(red(x), red(x + 4)) << x;  // never brighter outward
  EXPECT_LE(red(138), 20);
  EXPECT_EQ(red(142), 0);
}

TEST_F(Rendering, BlendModes) {
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.rect(0, 0, 40, 10, bgr(100, 100, 100));
  list.set_blend(rt::Blend::add);
  list.rect(0, 0, 10, 10, bgr(50, 0, 200));
  list.set_blend(rt::Blend::subtract);
  list.rect(10, 0, 20, 10, bgr(255, 0, 0));
  list.set_blend(rt::Blend::multiply);
  list.rect(20, 0, 30, 10, bgr(128, 255, 0));
  rt::Image img = render();
  EXPECT_EQ(img.at(5, 5), rgb(150, 100, 255));  // added, clipped at white
  EXPECT_EQ(img.at(15, 5), rgb(0, 100, 100));   // red taken away
  std::uint32_t m = img.at(25, 5);
  EXPECT_NEAR(static_cast<int>((m >> 16) & 0xff), 50, 2);
  EXPECT_EQ(static_cast<int>((m >> 8) & 0xff), 100);
  EXPECT_EQ(static_cast<int>(m & 0xff), 0);
  EXPECT_EQ(img.at(35, 5), rgb(100, 100, 100));
}

TEST_F(Rendering, SurfacesKeepTheirPictureAndSubtractCutsHolesInThem) {
  rt::SurfaceId dark = list.surface_create(20, 10);
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.rect(0, 0, 20, 10, bgr(255, 0, 0));
  ASSERT_TRUE(list.begin_surface(dark));
  list.clear(bgr(0, 0, 0), 1);
  list.set_blend(rt::Blend::subtract);
  list.rect(0, 0, 10, 10, bgr(255, 255, 255));  // the light
  list.set_blend(rt::Blend::normal);
  list.end_surface();
  list.surface(dark, 0, 0);
  rt::Image img = render();
  EXPECT_EQ(img.at(5, 5), rgb(255, 0, 0));  // the red shows through the hole
  EXPECT_EQ(img.at(15, 5), rgb(0, 0, 0));   // the rest stays dark

  auto over_green = [&](rt::SurfaceId id) {
    list.begin_frame();
    list.set_phase(rt::Target::screen);
    list.rect(0, 0, 20, 10, bgr(0, 255, 0));
    list.surface(id, 0, 0);
    return render();
  };
  // Next frame: nothing drawn into the surface, which keeps its picture.
  img = over_green(dark);
  EXPECT_EQ(img.at(5, 5), rgb(0, 255, 0));
  EXPECT_EQ(img.at(15, 5), rgb(0, 0, 0));

  // A freed id made again is a new, empty surface.
  list.surface_free(dark);
  rt::SurfaceId again = list.surface_create(20, 10);
  EXPECT_EQ(again, dark);
  img = over_green(again);
  EXPECT_EQ(img.at(15, 5), rgb(0, 255, 0));
}

// A disc that fades out in colour and opacity, taken away from a dark surface, clears it fully
// at its centre, less and less outward, and not at all past its rim.
TEST_F(Rendering, AFadingDiscCutsASoftHoleInADarkSurface) {
  rt::SurfaceId dark = list.surface_create(200, 200);
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.rect(0, 0, 200, 200, bgr(255, 0, 0));
  ASSERT_TRUE(list.begin_surface(dark));
  list.clear(rt::c_black, 1);
  list.set_blend(rt::Blend::subtract);
  list.circle_colour(100, 100, 40, rt::c_white, rt::c_black, 1, 0);
  list.set_blend(rt::Blend::normal);
  list.end_surface();
  list.surface(dark, 0, 0);
  rt::Image img = render();
  auto red = [&](int x) { return static_cast<int>((img.at(x, 100) >> 16) & 0xff); };
  EXPECT_GE(red(100), 240);
  EXPECT_GT(red(120), 60);
  EXPECT_LT(red(120), 200);
  for (int x = 100; x < 136; x += 4) EXPECT_GE(red(x), red(x + 4)) << x;
  EXPECT_LE(red(139), 20);
  EXPECT_EQ(red(150), 0);
}

TEST_F(Rendering, TextIsDrawnWithTheSystemFontAndAligned) {
  rt::Fonts table;
  rt::FontId font = table.add(rt::FontFace{"fnt_test", "DejaVuSans.ttf", 12, {}});
  rt::Log log;
  log.set_echo(false);
  sdl::TtfFonts ttf(table, "", log);
  ASSERT_TRUE(ttf.ready());
  table.set_metrics(&ttf);
  sdl::PictureRenderer text_picture(display->renderer(), table, &ttf);
  double w = table.width(font, "MMMM");
  EXPECT_GT(w, 30);
  EXPECT_DOUBLE_EQ(table.width(font, "MM") * 2, w);
  list.begin_frame();
  list.set_phase(rt::Target::screen);
  list.set_halign(rt::Align::end);
  list.text(300, 100, "MMMM", font, rt::c_white);
  text_picture.render(list, view, sprites);
  std::optional<rt::Image> img = text_picture.read_picture();
  ASSERT_TRUE(img);
  int lit_left = 640, lit_right = -1;
  for (int y = 100; y < 120; ++y) {
    for (int x = 0; x < 640; ++x) {
      if ((img->at(x, y) & 0xffffff) == 0xffffff) {
        lit_left = std::min(lit_left, x);
        lit_right = std::max(lit_right, x);
      }
    }
  }
  EXPECT_GE(lit_left, 300 - static_cast<int>(w) - 1);
  EXPECT_LE(lit_right, 300);
  EXPECT_GT(lit_right - lit_left, 25);  // pure white pixels: drawn without anti-aliasing
  EXPECT_FALSE(log.contains("font"));
  table.set_metrics(nullptr);
}

}  // namespace
