#pragma once
#include <string>

#include "runtime/instance.hpp"
#include "runtime/value_map.hpp"

// The instance key: room name, object name, x and y, with nothing between them.
std::string save_data_get_key(const rt::Instance& self);
