#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Application.hpp"
#include "engine/store/Store.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;
using Engine::ApplicationInfo;
using Engine::CurrentApplication;
using Engine::SetCurrentApplication;
using Engine::Store;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestSupport::MakeTempFolder("store-test");
    file = dir / "sub" / "store.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path file;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreTest, KeyKeepsTheTypeItWasSetWith) {
  auto store = Store::Open(file);
  store->SetInt("i", 42);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");
  store->SetString("empty", "");

  EXPECT_EQ(store->GetInt("i", -1), 42);
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");

  EXPECT_EQ(store->GetFloat("f", -1.0f), 2.5f);
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");

  EXPECT_EQ(store->GetString("s", "d"), "text");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);

  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "d"), "");

  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 7), 7);

  // Setting a key with another type replaces its type.
  store->SetString("i", "now text");
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(StoreTest, DeleteOneAndAll) {
  auto store = Store::Open(file);
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetString("c", "3");
  store->DeleteKey("a");
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("d", 4);
  EXPECT_EQ(store->GetInt("d"), 4);
}

TEST_F(StoreTest, ValuesComeBackByteForByteAfterReopening) {
  const std::string awkward = std::string("quote ' \" semicolon; -- \0 nul and ", 34) + "\xC3\xA9t\xC3\xA9";
  {
    auto store = Store::Open(file);
    store->SetString("Robert'); DROP TABLE kv;--", awkward);
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetFloat("tiny", 1e-30f);
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("gone");
    // Closing without an explicit flush still keeps the last writes.
  }
  auto store = Store::Open(file);
  EXPECT_EQ(store->GetString("Robert'); DROP TABLE kv;--"), awkward);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetFloat("tiny"), 1e-30f);
  EXPECT_FALSE(store->HasKey("gone"));
}

// The child writes, flushes, writes more without flushing and is killed: what was flushed is there,
// what was not is not.
TEST_F(StoreTest, FlushedValuesSurviveAKill) {
  fs::create_directories(file.parent_path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = Store::Open(file);
    store->SetInt("flushed-int", 11);
    store->SetString("flushed-string", "kept");
    store->SetInt("overwritten", 1);
    store->Flush();
    store->SetInt("unflushed", 99);
    store->SetInt("overwritten", 2);
    std::raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = Store::Open(file);
  EXPECT_EQ(store->GetInt("flushed-int", -1), 11);
  EXPECT_EQ(store->GetString("flushed-string"), "kept");
  EXPECT_EQ(store->GetInt("overwritten", -1), 1);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(StoreTest, FileThatIsNotADatabaseIsKeptAsideAndAFreshStoreStarts) {
  fs::create_directories(file.parent_path());
  const std::string garbage(5000, 'x');
  std::ofstream(file, std::ios::binary) << garbage;

  ::testing::internal::CaptureStderr();
  auto store = Store::Open(file);
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file.string()), std::string::npos) << err;
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().find("unreadable") != std::string::npos) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), garbage);
  EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;

  store->SetInt("a", 5);
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetInt("a"), 5);
}

// A healthy file that is merely in use elsewhere must not be taken for damage and moved aside.
TEST_F(StoreTest, FileInUseIsLeftAloneAndTheSecondStoreKeepsToMemory) {
  auto first = Store::Open(file);
  first->SetInt("a", 1);
  ASSERT_TRUE(first->Flush());

  ::testing::internal::CaptureStderr();
  auto second = Store::Open(file);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("memory"), std::string::npos) << err;
  second->SetInt("a", 2);
  EXPECT_EQ(second->GetInt("a"), 2);
  second.reset();

  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  EXPECT_EQ(first->GetInt("a"), 1);
  first.reset();
  EXPECT_EQ(Store::Open(file)->GetInt("a"), 1);
}

TEST_F(StoreTest, DefaultFolderPrecedence) {
  struct Case {
    const char* storeDir;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/s", "/x", "/h", "/s"},
      {nullptr, "/x", "/h", "/x/snackasaurus"},
      {"", "/x", "/h", "/x/snackasaurus"},
      {nullptr, nullptr, "/h", "/h/.local/share/snackasaurus"},
      // The base-directory rules say a relative path is to be ignored, not resolved against the
      // working folder.
      {nullptr, "relative/data", "/h", "/h/.local/share/snackasaurus"},
      {nullptr, "./x", "/h", "/h/.local/share/snackasaurus"},
  };
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  for (const Case& c : cases) {
    set("SNACKASAURUS_STORE_DIR", c.storeDir);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(Store::DefaultFolder(), c.expected);
    Store::SetDefaultFolder("/app");
    EXPECT_EQ(Store::DefaultFolder(), fs::path("/app"));
    Store::SetDefaultFolder({});
  }
  unsetenv("SNACKASAURUS_STORE_DIR");
  unsetenv("XDG_DATA_HOME");
  set("HOME", oldHome ? savedHome.c_str() : nullptr);
}

