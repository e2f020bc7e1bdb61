/*
 * Collects events in memory, writes them in batches to an SQLite database and reads them back.
 * Open tries the file, then a fresh one in place of a damaged one, then a database in memory;
 * TryOpen checks the tables each time. Append fills pending_, and Flush writes it in one
 * transaction, trims old rows and empties it only once the commit has succeeded. ReadAll sees only
 * what has been flushed, so call Flush first to include the latest appends.
 */
#include "engine/store/EventLog.hpp"

#include <sqlite3.h>

#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/log/Log.hpp"

namespace Engine {

namespace {

// AUTOINCREMENT keeps sequence numbers rising even after old rows are trimmed. IF NOT EXISTS
// leaves a foreign table of the same name as it is, which is why TryOpen also asks for the
// columns.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS sessions (session INTEGER PRIMARY KEY AUTOINCREMENT, opened INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events (sequence INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL,"
    " time INTEGER NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS event_parameters (sequence INTEGER NOT NULL, position INTEGER NOT NULL,"
    " name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (sequence, position)) WITHOUT ROWID;";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }
  void Text(int index, std::string_view text) {
    // The length is given, so the text needs no terminating zero, and SQLITE_TRANSIENT makes
    // SQLite copy it before the call returns.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Int(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  bool StepDone() {
    const int rc = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Opens the file and makes sure it holds the log's tables; null (closed again) on failure.
sqlite3* TryOpen(const std::string& file, bool writable, int& code, std::string& message) {
  sqlite3* db = nullptr;
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  // The message belongs to the connection, so it is copied before the close. After a failed Exec,
  // code still holds the OK of the opening and is fetched here.
  auto fail = [&] {
    if (code == SQLITE_OK) code = sqlite3_errcode(db);
    message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail();
  sqlite3_busy_timeout(db, 500);
  // WAL in normal locking mode: the game appends while a report reads the same file.
  if (writable && (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") || !Exec(db, Schema)))
    return fail();
  // LIMIT 0 reads no rows, yet preparing the query fails when a table or column is missing. A log
  // opened for reading depends on this check alone, as Schema is not run for it.
  if (!Exec(db, "SELECT sequence, session, time, name FROM events LIMIT 0") ||
      !Exec(db, "SELECT sequence, position, name, value FROM event_parameters LIMIT 0"))
    return fail();
  return db;
}

// A locked file or a full disk is not in this list, so Open leaves such a file where it is.
// SQLITE_ERROR is what a missing column gives.
bool Damaged(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR; }

std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path aside = file;
  aside += std::string(".unreadable-") + stamp;
  return aside;
}

}  // namespace

std::unique_ptr<EventLog> EventLog::Open(const std::filesystem::path& file, Limits limits) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  int code = SQLITE_OK;
  std::string message;
  sqlite3* db = TryOpen(file.string(), true, code, message);
  if (!db && Damaged(code) && std::filesystem::exists(file)) {
    const std::filesystem::path aside = AsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
      // A write-ahead log left behind would sit beside the fresh database under its name. These
      // files may not exist, so a failed rename is ignored.
      for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file, sideAside = aside;
        side += suffix;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
      }
      Log::Warn("event log", "{} was not readable ({}); kept it as {} and started a fresh log", file.string(), message,
                aside.string());
      db = TryOpen(file.string(), true, code, message);
    }
  }
  if (!db) {
    Log::Error("event log", "{} could not be opened ({}); events of this run are kept in memory only", file.string(),
               message);
    // Append and ReadAll work as usual on this database, but its contents go when it is closed.
    // File still gives the path asked for.
    db = TryOpen(":memory:", true, code, message);
    if (!db) throw std::runtime_error("event log: cannot open an in-memory database: " + message);
  }
  return std::unique_ptr<EventLog>(new EventLog(db, file, limits, true));
}

std::unique_ptr<EventLog> EventLog::OpenForReading(const std::filesystem::path& file, std::string& why) {
  if (!std::filesystem::exists(file)) {
    why = file.string() + ": no event log (nothing was recorded there)";
    return nullptr;
  }
  int code = SQLITE_OK;
  std::string message;
  sqlite3* db = TryOpen(file.string(), false, code, message);
  if (!db) {
    why = file.string() + ": not an event log (" + message + ")";
    return nullptr;
  }
  return std::unique_ptr<EventLog>(new EventLog(db, file, Limits{}, false));
}

