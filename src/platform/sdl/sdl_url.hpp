#pragma once
#include <string>

#include "runtime/log.hpp"

namespace sdl {

// Hands an address (a web page, a store-client link) to the system's handler; a failure is logged.
void open_url(const std::string& url, rt::Log& log);

}  // namespace sdl
