/*
 * Gives the room's props their looks and small movements. Most choose a sprite in on_create and
 * are then left to the engine. The bobbing ones share BobbingProp::on_frame, which eases spd
 * toward target_spd, while a timer or a turning point flips the target's sign. The television, the
 * pipe and the sign create helper objects and then overwrite fields on them, which has to happen
 * after creation because a helper's own on_create sets defaults. Timers count in frames, 60 to the
 * second.
 */
#include "world/decoration_props.hpp"

#include <cmath>
#include <initializer_list>

#include "core/shared_helpers.hpp"
#include "core/voice_sets.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/shootable_props.hpp"
#include "world/sparks_lights.hpp"
#include "world/water.hpp"

namespace {

constexpr double in_front = -1;  // one depth step nearer

void pick_sprite(GameObject& prop, std::initializer_list<const char*> names) {
  prop.sprite = prop.game().sprites.find(prop.game().random.choose(names));
}

// Registers the bobbing fields of a kind built on BobbingProp.
template <typename T>
rt::TypeBuilder<T> bobbing(Game& game) {
  // The bobbing fields are declared in a base class, so &T::spd has the base's member pointer
  // type; the casts turn it into a pointer to a member of T, the kind being registered.
  return game.types.add<T, rt::Instance>()
      .field("spd", static_cast<double T::*>(&T::spd))
      .field("target_spd", static_cast<double T::*>(&T::target_spd))
      .field("spd_increase", static_cast<double T::*>(&T::spd_increase));
}

// And of a kind built on TimedBobbingProp.
template <typename T>
rt::TypeBuilder<T> timed_bobbing(Game& game) {
  return bobbing<T>(game).field("rand", static_cast<double T::*>(&T::rand));
}

}  // namespace

// --- Random looks ---------------------------------------------------------------------------

void o_beach_decoration::on_create() {
  pick_sprite(*this, {"s_beach_palm0", "s_beach_palm1", "s_beach_bush0", "s_beach_bush1", "s_rock0", "s_rock1"});
}

void o_clinic_decoration::on_create() {
  pick_sprite(*this, {"s_clinic_bookshelf", "s_clinic_chair", "s_clinic_cupboard", "s_clinic_infuse"});
}

void o_trees_decoration::on_create() {
  // The marker is looked for once, here, so it must already exist when the tree is made; one that
  // arrives later changes nothing.
  if (game().exists<o_swamp_decoration>()) {
    pick_sprite(*this, {"s_mushroom0", "s_mushroom1", "s_mushroom2", "s_mushroom3", "s_bush1", "s_rock0", "s_rock1"});
  } else {
    pick_sprite(*this, {"s_tree0", "s_tree1", "s_tree2", "s_bush0", "s_bush1", "s_rock0", "s_rock1"});
  }
}

void o_swamp_decoration::on_create() {
  sprite = game().sprites.find("s_swamp_decoration");
  visible = false;
}

void o_mouth::on_create() {
  pick_sprite(*this, {"s_mouth0", "s_mouth1"});
  yscale = game().random.choose({1.0, -1.0});
}

void o_eye::on_create() {
  struct Look {
    const char* eye;
    const char* pupil;
    double width_share;  // the pupil's reach is the eye's width over this
  };
  constexpr Look looks[] = {{"s_eye0", "s_eye0_circle", 10}, {"s_eye1", "s_eye1_circle", 12},
                            {"s_eye2", "s_eye2_circle", 12}};
  // The upper bound 2 is the last index of looks and has to follow the table's length.
  const Look& look = looks[game().random.int_range(0, 2)];
  sprite = game().sprites.find(look.eye);
  pupil_ = game().sprites.find(look.pupil);
  // An eye 60 pixels wide gets a reach of 6 with share 10, and 5 with share 12.
  radius_ = sprite_width() / look.width_share;
}

void o_eye::on_draw() {
  draw_self();
  double px = x, py = y;
  if (const o_player* player = game().first<o_player>()) {
    // The angle comes from plain screen differences, with y growing downward, so cosine and sine
    // are added without a sign change. The pupil sits the full radius away however near the player
    // is, and stays in the middle when there is no player.
    const double toward = std::atan2(player->y - y, player->x - x);
    px += std::cos(toward) * radius_;
    py += std::sin(toward) * radius_;
  }
  game().draw.sprite(pupil_, 0, px, py, xscale, yscale, 0, rt::c_white, alpha);
}

// --- The city decoration --------------------------------------------------------------------

