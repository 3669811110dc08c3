#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ini.hpp"

namespace rt {

// The console families the game tells apart, by the system the platform reports.
enum class ConsoleFamily { other, nintendo_switch, playstation, xbox };

// The option group a save or load may go in on the PlayStation and Xbox families.
struct SaveSlotOptions {
  std::string group_name;
  int pad_index = 0;
  bool show_dialog = false;
  long slot_size = 0;  // bytes; 0 for a load
  std::string slot_title;
  std::string subtitle;
};

// The option group under the keys the console's save-data service reads: a save's group has
// "savepadindex", "showdialog", "saveslotsize", "slottitle" and "subtitle"; a load's only the
// pad index, the dialog flag and the slot title.
std::vector<std::pair<std::string, std::string>> option_group_entries(const SaveSlotOptions& slot, bool for_save);

// The answer to an asynchronous save or load, delivered in a later frame.
struct ConsoleAnswer {
  int id = -1;
  int status = 0;  // -1: failed
  int error = 0;   // on failure: the console's error code
  std::string data;  // a load's buffer (empty when there was no save)
};

// The console services the game calls. Every call returns at once; saves and loads answer
// through poll() in a later frame. A map goes into a save buffer and back with encode_save
// and decode_save (save_files.hpp).
class ConsoleServices {
 public:
  virtual ~ConsoleServices() = default;
  virtual ConsoleFamily family() const = 0;

  // User accounts and save data (Nintendo Switch).
  virtual int user_count() const = 0;
  virtual bool user_is_open(int index) const = 0;
  virtual void mount_save_data(int user) = 0;
  // Operation mode ("console" when docked) and controller support (Nintendo Switch).
  virtual std::string operation_mode() const = 0;
  virtual void set_supported_styles(int mask) = 0;
  virtual void set_handheld_activation_mode(int mode) = 0;
  virtual void apply_controller_applet_defaults() = 0;
  virtual void set_controller_applet_single_player(bool single) = 0;
  virtual void show_controller_applet() = 0;
  // Network and trophies (PlayStation family). The secret and pass phrase go to the
  // service as they are and must never be logged.
  virtual void load_network_modules() = 0;
  virtual void init_network(const std::string& title_id, const std::string& title_secret,
                            const std::string& pass_phrase, bool flag1, bool flag2, bool flag3) = 0;
  virtual void init_trophies(int pad) = 0;
  // Signed-in users by index (Xbox family).
  virtual int signed_in_user_count() const = 0;
  virtual std::string signed_in_user(int index) const = 0;

  // Asynchronous buffer save and load, alone (slot null) or in an option group; each returns
  // the id its answer will carry.
  virtual int save_async(const std::string& file_name, std::string buffer, const SaveSlotOptions* slot) = 0;
  virtual int load_async(const std::string& file_name, const SaveSlotOptions* slot) = 0;
  // The answers due this frame; the game calls it once per frame.
  virtual std::vector<ConsoleAnswer> poll() = 0;

  // A settings file of the console package, such as "options.ini"; nothing when it is missing.
  virtual std::optional<IniFile> read_ini(std::string_view file_name) = 0;
};

}  // namespace rt
