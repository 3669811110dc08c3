#pragma once
#include <string>

// The text scr_keytostring gives for a code it has no name for.
inline constexpr const char* unknown_key_name = "key doesn't exist in this map";

// The display name of a keyboard key code, as the binding labels show it.
std::string scr_keytostring(int key);
