/*
 * Encodes a map of values as three lines of text, the last a checksum, and keeps such files in one
 * folder. Writing goes through replace_with(): the bytes land in a .tmp file, an old save that
 * still decodes becomes the .bak, and the .tmp then takes the file's name. Reading tries the file
 * first and the .bak second, and what fails to decode is moved aside, not deleted. Names pass
 * path_of() before they reach the disk. The constructor settles once whether the folder is usable,
 * and without that read_save() and the writes give up at once.
 */
#include "runtime/save_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "runtime/csv.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view format_tag = "MURVELLINE-SAVE";
// decode_save() accepts this number alone, so raising it makes existing saves unreadable and has
// them moved aside.
constexpr int format_version = 1;
constexpr std::string_view check_tag = "FNV1A64";

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // The unsigned type matters: a signed char above 127 would be sign-extended and change the hash.
  // The multiplication is meant to wrap at 64 bits.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex64(std::uint64_t v) {
  // Sixteen digits and the terminator. Leading zeros are kept, so 255 becomes 00000000000000ff and
  // the check line has a fixed length.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, v);
  return buffer;
}

std::string header_line() { return std::string(format_tag) + " " + std::to_string(format_version); }

// Splits off the text up to the next line break; false when there is none.
bool take_line(std::string_view& rest, std::string_view& line) {
  std::size_t nl = rest.find('\n');
  if (nl == std::string_view::npos) return false;
  line = rest.substr(0, nl);
  rest.remove_prefix(nl + 1);
  return true;
}

// Call it right after the failing call, before another one can change errno.
std::string errno_text() { return std::strerror(errno); }

// A single write() may take only part of the bytes, so the loop goes on with the rest; an
// interrupted call is simply repeated.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A rename is sure to survive a power loss only once the directory itself is flushed. Failure is
// ignored, since the new file is already in place by then.
void sync_dir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path choose_save_dir(std::string_view flag_value, const EnvReader& env) {
  if (!flag_value.empty()) return fs::path(flag_value);
  auto var = [&](const char* name) -> std::string {
    // Unset and empty variables both come out as an empty string, so either one falls through to
    // the next choice.
    const char* v = env ? env(name) : nullptr;
    return v ? std::string(v) : std::string();
  };
  if (std::string v = var("MURVELLINE_SAVE_DIR"); !v.empty()) return fs::path(v);
  // XDG: a relative data home is to be ignored.
  if (std::string v = var("XDG_DATA_HOME"); !v.empty() && fs::path(v).is_absolute()) {
    return fs::path(v) / "murvelline";
  }
  if (std::string v = var("HOME"); !v.empty()) return fs::path(v) / ".local" / "share" / "murvelline";
  return fs::path("murvelline-data");
}

std::string encode_save(const ValueMap& map) {
  nlohmann::json body = nlohmann::json::object();
  for (const auto& [key, value] : map.entries()) {
    if (const double* d = std::get_if<double>(&value)) {
      // JSON has no infinity or NaN: such a key is saved without a value and reads as its default.
      body[key] = std::isfinite(*d) ? nlohmann::json(*d) : nlohmann::json();
    } else if (const bool* b = std::get_if<bool>(&value)) {
      body[key] = *b;
    } else {
      body[key] = std::get<std::string>(value);
    }
  }
  // Indent -1 puts the JSON on one line and line breaks inside texts are escaped, so the body
  // stays the single line decode_save() expects. The replace handler substitutes invalid UTF-8,
  // where the default would throw.
  std::string covered =
      header_line() + "\n" + body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return covered + std::string(check_tag) + " " + hex64(fnv1a64(covered)) + "\n";
}

