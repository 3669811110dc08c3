#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The lines of the credits roll, top to bottom; an empty line is a blank row. Role titles are
// translation keys, everything else shows as it stands (a text without a row is its own key).
inline constexpr std::size_t credit_line_count = 64;
extern const std::array<std::string_view, credit_line_count> credit_lines;
