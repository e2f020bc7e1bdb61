#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Shell.hpp"

namespace fs = std::filesystem;

namespace {

using Outcome = TestSupport::ShellRun;
using TestSupport::RunShell;

}  // namespace

// cmake --install into a fresh prefix: the executable in bin/, the content under share/snackasaurus/
// where the installed executable finds it on its own (no variable, another working folder), the
// desktop entry, its icon and the manual page.
TEST(InstallTest, AnInstalledGameFindsItsContentBesideItself) {
  const fs::path prefix = fs::temp_directory_path() / ("snack-install-" + std::to_string(::getpid()));
  fs::remove_all(prefix);
  const Outcome install = RunShell(std::string("'") + SNACK_CMAKE + "' --install '" + SNACK_BUILD_DIR + "' --prefix '" +
                                   prefix.string() + "'");
  ASSERT_EQ(install.status, 0) << install.output;

  const fs::path exe = prefix / "bin" / "snackasaurus";
  EXPECT_TRUE(fs::exists(exe));
  EXPECT_TRUE(fs::is_directory(prefix / "share" / "snackasaurus" / "levels"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "snackasaurus" / "localization" / "Texts.tsv"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "man" / "man6" / "snackasaurus.6"));
  const fs::path desktop = prefix / "share" / "applications" / "snackasaurus.desktop";
  ASSERT_TRUE(fs::exists(desktop));
  std::ifstream in(desktop);
  const std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(entry.find("Exec=snackasaurus"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=snackasaurus"), std::string::npos) << entry;
  const fs::path icon = prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "snackasaurus.png";
  EXPECT_GT(fs::exists(icon) ? fs::file_size(icon) : 0, 1000u) << icon;

  // From another folder, with no variable naming the content: the installed copy is the one read.
  const fs::path store = prefix / "store";
  const Outcome run = RunShell("cd / && env -u SNACK_DATA_DIR '" + exe.string() +
                               "' --headless --frames 5 --seed 1 --data-dir '" + store.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("content: " + (prefix / "share" / "snackasaurus").string()), std::string::npos)
      << run.output;
  fs::remove_all(prefix);
}
