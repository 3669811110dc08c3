#include "story/page_tables.hpp"

#include <array>

#include "story/playground_npc.hpp"

std::span<const PageTable* const> page_tables() {
  static const std::array<const PageTable*, 1> tables = {&playground_pages};
  return tables;
}
