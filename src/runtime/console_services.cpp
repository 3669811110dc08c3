/*
 * Lists a slot's settings as key and text pairs in a fixed order, flags as "1" or "0"; slot size
 * and subtitle go in only for a save.
 */
#include "runtime/console_services.hpp"

namespace rt {

std::vector<std::pair<std::string, std::string>> option_group_entries(const SaveSlotOptions& slot, bool for_save) {
  std::vector<std::pair<std::string, std::string>> entries = {
      {"savepadindex", std::to_string(slot.pad_index)},
      {"showdialog", slot.show_dialog ? "1" : "0"},
  };
  if (for_save) entries.emplace_back("saveslotsize", std::to_string(slot.slot_size));
  entries.emplace_back("slottitle", slot.slot_title);
  if (for_save) entries.emplace_back("subtitle", slot.subtitle);
  return entries;
}

}  // namespace rt
