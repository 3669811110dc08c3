#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_stats.hpp"
#include "player/player_animation.hpp"
#include "player/player_room.hpp"
#include "ui/hud.hpp"

namespace {

// A flat room with the HUD placed in it and the HUD switched on, as Continue leaves it.
struct HudRoom : test::FlatRoom {
  HudRoom() {
    room.layers.push_back({"System", -1000});
    room.placed.push_back({"o_ui", 0, 0, "System", 1, 1, 0, nullptr});
  }
  o_player& begin() {
    o_player& p = start(100, test::stand_y);
    game.global.ui_off = false;
    step(3);  // the player's first refill is over
    return p;
  }
  // The player stays in the state the test gives it: its state scripts do not run.
  o_player& begin_held_in(int state) {
    o_player& p = begin();
    p.state_array.fill("");
    p.state = state;
    return p;
  }
  o_ui& ui() { return *game.first<o_ui>(); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  std::string name(rt::SpriteId id) const {
    const rt::Sprite* s = game.sprites.get(id);
    return s ? s->name : "<none>";
  }
  // The screen-layer commands of the last frame that draw this sprite.
  std::vector<rt::DrawCmd> drawn(std::string_view sprite) const {
    const rt::SpriteId id = game.sprites.find(sprite);
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
      if (c.kind == rt::DrawKind::sprite && c.sprite == id) found.push_back(c);
    }
    return found;
  }
  std::vector<rt::DrawCmd> texts() const {
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
      if (c.kind == rt::DrawKind::text) found.push_back(c);
    }
    return found;
  }
  bool hud_shown() const { return !drawn("s_ui_hp_bar").empty(); }
};

std::string portrait_name(std::string_view pose, int skin) {
  return "s_player_ui_" + std::string(pose) + "_" + std::string(skin_names[static_cast<std::size_t>(skin)]);
}

