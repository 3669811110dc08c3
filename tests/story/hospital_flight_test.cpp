#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "story/hospital_flight.hpp"
#include "story_room.hpp"
#include "ui/credits.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

constexpr double start_x = 300;
// Leg 2 runs along y 200: a flier made at 210 meets its goal there, one made at 500 passes below.
constexpr double level_y = 210;
constexpr double low_y = 500;

// One jump to a leg's next point, as the frames around it showed the flier.
struct LegEnd {
  int leg = 0;
  rt::Box earlier, before;  // the box two frames and one frame before the jump's frame ended
  double earlier_x = 0, earlier_y = 0, before_x = 0, before_y = 0;
  double after_x = 0, after_y = 0;
  double hspeed = 0, vspeed = 0;  // still the leg's own in the jump's frame
};

class HospitalFlight : public test::StoryRoom {
 protected:
  using Jetpack = o_npc_pobbel_jetpack;

  Jetpack& flier(double x, double y) { return make<Jetpack>(x, y, "Effects"); }
  Jetpack* find_flier(rt::InstanceId id) { return game.find_as<Jetpack>(id); }
  int rockets_playing() const {
    int n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.name == "a_rocket" && game.audio.playing(r.voice);
    return n;
  }
  const rt::PlayRecord* last_started(std::string_view name) const {
    const auto& started = game.audio.started();
    const auto it =
        std::find_if(started.rbegin(), started.rend(), [&](const rt::PlayRecord& r) { return r.name == name; });
    return it == started.rend() ? nullptr : &*it;
  }
  static double point_distance_of(const rt::Box& box, double px, double py) {
    return box_distance(box, rt::Box{px, py, px, py});
  }

  // Flies the whole route of a flier made at (start_x, y), checking on every frame that the
  // scale is 1.03 to the leg and that one loop plays for each leg started, up to 15. Returns
  // each leg's end; `route` gets the table and `scale_38` the scale seen during leg 38.
  std::vector<LegEnd> fly(double y, std::array<Jetpack::Row, Jetpack::rows>& route, double& scale_38) {
    Jetpack& made = flier(start_x, y);
    const rt::InstanceId id = made.id();
    route = made.stat;
    std::vector<LegEnd> ends;
    rt::Box earlier = made.box(), before = made.box();
    double earlier_x = made.x, earlier_y = made.y, before_x = made.x, before_y = made.y;
    for (int frame = 0; frame < 3000; ++frame) {
      h.step();
      Jetpack* f = find_flier(id);
      if (!f) break;
      EXPECT_NEAR(f->xscale, std::pow(Jetpack::growth, f->count), 1e-9) << "leg " << f->count;
      EXPECT_EQ(f->yscale, f->xscale);
      EXPECT_EQ(rockets_playing(), std::min(f->count, Jetpack::rocket_loops)) << "leg " << f->count;
      EXPECT_TRUE(game.first<o_camera>()->override);
      if (f->count == 38) scale_38 = f->xscale;
      if (f->count > 0 && f->timer[Jetpack::leg_timer] == Jetpack::next_leg_frames) {
        ends.push_back(LegEnd{f->count, earlier, before, earlier_x, earlier_y, before_x, before_y, f->x, f->y,
                              f->hspeed(), f->vspeed()});
      }
      earlier = before;
      earlier_x = before_x;
      earlier_y = before_y;
      before = f->box();
      before_x = f->x;
      before_y = f->y;
    }
    EXPECT_EQ(find_flier(id), nullptr) << "the flight ends";
    return ends;
  }
};

