#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// A persistent key-value store of int, float and string values, kept in one SQLite file.
//
// Writes are visible to reads at once but become durable only at Flush(): they collect in an open
// transaction that Flush commits (WAL journal), so a burst of writes costs one commit and whatever
// was flushed survives the process being killed right after (see Durability for a power cut).
// Closing the store flushes too. A key keeps the type it was last set with: reading it as another
// type gives the default, as does a missing key.
//
// A store holds its file exclusively while open: one Store per file, in one process at a time (a
// second one waits briefly, then keeps its values in memory and says so on stderr).
class Store {
 public:
  enum class Durability {
    // A flushed write survives the process being killed; a power cut may lose the last flushes but
    // never damages the file. Commits do not wait for the disk, which keeps saves off the frame time.
    ProcessCrash,
    // A flushed write survives a power cut too: every commit waits for the disk (synchronous=FULL).
    PowerLoss,
  };

  // Opens (or creates) the store file, creating missing folders. A file that cannot be opened, is
  // not a store or has damaged pages is moved aside, kept under a timestamped name, and a fresh one
  // is created (one line on stderr says so). When even that fails the store lives in memory for this
  // run. Damage that a later read or commit meets is answered the same way, once: the file is set
  // aside, a fresh one started, and the writes not yet flushed are written into it.
  static std::unique_ptr<Store> Open(const std::filesystem::path& file,
                                     Durability durability = Durability::ProcessCrash);
  // A store that lives in memory only, gone when closed: for tests that need no file.
  static std::unique_ptr<Store> OpenInMemory();

  // The process-wide store the game uses, opened at DefaultFile() on first use unless one was
  // installed with SetDefault.
  static Store& Default();
  // Installs `store` as the default (tests install a temporary one); the previous one is flushed and closed.
  static void SetDefault(std::unique_ptr<Store> store);
  // The folder of the default store: the one set with SetDefaultFolder (the app's --data-dir), else
  // $<ID>_STORE_DIR, else $XDG_DATA_HOME/<id>, else ~/.local/share/<id>, where <id> is the
  // application's identifier (engine/core/Application.hpp; "snackasaurus": SNACKASAURUS_STORE_DIR).
  // An empty path removes the folder set before.
  static void SetDefaultFolder(const std::filesystem::path& folder);
  static std::filesystem::path DefaultFolder();
  // The environment variable that names the folder: the identifier in capitals, every character
  // other than a letter or digit as '_', then "_STORE_DIR".
  static std::string FolderVariable();
  static std::filesystem::path DefaultFile() { return DefaultFolder() / "store.db"; }

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The type a key was last set with; Null for a text whose stored value is null, which only a
  // writer other than this class leaves (this one stores every text, the empty one too, as bytes).
  enum class ValueKind { None, Int, Float, String, Null };
  ValueKind KindOf(const std::string& key);
  bool HasKey(const std::string& key);
  int GetInt(const std::string& key, int defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0.0f);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits every write since the last flush durably. False (and one line on stderr) when the
  // commit failed; the writes stay pending and the next Flush tries again.
  bool Flush();
  // Commits made by Flush since the store was opened (each one a wait for the file system).
  std::uint64_t Commits() const { return commits_; }

  const std::filesystem::path& File() const { return file_; }
  // Whether the values live only in memory: an in-memory store, or a file that could not be opened.
  bool InMemory() const;

 private:
  struct Statements;
  struct Write;
  Store(sqlite3* db, std::filesystem::path file, Durability durability, bool onDisk);
  void Prepare();
  void BeginWrite();
  void Report(const char* operation);
  // Applies a write to the database, without remembering it; false when it failed.
  bool Apply(const Write& write);
  void Record(Write write);
  template <class OnRow, class Value>
  Value Read(const std::string& key, OnRow onRow, Value absent);
  // After `code` came back from the database: when it means the file is damaged, sets the file aside,
  // starts afresh and writes the pending writes again. True when that happened.
  bool Recovered(int code);

  sqlite3* db_;
  std::filesystem::path file_;
  Durability durability_;
  bool onDisk_;
  bool recovered_ = false;
  std::unique_ptr<Statements> statements_;
  // The writes since the last successful flush, in order, to be written again into a fresh file
  // when the current one turns out to be damaged.
  std::vector<Write> pending_;
  bool inTransaction_ = false;
  std::uint64_t commits_ = 0;
};

}  // namespace Engine