// The portrait chosen from the player's state and held keys, in the skin it wears; the ladder
// portraits are the same for every skin.
TEST(Hud, ThePortraitFollowsTheStateTheKeysAndTheSkin) {
  struct Case {
    const char* name;
    int state;
    bool up, down, action, sleep, falling;
    double climb_spd;
    const char* pose;  // null: a ladder portrait, named in `ladder`
    const char* ladder;
    double hold;
  } cases[] = {
      {"idle", o_player::state_idle, false, false, false, false, false, 0, "idle", nullptr, o_ui::hold_idle},
      {"idle up", o_player::state_idle, true, false, false, false, false, 0, "idle_up", nullptr, 18},
      {"idle down", o_player::state_idle, false, true, false, false, false, 0, "idle_down", nullptr, 18},
      {"asleep", o_player::state_idle, false, false, false, true, false, 0, "sleep", nullptr, 18},
      {"asleep, up wins", o_player::state_idle, true, false, false, true, false, 0, "idle_up", nullptr, 18},
      {"idle falling", o_player::state_idle, true, false, false, false, true, 0, "jump_down", nullptr, 6},
      {"idle shooting", o_player::state_idle, false, false, true, false, false, 0, "shoot", nullptr, 3},
      {"idle shooting up", o_player::state_idle, true, false, true, false, false, 0, "shoot_up", nullptr, 3},
      {"falling shooting down", o_player::state_idle, false, true, true, false, true, 0, "shoot_down", nullptr, 3},
      {"walk", o_player::state_walk, false, false, false, false, false, 0, "walk", nullptr, 7.2},
      {"walk up", o_player::state_walk, true, false, false, false, false, 0, "walk_up", nullptr, 7.2},
      {"walk down", o_player::state_walk, false, true, false, false, false, 0, "walk_down", nullptr, 7.2},
      {"walk falling", o_player::state_walk, false, true, false, false, true, 0, "jump_down", nullptr, 6},
      {"walk shooting", o_player::state_walk, false, false, true, false, false, 0, "shoot", nullptr, 3},
      {"jump", o_player::state_jump, false, true, false, false, true, 0, "jump_up", nullptr, 6},
      {"jump shooting down", o_player::state_jump, false, true, true, false, true, 0, "shoot_down", nullptr, 3},
      {"wall, moving up", o_player::state_wall_climb, false, false, false, false, false, -1, "jump_up", nullptr, 6},
      {"wall, still", o_player::state_wall_climb, false, false, false, false, false, 0, "jump_down", nullptr, 6},
      {"wall, sliding", o_player::state_wall_climb, false, false, false, false, false, 2, "jump_down", nullptr, 6},
      {"wall shooting", o_player::state_wall_climb, true, false, true, false, false, -1, "shoot_up", nullptr, 3},
      {"ladder, still", o_player::state_ladder, false, false, false, false, false, 0, nullptr,
       "s_player_ui_ladder_climb", o_ui::hold_still},
      {"ladder, climbing", o_player::state_ladder, true, false, false, false, false, -1, nullptr,
       "s_player_ui_ladder_climb", 6},
      {"ladder, going down", o_player::state_ladder, false, true, false, false, false, 1, nullptr,
       "s_player_ui_ladder_climb", 6},
      {"ladder shooting up: no shooting override", o_player::state_ladder, true, false, true, false, false, 0,
       nullptr, "s_player_ui_ladder_climb_shoot", 3},
  };
  HudRoom r;
  o_player& p = r.begin();
  for (int skin = 0; skin < skin_count; ++skin) {
    r.stats().skin_order = skin;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", skin " + std::to_string(skin));
      p.state = c.state;
      p.key_up = c.up;
      p.key_down = c.down;
      p.key_action_held = c.action;
      p.sleep = c.sleep;
      p.falling = c.falling;
      p.climb_spd = c.climb_spd;
      r.ui().on_frame();
      EXPECT_EQ(r.name(r.ui().player_spr), c.pose ? portrait_name(c.pose, skin) : std::string(c.ladder));
      EXPECT_DOUBLE_EQ(r.ui().image_count, c.hold);
    }
  }
}

// States 3, 5-8 and 10-14 keep the last portrait and its hold time, whatever is held; the skin
// changed meanwhile shows at the next state that chooses.
TEST(Hud, OtherStatesKeepTheLastPortraitAndANewSkinShowsAtTheNextChoice) {
  HudRoom r;
  o_player& p = r.begin();
  for (int state : {3, 5, 6, 7, 8, 10, 11, 12, 13, 14}) {
    SCOPED_TRACE(state);
    r.stats().skin_order = 0;
    p.state = o_player::state_walk;
    p.key_up = true;
    p.key_down = p.key_action_held = p.falling = false;
    r.ui().on_frame();
    r.stats().skin_order = 3;
    p.state = state;
    p.key_up = false;
    p.key_down = p.key_action_held = p.falling = p.sleep = true;
    r.ui().on_frame();
    EXPECT_EQ(r.name(r.ui().player_spr), "s_player_ui_walk_up_sheriff");
    EXPECT_DOUBLE_EQ(r.ui().image_count, o_ui::hold_walk);
  }
  p.state = o_player::state_jump;
  p.key_action_held = false;
  r.ui().on_frame();
  EXPECT_EQ(r.name(r.ui().player_spr), "s_player_ui_jump_up_surgeon");
}

// A saved skin out of range shows the skin the body wears, never a row past the table.
TEST(Hud, ASkinOutOfRangeShowsTheSkinTheBodyWears) {
  HudRoom r;
  o_player& p = r.begin();
  p.state = o_player::state_idle;
  p.key_up = p.key_down = p.key_action_held = p.sleep = p.falling = false;
  for (double skin : {-3.0, 5.0, 1e9}) {
    SCOPED_TRACE(skin);
    r.stats().skin_order = skin;
    r.ui().on_frame();
    EXPECT_EQ(r.name(r.ui().player_spr), portrait_name("idle", equipped_skin(p)));
  }
}

