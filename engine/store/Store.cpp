#include "engine/store/Store.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/log/Log.hpp"

namespace Engine {

namespace {

// The type a key was last set with; a read of another type yields the default.
enum Kind : int { IntKind = 0, FloatKind = 1, StringKind = 2 };

struct OpenFailure {
  int code;
  std::string message;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens the file and makes sure it holds our table; on failure closes it again and says why.
sqlite3* TryOpen(const std::string& file, Store::Durability durability, OpenFailure& failure) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    failure = {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    sqlite3_close_v2(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 0);
  sqlite3_busy_timeout(db, 500);
  // The file is ours alone while open: no lock traffic per transaction, and a second process waits,
  // then falls back to memory rather than interleave. The journal-mode statement reads the header,
  // which is where a file that is not a database shows. In WAL mode a commit is one append to the
  // log; with synchronous=NORMAL it is durable once the call returns unless the machine itself goes
  // down, and the file stays sound even then.
  const char* synchronous =
      durability == Store::Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  if (!Exec(db, "PRAGMA locking_mode=EXCLUSIVE") || !Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, synchronous) ||
      !Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
      !Exec(db, "SELECT key, kind, value FROM kv LIMIT 0"))
    return fail(sqlite3_errcode(db));
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);
  return db;
}

// Damage we answer by starting afresh; anything else (a lock held elsewhere, a full disk) must not
// cost the player the file.
bool UnusableFile(int code) {
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_ERROR:  // a foreign database whose table of that name has other columns
      return true;
    default:
      return false;
  }
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  std::filesystem::path base = file;
  base += ".unreadable-" + Timestamp();
  std::filesystem::path name = base;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name)); ++n) {
    name = base;
    name += "-" + std::to_string(n);
  }
  return name;
}

// Moves the file, and any log files SQLite keeps beside it, out of the way under one new name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = FreeAsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = file, sideAside = aside;
    side += suffix;
    sideAside += suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(side))) std::filesystem::rename(side, sideAside, ec);
  }
  return aside;
}

std::optional<std::filesystem::path>& DefaultFolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::unique_ptr<Store>& DefaultSlot() {
  static std::unique_ptr<Store> store;
  return store;
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

struct Store::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
  }
};

// Binds the key, steps, and resets the statement when the scope ends.
class BoundKey {
 public:
  BoundKey(sqlite3_stmt* statement, const std::string& key) : statement_(statement) {
    sqlite3_bind_text(statement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }
  ~BoundKey() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  BoundKey(const BoundKey&) = delete;
  BoundKey& operator=(const BoundKey&) = delete;
  int Step() { return sqlite3_step(statement_); }

 private:
  sqlite3_stmt* statement_;
};

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, Durability durability) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  OpenFailure failure{};
  sqlite3* db = TryOpen(file.string(), durability, failure);
  if (!db && UnusableFile(failure.code) && std::filesystem::exists(std::filesystem::symlink_status(file))) {
    if (auto aside = MoveAside(file)) {
      Log::Warn("store", "{} could not be opened ({}); kept it as {} and started a fresh store", file.string(),
                failure.message, aside->string());
      db = TryOpen(file.string(), durability, failure);
    }
  }
  if (!db) {
    Log::Error("store", "{} could not be opened ({}); values are kept in memory for this run only", file.string(),
               failure.message);
    db = TryOpen(":memory:", durability, failure);
    if (!db) throw std::runtime_error("store: cannot open an in-memory database: " + failure.message);
  }
  return std::unique_ptr<Store>(new Store(db, file));
}

std::unique_ptr<Store> Store::OpenInMemory() {
  OpenFailure failure{};
  sqlite3* db = TryOpen(":memory:", Durability::ProcessCrash, failure);
  if (!db) throw std::runtime_error("store: cannot open an in-memory database: " + failure.message);
  return std::unique_ptr<Store>(new Store(db, ":memory:"));
}

Store::Store(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<Statements>()) {
  auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("store: cannot prepare statement: ") + sqlite3_errmsg(db_));
  };
  prepare("SELECT kind, value FROM kv WHERE key = ?1", statements_->get);
  prepare("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", statements_->set);
  prepare("DELETE FROM kv WHERE key = ?1", statements_->remove);
  prepare("DELETE FROM kv", statements_->removeAll);
}

Store::~Store() {
  Flush();
  statements_.reset();
  sqlite3_close_v2(db_);
}

