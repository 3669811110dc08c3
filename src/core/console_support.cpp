/*
 * Prepares a console at start according to its family, then moves the save map to and from the
 * console's save service. A request goes out through save or load, which mark the operation as in
 * flight and store its id. The answer comes back through on_async to answered, which frees the
 * buffer, hands a loaded map to console_load and starts what was kept meanwhile. The flags
 * is_saving and is_loading exclude each other, so one operation at a time uses the global buffers.
 * On the Nintendo Switch, on_begin_frame also follows the pads and the operation mode.
 */
#include "core/console_support.hpp"

#include "core/save_system.hpp"
#include "core/switch_input.hpp"
#include "runtime/save_files.hpp"

// The idle state is set before the family test, so an instance that stops at the error still has
// valid flags and ids.
void o_console_support::on_create() {
  persistent = true;
  is_saving = false;
  is_loading = false;
  c_save_id = -1;
  c_load_id = -1;
  default_slot_title = "save";
  const rt::ConsoleFamily fam = family();
  if (fam == rt::ConsoleFamily::other) {
    world().log.error("unsupported console for system init!");
    return;
  }
  rt::ConsoleServices* console = services();
  if (!console) return;
  switch (fam) {
    case rt::ConsoleFamily::nintendo_switch: set_up_switch(*console); break;
    case rt::ConsoleFamily::playstation: set_up_playstation(*console); break;
    case rt::ConsoleFamily::xbox: set_up_xbox(*console); break;
    case rt::ConsoleFamily::other: break;
  }
}

rt::ConsoleServices* o_console_support::services() {
  if (!world().console) world().log.once("console support: this build has no console service; nothing is saved");
  return world().console;
}

// Mounts save data for open users only: with users 0 and 2 open, both are mounted and user 1 is
// skipped. current_controller_id ends at 0 whichever users were open.
void o_console_support::set_up_switch(rt::ConsoleServices& console) {
  Globals& g = global();
  for (int user = 0; user < console.user_count(); ++user) {
    if (!console.user_is_open(user)) continue;
    g.current_controller_id = user;
    console.mount_save_data(user);
  }
  // Recorded now so that on_begin_frame reacts to later changes; against the initial empty string,
  // any named mode would count as a change.
  g.switch_operating_mode = console.operation_mode();
  g.current_controller_id = 0;
  console.set_supported_styles(switch_controller_styles);
  console.set_handheld_activation_mode(switch_handheld_activation_mode);
  console.apply_controller_applet_defaults();
  console.set_controller_applet_single_player(true);
}

// Without the ini file this returns before the network and the trophies are touched.
void o_console_support::set_up_playstation(rt::ConsoleServices& console) {
  // The secret and the pass phrase go straight to the network set-up and nowhere else.
  const std::optional<rt::IniFile> ini = console.read_ini(options_file);
  if (!ini) {
    world().log.error("Unable to find system ini file, bailing!");
    return;
  }
  console.load_network_modules();
  console.init_network(ini->get(options_section, "nptitleid"), ini->get(options_section, "nptitlesecret"),
                       ini->get(options_section, "nptitlepassphrase"), false, false, false);
  global().current_controller_id = 0;
  console.init_trophies(global().current_controller_id);
}

// An id already stored is kept. Otherwise each pass overwrites user, so with three users signed in
// the one at index 2 is stored.
void o_console_support::set_up_xbox(rt::ConsoleServices& console) {
  if (global().xboxone_user_id) return;
  std::optional<std::string> user;
  for (int i = 0; i < console.signed_in_user_count(); ++i) user = console.signed_in_user(i);
  if (user) global().xboxone_user_id = user;
}

void o_console_support::on_begin_frame() {
  if (family() != rt::ConsoleFamily::nintendo_switch || !world().console) return;
  follow_pads();
  const std::string mode = world().console->operation_mode();
  // Nothing here stores the new mode, so the call repeats each frame until switch_operating_mode
  // equals it.
  if (mode != global().switch_operating_mode) switch_operation_mode_changed(game(), mode);
}

// Compares each slot with the picker that carries its number in mPadId, and creates or destroys
// one where they disagree. A slot that is connected and has a picker, or has neither, is left
// alone.
void o_console_support::follow_pads() {
  for (int slot = 0; slot < rt::Gamepads::slot_count; ++slot) {
    o_switchinput_controller* picker = nullptr;
    world().each<o_switchinput_controller>([&](o_switchinput_controller& p) {
      if (p.mPadId == slot) picker = &p;
    });
    const bool connected = world().gamepads.connected(slot);
    if (connected && !picker) {
      o_switchinput_controller& made = world().create<o_switchinput_controller>(0, 0, layer());
      made.persistent = true;
      made.mPadId = slot;
    } else if (!connected && picker) {
      picker->destroy();
    }
  }
}

// An empty result makes save and load pass a null pointer. Size and subtitle are filled in for a
// save only; the title "MURVELLINE" gives the subtitle "MURVELLINE game save".
std::optional<rt::SaveSlotOptions> o_console_support::slot_options(bool for_save) const {
  // The Switch saves and loads the buffer alone; the other families in an option group.
  if (family() == rt::ConsoleFamily::nintendo_switch) return std::nullopt;
  rt::SaveSlotOptions slot;
  slot.group_name = global().game_title;
  slot.pad_index = global().current_controller_id;
  slot.show_dialog = false;
  slot.slot_title = default_slot_title;
  if (for_save) {
    slot.slot_size = save_slot_size;
    slot.subtitle = global().game_title + " game save";
  }
  return slot;
}