void o_city_decoration::on_create() {
  Game& g = game();
  const rt::TypeId kinds[] = {g.types.id_of<o_lamp_city>(), g.types.id_of<o_dumpster_city>(),
                              g.types.id_of<o_sign_city>()};
  // It becomes the chosen prop where it stands, made and set up as that prop.
  rt::Instance& prop = g.create(kinds[g.random.int_range(0, 2)], x, y, layer());
  // Scale and angle are copied once the prop exists, so its own on_create has not seen them yet.
  prop.xscale = xscale;
  prop.yscale = yscale;
  prop.angle = angle;
  destroy();
}

// --- Lights ---------------------------------------------------------------------------------

void o_light_wall::on_create() {
  sprite = game().sprites.find("s_light_wall");
  light_on(*this, in_front, yellow, intensity, true, sprite_width() - radius_less);
}

// --- Bobbing --------------------------------------------------------------------------------

void BobbingProp::on_frame() {
  // The target's sign picks the direction, so spd only moves toward the target and passes it by
  // less than one step. With a step of 0.02, going from 0.2 to -0.2 takes about 20 frames.
  if (target_spd > 0) {
    if (spd < target_spd) spd += spd_increase;
  } else if (spd > target_spd) {
    spd -= spd_increase;
  }
  y += spd;
}

// Meant for the end of a kind's on_create. The first move is downward, as the target starts
// positive, and rand gives 30 to 48 frames between flips, long enough for the 20 or so frames a
// reversal takes.
void TimedBobbingProp::start_bobbing() {
  spd = 0;
  target_spd = bob_speed;
  spd_increase = 0.02;
  rand = game().random.range(rand_low, rand_high);
  timer[timer_flip] = rand * 60;
}

void TimedBobbingProp::on_timer(int n) {
  if (n != timer_flip) return;
  flip();
  // The same rand is used again, so one prop keeps a steady rhythm while its neighbours differ.
  timer[timer_flip] = rand * 60;
}

void o_mural::on_create() {
  sprite = game().sprites.find("s_mural");
  frame = game().random.int_range(0, std::max(sprite_frames(), 1) - 1);
  // Stops the animation, which would otherwise run on from the frame just picked.
  frame_speed = 0;
  start_bobbing();
}

void o_tv_city::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_tv_city");
  start_bobbing();
  auto& screen = g.create<o_tv_city_screen>(x + o_tv_city_screen::offset_x, y + o_tv_city_screen::offset_y, "Objects");
  // Set after creation because the screen's on_create resets creator to noone; without it the
  // screen would not follow the television.
  screen.creator = id();
  light = light_on(*this, in_front, purple, light_intensity, true, sprite_width() + light_margin);
  if (rt::Instance* lamp = g.find(light)) {
    // The light is moved to the middle of the collision box, since the television's x and y need
    // not lie there.
    const rt::Box b = box();
    lamp->x = (b.left + b.right) / 2;
    lamp->y = (b.top + b.bottom) / 2;
  }
}

void o_tv_city_screen::on_create() {
  sprite = game().sprites.find("s_screen_city0");
  creator = rt::noone;
  timer[timer_change] = game().random.range(change_low, change_high);
}

void o_tv_city_screen::on_frame() {
  // When the television is gone the lookup fails and the screen stays at its last place.
  if (const rt::Instance* tv = game().find(creator)) {
    x = tv->x + offset_x;
    y = tv->y + offset_y;
  }
}

void o_tv_city_screen::on_timer(int n) {
  if (n != timer_change) return;
  Game& g = game();
  const rt::SpriteId transition = g.sprites.find("s_screen_transition_city");
  // The current sprite serves as the state: any programme gives way to the transition for 36
  // frames, and the transition gives way to a new programme for 180 to 360 frames.
  if (sprite != transition) {
    sprite = transition;
    timer[timer_change] = transition_frames;
    return;
  }
  // Both ends of the range count, so the rare picture has one chance in 1001. The usual choice may
  // bring back the programme that was just on.
  if (g.random.int_range(0, rare_roll_max) == rare_roll) {
    sprite = g.sprites.find("s_screen_city_man");
  } else {
    sprite = g.sprites.find(g.random.choose({"s_screen_city0", "s_screen_city1", "s_screen_city2", "s_screen_city3"}));
  }
  timer[timer_change] = g.random.range(change_low, change_high);
}

// --- Factory pipe ---------------------------------------------------------------------------

void o_factory_pipe::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_factory_pipe");
  auto& bird = g.create<o_factory_pipe_bird>(x, y + g.random.range(-bird_scatter, bird_scatter), "Enemies");
  bird.xscale = xscale;
  // One frame, so that the bubbles begin at once; on_timer sets the later gaps.
  timer[timer_bubble] = 1;
}

