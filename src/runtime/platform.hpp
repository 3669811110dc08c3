#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Which build the game behaves as. The desktop build is desktop; `--mobile` gives the phone
// tuning and touch controls, `--console` the console paths (for tests: this machine has no console).
enum class Platform { desktop, mobile, console };

Platform platform_from_args(const std::vector<std::string>& args);
std::string_view platform_name(Platform platform);

}  // namespace rt
