/*
 * Turns the text of a settings list into a tree of statements, runs that tree on an instance, and
 * can check it against a world without running it. tokenize() cuts the text into tokens, Parser
 * builds a SettingsProgram from them by recursive descent, and Runner or Checker then walks the
 * tree. Parsing stops at its first error, running logs an error and goes on with the next
 * top-level statement, and checking collects its findings in a list. Runner and Checker look names
 * up in the same places, so a kind of name added to one has to be added to the other.
 */
#include "runtime/settings.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/world.hpp"

namespace rt {

namespace {

// --- Parsing ---------------------------------------------------------------------------

struct Token {
  enum class Kind { end, separator, number, text, name, symbol };
  Kind kind = Kind::end;
  std::string text;  // the name, the symbol, or the text's contents
  double number = 0;
  int column = 0;
};

struct ParseError {
  std::string message;
};

std::string describe(const Token& t) {
  switch (t.kind) {
    case Token::Kind::end: return "the end";
    case Token::Kind::separator: return t.text == ";" ? "';'" : "a line break";
    case Token::Kind::number: return "number";
    case Token::Kind::text: return "text \"" + t.text + "\"";
    case Token::Kind::name: return "'" + t.text + "'";
    case Token::Kind::symbol: return "'" + t.text + "'";
  }
  return "?";
}

// Columns count from 1 over the whole text and do not restart at a line break: with a=1 on the
// first line and b=2 on the second, the b is at column 5. The list closes with an end token, which
// lets the parser look at the current token without a bounds check.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  auto column = [&](std::size_t at) { return static_cast<int>(at) + 1; };
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '\n' || c == ';') {
      out.push_back({Token::Kind::separator, std::string(1, c), 0, column(i)});
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      std::size_t start = i;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      // An e is an exponent only when a digit follows, after an optional sign: 2e3 is 2000, while
      // 2em gives the number 2 and then the name em.
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
          i = e;
          while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
      }
      std::string digits(s.substr(start, i - start));
      char* end = nullptr;
      double v = std::strtod(digits.c_str(), &end);
      // The scan takes any run of digits and dots, so strtod decides: in 1.2.3 it stops after 1.2,
      // short of the end, and the text is refused.
      if (end != digits.c_str() + digits.size()) {
        throw ParseError{"column " + std::to_string(column(start)) + ": '" + digits + "' is not a number"};
      }
      out.push_back({Token::Kind::number, digits, v, column(start)});
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t start = i;
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.')) ++i;
      out.push_back({Token::Kind::name, std::string(s.substr(start, i - start)), 0, column(start)});
    } else if (c == '"') {
      std::size_t start = i++;
      std::string text;
      bool closed = false;
      while (i < s.size()) {
        char d = s[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // The backslash is dropped and the next character kept as it stands, so a quote can be
        // part of the text without closing it. A backslash before n gives a plain n, not a line
        // break.
        if (d == '\\' && i < s.size()) d = s[i++];
        text += d;
      }
      if (!closed) throw ParseError{"column " + std::to_string(column(start)) + ": the text has no closing '\"'"};
      out.push_back({Token::Kind::text, std::move(text), 0, column(start)});
    } else if (std::string_view("=+-*/(),?:[]").find(c) != std::string_view::npos) {
      out.push_back({Token::Kind::symbol, std::string(1, c), 0, column(i)});
      ++i;
    } else {
      throw ParseError{"column " + std::to_string(column(i)) + ": unexpected character '" + std::string(1, c) + "'"};
    }
  }
  out.push_back({Token::Kind::end, "", 0, column(s.size())});
  return out;
}