// A portrait frame shows for the first whole number of drawn frames above its hold time.
TEST(Hud, PortraitFramesHoldNineteenFramesIdleEightWalkingSevenInTheAirFourShooting) {
  struct Case {
    const char* name;
    int state;
    bool up, action;
    int frames_per_step;  // 0: the portrait stands still
  } cases[] = {
      {"idle", o_player::state_idle, false, false, 19},
      {"walking", o_player::state_walk, false, false, 8},
      {"jumping", o_player::state_jump, false, false, 7},
      {"on a wall", o_player::state_wall_climb, false, false, 7},
      {"climbing a ladder", o_player::state_ladder, true, false, 7},
      {"shooting", o_player::state_idle, false, true, 4},
      {"shooting on a ladder", o_player::state_ladder, false, true, 4},
      {"still on a ladder", o_player::state_ladder, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudRoom r;
    o_player& p = r.begin_held_in(c.state);
    p.key_up = c.up;
    p.key_action_held = c.action;
    r.step();
    std::vector<int> changes;
    int shown = r.ui().ui_image_index;
    for (int frame = 1; frame <= 100; ++frame) {
      r.step();
      if (r.ui().ui_image_index != shown) changes.push_back(frame);
      shown = r.ui().ui_image_index;
    }
    if (c.frames_per_step == 0) {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    EXPECT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], c.frames_per_step);
  }
}

// At full stamina each 12-frame cycle shows the plain fill for 5 frames and the bright one for
// 7; below full the plain fill shows and the count waits where it was.
TEST(Hud, FullStaminaFlashesFivePlainFramesThenSevenBright) {
  HudRoom r;
  o_player& p = r.begin_held_in(o_player::state_idle);
  p.stamina = p.max_stamina;
  r.ui().count = 0;
  std::string seen;
  for (int frame = 0; frame < 24; ++frame) {
    r.step();
    const bool plain = r.drawn("s_ui_mana").size() == 1;
    const bool bright = r.drawn("s_ui_mana1").size() == 1;
    ASSERT_NE(plain, bright);
    seen += plain ? 'p' : 'B';
  }
  EXPECT_EQ(seen, "pppppBBBBBBBpppppBBBBBBB");
  for (int frame = 0; frame < 8; ++frame) r.step();
  const double count = r.ui().count;
  p.stamina = p.max_stamina / 2;
  r.step(10);
  EXPECT_EQ(r.drawn("s_ui_mana").size(), 1u);
  EXPECT_TRUE(r.drawn("s_ui_mana1").empty());
  EXPECT_DOUBLE_EQ(r.ui().count, count);
}

