/*
 * Fuzzes the settings language end to end: text that parses is checked against a small type, then
 * run on one live instance.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/settings.hpp"
#include "runtime/world.hpp"

namespace {

// One number, one flag and one text field, so assignments of each kind have a target.
class Probe : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "probe";
  double spd = 1;
  bool flag = false;
  std::string txt;
};

}  // namespace

// Parses the bytes as a settings list and runs it on a fresh instance: it may log, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::SettingsParse parsed = rt::parse_settings(std::string_view(reinterpret_cast<const char*>(data), size));
  // Rejected text ends here, before the cost of building a world.
  if (!parsed.program) return 0;
  rt::World world;
  world.log.set_echo(false);
  world.types.add<Probe, rt::Instance>().field("spd", &Probe::spd).field("flag", &Probe::flag).field("txt", &Probe::txt);
  world.rooms.add(rt::RoomDef{"rm_fuzz", rt::no_room, 640, 360, {{"Instances", 0}}, {}});
  world.start();
  rt::SettingsNames names;
  // Resolves a single global; nullopt for other names exercises the unknown-name path.
  names.value = [](rt::World&, std::string_view n) -> std::optional<rt::Value> {
    if (n == "global.runs_on_mobile") return true;
    return std::nullopt;
  };
  // The result is not used, so settings the check objects to still run.
  rt::check_settings(*parsed.program, world, world.types.id_of<Probe>(), names);
  rt::run_settings(*parsed.program, world.create<Probe>(0, 0, "Instances"), names, "fuzz");
  return 0;
}