// Each method reads from at_ onwards, leaves at_ just past what it took, and throws through fail()
// on a mismatch; none steps back. Binding grows tighter from expression() through sum(), product()
// and unary() to primary().
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  SettingsProgram program() {
    SettingsProgram p;
    while (true) {
      while (peek().kind == Token::Kind::separator) ++at_;
      if (peek().kind == Token::Kind::end) break;
      p.statements.push_back(statement());
      if (peek().kind != Token::Kind::separator && peek().kind != Token::Kind::end) fail("';' or a line break");
    }
    return p;
  }

 private:
  const Token& peek() const { return t_[at_]; }
  bool is_symbol(const char* s) const { return peek().kind == Token::Kind::symbol && peek().text == s; }
  bool is_word(const char* s) const { return peek().kind == Token::Kind::name && peek().text == s; }
  [[noreturn]] void fail(const std::string& expected) const {
    throw ParseError{"column " + std::to_string(peek().column) + ": expected " + expected + ", found " +
                     describe(peek())};
  }
  void expect(const char* symbol) {
    if (!is_symbol(symbol)) fail(std::string("'") + symbol + "'");
    ++at_;
  }
  std::string name(const char* what) {
    if (peek().kind != Token::Kind::name) fail(what);
    return t_[at_++].text;
  }

  // Deep nesting is refused so that a hostile map cannot exhaust the stack.
  struct Depth {
    Parser& p;
    explicit Depth(Parser& parser) : p(parser) {
      if (++p.depth_ > max_depth) p.fail("less deeply nested statements or expressions");
    }
    ~Depth() { --p.depth_; }
  };
  // Counts live calls of statement(), expression() and unary() together. A plain value in an
  // assignment uses 3 and each pair of parentheses around it 2 more, so 30 pairs reach 63 and
  // pass, while 31 would need 65 and are refused.
  static constexpr int max_depth = 64;

  SettingsStatement statement() {
    Depth guard(*this);
    SettingsStatement s;
    s.column = peek().column;
    if (is_word("remove")) {
      ++at_;
      s.kind = SettingsStatement::Kind::remove;
    } else if (is_word("negate")) {
      ++at_;
      s.kind = SettingsStatement::Kind::negate;
      s.target = name("the name of a variable to negate");
    } else if (is_word("if")) {
      ++at_;
      s.kind = SettingsStatement::Kind::when;
      s.value.push_back(expression());
      // expression() has already taken the colon of any choice in the condition: in "if a ? b : c:
      // remove" it is the second colon that is matched here.
      expect(":");
      s.then.push_back(statement());
    } else if (is_word("timer") && t_[at_ + 1].kind == Token::Kind::symbol && t_[at_ + 1].text == "[") {
      // Without the "[" the word timer is an ordinary name, and "timer = 5" is an assignment.
      // Looking one token ahead stays in range because at least the end token follows a name.
      at_ += 2;
      s.kind = SettingsStatement::Kind::arm_timer;
      const Token& n = peek();
      // The tests run on the double before the cast, so 2.5 is refused rather than cut to 2.
      // Runner uses s.timer as an index without checking it again.
      if (n.kind != Token::Kind::number || n.number != std::floor(n.number) || n.number < 0 ||
          n.number >= timer_count) {
        fail("a timer number from 0 to " + std::to_string(timer_count - 1));
      }
      s.timer = static_cast<int>(n.number);
      ++at_;
      expect("]");
      expect("=");
      s.value.push_back(expression());
    } else {
      s.kind = SettingsStatement::Kind::assign;
      s.target = name("a statement (NAME = VALUE, timer[N] = VALUE, negate NAME, remove or if)");
      expect("=");
      s.value.push_back(expression());
    }
    return s;
  }

  // Both branches come back to expression(), so a choice in the last one needs no parentheses: "a
  // ? 1 : b ? 2 : 3" reads as a ? 1 : (b ? 2 : 3).
  SettingsExpr expression() {
    Depth guard(*this);
    SettingsExpr cond = sum();
    if (!is_symbol("?")) return cond;
    SettingsExpr e;
    e.kind = SettingsExpr::Kind::choose;
    e.column = cond.column;
    ++at_;
    SettingsExpr yes = expression();
    expect(":");
    SettingsExpr no = expression();
    e.parts = {std::move(cond), std::move(yes), std::move(no)};
    return e;
  }

  SettingsExpr binary(SettingsExpr left, char op, SettingsExpr right) {
    SettingsExpr e;
    e.kind = SettingsExpr::Kind::binary;
    e.op = op;
    e.column = left.column;
    e.parts = {std::move(left), std::move(right)};
    return e;
  }

  // A left-to-right chain of one precedence level: NEXT (op NEXT)*.
  SettingsExpr chain(const char* op1, const char* op2, SettingsExpr (Parser::*next)()) {
    SettingsExpr left = (this->*next)();
    while (is_symbol(op1) || is_symbol(op2)) {
      char op = t_[at_++].text[0];
      // The result so far becomes the left operand, so "7 - 2 - 1" is (7 - 2) - 1 = 4 and not 7 -
      // (2 - 1) = 6.
      left = binary(std::move(left), op, (this->*next)());
    }
    return left;
  }
  SettingsExpr sum() { return chain("+", "-", &Parser::product); }
  SettingsExpr product() { return chain("*", "/", &Parser::unary); }

  // A sign binds tighter than * and / and may be followed by another, so "2 * -3" and "--x" both
  // parse. A plus adds no node to the tree, so nothing later requires its operand to be a number.
  SettingsExpr unary() {
    Depth guard(*this);
    if (is_symbol("-")) {
      SettingsExpr e;
      e.kind = SettingsExpr::Kind::negate;
      e.column = peek().column;
      ++at_;
      e.parts.push_back(unary());
      return e;
    }
    if (is_symbol("+")) {
      ++at_;
      return unary();
    }
    return primary();
  }

  SettingsExpr primary() {
    const Token& t = peek();
    SettingsExpr e;
    e.column = t.column;
    if (t.kind == Token::Kind::number) {
      e.constant = t.number;
      ++at_;
    } else if (t.kind == Token::Kind::text) {
      e.constant = t.text;
      ++at_;
    } else if (is_symbol("(")) {
      ++at_;
      e = expression();
      expect(")");
    } else if (t.kind == Token::Kind::name) {
      ++at_;
      // These words turn into constants during the parse and are never looked up, so a field with
      // such a name cannot be read.
      if (t.text == "true" || t.text == "false") {
        e.constant = t.text == "true";
      } else if (t.text == "noone") {
        e.constant = static_cast<double>(noone);
      } else if (is_symbol("(")) {
        ++at_;
        e.kind = SettingsExpr::Kind::call;
        e.name = t.text;
        if (!is_symbol(")")) {
          e.parts.push_back(expression());
          while (is_symbol(",")) {
            ++at_;
            e.parts.push_back(expression());
          }
        }
        expect(")");
      } else {
        e.kind = SettingsExpr::Kind::name;
        e.name = t.text;
      }
    } else {
      fail("a value");
    }
    return e;
  }

  // at_ never moves past the last token, since no method consumes the end token.
  std::vector<Token> t_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

