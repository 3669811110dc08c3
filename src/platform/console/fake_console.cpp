/*
 * Answers the console interface from plain fields and notes the commands it receives as lines of
 * text. Saves and loads do their work on the stored buffers at once, but their answers wait in a
 * queue until enough polls have passed. The id returned by a request comes back in its answer,
 * which lets the caller pair the two.
 */
#include "platform/console/fake_console.hpp"

#include "runtime/csv.hpp"

namespace platform {

FakeConsole::FakeConsole(rt::ConsoleFamily family, std::filesystem::path ini_folder)
    : console_family(family), ini_folder_(std::move(ini_folder)) {}

// An index outside the accounts, negative ones included, reads as closed.
bool FakeConsole::user_is_open(int index) const {
  return index >= 0 && index < user_count() && users_open[static_cast<std::size_t>(index)];
}

void FakeConsole::mount_save_data(int user) { calls.push_back("mount_save_data " + std::to_string(user)); }
void FakeConsole::set_supported_styles(int mask) { calls.push_back("set_supported_styles " + std::to_string(mask)); }
void FakeConsole::set_handheld_activation_mode(int m) {
  calls.push_back("set_handheld_activation_mode " + std::to_string(m));
}
void FakeConsole::apply_controller_applet_defaults() { calls.push_back("apply_controller_applet_defaults"); }
void FakeConsole::set_controller_applet_single_player(bool single) {
  calls.push_back(std::string("set_controller_applet_single_player ") + (single ? "true" : "false"));
}
void FakeConsole::show_controller_applet() { calls.push_back("show_controller_applet"); }
void FakeConsole::load_network_modules() { calls.push_back("load_network_modules"); }

void FakeConsole::init_network(const std::string& title_id, const std::string& /*title_secret*/,
                               const std::string& /*pass_phrase*/, bool flag1, bool flag2, bool flag3) {
  network_ready = true;
  network_title_id = title_id;
  calls.push_back(std::string("init_network ") + (flag1 ? "true" : "false") + " " + (flag2 ? "true" : "false") + " " +
                  (flag3 ? "true" : "false"));
}

void FakeConsole::init_trophies(int pad) { calls.push_back("init_trophies " + std::to_string(pad)); }

std::string FakeConsole::signed_in_user(int index) const {
  return index >= 0 && index < signed_in_user_count() ? signed_in[static_cast<std::size_t>(index)] : std::string();
}

// The outcome is settled here from next_status and next_error, so changing them later affects only
// later requests. A failed save leaves any buffer already stored under that name as it was.
int FakeConsole::save_async(const std::string& file_name, std::string buffer, const rt::SaveSlotOptions* slot) {
  int id = next_id_++;
  calls.push_back("save_async " + file_name + (slot ? " in group " + slot->group_name : ""));
  if (slot) groups.push_back(*slot);
  rt::ConsoleAnswer answer{id, next_status, next_status == -1 ? next_error : 0, ""};
  if (next_status != -1) stored[file_name] = std::move(buffer);
  // With 4 polls made and a delay of 1, the answer is due at poll 5, the next one. A delay of 0
  // arrives at that same poll, because poll counts up before it compares.
  queue_.push_back({polls_ + answer_delay, std::move(answer)});
  return id;
}

int FakeConsole::load_async(const std::string& file_name, const rt::SaveSlotOptions* slot) {
  int id = next_id_++;
  calls.push_back("load_async " + file_name + (slot ? " in group " + slot->group_name : ""));
  if (slot) groups.push_back(*slot);
  rt::ConsoleAnswer answer{id, next_status, next_status == -1 ? next_error : 0, ""};
  if (next_status != -1) {
    // A file never saved still answers with the chosen status, only with empty data. The buffer is
    // copied at the request, so a save made before the answer arrives does not change it.
    auto it = stored.find(file_name);
    if (it != stored.end()) answer.data = it->second;
  }
  queue_.push_back({polls_ + answer_delay, std::move(answer)});
  return id;
}

std::vector<rt::ConsoleAnswer> FakeConsole::poll() {
  ++polls_;
  std::vector<rt::ConsoleAnswer> due;
  // Searches the whole queue, since answer_delay may change between requests: one made with delay
  // 5 can stand before one made with delay 1 that is due earlier. Answers due together keep the
  // order of their requests.
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->due <= polls_) {
      due.push_back(std::move(it->answer));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

std::optional<rt::IniFile> FakeConsole::read_ini(std::string_view file_name) {
  // Only a bare file name is looked up; an empty one, one with a slash or backslash, or ".." gives
  // no file, and neither does an empty ini folder.
  bool plain = !file_name.empty() && file_name.find_first_of("/\\") == std::string_view::npos && file_name != "..";
  if (ini_folder_.empty() || !plain) return std::nullopt;
  std::string path = (ini_folder_ / std::string(file_name)).string();
  auto text = rt::read_text_file(path);
  if (!text) return std::nullopt;
  return rt::parse_ini(*text, path).ini;
}

std::unique_ptr<FakeConsole> make_console_stand_in(rt::ConsoleFamily family, std::filesystem::path ini_folder) {
  auto console = std::make_unique<FakeConsole>(family, std::move(ini_folder));
  // The user counts are the sizes of these two lists, so one entry in each makes one open account
  // and one signed-in user.
  console->users_open = {true};
  console->signed_in = {"local user"};
  return console;
}

}  // namespace platform
