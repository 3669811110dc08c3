#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/console_services.hpp"

namespace platform {

// A console for tests and for trying the console paths on this machine. Saves and loads
// answer `answer_delay` frames after the request (counted by poll calls) with the status and
// error chosen beforehand; saved buffers are kept by file name so a later load finds them.
// Every call is written to `calls`, without the values of secrets.
class FakeConsole : public rt::ConsoleServices {
 public:
  explicit FakeConsole(rt::ConsoleFamily family, std::filesystem::path ini_folder = {});

  // What the fake answers; tests set these.
  rt::ConsoleFamily console_family;
  std::vector<bool> users_open;  // one per account
  std::string mode = "handheld";
  std::vector<std::string> signed_in;
  int answer_delay = 1;
  int next_status = 0;  // for the next requests: 0 done, -1 failed
  int next_error = 0;
  std::map<std::string, std::string> stored;  // the saved buffers by file name

  // What the game did.
  std::vector<std::string> calls;
  std::vector<rt::SaveSlotOptions> groups;  // the option group of each save or load that had one
  bool network_ready = false;
  std::string network_title_id;  // the id only; the secret and pass phrase are not kept

  rt::ConsoleFamily family() const override { return console_family; }
  int user_count() const override { return static_cast<int>(users_open.size()); }
  bool user_is_open(int index) const override;
  void mount_save_data(int user) override;
  std::string operation_mode() const override { return mode; }
  void set_supported_styles(int mask) override;
  void set_handheld_activation_mode(int m) override;
  void apply_controller_applet_defaults() override;
  void set_controller_applet_single_player(bool single) override;
  void show_controller_applet() override;
  void load_network_modules() override;
  void init_network(const std::string& title_id, const std::string& title_secret, const std::string& pass_phrase,
                    bool flag1, bool flag2, bool flag3) override;
  void init_trophies(int pad) override;
  int signed_in_user_count() const override { return static_cast<int>(signed_in.size()); }
  std::string signed_in_user(int index) const override;
  int save_async(const std::string& file_name, std::string buffer, const rt::SaveSlotOptions* slot) override;
  int load_async(const std::string& file_name, const rt::SaveSlotOptions* slot) override;
  std::vector<rt::ConsoleAnswer> poll() override;
  std::optional<rt::IniFile> read_ini(std::string_view file_name) override;

  std::size_t pending() const { return queue_.size(); }

 private:
  struct Pending {
    long due;
    rt::ConsoleAnswer answer;
  };
  int next_id_ = 1;
  long polls_ = 0;
  std::deque<Pending> queue_;
  std::filesystem::path ini_folder_;
};

// The console a `--console` run uses on this machine: one open account, a signed-in user,
// "handheld" mode, answers a frame later; "options.ini" is looked for in `ini_folder`.
std::unique_ptr<FakeConsole> make_console_stand_in(rt::ConsoleFamily family, std::filesystem::path ini_folder);

}  // namespace platform