Store& Store::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = Open(DefaultFile());
  return *slot;
}

void Store::SetDefault(std::unique_ptr<Store> store) { DefaultSlot() = std::move(store); }

void Store::SetDefaultFolder(const std::filesystem::path& folder) {
  if (folder.empty())
    DefaultFolderOverride().reset();
  else
    DefaultFolderOverride() = folder;
}

std::filesystem::path Store::DefaultFolder() {
  if (const auto& folder = DefaultFolderOverride()) return *folder;
  if (const char* dir = NonEmptyEnv("SNACKASAURUS_STORE_DIR")) return dir;
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "snackasaurus";
  if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / "snackasaurus";
  return std::filesystem::current_path() / "snackasaurus";
}

bool Store::InMemory() const {
  const char* name = sqlite3_db_filename(db_, "main");
  return name == nullptr || *name == '\0';
}

bool Store::HasKey(const std::string& key) {
  BoundKey row(statements_->get, key);
  return row.Step() == SQLITE_ROW;
}

int Store::GetInt(const std::string& key, int defaultValue) {
  BoundKey row(statements_->get, key);
  if (row.Step() != SQLITE_ROW || sqlite3_column_int(statements_->get, 0) != IntKind) return defaultValue;
  return sqlite3_column_int(statements_->get, 1);
}

float Store::GetFloat(const std::string& key, float defaultValue) {
  BoundKey row(statements_->get, key);
  if (row.Step() != SQLITE_ROW || sqlite3_column_int(statements_->get, 0) != FloatKind) return defaultValue;
  // SQLite keeps a NaN as NULL.
  if (sqlite3_column_type(statements_->get, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(statements_->get, 1));
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) {
  BoundKey row(statements_->get, key);
  if (row.Step() != SQLITE_ROW || sqlite3_column_int(statements_->get, 0) != StringKind) return defaultValue;
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statements_->get, 1));
  const int size = sqlite3_column_bytes(statements_->get, 1);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void Store::SetInt(const std::string& key, int value) {
  BeginWrite();
  BoundKey row(statements_->set, key);
  sqlite3_bind_int(statements_->set, 2, IntKind);
  sqlite3_bind_int(statements_->set, 3, value);
  if (row.Step() != SQLITE_DONE) Report("writing an int");
}

void Store::SetFloat(const std::string& key, float value) {
  BeginWrite();
  BoundKey row(statements_->set, key);
  sqlite3_bind_int(statements_->set, 2, FloatKind);
  sqlite3_bind_double(statements_->set, 3, static_cast<double>(value));
  if (row.Step() != SQLITE_DONE) Report("writing a float");
}

void Store::SetString(const std::string& key, const std::string& value) {
  BeginWrite();
  BoundKey row(statements_->set, key);
  sqlite3_bind_int(statements_->set, 2, StringKind);
  // As a blob so that the text comes back byte for byte, whatever it holds.
  sqlite3_bind_blob(statements_->set, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (row.Step() != SQLITE_DONE) Report("writing a string");
}

void Store::DeleteKey(const std::string& key) {
  BeginWrite();
  BoundKey row(statements_->remove, key);
  if (row.Step() != SQLITE_DONE) Report("deleting a key");
}

void Store::DeleteAll() {
  BeginWrite();
  const int rc = sqlite3_step(statements_->removeAll);
  sqlite3_reset(statements_->removeAll);
  if (rc != SQLITE_DONE) Report("deleting all keys");
}

bool Store::Flush() {
  if (!inTransaction_) return true;
  const bool committed = Exec(db_, "COMMIT");
  if (!committed) {
    Report("committing");
    // A failed commit may have rolled the transaction back (a full disk): then the writes are gone.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    if (!inTransaction_) Log::Error("store", "the writes since the last flush were lost");
    return false;
  }
  inTransaction_ = false;
  ++commits_;
  return true;
}

void Store::BeginWrite() {
  if (inTransaction_) return;
  // When the transaction cannot start, the write goes through on its own (and is durable at once).
  if (Exec(db_, "BEGIN IMMEDIATE"))
    inTransaction_ = true;
  else
    Report("starting a transaction");
}

void Store::Report(const char* operation) {
  Log::Error("store", "{} failed on {}: {}", operation, file_.string(), sqlite3_errmsg(db_));
}

}  // namespace Engine