// --- Built-in variables --------------------------------------------------------------

struct Builtin {
  const char* name;
  double (*get)(const Instance&);
  void (*set)(Instance&, double);  // nullptr: read only
};

const Builtin builtins[] = {
    {"x", [](const Instance& i) { return i.x; }, [](Instance& i, double v) { i.x = v; }},
    {"y", [](const Instance& i) { return i.y; }, [](Instance& i, double v) { i.y = v; }},
    {"xstart", [](const Instance& i) { return i.xstart; }, nullptr},
    {"ystart", [](const Instance& i) { return i.ystart; }, nullptr},
    {"sprite", [](const Instance& i) { return static_cast<double>(i.sprite); },
     [](Instance& i, double v) { i.sprite = static_cast<SpriteId>(v); }},
    {"mask", [](const Instance& i) { return static_cast<double>(i.mask); },
     [](Instance& i, double v) { i.mask = static_cast<SpriteId>(v); }},
    {"alpha", [](const Instance& i) { return i.alpha; }, [](Instance& i, double v) { i.alpha = v; }},
    {"speed", [](const Instance& i) { return i.speed(); }, [](Instance& i, double v) { i.set_speed(v); }},
    {"direction", [](const Instance& i) { return i.direction(); }, [](Instance& i, double v) { i.set_direction(v); }},
    {"hspeed", [](const Instance& i) { return i.hspeed(); }, [](Instance& i, double v) { i.set_hspeed(v); }},
    {"vspeed", [](const Instance& i) { return i.vspeed(); }, [](Instance& i, double v) { i.set_vspeed(v); }},
    {"gravity", [](const Instance& i) { return i.gravity; }, [](Instance& i, double v) { i.gravity = v; }},
    {"gravity_direction", [](const Instance& i) { return i.gravity_direction; },
     [](Instance& i, double v) { i.gravity_direction = v; }},
    {"friction", [](const Instance& i) { return i.friction; }, [](Instance& i, double v) { i.friction = v; }},
    {"xscale", [](const Instance& i) { return i.xscale; }, [](Instance& i, double v) { i.xscale = v; }},
    {"yscale", [](const Instance& i) { return i.yscale; }, [](Instance& i, double v) { i.yscale = v; }},
    {"angle", [](const Instance& i) { return i.angle; }, [](Instance& i, double v) { i.angle = v; }},
    {"frame", [](const Instance& i) { return i.frame; }, [](Instance& i, double v) { i.frame = v; }},
    {"frame_speed", [](const Instance& i) { return i.frame_speed; }, [](Instance& i, double v) { i.frame_speed = v; }},
};

const Builtin* builtin(std::string_view name) {
  for (const Builtin& b : builtins) {
    if (name == b.name) return &b;
  }
  return nullptr;
}

// --- Running ---------------------------------------------------------------------------

struct RunError {
  std::string message;
};

class Runner {
 public:
  Runner(Instance& in, const SettingsNames& names) : in_(in), world_(in.world()), names_(names) {}