void o_factory_pipe::on_timer(int n) {
  if (n != timer_bubble) return;
  Game& g = game();
  rt::Random& random = g.random;
  // The abs keeps the reach positive for a mirrored pipe: a width of 96 at scale -1 gives 48 - 24
  // = 24 pixels either way.
  const double reach = std::abs(sprite_width() * xscale) / 2 - bubble_edge;
  auto& bubble = g.create<o_bubble_water>(x + random.range(-reach, reach),
                                          y + random.range(-bubble_above, bubble_below), "Instances");
  bubble.sprite = g.sprites.find("s_factory_pipe_bubble");
  // Replaces the bubble's life with 18 to 30 frames. A new one comes after 6 to 12, so only a
  // handful are alive together.
  bubble.timer[o_bubble_water::timer_life] = random.range(bubble_life_low, bubble_life_high);
  bubble.spd = random.range(bubble_spd_low, bubble_spd_high);
  bubble.blow_in_water = false;
  timer[timer_bubble] = random.range(bubble_low, bubble_high);
}

void o_factory_pipe_bird::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_factory_pipe_bird");
  spd = 0;
  spd_increase = 0.02;
  target_spd = g.random.choose({bob_speed, -bob_speed});
  dis = g.random.range(dis_low, dis_high);
}

void o_factory_pipe_bird::on_frame() {
  // The turning point lies on the side the bird is heading for: with dis 30 and a positive target
  // it is 30 below ystart. After a flip it jumps to the other side, 60 pixels off, so a bird well
  // under that height does not flip again on the next frame.
  const rt::Point turn{x, ystart + dis * sign(target_spd)};
  if (box_distance(box(), rt::Box{turn.x, turn.y, turn.x, turn.y}) <= turn_reach) flip();
  BobbingProp::on_frame();
}

// --- Sign -----------------------------------------------------------------------------------

void o_sign::on_create() {
  sprite = game().sprites.find("s_sign");
  txt.clear();
  audio = game().types.id_of<o_sign>();
  textbox_created = false;
}

void o_sign::on_frame() {
  if (textbox_created) return;
  Game& g = game();
  const o_player* player = g.first<o_player>();
  // The distance runs between the two boxes, not their centres, and exactly 64 is still too far.
  if (!player || box_distance(box(), player->box()) >= reach) return;
  textbox_created = true;
  auto& bubble = g.create<o_textbox_bubble>(x - o_textbox_bubble::width(g) / 2, y - heights_above * sprite_height(),
                                            "Enemies");
  // Text, script and voice each get a single entry, so the three lists stay in step.
  bubble.my_text = {txt};
  bubble.my_script = {rt::ScriptRef{}};
  // audio can be no_type or a number set from outside, so it is checked before types.info looks it
  // up; an unknown kind speaks with an empty voice set.
  const bool known_voice = audio >= 0 && audio < g.types.size();
  bubble.my_audio = {known_voice ? audio_setup(g.audio, g.types.info(audio).name) : std::vector<rt::SoundId>{}};
}

// --- Cameo ----------------------------------------------------------------------------------

void o_twindle_secret::on_create() {
  sprite = game().sprites.find("s_twindle_secret");
  timer[timer_gone] = gone_frames;
}

void o_twindle_secret::on_timer(int n) {
  if (n == timer_gone) destroy();
}

void register_decoration_props(Game& game) {
  game.types.add<o_beach_decoration, rt::Instance>();
  game.types.add<o_clinic_decoration, rt::Instance>();
  game.types.add<o_trees_decoration, rt::Instance>();
  game.types.add<o_swamp_decoration, rt::Instance>();
  game.types.add<o_mouth, rt::Instance>();
  game.types.add<o_eye, rt::Instance>();
  game.types.add<o_city_decoration, rt::Instance>();
  game.types.add<o_light_wall, rt::Instance>();
  // The helpers register the inherited fields for each kind separately, because the two bobbing
  // base classes are not registered as kinds themselves.
  timed_bobbing<o_mural>(game);
  timed_bobbing<o_tv_city>(game).field("light", &o_tv_city::light);
  game.types.add<o_tv_city_screen, rt::Instance>().field("creator", &o_tv_city_screen::creator);
  game.types.add<o_factory_pipe, rt::Instance>();
  bobbing<o_factory_pipe_bird>(game).field("dis", &o_factory_pipe_bird::dis);
  game.types.add<o_sign, rt::Instance>()
      .field("txt", &o_sign::txt)
      .field("audio", &o_sign::audio)
      .field("textbox_created", &o_sign::textbox_created);
  game.types.add<o_twindle_secret, rt::Instance>();
}
