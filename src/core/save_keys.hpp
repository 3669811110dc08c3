#pragma once
#include <string>

#include "runtime/instance.hpp"

// A number as save keys write it: whole numbers without a decimal point, others with two decimals.
std::string number_text(double value);

// The instance key: room name, object name, x and y, with nothing between them.
std::string save_data_get_key(const rt::Instance& self);
