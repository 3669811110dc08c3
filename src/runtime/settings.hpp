#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.hpp"
#include "runtime/value.hpp"

namespace rt {

class World;
class Instance;

// The names a game adds to those a settings list may use: its sounds, its globals, its
// functions (a translated text, say). Each answers nothing for a name it does not know.
struct SettingsNames {
  std::function<std::optional<Value>(World&, std::string_view name)> value;
  std::function<std::optional<Value>(World&, std::string_view function, const std::vector<Value>& args)> call;
};

// One expression of a settings list, as parsed.
struct SettingsExpr {
  enum class Kind { constant, name, call, negate, binary, choose };
  Kind kind = Kind::constant;
  Value constant;
  std::string name;   // a name, or the function of a call
  char op = 0;        // + - * / of a binary
  std::vector<SettingsExpr> parts;
  int column = 0;
};

struct SettingsStatement {
  enum class Kind { assign, arm_timer, negate, remove, when };
  Kind kind = Kind::assign;
  std::string target;            // the variable of assign and negate
  int timer = 0;                 // the timer arm_timer arms
  std::vector<SettingsExpr> value;  // the value, or the condition of `when`
  std::vector<SettingsStatement> then;  // the statement `when` guards
  int column = 0;
};

// A placed instance's settings: statements run top to bottom, once, right after its creation
// event. Statements are separated by ";" or line breaks:
//   NAME = EXPR         set one of the instance's fields, or a built-in (x, y, sprite, mask,
//                       alpha, speed, direction, hspeed, vspeed, gravity, friction, …)
//   timer[N] = EXPR     arm countdown timer N (0 to 11) with a number of frames
//   negate NAME         multiply a number by -1, keeping what the creation event gave it
//   remove              destroy the instance; the rest of the list does not run
//   if COND: STATEMENT  run the statement only when COND is true
// Expressions: numbers, "texts" (\" and \\ inside), true, false, noone, names, + - * /,
// unary -, parentheses, COND ? A : B, random(LOW, HIGH) (uniform, drawn as the list runs)
// and calls of the game's functions. A name is, in this order: W or H (the size of the room
// being entered), view_width, a built-in or field of the instance (x, y, xstart, ystart …),
// an object type, a room, a sprite or a shared path by name (its number), or one of the
// game's names.
struct SettingsProgram {
  std::vector<SettingsStatement> statements;
};

struct SettingsParse {
  std::optional<SettingsProgram> program;
  std::string problem;  // "column N: expected …, found …"
};
SettingsParse parse_settings(std::string_view text);

// Runs the list on the instance. A statement that cannot run (an unknown name, a value of
// the wrong kind) is logged as an error prefixed with `where`, and the list goes on.
void run_settings(const SettingsProgram& program, Instance& instance, const SettingsNames& names,
                  std::string_view where);

// The problems a list would meet on an instance of `type` (no_type: fields are not checked)
// in this world: unknown names and variables, wrong timer numbers and function arguments.
// Game functions are not called, so their arguments are not checked.
std::vector<std::string> check_settings(const SettingsProgram& program, World& world, TypeId type,
                                        const SettingsNames& names);

}  // namespace rt