// Icons and bars take their frame from the saved index, kept to the frames the art has; the
// fills are scaled by their share, never past the bar or mirrored.
TEST(Hud, IconsAndBarsShowTheirIndexAndFillsTheirShare) {
  struct Case {
    const char* name;
    double gun_check, ability_order, hp_level, stamina_level;
    double hp_share, stamina_share;
    int gun_frame, ability_frame, hp_frame, stamina_frame;
    double hp_scale, stamina_scale;
  } cases[] = {
      {"the first of each", 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1},
      {"the last of each", 3, 5, 3, 3, 0.25, 0.5, 3, 5, 3, 3, 0.25, 0.5},
      {"in between", 2, 4, 1, 2, 0.75, 0, 2, 4, 1, 2, 0.75, 0},
      {"past the art", 7, 9, 8, 12, -0.5, 1.5, 3, 5, 3, 3, 0, 1},
      {"below the art", -1, -4, -2, -1, -30, 1, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudRoom r;
    o_player& p = r.begin_held_in(o_player::state_idle);
    p.gun_check = c.gun_check;
    r.stats().ability_order = c.ability_order;
    r.stats().hp_level = c.hp_level;
    r.stats().stamina_level = c.stamina_level;
    p.hp = p.max_hp * c.hp_share;
    p.stamina = p.max_stamina * c.stamina_share;
    r.step();
    const struct {
      const char* sprite;
      int frame;
      double x, y, xscale;
    } expected[] = {
        {"s_ui_gun_pistol", c.gun_frame, 84, 60, 1},
        {"s_ui_ability", c.ability_frame, 104, 60, 1},
        {"s_ui_hp", c.hp_frame, 96, 44, c.hp_scale},
        {"s_ui_hp_bar", c.hp_frame, 42, 24, 1},
        {"s_ui_energy_bar", c.stamina_frame, 42, 24, 1},
    };
    for (const auto& e : expected) {
      const std::vector<rt::DrawCmd> d = r.drawn(e.sprite);
      ASSERT_EQ(d.size(), 1u) << e.sprite;
      EXPECT_EQ(d[0].frame, e.frame) << e.sprite;
      EXPECT_DOUBLE_EQ(d[0].x, e.x) << e.sprite;
      EXPECT_DOUBLE_EQ(d[0].y, e.y) << e.sprite;
      EXPECT_NEAR(d[0].xscale, e.xscale, 1e-9) << e.sprite;
    }
    std::vector<rt::DrawCmd> fill = r.drawn("s_ui_mana");
    const std::vector<rt::DrawCmd> bright = r.drawn("s_ui_mana1");
    fill.insert(fill.end(), bright.begin(), bright.end());
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].frame, c.stamina_frame);
    EXPECT_DOUBLE_EQ(fill[0].x, 97);
    EXPECT_DOUBLE_EQ(fill[0].y, 54);
    EXPECT_NEAR(fill[0].xscale, c.stamina_scale, 1e-9);
  }
}