DecodedSave decode_save(std::string_view bytes) {
  DecodedSave out;
  if (bytes.empty()) {
    out.problem = "it is empty";
    return out;
  }
  std::string_view rest = bytes;
  std::string_view header, body, check;
  if (!take_line(rest, header)) {
    out.problem = "it ends before its first line is complete";
    return out;
  }
  // The length is tested before the character after the tag is read. Requiring a space there keeps
  // a longer tag with the same beginning from passing.
  if (header.substr(0, format_tag.size()) != format_tag || header.size() <= format_tag.size() ||
      header[format_tag.size()] != ' ') {
    out.problem = "it does not begin with the save format tag";
    return out;
  }
  std::string_view version = header.substr(format_tag.size() + 1);
  if (version != std::to_string(format_version)) {
    out.problem = "it has format version '" + std::string(version) + "', this game reads version " +
                  std::to_string(format_version);
    return out;
  }
  if (!take_line(rest, body) || !take_line(rest, check)) {
    out.problem = "it is cut short";
    return out;
  }
  if (!rest.empty()) {
    out.problem = "it has data after its checksum";
    return out;
  }
  // The 2 stands for the line breaks that take_line() removed but the checksum includes: a
  // 17-character header and the body {} give 17 + 2 + 2 = 21 bytes.
  std::size_t covered = header.size() + body.size() + 2;
  if (check != std::string(check_tag) + " " + hex64(fnv1a64(bytes.substr(0, covered)))) {
    out.problem = "its checksum does not match its contents";
    return out;
  }
  // With exceptions off, a syntax error yields a discarded value, which is not an object and so
  // fails the next test.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (!parsed.is_object()) {
    out.problem = "its entries are not a key-value object";
    return out;
  }
  ValueMap map;
  // A null, which encode_save() writes for infinity or NaN, is skipped and its key stays absent.
  // An entry of some other kind, such as a list, rejects the whole save.
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_boolean()) {
      map.set(key, value.get<bool>());
    } else if (value.is_number()) {
      map.set(key, value.get<double>());
    } else if (value.is_string()) {
      map.set(key, value.get<std::string>());
    } else if (!value.is_null()) {
      out.problem = "entry '" + key + "' is neither a number, a boolean nor a text";
      return out;
    }
  }
  out.map = std::move(map);
  return out;
}

SaveFolder::SaveFolder(fs::path dir, Log& log) : dir_(std::move(dir)), log_(log) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // What counts is whether a directory is there now, so one that existed before is as good as a
  // new one.
  usable_ = fs::is_directory(dir_, ec);
  if (usable_) {
    log_.debug("save folder: " + dir_.string());
  } else {
    log_.error("cannot use save folder '" + dir_.string() + "'" + (ec ? ": " + ec.message() : "") +
               "; nothing will be saved");
  }
}

std::optional<fs::path> SaveFolder::path_of(std::string_view name) const {
  // The length 3 is given because the set itself contains a NUL, which would otherwise end the
  // literal early. A NUL in a name would cut the path short in system calls.
  bool plain = !name.empty() && name != "." && name != ".." &&
               name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  if (!plain) {
    log_.error("refused file name '" + std::string(name) + "': only plain names inside the save folder are allowed");
    return std::nullopt;
  }
  return dir_ / fs::path(name);
}

bool SaveFolder::file_exists(std::string_view name) const {
  auto path = path_of(name);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool SaveFolder::delete_file(std::string_view name) {
  auto path = path_of(name);
  if (!path) return false;
  std::error_code ec;
  // Removing a file that does not exist is no error: it returns false and logs nothing.
  bool removed = fs::remove(*path, ec);
  if (ec) log_.error("cannot delete '" + path->string() + "': " + ec.message());
  return removed;
}

bool SaveFolder::write_text(std::string_view name, std::string_view text) {
  auto path = path_of(name);
  return path && replace_with(*path, text, false);
}

bool SaveFolder::save_exists(std::string_view name) const {
  auto path = path_of(name);
  if (!path) return false;
  std::error_code ec;
  return fs::exists(*path, ec) || fs::exists(path->string() + ".bak", ec);
}

std::optional<ValueMap> SaveFolder::read_save(std::string_view name) {
  auto path = path_of(name);
  if (!path || !usable_) return std::nullopt;
  fs::path backup = path->string() + ".bak";
  std::error_code ec;
  // symlink_status() does not follow links, so a dangling link counts as present and is moved
  // aside by read_one() instead of passing for a missing file.
  bool have_main = fs::exists(fs::symlink_status(*path, ec));
  if (have_main) {
    if (auto map = read_one(*path, "save file")) return map;
  }
  if (!fs::exists(fs::symlink_status(backup, ec))) return std::nullopt;
  // Reached without a main file only when a backup exists; with neither, the function has returned
  // silently, as for a first start.
  if (!have_main) log_.error("save file '" + path->string() + "' is missing; reading its backup");
  auto map = read_one(backup, "backup");
  if (map) log_.debug("loaded the backup '" + backup.string() + "'");
  return map;
}

std::optional<ValueMap> SaveFolder::read_one(const fs::path& path, std::string_view role) {
  std::error_code ec;
  std::string why;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
    why = "it is not a plain file";
  } else if (auto bytes = read_text_file(path.string())) {
    DecodedSave decoded = decode_save(*bytes);
    if (decoded.map) return decoded.map;
    why = decoded.problem;
  } else {
    why = "it cannot be read";
  }
  set_aside(path, std::string(role) + " '" + path.string() + "' is unusable (" + why + ")");
  return std::nullopt;
}