  // False when the statement removed the instance.
  bool run(const SettingsStatement& s) {
    switch (s.kind) {
      // The value is worked out before the target is touched, so a failing expression leaves the
      // variable as it was.
      case SettingsStatement::Kind::assign: assign(s.target, eval(s.value[0])); return true;
      case SettingsStatement::Kind::arm_timer:
        in_.timer[static_cast<std::size_t>(s.timer)] = number(eval(s.value[0]), "a timer count");
        return true;
      // Reads through variable() but writes through assign(), so a name that can be read may still
      // be refused: "negate xstart" ends in "cannot be set".
      case SettingsStatement::Kind::negate: assign(s.target, -number(variable(s.target), "negate")); return true;
      case SettingsStatement::Kind::remove: in_.destroy(); return false;
      // A false condition returns true because the instance is still there. A guarded remove
      // passes its false up, which ends the whole list.
      case SettingsStatement::Kind::when: return truth(eval(s.value[0])) ? run(s.then[0]) : true;
    }
    return true;
  }

  Value eval(const SettingsExpr& e) {
    switch (e.kind) {
      case SettingsExpr::Kind::constant: return e.constant;
      case SettingsExpr::Kind::name: return variable(e.name);
      case SettingsExpr::Kind::negate: return -number(eval(e.parts[0]), "'-'");
      // The branch not chosen is not evaluated, so a division by zero or an unknown name in it
      // raises no error and a random in it draws nothing.
      case SettingsExpr::Kind::choose: return truth(eval(e.parts[0])) ? eval(e.parts[1]) : eval(e.parts[2]);
      case SettingsExpr::Kind::binary: return binary(e);
      case SettingsExpr::Kind::call: return call(e);
    }
    return 0.0;
  }

 private:
  // A text raises an error here and does not reach as_number() and its fallback of 0, which would
  // hide the mistake.
  static double number(const Value& v, const std::string& what) {
    if (is_string(v)) throw RunError{what + " needs a number, not the text \"" + std::get<std::string>(v) + "\""};
    return as_number(v, 0);
  }
  static bool truth(const Value& v) {
    if (is_string(v)) throw RunError{"a condition needs a number or a boolean, not a text"};
    return as_bool(v, false);
  }

  Value binary(const SettingsExpr& e) {
    // The operands are evaluated in separate statements, left first, which fixes the order of
    // random draws.
    Value l = eval(e.parts[0]);
    Value r = eval(e.parts[1]);
    // Only two texts are joined. With a text and a number, as in "a" + 1, the code goes on to
    // number(), which reports the text.
    if (e.op == '+' && is_string(l) && is_string(r)) return std::get<std::string>(l) + std::get<std::string>(r);
    std::string what = std::string("'") + e.op + "'";
    double a = number(l, what), b = number(r, what);
    switch (e.op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      // Only / gets here, as the parser builds binaries from + - * / alone. The test makes x / 0
      // an error instead of an infinity or a NaN.
      default:
        if (b == 0) throw RunError{"division by zero"};
        return a / b;
    }
  }

  Value call(const SettingsExpr& e) {
    std::vector<Value> args;
    for (const SettingsExpr& p : e.parts) args.push_back(eval(p));
    // Matched before the game's functions, so names_.call is never asked for random.
    if (e.name == "random") {
      if (args.size() != 2) throw RunError{"random takes two numbers, a low and a high"};
      return world_.random.range(number(args[0], "random"), number(args[1], "random"));
    }
    // Calling an empty std::function throws, so the hook is tested first. An empty answer from it
    // falls through to the unknown function error.
    if (names_.call) {
      if (auto v = names_.call(world_, e.name, args)) return *v;
    }
    throw RunError{"unknown function '" + e.name + "'"};
  }

  // The first match wins: a field of the instance hides an object type, room, sprite or path of
  // the same name, and all of these hide the game's own names.
  Value variable(const std::string& name) {
    if (name == "W") return world_.room_width();
    if (name == "H") return world_.room_height();
    if (name == "view_width") return world_.view.width;
    if (const Builtin* b = builtin(name)) return b->get(in_);
    if (const Field* f = world_.types.field(in_.type(), name)) return f->get(in_);
    if (TypeId t = world_.types.find(name); t != no_type) return static_cast<double>(t);
    if (RoomId r = world_.rooms.find(name); r != no_room) return static_cast<double>(r);
    if (SpriteId s = world_.sprites.find(name); s != no_sprite) return static_cast<double>(s);
    if (PathId p = world_.paths.find(name); p != no_path) return static_cast<double>(p);
    if (names_.value) {
      if (auto v = names_.value(world_, name)) return *v;
    }
    throw RunError{"unknown name '" + name + "'"};
  }