// The table is built whole at creation: rows 0 to 2 fixed by the creation point and the room,
// then 12 + 6 × row px a frame, alternately up (odd) and down (even) within 30°, and the next
// point in the lane around x 480 above or below the room. The flier waits 2 s, unmoving, after
// a chime.
TEST_F(HospitalFlight, TheRouteIsBuiltAtCreationAndTheFirstLegWaitsTwoSeconds) {
  Jetpack& f = flier(start_x, level_y);
  const rt::InstanceId id = f.id();
  const rt::PlayRecord* chime = last_started("a_chest_collect");
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->priority, 8);
  EXPECT_DOUBLE_EQ(chime->pitch, 1.6);
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.speed(), 0);
  struct Fixed {
    double speed, direction, goal_x, goal_y, next_x, next_y;
  };
  const Fixed fixed[] = {
      {12, 90, start_x, -680, -120, 212},
      {12, 90, start_x, -680, -960, 212},
      {12, 0, room_width + 96, level_y, 320, -200},
  };
  for (std::size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const Jetpack::Row& row = f.stat[r];
    EXPECT_EQ(row.speed, fixed[r].speed);
    EXPECT_EQ(row.direction, fixed[r].direction);
    EXPECT_EQ(row.goal_x, fixed[r].goal_x);
    EXPECT_EQ(row.goal_y, fixed[r].goal_y);
    EXPECT_EQ(row.next_x, fixed[r].next_x);
    EXPECT_EQ(row.next_y, fixed[r].next_y);
  }
  for (std::size_t r = 3; r < 40; ++r) {
    SCOPED_TRACE(r);
    const Jetpack::Row& row = f.stat[r];
    const bool odd = r % 2 == 1;
    EXPECT_EQ(row.speed, 12 + 6.0 * static_cast<double>(r));
    EXPECT_LE(std::abs(row.direction - (odd ? 90 : 270)), 30);
    EXPECT_LE(std::abs(row.next_x - 480), 64);
    EXPECT_EQ(row.next_y, odd ? -200 : room_height + 200);
  }
  EXPECT_NE(f.stat[3].direction, f.stat[5].direction) << "drawn anew for each row";

  h.step(119);
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.x, start_x);
  EXPECT_EQ(f.y, level_y);
  EXPECT_EQ(game.count<o_player_shade_effect>(), 0) << "no trail before the first leg";
  h.step();
  ASSERT_NE(find_flier(id), nullptr);
  EXPECT_EQ(f.count, 1);
  EXPECT_EQ(f.speed(), 12);
  EXPECT_EQ(f.direction(), 90);
  const o_screen_shake* shake = game.first<o_screen_shake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->screen_shake_amount, 12);
  h.step();
  const o_player_shade_effect* shade = nullptr;
  game.each<o_player_shade_effect>([&](o_player_shade_effect& s) { shade = &s; });
  ASSERT_NE(shade, nullptr) << "the trail, once the leg flies";
  EXPECT_EQ(shade->layer(), "Bullets");
  EXPECT_EQ(shade->sprite, f.sprite);
  EXPECT_EQ(shade->angle, 0) << "straight up: direction 90 less 90";
  EXPECT_EQ(shade->xscale, f.xscale);
  EXPECT_EQ(shade->yscale, f.yscale);
}

// Every leg ends where it should and the flier jumps to the row's next point, moved once more
// by the leg it ends: legs 1 and 2 by their goals (leg 2 at the right edge when its box passes
// the goal by), legs 3 to 38 beyond 600 px above (odd) or below (even) the room. The loops build
// up to 15 and all stop with the flight, which leaves the blink card below the room.
TEST_F(HospitalFlight, EachLegEndsAtItsGoalOrBeyondTheRoomAndTheFlightLeavesTheCard) {
  const struct {
    const char* what;
    double y;
    bool leg2_by_goal;
  } cases[] = {{"leg 2 meets its goal", level_y, true}, {"leg 2 passes below its goal", low_y, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<Jetpack::Row, Jetpack::rows> route{};
    double scale_38 = 0;
    const std::size_t started = game.audio.started().size();
    const std::vector<LegEnd> ends = fly(c.y, route, scale_38);
    ASSERT_EQ(ends.size(), 38u);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      const LegEnd& e = ends[i];
      SCOPED_TRACE(testing::Message() << "leg " << e.leg);
      ASSERT_EQ(e.leg, static_cast<int>(i) + 1);
      const Jetpack::Row& row = route[static_cast<std::size_t>(e.leg)];
      if (e.leg == 1 || (e.leg == 2 && c.leg2_by_goal)) {
        EXPECT_LT(point_distance_of(e.before, row.goal_x, row.goal_y), 10);
        EXPECT_GE(point_distance_of(e.earlier, row.goal_x, row.goal_y), 10) << "not a frame later";
      } else if (e.leg == 2) {
        EXPECT_GE(point_distance_of(e.before, row.goal_x, row.goal_y), 10);
        EXPECT_GT(e.before_x, room_width + 96);
        EXPECT_LE(e.earlier_x, room_width + 96) << "not a frame later";
      } else if (e.leg % 2 == 1) {
        EXPECT_LT(e.vspeed, 0) << "climbing";
        EXPECT_LT(e.before_y, -600);
        EXPECT_GE(e.earlier_y, -600) << "not a frame later";
      } else {
        EXPECT_GT(e.vspeed, 0) << "diving";
        EXPECT_GT(e.before_y, room_height + 600);
        EXPECT_LE(e.earlier_y, room_height + 600) << "not a frame later";
      }
      EXPECT_NEAR(e.after_x, row.next_x + e.hspeed, 1e-9);
      EXPECT_NEAR(e.after_y, row.next_y + e.vspeed, 1e-9);
    }
    EXPECT_NEAR(scale_38, 3.07, 0.005);
    int loops = 0;
    for (std::size_t i = started; i < game.audio.started().size(); ++i) {
      const rt::PlayRecord& r = game.audio.started()[i];
      if (r.name != "a_rocket") continue;
      ++loops;
      EXPECT_TRUE(r.loop);
      EXPECT_EQ(r.priority, 8);
    }
    EXPECT_EQ(loops, 15);
    EXPECT_EQ(rockets_playing(), 0);
    ASSERT_EQ(game.count<o_pobbel_blink>(), 1);
    const o_pobbel_blink& card = *game.first<o_pobbel_blink>();
    EXPECT_EQ(card.x, 0);
    EXPECT_EQ(card.y, room_height * 3);
    EXPECT_EQ(card.layer(), "Effects");
    game.first<o_pobbel_blink>()->destroy();
    h.step();
  }
}

