/*
 * Turns key codes into display names, with a fallback text.
 */
#include "core/key_names.hpp"

#include "runtime/input.hpp"

std::string scr_keytostring(int key) {
  std::string_view name = rt::key_name(key);
  return name.empty() ? unknown_key_name : std::string(name);
}
