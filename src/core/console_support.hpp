#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "runtime/console_services.hpp"
#include "runtime/value_map.hpp"

// Console builds: sets the console up at start by family, and takes the main save map to the
// console's save-data service and back, asynchronously and one operation at a time.
class o_console_support : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_console_support";
  static constexpr std::string_view options_file = "options.ini";
  static constexpr std::string_view options_section = "PS4";
  static constexpr long save_slot_size = 2097152;  // 2 MiB
  static constexpr int switch_controller_styles = 7;
  static constexpr int switch_handheld_activation_mode = 0;
  static constexpr int status_failed = -1;
  static constexpr int error_user_cancelled = 1001;
  static constexpr int error_corrupt_slot = 1002;
  static constexpr int error_out_of_space = 1003;

  bool is_saving = false;
  bool is_loading = false;
  int c_save_id = -1;
  int c_load_id = -1;
  std::string default_slot_title = "save";

  void on_create() override;
  // On the Nintendo Switch: a pad picker per connected pad, and each change of operation mode.
  void on_begin_frame() override;
  void on_async(const rt::AsyncEvent& event) override;

  // Starts an asynchronous save of the map under the file name. While another operation is
  // in flight the newest request is kept and runs as soon as that one ends.
  void save(const rt::ValueMap& map, const std::string& file_name);
  // Starts an asynchronous load; a loaded map that is not empty goes to console_load.
  void load(const std::string& file_name);

 private:
  struct SaveRequest {
    rt::ValueMap map;
    std::string file_name;
  };

  rt::ConsoleFamily family() const { return console_family(game().setup.os); }
  rt::ConsoleServices* services();
  rt::ConsoleServices* service_for(std::string_view unsupported);
  std::optional<rt::SaveSlotOptions> slot_options(bool for_save) const;
  void set_up_switch(rt::ConsoleServices& console);
  void set_up_playstation(rt::ConsoleServices& console);
  void set_up_xbox(rt::ConsoleServices& console);
  void follow_pads();
  void answered(const rt::ConsoleAnswer& answer);
  void report_failure(int error);
  void end_save();
  void end_load();
  std::optional<rt::ValueMap> read_loaded();
  void run_kept_requests();

  std::optional<SaveRequest> kept_save_;
  std::optional<std::string> kept_load_;
  std::string loading_file_;
};

void register_console_support(Game& game);
