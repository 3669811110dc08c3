/*
 * Reads a stored Value as the kind the caller wants, or gives the caller's fallback when the kind
 * it holds does not convert.
 */
#include "runtime/value.hpp"

namespace rt {

double as_number(const Value& v, double fallback) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return fallback;
}

bool as_bool(const Value& v, bool fallback) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  // Exactly 0.5 and negative numbers read as false.
  if (const double* d = std::get_if<double>(&v)) return *d > 0.5;
  return fallback;
}

std::string as_string(const Value& v, const std::string& fallback) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return fallback;
}

}  // namespace rt
