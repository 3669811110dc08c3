/*
 * Builds a demo room in which a single instance draws everything. Its frame event advances a tick
 * counter and the hero's position, and the draw events derive their animation from those two. The
 * world is painted back to front as backdrop, scene and darkness, while the panels of sprites,
 * blend boxes and fonts belong to the separate screen event. Blend mode and alignment are state of
 * the shared draw list, so each helper that changes them puts them back to normal and start.
 */
#include "showcase.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "runtime/csv.hpp"

namespace {

// Red sits in the lowest byte and blue in the third: bgr(0x22, 0x22, 0x3a) gives 0x3a2222. A part
// above 255 would spill into its neighbour.
constexpr int bgr(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr int c_night = bgr(0x22, 0x22, 0x3a);
constexpr int c_panel = bgr(0x2c, 0x2a, 0x48);
constexpr int c_ink = bgr(0x14, 0x10, 0x18);
constexpr int c_gold = bgr(0xf4, 0xd3, 0x5e);
constexpr int c_grey = bgr(0x8a, 0x8f, 0x98);

constexpr double floor_y = 328;
// Top left corner of the darkness in the room. With the size below it covers x 480 to 640 and y
// 256 to 360.
constexpr double dark_x = 480, dark_y = 256;
constexpr int dark_w = 160, dark_h = 104;

class o_showcase : public rt::Instance {
 public:
  // The placement in add_showcase spells this name out, so the two must change together.
  static constexpr std::string_view type_name = "o_showcase";

  // The surface belongs to this instance, which frees it in on_destroy.
  void on_create() override { dark = world().draw.surface_create(dark_w, dark_h); }
  void on_destroy() override { world().draw.surface_free(dark); }

  void on_frame() override {
    ++t;
    // The hero walks to and fro across the scene.
    hero_x += hero_dir * 0.75;
    // Turning only past the limit avoids a double flip: from 80 in steps of 0.75 the hero turns at
    // 600.5, and the next step, 599.75, is inside again.
    if (hero_x > 600 || hero_x < 40) hero_dir = -hero_dir;
  }

  void on_draw() override {
    draw_backdrop();
    draw_scene();
    draw_darkness();
  }

  void on_draw_screen() override {
    rt::DrawList& d = world().draw;
    d.set_blend(rt::Blend::normal);
    d.rect(6, 40, 426, 250, c_panel, 0.85);
    d.rect(432, 40, 634, 250, c_panel, 0.85);
    title();
    sprite_rows();
    blend_boxes();
    font_samples();
  }

 private:
  rt::SurfaceId dark = rt::no_surface;
  long t = 0;
  double hero_x = 80, hero_dir = 1;

  void sprite(std::string_view name, double px, double py, double scale = 1, double xscale_sign = 1,
              double turn = 0, double opacity = 1) {
    rt::SpriteId id = world().sprites.find(name);
    const rt::Sprite* s = world().sprites.get(id);
    // An unknown name draws nothing, so the room still works when the sprite file failed to load.
    if (!s) return;
    // Wraps the running time into the frame range: at speed 0.1 with 4 frames, tick 45 gives 4.5,
    // which wraps to 0.5.
    double index = std::fmod(static_cast<double>(t) * s->speed, s->frames);
    world().draw.sprite(id, index, px, py, scale * xscale_sign, scale, turn, rt::c_white, opacity);
  }

  void shadow_text(double px, double py, const std::string& text, std::string_view font, int color = rt::c_white) {
    rt::FontId f = world().fonts.find(font);
    // The dark copy goes first, one pixel right and down, so that the coloured text lies over it.
    world().draw.text(px + 1, py + 1, text, f, c_ink);
    world().draw.text(px, py, text, f, color);
  }

  void title() {
    rt::DrawList& d = world().draw;
    d.set_halign(rt::Align::middle);
    shadow_text(320, 4, "MURVELLINE", "fnt_title_card", c_gold);
    d.set_halign(rt::Align::start);
  }

  void sprite_rows() {
    rt::DrawList& d = world().draw;
    static constexpr std::array<std::string_view, 11> first = {
        "s_show_hero", "s_show_guard", "s_show_bird", "s_show_beetle", "s_show_slime", "s_show_ghost",
        "s_show_coin", "s_show_gem",   "s_show_heart", "s_show_star",  "s_show_chest"};
    static constexpr std::array<std::string_view, 9> second = {
        "s_show_ball", "s_show_arrow", "s_show_bolt", "s_show_spark", "s_show_key_z",
        "s_show_pad_a", "s_show_check", "s_show_button", "s_show_slider"};
    d.set_halign(rt::Align::middle);
    for (std::size_t i = 0; i < first.size(); ++i) {
      double px = 28 + 38.0 * static_cast<double>(i);
      sprite(first[i], px, 98, 2);
      // Drops the seven characters of "s_show_", leaving "hero" as the label. A name shorter than
      // that would make substr throw.
      shadow_text(px, 102, std::string(first[i].substr(7)), "fnt_small_damage", c_grey);
    }
    double px = 20;
    for (std::string_view name : second) {
      const rt::Sprite* s = world().sprites.get(world().sprites.find(name));
      double scale = s && s->width > 24 ? 1 : 2;  // the wide panels at their own size
      // A missing sprite still takes 32 pixels, so the labels stay apart.
      double w = s ? s->width * scale : 32;
      // px is the left edge and the sprite is placed by its middle: a 16 pixel sprite at double
      // size is 32 wide, so the first centre is 36 and the next left edge 64.
      sprite(name, px + w / 2, 146, scale);
      shadow_text(px + w / 2, 162, std::string(name.substr(7)), "fnt_small_damage", c_grey);
      px += w + 12;
    }
    d.set_halign(rt::Align::start);
  }

  void blend_boxes() {
    rt::DrawList& d = world().draw;
    static constexpr std::array<std::pair<rt::Blend, std::string_view>, 4> modes = {{
        {rt::Blend::normal, "normal"},
        {rt::Blend::add, "add"},
        {rt::Blend::subtract, "subtract"},
        {rt::Blend::multiply, "multiply"},
    }};
    static constexpr std::array<int, 4> stripes = {bgr(0xd6, 0x42, 0x3a), bgr(0x4f, 0xa8, 0x4f), bgr(0x3c, 0x6f, 0xd1),
                                                   bgr(0xf4, 0xf1, 0xea)};
    for (std::size_t i = 0; i < modes.size(); ++i) {
      double x0 = 16 + 102.0 * static_cast<double>(i), y0 = 182;
      // The stripes are always painted plainly, so that each mode is shown against the same
      // ground.
      d.set_blend(rt::Blend::normal);
      for (std::size_t s = 0; s < stripes.size(); ++s) {
        d.rect(x0 + 22.0 * static_cast<double>(s), y0, x0 + 22.0 * static_cast<double>(s + 1), y0 + 44, stripes[s]);
      }
      d.set_blend(modes[i].first);
      // Runs between 0 and 1, which keeps the circle's opacity between 0.75 and 1. Adding i shifts
      // each box by one radian, so they do not pulse in step.
      double pulse = 0.5 + 0.5 * std::sin(static_cast<double>(t) / 30.0 + static_cast<double>(i));
      d.circle(x0 + 44, y0 + 22, 15, bgr(0xec, 0x7a, 0x2f), 0.75 + 0.25 * pulse);
      d.rect(x0 + 8, y0 + 30, x0 + 80, y0 + 40, bgr(0x8a, 0x8f, 0x98));
      // Back to normal before the frame and label, which would otherwise be blended in the mode on
      // show.
      d.set_blend(rt::Blend::normal);
      d.rect(x0 - 1, y0 - 1, x0 + 88, y0 + 45, c_ink, 1, true);
      d.set_halign(rt::Align::middle);
      shadow_text(x0 + 44, y0 + 48, std::string(modes[i].second), "fnt_ui");
      d.set_halign(rt::Align::start);
    }
  }

  void font_samples() {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> samples = {{
        {"fnt_title_card", "Title 1-1"},
        {"fnt_big_damage", "fnt_big_damage 250"},
        {"fnt_ui", "fnt_ui 1234 coins"},
        {"fnt_small_damage", "fnt_small_damage 12"},
        {"fnt_base", "fnt_base: the base font"},
        {"fnt_dialogue", "fnt_dialogue: Howdy!"},
        {"fnt_medium", "fnt_medium: credits"},
        {"fnt_menu", "fnt_menu: Continue"},
        {"fnt_article", "fnt_article: newspaper text"},
        {"fnt_japanese", "日本語のテキスト"},
        {"fnt_korean", "한국어 텍스트"},
        {"fnt_chinese", "中文文本"},
    }};
    double py = 46;
    for (const auto& [font, text] : samples) {
      shadow_text(440, py, std::string(text), font);
      // The fonts differ in height, so each line moves on by its own laid-out height plus one
      // pixel.
      py += world().fonts.layout(world().fonts.find(font), text).height + 1;
    }
  }

  void draw_backdrop() {
    rt::DrawList& d = world().draw;
    d.clear(c_night);
    // Sky bands, a moon and far hills: the primitives.
    for (int i = 0; i < 6; ++i) {
      double py = 250 + 13.0 * i;
      // Six bands of 13 pixels fill 250 to 328, ending exactly at floor_y.
      d.rect(0, py, 640, py + 13, bgr(0x22 + i * 6, 0x22 + i * 4, 0x3a + i * 7));
    }
    d.circle(70, 280, 14, bgr(0xe8, 0xdc, 0xc0));
    // A disc in a dark sky tone covers most of the pale one and leaves a crescent.
    d.circle(76, 276, 12, bgr(0x34, 0x2e, 0x52));
    for (int i = 0; i < 5; ++i) {
      double px = 140.0 * i - 30;
      // Hills are 180 wide but only 140 apart, so neighbours overlap, and i % 2 alternates the
      // peaks between 262 and 274.
      d.triangle(px, floor_y, px + 90, 262 + (i % 2) * 12, px + 180, floor_y, bgr(0x3f, 0x4b, 0x5a));
      d.triangle(px + 70, floor_y, px + 120, 286 + (i % 2) * 6, px + 170, floor_y, bgr(0x2f, 0x3b, 0x46));
    }
    for (int px = 200; px < 470; px += 10) d.line(px, floor_y - 10, px, floor_y, 1, bgr(0x8a, 0x5a, 0x3a));
    d.line(196, floor_y - 7, 470, floor_y - 7, 2, bgr(0x8a, 0x5a, 0x3a));
  }

  void draw_scene() {
    rt::DrawList& d = world().draw;
    for (int px = 0; px < 640; px += 16) {
      // With steps of 16, every third tile (0, 48, 96 and so on) is stone.
      sprite(px % 48 == 0 ? "s_show_stone" : "s_show_brick", px, floor_y);
      sprite("s_show_brick", px, floor_y + 16);
    }
    for (int px = 256; px < 320; px += 16) sprite("s_show_planks", px, floor_y - 16);
    sprite("s_show_grate", 320, floor_y - 16);
    sprite("s_show_platform", 120, 292);
    sprite("s_show_platform", 152, 292);
    for (int i = 0; i < 4; ++i) sprite("s_show_coin", 130 + 14.0 * i, 292);
    sprite("s_show_gem", 300, floor_y - 16);
    sprite("s_show_chest", 270, floor_y - 16);
    sprite("s_show_guard", 380, floor_y);
    sprite("s_show_slime", 230, floor_y);
    sprite("s_show_beetle", 440, floor_y);
    double fly = static_cast<double>(t) / 40.0;
    // While the sine is positive the cosine falls and the bird moves left, so it is mirrored then.
    // The doubled angle in y bends the path into a figure of eight.
    sprite("s_show_bird", 320 + 150 * std::cos(fly), 270 + 10 * std::sin(fly * 2), 1, std::sin(fly) > 0 ? -1 : 1);
    sprite("s_show_hero", hero_x, floor_y, 1, hero_dir);
    double spin = static_cast<double>(t) * 4;
    sprite("s_show_ball", hero_x + hero_dir * 40, floor_y - 14, 1, hero_dir);
    sprite("s_show_spark", 560, 272, 1, 1, spin);
    // The lamp's warm glow, added onto the scene.
    d.rect(548, 288, 552, floor_y, c_grey);
    d.set_blend(rt::Blend::add);
    sprite("s_show_light", 550, 286, 1.5, 1, 0, 0.8);
    d.set_blend(rt::Blend::normal);
    d.rect(546, 282, 554, 290, c_gold);
  }

  // Night over the right of the scene: a dark surface with light holes cut out by subtraction.
  void draw_darkness() {
    rt::DrawList& d = world().draw;
    // Without the surface nothing may be drawn here: the clear below would hit the scene instead.
    if (!d.begin_surface(dark)) return;
    // Refilled every frame, or the holes cut for earlier hero positions would remain.
    d.clear(bgr(0x08, 0x06, 0x14), 0.82);
    d.set_blend(rt::Blend::subtract);
    // Positions on the surface count from its own corner, so the lamp at 550, 286 becomes 70, 30.
    sprite("s_show_light", 550 - dark_x, 286 - dark_y, 2.2);
    sprite("s_show_light", hero_x - dark_x, floor_y - 12 - dark_y, 1.4);
    d.set_blend(rt::Blend::normal);
    d.end_surface();
    d.surface(dark, dark_x, dark_y);
  }
};

}  // namespace

rt::RoomId add_showcase(rt::World& world, const std::string& assets_folder) {
  std::string file = assets_folder + "/showcase_sprites.csv";
  if (std::optional<std::string> text = rt::read_text_file(file)) {
    // Problems in the sheet are logged and the room is added all the same.
    for (const std::string& p : world.sprites.load_csv(*text, file)) world.log.error(p);
  } else {
    world.log.error(file + ": cannot be read; the showcase draws no sprites");
  }
  world.types.add<o_showcase, rt::Instance>();
  rt::RoomDef room;
  room.name = "rm_showcase";
  room.layers = {{"Instances", 0}};
  // The layer name must match the one in room.layers.
  room.placed.push_back(rt::Placement{"o_showcase", 0, 0, "Instances", 1, 1, 0, nullptr});
  return world.rooms.add(std::move(room));
}