  // Only built-ins and the instance's fields can be written, and a built-in hides a field of the
  // same name. The other sources that variable() reads from are not consulted.
  void assign(const std::string& name, const Value& v) {
    if (const Builtin* b = builtin(name)) {
      if (!b->set) throw RunError{"'" + name + "' cannot be set"};
      b->set(in_, number(v, "'" + name + "'"));
      return;
    }
    const Field* f = world_.types.field(in_.type(), name);
    if (!f) throw RunError{in_.type_name_of() + " has no variable '" + name + "'"};
    if (!f->set(in_, v)) throw RunError{"'" + name + "' of " + in_.type_name_of() + " cannot hold that kind of value"};
  }

  Instance& in_;
  World& world_;
  const SettingsNames& names_;
};

// --- Checking --------------------------------------------------------------------------

class Checker {
 public:
  // With no_type the fields are unknown, so unknown names and targets go unreported. Writes to
  // read-only built-ins and the argument count of random are still checked.
  Checker(World& world, TypeId type, const SettingsNames& names) : world_(world), type_(type), names_(names) {}

  void statement(const SettingsStatement& s) {
    if (s.kind == SettingsStatement::Kind::assign || s.kind == SettingsStatement::Kind::negate) target(s);
    for (const SettingsExpr& e : s.value) expr(e);
    // Guarded statements are checked whatever their condition, which is not evaluated, so a
    // problem shows up even where a run might never reach it.
    for (const SettingsStatement& t : s.then) statement(t);
  }

  std::vector<std::string> problems;

 private:
  void target(const SettingsStatement& s) {
    if (const Builtin* b = builtin(s.target)) {
      if (!b->set) add(s.column, "'" + s.target + "' cannot be set");
      return;
    }
    if (type_ != no_type && !world_.types.field(type_, s.target)) {
      add(s.column, world_.types.info(type_).name + " has no variable '" + s.target + "'");
    }
  }

  void expr(const SettingsExpr& e) {
    for (const SettingsExpr& p : e.parts) expr(p);
    if (e.kind == SettingsExpr::Kind::call && e.name == "random" && e.parts.size() != 2) {
      add(e.column, "random takes two numbers, a low and a high");
    }
    if (e.kind != SettingsExpr::Kind::name) return;
    const std::string& n = e.name;
    // These are the sources of Runner::variable(). Their order does not matter here, as one match
    // is enough. names_.value is really called, so it has to be able to answer outside a run.
    bool known = n == "W" || n == "H" || n == "view_width" || builtin(n) ||
                 (type_ != no_type && world_.types.field(type_, n)) || world_.types.find(n) != no_type ||
                 world_.rooms.find(n) != no_room || world_.sprites.find(n) != no_sprite ||
                 world_.paths.find(n) != no_path ||
                 (names_.value && names_.value(world_, n));
    // Without the instance's type a name may be one of its fields: nothing to report.
    if (!known && type_ != no_type) add(e.column, "unknown name '" + n + "'");
  }

  void add(int column, const std::string& what) { problems.push_back("column " + std::to_string(column) + ": " + what); }

  World& world_;
  TypeId type_;
  const SettingsNames& names_;
};

}  // namespace

// On success program is set and problem stays empty. A parse error skips the assignment, so
// program stays empty and problem holds the message. An empty text is a success with no
// statements.
SettingsParse parse_settings(std::string_view text) {
  SettingsParse out;
  try {
    out.program = Parser(tokenize(text)).program();
  } catch (const ParseError& e) {
    out.problem = e.message;
  }
  return out;
}

void run_settings(const SettingsProgram& program, Instance& instance, const SettingsNames& names,
                  std::string_view where) {
  Runner runner(instance, names);
  for (const SettingsStatement& s : program.statements) {
    // The try sits inside the loop so that one failed statement does not end the list. The logged
    // column belongs to the top-level statement, so a failure in a guarded statement points at its
    // if.
    try {
      if (!runner.run(s)) return;
    } catch (const RunError& e) {
      instance.world().log.error(std::string(where) + ": settings, column " + std::to_string(s.column) + ": " +
                                 e.message);
    }
  }
}

std::vector<std::string> check_settings(const SettingsProgram& program, World& world, TypeId type,
                                        const SettingsNames& names) {
  Checker checker(world, type, names);
  for (const SettingsStatement& s : program.statements) checker.statement(s);
  // problems is a member, so returning it without the move would copy it.
  return std::move(checker.problems);
}

}  // namespace rt