EventLog::EventLog(sqlite3* db, std::filesystem::path file, Limits limits, bool writable)
    : db_(db), file_(std::move(file)), limits_(limits) {
  if (limits_.batchSize == 0) limits_.batchSize = 1;
  if (!writable) return;
  Statement open(db_, "INSERT INTO sessions (opened) VALUES (?1)");
  open.Int(1, static_cast<std::int64_t>(std::time(nullptr)) * 1000);
  // When no row can be inserted, the session stays 0 and events are recorded under that number.
  if (open && open.StepDone()) session_ = sqlite3_last_insert_rowid(db_);
}

EventLog::~EventLog() {
  Flush();
  sqlite3_close_v2(db_);
}

void EventLog::Append(std::string_view name, const Parameters& parameters, std::int64_t unixMillis) {
  pending_.push_back(Entry{0, session_, unixMillis, std::string(name), parameters});
  // With a batch size of 32 the 32nd append writes. If that fails, the list stays above the limit
  // and each further append tries again.
  if (pending_.size() >= limits_.batchSize) Flush();
}

bool EventLog::Flush() {
  if (pending_.empty()) return true;
  // IMMEDIATE takes the write lock now, so a wait for another writer comes before any row is
  // inserted. On failure pending_ is untouched.
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  Statement event(db_, "INSERT INTO events (session, time, name) VALUES (?1, ?2, ?3)");
  Statement parameter(db_, "INSERT INTO event_parameters (sequence, position, name, value) VALUES (?1, ?2, ?3, ?4)");
  // With a highest sequence of 50010 and a bound of 50000, rows up to 10 are deleted.
  Statement trimEvents(db_, "DELETE FROM events WHERE sequence <= (SELECT MAX(sequence) FROM events) - ?1");
  Statement trimParameters(db_, "DELETE FROM event_parameters WHERE sequence < (SELECT MIN(sequence) FROM events)");
  bool ok = event && parameter && trimEvents && trimParameters;
  for (const Entry& entry : pending_) {
    if (!ok) break;
    event.Int(1, entry.session);
    event.Int(2, entry.unixMillis);
    event.Text(3, entry.name);
    ok = event.StepDone();
    // The sequence column is the table's rowid, so this is the number the event just got. The
    // parameter rows need it as their key.
    const std::int64_t sequence = sqlite3_last_insert_rowid(db_);
    for (std::size_t i = 0; ok && i < entry.parameters.size(); ++i) {
      parameter.Int(1, sequence);
      parameter.Int(2, static_cast<std::int64_t>(i));
      parameter.Text(3, entry.parameters[i].first);
      parameter.Text(4, entry.parameters[i].second);
      ok = parameter.StepDone();
    }
  }
  if (ok) {
    trimEvents.Int(1, static_cast<std::int64_t>(limits_.maxEntries));
    // Events go first, because the parameters are trimmed against the lowest sequence left.
    ok = trimEvents.StepDone() && trimParameters.StepDone();
  }
  if (!ok || !Exec(db_, "COMMIT")) {
    // The message is read before ROLLBACK, which would replace it. The rollback removes rows
    // already inserted, so the next try does not store them twice.
    Log::Warn("event log", "{}: write failed ({}); kept for the next try", file_.string(), sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return false;
  }
  pending_.clear();
  return true;
}

std::vector<EventLog::Entry> EventLog::ReadAll() const {
  std::vector<Entry> entries;
  Statement events(db_, "SELECT sequence, session, time, name FROM events ORDER BY sequence");
  Statement parameters(db_, "SELECT sequence, name, value FROM event_parameters ORDER BY sequence, position");
  if (!events || !parameters) return entries;
  while (sqlite3_step(events.get()) == SQLITE_ROW) {
    entries.push_back(Entry{sqlite3_column_int64(events.get(), 0),
                            sqlite3_column_int64(events.get(), 1),
                            sqlite3_column_int64(events.get(), 2),
                            ColumnText(events.get(), 3),
                            {}});
  }
  // Both results are in sequence order, so one pass joins them. With events 5 and 7 and parameter
  // rows 5, 5, 6, 7, the first two go to event 5, the 6 finds no event and is skipped, and the
  // last goes to event 7.
  std::size_t at = 0;
  while (sqlite3_step(parameters.get()) == SQLITE_ROW) {
    const std::int64_t sequence = sqlite3_column_int64(parameters.get(), 0);
    while (at < entries.size() && entries[at].sequence < sequence) ++at;
    // The remaining rows lie beyond the last event read, such as those of events written between
    // the two queries.
    if (at == entries.size()) break;
    if (entries[at].sequence != sequence) continue;
    entries[at].parameters.emplace_back(ColumnText(parameters.get(), 1), ColumnText(parameters.get(), 2));
  }
  return entries;
}

}  // namespace Engine
