#pragma once
#include <string>
#include <variant>

namespace rt {

// A stored value: a number, a boolean or a string.
using Value = std::variant<double, bool, std::string>;

inline bool is_number(const Value& v) { return std::holds_alternative<double>(v); }
inline bool is_bool(const Value& v) { return std::holds_alternative<bool>(v); }
inline bool is_string(const Value& v) { return std::holds_alternative<std::string>(v); }

// Numbers and booleans read as each other (true is 1); strings read only as strings.
double as_number(const Value& v, double fallback);
bool as_bool(const Value& v, bool fallback);
std::string as_string(const Value& v, const std::string& fallback);

}  // namespace rt