// Whatever character it touches gets the death burst once: a sound, its corpse, 2 or 3
// explosions, 12 to 16 green drops from one point and 9 to 14 orange sparks just in front of it.
// Talk NPCs and walkers are gone; the player is put out of sight above the room, still held.
TEST_F(HospitalFlight, ATouchedCharacterIsSmashedOnce) {
  const struct {
    const char* kind;
    bool removed;
  } cases[] = {{"o_npc_surgeon_final", true}, {"o_npc_rattlebee_final", true}, {"o_player", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const double vx = 400, vy = 300;
    rt::Instance& victim = std::string(c.kind) == "o_player"
                               ? player(vx, vy, o_player::state_immovable)
                               : game.create(game.types.id(c.kind), vx, vy, "Instances");
    const rt::InstanceId victim_id = victim.id();
    const rt::SpriteId look = victim.sprite;
    const double w = victim.sprite_width(), vh = victim.sprite_height(), depth = victim.depth;
    ASSERT_GT(w, 0);
    Jetpack& f = flier(vx, vy);
    const int deaths = sounds("a_enemy_death_md");
    h.step();

    ASSERT_EQ(sounds("a_enemy_death_md"), deaths + 1);
    const rt::PlayRecord& death = *last_started("a_enemy_death_md");
    EXPECT_EQ(death.priority, 8);
    EXPECT_GE(death.pitch, 0.8);
    EXPECT_LE(death.pitch, 1.2);
    ASSERT_EQ(game.count<o_enemy_dead_corpse>(), 1);
    EXPECT_EQ(game.first<o_enemy_dead_corpse>()->sprite, look);
    EXPECT_EQ(game.first<o_enemy_dead_corpse>()->layer(), "Effects");

    const int explosions = game.count<o_enemy_explosion>();
    EXPECT_GE(explosions, 2);
    EXPECT_LE(explosions, 3);
    game.each<o_enemy_explosion>([&](o_enemy_explosion& e) {
      EXPECT_EQ(e.layer(), "Bullets");
      EXPECT_LE(std::abs(e.x - vx), w / 2);
      EXPECT_LE(std::abs(e.y - vy), vh / 2);
    });

    const int drops = game.count<o_enemy_blood>();
    EXPECT_GE(drops, 12);
    EXPECT_LE(drops, 16);
    const o_enemy_blood& first_drop = *game.first<o_enemy_blood>();
    EXPECT_LE(std::abs(first_drop.x - vx), w / 4);
    EXPECT_LE(std::abs(first_drop.y - vy), vh / 4);
    game.each<o_enemy_blood>([&](o_enemy_blood& b) {
      EXPECT_EQ(b.col, 7264327);
      EXPECT_EQ(b.layer(), "Bullets");
      EXPECT_EQ(b.x, first_drop.x) << "all from one point";
      EXPECT_EQ(b.y, first_drop.y);
      EXPECT_GE(b.image_xscale_start, 0.6);
      EXPECT_LE(b.image_xscale_start, 0.8);
      EXPECT_EQ(b.yscale, b.image_xscale_start);
      EXPECT_GE(b.vspeed(), -7);
      EXPECT_LE(b.vspeed(), -4);
      EXPECT_GE(b.hspeed(), -6);
      EXPECT_LE(b.hspeed(), 6);
      EXPECT_EQ(b.gravity, 0.3);
    });

    const int sparks = game.count<o_spark>();
    EXPECT_GE(sparks, 9);
    EXPECT_LE(sparks, 14);
    game.each<o_spark>([&](o_spark& s) {
      EXPECT_EQ(s.col_head, 26367);
      EXPECT_EQ(s.col_tail, 26367);
      EXPECT_GE(s.speed_decay, 0.91);
      EXPECT_LE(s.speed_decay, 0.94);
      EXPECT_EQ(s.line_width, 6);
      EXPECT_EQ(s.dir_change, 0);
      EXPECT_EQ(s.depth, depth - 1);
    });

    rt::Instance* left = game.find(victim_id);
    EXPECT_EQ(left == nullptr, c.removed);
    if (auto* p = game.find_as<o_player>(victim_id)) {
      EXPECT_EQ(p->y, -999);
      EXPECT_EQ(p->state, o_player::state_immovable);
      // Brought back under the flier, it is not smashed a second time.
      p->x = vx;
      p->y = vy;
      h.step();
      EXPECT_EQ(sounds("a_enemy_death_md"), deaths + 1);
      EXPECT_EQ(p->y, vy);
      p->destroy();
    }
    f.destroy();
    for (const char* kind : {"o_enemy_dead_corpse", "o_enemy_blood", "o_enemy_blood_follow", "o_enemy_explosion",
                             "o_spark"}) {
      game.each_of(game.types.id(kind), [](rt::Instance& in) { in.destroy(); });
    }
    h.step();
  }
}

// In a room 360 high the card rises from 1080 by 2 % of the way a frame and is at 5 or less
// after about 266 frames; the next frame it chimes and shuts its eyes (frame 1, held). 150
// frames later the credits take over with the menu's music, and the camera is let go. It draws
// on the screen only, at its own position.
TEST_F(HospitalFlight, TheBlinkCardRisesBlinksAndStartsTheCredits) {
  rt::RoomDef low = room("rm_test_low");
  low.height = 360;
  game.rooms.add(low);
  enter("rm_test_low");
  game.first<o_camera>()->override = true;
  auto& card = make<o_pobbel_blink>(0, 1080, "Effects");
  const rt::InstanceId id = card.id();
  const int chimes = sounds("a_chest_collect");
  int frames = 0;
  for (; frames < 400 && card.y > 5; ++frames) {
    h.step();
    EXPECT_EQ(card.frame, 0);
  }
  EXPECT_NEAR(frames, 266, 1);
  EXPECT_EQ(sounds("a_chest_collect"), chimes);
  h.step();
  ASSERT_EQ(sounds("a_chest_collect"), chimes + 1);
  const rt::PlayRecord& chime = *last_started("a_chest_collect");
  EXPECT_EQ(chime.priority, 8);
  EXPECT_DOUBLE_EQ(chime.pitch, 2.2);
  EXPECT_EQ(card.frame, 1);
  h.step(10);
  EXPECT_EQ(card.frame, 1) << "held";
  EXPECT_EQ(sounds("a_chest_collect"), chimes + 1) << "once";
  auto drawn_card = [&](rt::Target target) {
    int n = 0;
    for (const rt::DrawCmd& d : game.draw.commands_for(target)) {
      if (d.kind != rt::DrawKind::sprite || d.sprite != card.sprite) continue;
      ++n;
      EXPECT_EQ(d.x, card.x);
      EXPECT_EQ(d.y, card.y);
      EXPECT_EQ(d.frame, 1);
    }
    return n;
  };
  EXPECT_EQ(drawn_card(rt::Target::screen), 1);
  EXPECT_EQ(drawn_card(rt::Target::world), 0);

  h.step(139);
  EXPECT_EQ(game.count<o_credits>(), 0);
  EXPECT_TRUE(game.first<o_camera>()->override);
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  ASSERT_EQ(game.count<o_credits>(), 1);
  EXPECT_EQ(game.first<o_credits>()->layer(), "System");
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_menu_chiptune"));
  EXPECT_EQ(game.global.music_time_to_change, 1);
  EXPECT_FALSE(game.first<o_camera>()->override);
}

}  // namespace