// The counts stand right-aligned 78 px from the view's right edge, white over a black shadow
// 1 px down and right, with their icons at fixed points beside them; the portrait faces the
// way the player does.
TEST(Hud, CountsGrowLeftwardBesideFixedIconsAndThePortraitFacesThePlayersWay) {
  struct Case {
    double coins, eyes, facing;
  } cases[] = {{0, 0, 1}, {7, 3, -1}, {12345, 40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    HudRoom r;
    o_player& p = r.begin_held_in(o_player::state_idle);
    r.stats().coins = c.coins;
    r.stats().eyes = c.eyes;
    p.facing = c.facing;
    r.step();
    const double right = r.game.view.width - 78;
    const std::vector<rt::DrawCmd> t = r.texts();
    ASSERT_EQ(t.size(), 4u);  // shadow and text of each count
    const struct {
      double value, top;
    } counts[] = {{c.coins, 36}, {c.eyes, 68}};
    for (std::size_t i = 0; i < 2; ++i) {
      const rt::DrawCmd& shadow = t[2 * i];
      const rt::DrawCmd& front = t[2 * i + 1];
      EXPECT_EQ(front.text, rt::number_text(counts[i].value));
      EXPECT_EQ(shadow.text, front.text);
      EXPECT_DOUBLE_EQ(front.x, right);
      EXPECT_DOUBLE_EQ(front.y, counts[i].top);
      EXPECT_EQ(front.halign, rt::Align::end);
      EXPECT_EQ(front.valign, rt::Align::start);
      EXPECT_EQ(front.color, rt::c_white);
      EXPECT_DOUBLE_EQ(shadow.x, right + 1);
      EXPECT_DOUBLE_EQ(shadow.y, counts[i].top + 1);
      EXPECT_EQ(shadow.color, rt::c_black);
      EXPECT_EQ(front.font, r.game.fonts.find("fnt_ui"));
    }
    const rt::Sprite& coin = *r.game.sprites.get(r.game.sprites.find("s_coin_md"));
    ASSERT_EQ(r.drawn("s_coin_md").size(), 1u);
    EXPECT_DOUBLE_EQ(r.drawn("s_coin_md")[0].x, right + coin.width);
    EXPECT_DOUBLE_EQ(r.drawn("s_coin_md")[0].y, 36 + coin.height / 2.0);
    const rt::Sprite& badge = *r.game.sprites.get(r.game.sprites.find("s_badge_ui"));
    ASSERT_EQ(r.drawn("s_badge_ui").size(), 1u);
    EXPECT_DOUBLE_EQ(r.drawn("s_badge_ui")[0].x, right + badge.width);
    EXPECT_DOUBLE_EQ(r.drawn("s_badge_ui")[0].y, 68 + badge.height / 2.0);
    const std::vector<rt::DrawCmd> face = r.drawn("s_player_ui_idle_sheriff");
    ASSERT_EQ(face.size(), 1u);
    EXPECT_DOUBLE_EQ(face[0].xscale, c.facing);
  }
}

// Each switch hides the whole HUD; hidden, it keeps its counters and takes up where it
// stopped when it shows again.
TEST(Hud, HiddenByEachSwitchItKeepsItsCounters) {
  struct Case {
    const char* name;
    void (*hide)(HudRoom&);
    void (*show)(HudRoom&);
  } cases[] = {
      {"ui_off, as scenes and menus set it", [](HudRoom& r) { r.game.global.ui_off = true; },
       [](HudRoom& r) { r.game.global.ui_off = false; }},
      {"can_draw_ui, as the death sets it", [](HudRoom& r) { r.ui().can_draw_ui = false; },
       [](HudRoom& r) { r.ui().can_draw_ui = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudRoom r;
    o_player& p = r.begin_held_in(o_player::state_idle);
    p.stamina = p.max_stamina;
    r.step(5);
    ASSERT_TRUE(r.hud_shown());
    c.hide(r);
    const double image_spd = r.ui().image_spd, count = r.ui().count;
    r.step(30);
    EXPECT_FALSE(r.hud_shown());
    EXPECT_TRUE(r.texts().empty());
    EXPECT_DOUBLE_EQ(r.ui().image_spd, image_spd);
    EXPECT_DOUBLE_EQ(r.ui().count, count);
    c.show(r);
    r.step();
    EXPECT_TRUE(r.hud_shown());
    EXPECT_DOUBLE_EQ(r.ui().image_spd, image_spd + 1);
    EXPECT_DOUBLE_EQ(r.ui().count, count + 1);
  }
}

// The death hides the HUD at once and the respawn 4 s later shows it again; the fall from the
// sky hides it until the landing; without a player nothing is drawn or chosen.
TEST(Hud, TheDeathTheSkyFallAndAnEmptyRoomHideIt) {
  {
    HudRoom r;
    o_player& p = r.begin();
    p.hp = 0;
    r.step();
    EXPECT_FALSE(r.hud_shown());
    int frames = 1;
    while (!r.hud_shown() && frames < 400) {
      r.step();
      ++frames;
    }
    EXPECT_GE(frames, 240);
    EXPECT_LT(frames, 400);
  }
  {
    HudRoom r;
    o_player& p = r.begin();
    p.y = -200;
    p.state = o_player::state_fall;
    r.step();
    EXPECT_FALSE(r.hud_shown());
    while (p.state != o_player::state_idle && r.game.frame_count() < 2000) r.step();
    r.step();
    EXPECT_TRUE(r.hud_shown());
  }
  {
    HudRoom r;
    o_player& p = r.begin();
    r.step();
    const rt::SpriteId before = r.ui().player_spr;
    const double image_spd = r.ui().image_spd;
    r.game.destroy(p);
    r.step(3);
    EXPECT_FALSE(r.hud_shown());
    EXPECT_EQ(r.ui().player_spr, before);
    EXPECT_DOUBLE_EQ(r.ui().image_spd, image_spd);
  }
}

}  // namespace
