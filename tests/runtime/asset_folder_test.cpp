/*
 * Builds a throwaway folder tree and checks which candidate rt::find_asset_folder picks: the
 * environment's value first, then the folder beside the executable, then the source tree.
 */
#include "runtime/asset_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// An empty environment value counts as unset, but one naming a missing folder gives an error and
// no folder, even though the installed one would do.
TEST(AssetFolder, TheEnvironmentThenTheInstalledFolderThenTheSourceTree) {
  test::TempDir temp;
  const fs::path prefix = temp.path() / "usr", installed = prefix / "share" / "murvelline";
  fs::create_directories(installed);
  fs::create_directories(prefix / "bin");
  fs::create_directories(temp.path() / "bare" / "bin");
  fs::create_directories(temp.path() / "bare" / "share" / "murvelline");  // no sprites.csv: not the game's
  std::ofstream(installed / "sprites.csv") << "name\n";
  // Left without a sprites.csv on purpose: a folder named by the environment is taken without that
  // file.
  const std::string own = (temp.path() / "mine").string();
  fs::create_directories(own);
  const std::string installed_game = (prefix / "bin" / "murvelline").string();
  struct Case {
    const char* environment;
    std::string executable;
    std::string folder, error;
  } cases[] = {
      {own.c_str(), installed_game, own, ""},
      {nullptr, installed_game, installed.string(), ""},
      {"", installed_game, installed.string(), ""},
      {nullptr, (temp.path() / "bare" / "bin" / "murvelline").string(), "/src/assets", ""},
      {nullptr, "", "/src/assets", ""},
      {"/no/such/folder", installed_game, "", "MURVELLINE_ASSETS: /no/such/folder is not a folder"},
  };
  for (const Case& c : cases) {
    // The relative path starts from the executable's folder: usr/bin with ../share/murvelline
    // gives usr/share/murvelline.
    rt::AssetFolder found = rt::find_asset_folder(c.environment, c.executable, "../share/murvelline", "/src/assets");
    EXPECT_EQ(found.folder, c.folder) << c.executable;
    EXPECT_EQ(found.error, c.error) << c.executable;
  }
}

}  // namespace
