#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/log.hpp"
#include "runtime/value_map.hpp"

namespace rt {

// Where the player's files live, first match wins: the --save-dir value, the environment
// variable MURVELLINE_SAVE_DIR, $XDG_DATA_HOME/murvelline, $HOME/.local/share/murvelline,
// and as a last resort ./murvelline-data. `env` reads one environment variable (nullptr
// when unset); tests pass their own.
using EnvReader = std::function<const char*(const char*)>;
std::filesystem::path choose_save_dir(std::string_view flag_value, const EnvReader& env);

// The bytes of a save file: a format tag with its version, the map's entries as one JSON
// object line, and a checksum line over both. The checksum finds torn and garbled files;
// it is no protection against a player who edits the file on purpose, and is not meant as one.
std::string encode_save(const ValueMap& map);
struct DecodedSave {
  std::optional<ValueMap> map;
  std::string problem;  // why there is no map, for the log
};
DecodedSave decode_save(std::string_view bytes);

// The user's data folder. Every file name given here is a plain name inside the folder: a
// name that would leave it (a path, "..") is refused with a logged error.
//
// Save files are written to NAME.tmp, flushed to disk, and renamed over NAME, the file they
// replace becoming NAME.bak. A file that cannot be read as a save (torn, garbled, of another
// format or version, a directory in its place) is moved aside to NAME.damaged-N, named in one
// log line, and the backup is read instead; nothing ever overwrites the last good copy.
class SaveFolder {
 public:
  // Makes the folder when it is missing and logs where it is.
  SaveFolder(std::filesystem::path dir, Log& log);

  const std::filesystem::path& dir() const { return dir_; }
  bool usable() const { return usable_; }
  Log& log() const { return log_; }

  // The path of `name` inside the folder, or nothing when the name is refused.
  std::optional<std::filesystem::path> path_of(std::string_view name) const;
  bool file_exists(std::string_view name) const;
  bool delete_file(std::string_view name);
  // Replaces the file with `text` the same safe way as a save, but keeps no backup.
  bool write_text(std::string_view name, std::string_view text);

  // A save is there when its file or its backup is.
  bool save_exists(std::string_view name) const;
  // The saved map, from the file or else from its backup; nothing when neither is usable.
  std::optional<ValueMap> read_save(std::string_view name);
  // False, with a logged reason, when the new file could not be written; the old one stays.
  bool write_save(std::string_view name, const ValueMap& map);
  // Deletes the file and its backup, so that the next start finds no save.
  bool delete_save(std::string_view name);

 private:
  std::optional<ValueMap> read_one(const std::filesystem::path& path, std::string_view role);
  void set_aside(const std::filesystem::path& path, const std::string& why);
  bool replace_with(const std::filesystem::path& path, std::string_view bytes, bool keep_backup);

  std::filesystem::path dir_;
  Log& log_;
  bool usable_ = false;
};

}  // namespace rt
