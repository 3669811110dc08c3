/*
 * Picks the platform a run behaves as by scanning the arguments in order: the last of `--mobile`
 * and `--console` wins, and desktop stands when neither appears.
 */
#include "runtime/platform.hpp"

namespace rt {

Platform platform_from_args(const std::vector<std::string>& args) {
  Platform p = Platform::desktop;
  for (const std::string& a : args) {
    if (a == "--mobile") p = Platform::mobile;
    if (a == "--console") p = Platform::console;
  }
  return p;
}

std::string_view platform_name(Platform platform) {
  switch (platform) {
    case Platform::mobile: return "mobile";
    case Platform::console: return "console";
    case Platform::desktop: break;
  }
  return "desktop";
}

}  // namespace rt