namespace {

// The files beside the store that were set aside as unreadable.
std::vector<fs::path> SetAside(const fs::path& folder) {
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find("unreadable") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      aside.push_back(entry.path());
  }
  return aside;
}

// A store whose header and schema are sound but whose data pages are overwritten with garbage.
void WriteStoreWithDamagedPages(const fs::path& file) {
  {
    auto store = Store::Open(file);
    for (int i = 0; i < 3000; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store->Flush());
  }
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(0, std::ios::end);
  const std::streamoff size = f.tellg();
  ASSERT_GT(size, 3 * 4096);
  // Pages 1 and 2 (the header and the schema) stay; from the third page on everything is noise.
  std::string noise(static_cast<size_t>(size - 2 * 4096), '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 131 + 7) % 251);
  f.seekp(2 * 4096);
  f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

}  // namespace

// Damaged pages behind a sound header: the file is set aside at once and a fresh store keeps what
// is saved from now on, instead of every read giving defaults and every save failing for ever.
TEST_F(StoreTest, FileWithDamagedPagesIsKeptAsideAndAFreshStoreKeepsNewValues) {
  fs::create_directories(file.parent_path());
  WriteStoreWithDamagedPages(file);

  ::testing::internal::CaptureStderr();
  auto store = Store::Open(file);
  store->GetString("key1");
  store->SetString("progress", "kept");
  const bool flushed = store->Flush();
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(flushed);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(SetAside(file.parent_path()).size(), 1u);
  store.reset();
  EXPECT_EQ(Store::Open(file)->GetString("progress"), "kept");
}

// Damage that shows only later (here the file is spoilt behind the open store's back): the first
// read or commit that meets it sets the file aside, once, and the writes not yet flushed still land.
TEST_F(StoreTest, CorruptionMetAfterOpeningSetsTheFileAsideOnceAndKeepsPendingWrites) {
  fs::create_directories(file.parent_path());
  {
    auto store = Store::Open(file);
    for (int i = 0; i < 3000; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'b'));
  }
  auto store = Store::Open(file);
  WriteStoreWithDamagedPages(dir / "other.db");
  // Swap the damaged pages in under the open connection.
  {
    std::ifstream damaged(dir / "other.db", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(damaged), std::istreambuf_iterator<char>()};
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(2 * 4096);
    f.write(bytes.data() + 2 * 4096, static_cast<std::streamsize>(bytes.size() - 2 * 4096));
  }

  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3000; ++i) store->GetString("key" + std::to_string(i));
  store->SetString("progress", "kept");
  const bool flushed = store->Flush();
  store->SetString("more", "also kept");
  const bool flushedAgain = store->Flush();
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(flushed);
  EXPECT_TRUE(flushedAgain);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(SetAside(file.parent_path()).size(), 1u);
  store.reset();
  auto reopened = Store::Open(file);
  EXPECT_EQ(reopened->GetString("progress"), "kept");
  EXPECT_EQ(reopened->GetString("more"), "also kept");
}

// The folder and its variable come from the application's identifier: this build's gives the names
// earlier versions used, so existing saves are still found; another identifier gets its own.
TEST_F(StoreTest, TheFolderAndItsVariableFollowTheApplicationsIdentifier) {
  EXPECT_EQ(Store::FolderVariable(), "SNACKASAURUS_STORE_DIR");
  const ApplicationInfo old = CurrentApplication();
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const char* oldDir = std::getenv("SNACKASAURUS_STORE_DIR");
  const std::string savedDir = oldDir ? oldDir : "";
  unsetenv("SNACKASAURUS_STORE_DIR");
  setenv("XDG_DATA_HOME", "/x", 1);
  const struct {
    const char* identifier;
    const char* variable;
    fs::path folder;
  } cases[] = {
      {"my-game.2", "MY_GAME_2_STORE_DIR", "/x/my-game.2"},
      {"../up", "___UP_STORE_DIR", "/x/application"},  // never a folder outside the data home
      {"", "_STORE_DIR", "/x/application"},
  };
  for (const auto& c : cases) {
    SetCurrentApplication({"Name", "1.0", c.identifier});
    EXPECT_EQ(Store::FolderVariable(), c.variable) << c.identifier;
    EXPECT_EQ(Store::DefaultFolder(), c.folder) << c.identifier;
    setenv(c.variable, "/chosen", 1);
    EXPECT_EQ(Store::DefaultFolder(), fs::path("/chosen")) << c.identifier;
    unsetenv(c.variable);
  }
  SetCurrentApplication(old);
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldDir) setenv("SNACKASAURUS_STORE_DIR", savedDir.c_str(), 1);
}

TEST_F(StoreTest, InstalledDefaultIsTheOneUsed) {
  Store::SetDefault(Store::Open(file));
  Store::Default().SetInt("k", 3);
  Store::SetDefault(nullptr);  // closes, and so flushes
  EXPECT_EQ(Store::Open(file)->GetInt("k"), 3);
}

}  // namespace