void SaveFolder::set_aside(const fs::path& path, const std::string& why) {
  std::error_code ec;
  // Takes the first free number, because a rename would overwrite an earlier damaged file: with
  // .damaged-1 present, this one becomes .damaged-2.
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = path.string() + ".damaged-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(path, aside, ec);
    if (ec) break;
    log_.error(why + ": moved aside to '" + aside.string() + "'");
    return;
  }
  log_.error(why + ": it could not be moved aside" + (ec ? ": " + ec.message() : ""));
}

bool SaveFolder::write_save(std::string_view name, const ValueMap& map) {
  auto path = path_of(name);
  return path && replace_with(*path, encode_save(map), true);
}

bool SaveFolder::replace_with(const fs::path& path, std::string_view bytes, bool keep_backup) {
  auto fail = [&](const std::string& why) {
    log_.error("cannot write '" + path.string() + "': " + why + "; the previous file is kept");
    return false;
  };
  if (!usable_) return fail("the save folder is unusable");
  fs::path temp = path.string() + ".tmp";
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(temp, ec))) return fail("'" + temp.string() + "' is a directory");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno_text());
  // The contents must be on disk before the rename below, or a crash could leave the new name on
  // an incomplete file.
  bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  // Taken before close(), which may change errno; a close error is reported only if the write
  // itself went well.
  std::string why = written ? "" : errno_text();
  if (::close(fd) != 0 && written) {
    written = false;
    why = errno_text();
  }
  if (!written) {
    fs::remove(temp, ec);
    return fail(why);
  }

  fs::path backup = path.string() + ".bak";
  bool moved_to_backup = false;
  if (keep_backup && fs::exists(fs::symlink_status(path, ec))) {
    // Only a good file may replace the backup; a bad one goes aside and the backup stays.
    auto old = fs::is_regular_file(fs::symlink_status(path, ec)) ? read_text_file(path.string()) : std::nullopt;
    DecodedSave decoded = old ? decode_save(*old) : DecodedSave{std::nullopt, "it is not a plain readable file"};
    if (decoded.map) {
      // Until the second rename no file has the save's own name. A crash in between leaves the
      // .bak, which read_save() falls back on.
      fs::rename(path, backup, ec);
      if (ec) {
        fs::remove(temp, ec);
        return fail("cannot keep the old file as '" + backup.string() + "'");
      }
      moved_to_backup = true;
    } else {
      set_aside(path, "save file '" + path.string() + "' is unusable (" + decoded.problem + ")");
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    // Copied first, because the clean-up calls reuse ec.
    std::string reason = ec.message();
    if (moved_to_backup) fs::rename(backup, path, ec);
    fs::remove(temp, ec);
    return fail(reason);
  }
  sync_dir(path.parent_path());
  return true;
}

bool SaveFolder::delete_save(std::string_view name) {
  auto path = path_of(name);
  if (!path) return false;
  std::error_code ec;
  bool removed = false;
  for (const fs::path& p : {*path, fs::path(path->string() + ".bak"), fs::path(path->string() + ".tmp")}) {
    // remove() stands left of the || so that it still runs once an earlier file has been deleted.
    // The result is true if at least one of the three was.
    removed = fs::remove(p, ec) || removed;
    if (ec) log_.error("cannot delete '" + p.string() + "': " + ec.message());
  }
  return removed;
}

}  // namespace rt