// Null means the caller must give up. Both callers test it before they change any state, so a
// refused request leaves nothing in flight and nothing kept.
rt::ConsoleServices* o_console_support::service_for(std::string_view unsupported) {
  if (family() == rt::ConsoleFamily::other) {
    world().log.error(unsupported);
    return nullptr;
  }
  return services();
}

void o_console_support::save(const rt::ValueMap& map, const std::string& file_name) {
  rt::ConsoleServices* console = service_for("unsupported saving system for new platform!");
  if (!console) return;
  if (is_saving || is_loading) {
    // The newest request waits for the one in flight: it may hold the last progress of a run.
    kept_save_ = SaveRequest{map, file_name};
    return;
  }
  is_saving = true;
  // The encoded text lives in the globals so that it outlasts this call; end_save frees it once
  // the answer is in.
  global().savebuff = rt::encode_save(map);
  const std::optional<rt::SaveSlotOptions> slot = slot_options(true);
  // The pointer leads to a local, so the options are valid only for the duration of the call.
  c_save_id = console->save_async(file_name, *global().savebuff, slot ? &*slot : nullptr);
}

void o_console_support::load(const std::string& file_name) {
  rt::ConsoleServices* console = service_for("unsupported loading saves system for new platform!");
  if (!console) return;
  if (is_saving || is_loading) {
    // A dropped start-up load would leave the player's save unread, and the next save would
    // write the defaults over it.
    kept_load_ = file_name;
    return;
  }
  is_loading = true;
  // Remembered for the error text in read_loaded and for matching a kept save against the file
  // just loaded.
  loading_file_ = file_name;
  global().loadbuff = std::string();
  const std::optional<rt::SaveSlotOptions> slot = slot_options(false);
  c_load_id = console->load_async(file_name, slot ? &*slot : nullptr);
}

void o_console_support::on_async(const rt::AsyncEvent& event) {
  if (event.kind == rt::AsyncEvent::Kind::console_save_load) answered(event.console);
}

void o_console_support::answered(const rt::ConsoleAnswer& answer) {
  // The flags are tested as well as the ids because an idle id is -1, which an answer carrying -1
  // would match.
  const bool for_save = is_saving && answer.id == c_save_id;
  const bool for_load = is_loading && answer.id == c_load_id;
  if (!for_save && !for_load) return;  // not the operation in flight
  if (answer.status == status_failed) {
    report_failure(answer.error);
    // Freed and reset, not only marked idle, so the next operation starts clean.
    if (for_save) end_save();
    if (for_load) end_load();
  } else if (for_save) {
    world().log.debug("save complete.");
    end_save();
  } else {
    world().log.debug("game save load complete.");
    global().loadbuff = answer.data;
    // Must come before end_load, which resets the buffer that read_loaded reads.
    std::optional<rt::ValueMap> loaded = read_loaded();
    // The operation ends before console_load runs, so a save or load started from there would go
    // out at once instead of being kept.
    end_load();
    if (loaded && !loaded->empty()) {
      // A save asked before the player's save arrived holds the defaults; the console already
      // holds what was loaded, so it is not written over.
      if (kept_save_ && kept_save_->file_name == loading_file_) kept_save_.reset();
      console_load(game(), std::move(*loaded));
    }
  }
  // Runs after success and failure alike; otherwise a kept request would wait until some later
  // operation ended.
  run_kept_requests();
}

void o_console_support::report_failure(int error) {
  switch (error) {
    case error_user_cancelled: world().log.debug("user cancelled operation"); break;
    case error_corrupt_slot: world().log.debug("slot contained corrupt data"); break;
    case error_out_of_space: world().log.debug("out of space on device"); break;
    default: break;
  }
}

// Gives no map both for an empty buffer, which counts as a save not yet made, and for one that
// cannot be decoded, which is logged as an error.
std::optional<rt::ValueMap> o_console_support::read_loaded() {
  const std::string& buffer = *global().loadbuff;
  if (buffer.empty()) {
    world().log.debug("save file not created yet.");
    return std::nullopt;
  }
  rt::DecodedSave decoded = rt::decode_save(buffer);
  if (!decoded.map) {
    world().log.error(loading_file_ + ": the console's save cannot be read (" + decoded.problem +
                      "); the game runs on defaults");
  }
  return std::move(decoded.map);
}

void o_console_support::end_save() {
  global().savebuff.reset();
  c_save_id = -1;
  is_saving = false;
}

void o_console_support::end_load() {
  global().loadbuff.reset();
  c_load_id = -1;
  is_loading = false;
}

void o_console_support::run_kept_requests() {
  // The load first: a save run before it would write over the save it is about to read.
  if (kept_load_) {
    std::string file = std::move(*kept_load_);
    kept_load_.reset();
    load(file);
  }
  // The request is moved out and the slot cleared before save is called, because save may fill the
  // slot again. With both kinds kept, the load above sets is_loading, so save puts this request
  // back to wait for the load's answer.
  if (kept_save_) {
    SaveRequest request = std::move(*kept_save_);
    kept_save_.reset();
    save(request.map, request.file_name);
  }
}

void register_console_support(Game& game) { game.types.add<o_console_support, rt::Instance>(); }
