/*
 * Settles which folder the game reads its data from and reports a bad choice as text in the
 * result.
 */
#include "runtime/asset_folder.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

// A data folder holds the sprite catalogue; an unrelated share/murvelline does not count.
bool holds_assets(const fs::path& folder) {
  // With an error code a failed lookup yields false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(folder / "sprites.csv", ec);
}

}  // namespace

AssetFolder find_asset_folder(const char* from_environment, const fs::path& executable, const std::string& installed,
                              const std::string& source_tree) {
  // An empty variable counts as unset. A folder named here is taken without looking for
  // sprites.csv, and a wrong name ends the search with an error.
  if (from_environment && *from_environment) {
    std::error_code ec;
    if (!fs::is_directory(from_environment, ec)) {
      return {{}, std::string("MURVELLINE_ASSETS: ") + from_environment + " is not a folder"};
    }
    return {from_environment, {}};
  }
  if (!executable.empty() && !installed.empty()) {
    // /opt/bin/game with ../share/murvelline gives /opt/share/murvelline.
    const fs::path beside = (executable.parent_path() / installed).lexically_normal();
    if (holds_assets(beside)) return {beside.string(), {}};
  }
  return {source_tree, {}};
}

}  // namespace rt
