#include "engine/store/Store.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Application.hpp"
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

// SQLITE_OK when every page of the database reads back sound; SQLITE_CORRUPT (or the error met) when not.
int QuickCheck(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return sqlite3_errcode(db);
  int rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    rc = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(check);
  return rc;
}

// Damage met while the store is in use: the file must be set aside like one found at opening.
bool IsCorruption(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Opens the file and makes sure it holds our table; on failure closes it again and says why.
sqlite3* TryOpen(const std::string& file, Store::Durability durability, OpenFailure& failure) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    // The connection's message is of its last call; a verdict reached here (the page check) has none.
    const bool ownMessage = db && sqlite3_errcode(db) == code;
    failure = {code, ownMessage ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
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
  // The store holds a few kilobytes; a small page cache also means pages are read again from the
  // file, so damage that appears while the game runs is met (and answered) rather than hidden.
  if (!Exec(db, "PRAGMA locking_mode=EXCLUSIVE") || !Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, synchronous) ||
      !Exec(db, "PRAGMA cache_size=-256") ||
      !Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
      !Exec(db, "SELECT key, kind, value FROM kv LIMIT 0"))
    return fail(sqlite3_errcode(db));
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);
  // A sound header says nothing of the pages behind it: damaged ones would make every later read
  // give defaults and every save fail. The store is a few pages, so checking them all is cheap.
  if (const int rc = QuickCheck(db); rc != SQLITE_OK) return fail(rc);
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
    default: return false;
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

// The save folder's name: the application's identifier, or a neutral one when it has none (a path
// separator or a dot name would leave the data home).
std::string FolderName() {
  const std::string& id = CurrentApplication().identifier;
  if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos) return "application";
  return id;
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

