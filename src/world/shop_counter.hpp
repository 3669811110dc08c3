#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_spark;

// What every counter that sells to the player shares: the interact key, the refusal and the
// flourish of a purchase.
namespace shop {

constexpr int sound_priority = 4;
constexpr double bought_pitch = 1.5;
constexpr double bought_scale = 0.8;
constexpr int spark_count = 12;
constexpr int spark_col = 65535;  // yellow
constexpr double spark_decay = 0.9;
constexpr double spark_width = 6;
// The price line: green when the player can pay, red when not; yellow for what is had already.
constexpr int affordable_col = 65280;
constexpr int too_dear_col = 255;
constexpr int had_col = 65535;

// Up pressed on desktop, jump pressed on mobile, as the counter's last get_input read them.
bool interact_pressed(const Game& game, const InputVariables& input);

// Starts the sound at the counters' priority unless it is already playing.
void play_unless_playing(Game& game, std::string_view sound);

// The refusal: nothing is sold.
void refuse(Game& game);

// Gives spark n of a burst its direction; it keeps the random one it was made with otherwise.
using SparkAim = void (*)(o_spark& spark, int n);

// The chest sound, the counter squeezed to 0.8 (it springs back by itself) and a burst of twelve
// yellow sparks one depth in front of it.
void purchase_flourish(GameObject& counter, SparkAim aim);

}  // namespace shop
