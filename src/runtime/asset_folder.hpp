#pragma once
#include <filesystem>
#include <string>

namespace rt {

// Where the game's data files are, in this order: the folder an environment variable names
// (`MURVELLINE_ASSETS`), the installed folder beside the executable (`installed`, relative to the
// executable's folder, such as ../share/murvelline), else the source tree a development build
// was compiled from.
struct AssetFolder {
  std::string folder;
  std::string error;  // a folder named by the environment that is no folder
};

AssetFolder find_asset_folder(const char* from_environment, const std::filesystem::path& executable,
                              const std::string& installed, const std::string& source_tree);

}  // namespace rt