struct Store::Write {
  enum class Op { Set, Delete, DeleteAll } op = Op::Set;
  std::string key;
  int kind = IntKind;
  int intValue = 0;
  double floatValue = 0.0;
  std::string text;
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

namespace {

// Opens the file, setting an unusable one aside first; null when not even a fresh file opens.
sqlite3* OpenOrStartAfresh(const std::filesystem::path& file, Store::Durability durability, OpenFailure& failure) {
  sqlite3* db = TryOpen(file.string(), durability, failure);
  if (!db && UnusableFile(failure.code) && std::filesystem::exists(std::filesystem::symlink_status(file))) {
    if (auto aside = MoveAside(file)) {
      Log::Warn("store", "{} could not be opened ({}); kept it as {} and started a fresh store", file.string(),
                failure.message, aside->string());
      db = TryOpen(file.string(), durability, failure);
    }
  }
  return db;
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, Durability durability) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  OpenFailure failure{};
  sqlite3* db = OpenOrStartAfresh(file, durability, failure);
  bool onDisk = true;
  if (!db) {
    Log::Error("store", "{} could not be opened ({}); values are kept in memory for this run only", file.string(),
               failure.message);
    db = TryOpen(":memory:", durability, failure);
    if (!db) throw std::runtime_error("store: cannot open an in-memory database: " + failure.message);
    onDisk = false;
  }
  return std::unique_ptr<Store>(new Store(db, file, durability, onDisk));
}

std::unique_ptr<Store> Store::OpenInMemory() {
  OpenFailure failure{};
  sqlite3* db = TryOpen(":memory:", Durability::ProcessCrash, failure);
  if (!db) throw std::runtime_error("store: cannot open an in-memory database: " + failure.message);
  return std::unique_ptr<Store>(new Store(db, ":memory:", Durability::ProcessCrash, false));
}

Store::Store(sqlite3* db, std::filesystem::path file, Durability durability, bool onDisk)
    : db_(db), file_(std::move(file)), durability_(durability), onDisk_(onDisk) {
  Prepare();
}

void Store::Prepare() {
  statements_ = std::make_unique<Statements>();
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
  if (const char* dir = NonEmptyEnv(FolderVariable().c_str())) return dir;
  const std::string name = FolderName();
  // The base-directory rules: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / name;
  if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / name;
  return std::filesystem::current_path() / name;
}

std::string Store::FolderVariable() {
  std::string variable;
  for (const char c : CurrentApplication().identifier)
    variable.push_back(std::isalnum(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : '_');
  return variable + "_STORE_DIR";
}

bool Store::InMemory() const {
  const char* name = sqlite3_db_filename(db_, "main");
  return name == nullptr || *name == '\0';
}

// Reads run through here: a read that meets damage sets the file aside (Recovered) and is asked
// once more of the fresh store, which holds what was written since the last flush.
template <class OnRow, class Value>
Value Store::Read(const std::string& key, OnRow onRow, Value absent) {
  for (int attempt = 0;; ++attempt) {
    int rc;
    {
      BoundKey row(statements_->get, key);
      rc = row.Step();
      if (rc == SQLITE_ROW) return onRow(statements_->get);
    }
    if (rc == SQLITE_DONE || attempt > 0 || !Recovered(rc)) return absent;
  }
}

Store::ValueKind Store::KindOf(const std::string& key) {
  return Read(
      key,
      [](sqlite3_stmt* get) {
        switch (sqlite3_column_int(get, 0)) {
          case IntKind: return ValueKind::Int;
          case FloatKind: return ValueKind::Float;
          case StringKind: return sqlite3_column_type(get, 1) == SQLITE_NULL ? ValueKind::Null : ValueKind::String;
          default: return ValueKind::None;
        }
      },
      ValueKind::None);
}

bool Store::HasKey(const std::string& key) {
  return Read(
      key, [](sqlite3_stmt*) { return true; }, false);
}

int Store::GetInt(const std::string& key, int defaultValue) {
  return Read(
      key,
      [&](sqlite3_stmt* get) {
        return sqlite3_column_int(get, 0) != IntKind ? defaultValue : sqlite3_column_int(get, 1);
      },
      defaultValue);
}

float Store::GetFloat(const std::string& key, float defaultValue) {
  return Read(
      key,
      [&](sqlite3_stmt* get) {
        if (sqlite3_column_int(get, 0) != FloatKind) return defaultValue;
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(get, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(get, 1));
      },
      defaultValue);
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) {
  return Read(
      key,
      [&](sqlite3_stmt* get) {
        if (sqlite3_column_int(get, 0) != StringKind) return defaultValue;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(get, 1));
        const int size = sqlite3_column_bytes(get, 1);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
      },
      defaultValue);
}

void Store::SetInt(const std::string& key, int value) {
  Write write;
  write.key = key;
  write.kind = IntKind;
  write.intValue = value;
  Record(std::move(write));
}

void Store::SetFloat(const std::string& key, float value) {
  Write write;
  write.key = key;
  write.kind = FloatKind;
  write.floatValue = static_cast<double>(value);
  Record(std::move(write));
}

void Store::SetString(const std::string& key, const std::string& value) {
  Write write;
  write.key = key;
  write.kind = StringKind;
  write.text = value;
  Record(std::move(write));
}

void Store::DeleteKey(const std::string& key) {
  Write write;
  write.op = Write::Op::Delete;
  write.key = key;
  Record(std::move(write));
}

void Store::DeleteAll() {
  Write write;
  write.op = Write::Op::DeleteAll;
  Record(std::move(write));
}

void Store::Record(Write write) {
  BeginWrite();
  // Only a file can turn out damaged; a store in memory has nothing to write again.
  if (onDisk_) {
    if (write.op == Write::Op::DeleteAll) pending_.clear();
    pending_.push_back(write);
  }
  // On damage, Recovered writes every pending write (this one included) into the fresh store.
  if (!Apply(write)) Recovered(sqlite3_errcode(db_));
}

bool Store::Apply(const Write& write) {
  switch (write.op) {
    case Write::Op::Set: {
      BoundKey row(statements_->set, write.key);
      sqlite3_bind_int(statements_->set, 2, write.kind);
      if (write.kind == IntKind) sqlite3_bind_int(statements_->set, 3, write.intValue);
      if (write.kind == FloatKind) sqlite3_bind_double(statements_->set, 3, write.floatValue);
      // As a blob so that the text comes back byte for byte, whatever it holds.
      if (write.kind == StringKind)
        sqlite3_bind_blob(statements_->set, 3, write.text.data(), static_cast<int>(write.text.size()),
                          SQLITE_TRANSIENT);
      if (row.Step() == SQLITE_DONE) return true;
      Report(write.kind == IntKind     ? "writing an int"
             : write.kind == FloatKind ? "writing a float"
                                       : "writing a string");
      return false;
    }
    case Write::Op::Delete: {
      BoundKey row(statements_->remove, write.key);
      if (row.Step() == SQLITE_DONE) return true;
      Report("deleting a key");
      return false;
    }
    case Write::Op::DeleteAll: {
      const int rc = sqlite3_step(statements_->removeAll);
      sqlite3_reset(statements_->removeAll);
      if (rc == SQLITE_DONE) return true;
      Report("deleting all keys");
      return false;
    }
  }
  return false;
}

bool Store::Flush() {
  if (!inTransaction_) return true;
  bool committed = Exec(db_, "COMMIT");
  if (!committed && Recovered(sqlite3_errcode(db_))) committed = !inTransaction_ || Exec(db_, "COMMIT");
  if (!committed) {
    Report("committing");
    // A failed commit may have rolled the transaction back (a full disk): then the writes are gone.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    if (!inTransaction_) {
      Log::Error("store", "the writes since the last flush were lost");
      pending_.clear();
    }
    return false;
  }
  inTransaction_ = false;
  ++commits_;
  pending_.clear();
  return true;
}

bool Store::Recovered(int code) {
  if (!onDisk_ || !IsCorruption(code)) return false;
  const std::string why = sqlite3_errmsg(db_);
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  inTransaction_ = false;
  OpenFailure failure{};
  std::optional<std::filesystem::path> aside;
  // A second damage in one run means the medium itself fails: stay in memory from then on.
  if (!recovered_) aside = MoveAside(file_);
  if (aside) db_ = TryOpen(file_.string(), durability_, failure);
  if (db_) {
    Log::Warn("store",
              "{} turned out damaged ({}); kept it as {} and started a fresh store with the writes not yet flushed",
              file_.string(), why, aside->string());
  } else {
    Log::Error("store", "{} turned out damaged ({}); values are kept in memory for this run only", file_.string(), why);
    db_ = TryOpen(":memory:", durability_, failure);
    if (!db_) throw std::runtime_error("store: cannot open an in-memory database: " + failure.message);
    onDisk_ = false;
  }
  recovered_ = true;
  Prepare();
  if (!pending_.empty()) {
    BeginWrite();
    for (const Write& write : pending_) Apply(write);
  }
  if (!onDisk_) pending_.clear();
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
  // Damage is answered (and said) by Recovered.
  if (onDisk_ && IsCorruption(sqlite3_errcode(db_))) return;
  Log::Error("store", "{} failed on {}: {}", operation, file_.string(), sqlite3_errmsg(db_));
}

}  // namespace Engine
