#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine {

// An append-only log of named events with text parameters, in its own SQLite file (beside the
// store, not in it: the log grows with play and is read by tools, the store holds the player's
// progress). Appends collect in memory and reach the file in one transaction per batch, so an
// event costs no disk work on the frame that makes it. The file is bounded: after each batch the
// oldest entries beyond MaxEntries are dropped, so a long-lived install never fills the disk.
//
// Parameters keep the order they were given in. Names and values are bound as SQL parameters,
// never spliced into statements, so any text is stored as it is.
class EventLog {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  struct Limits {
    std::size_t batchSize = 32;      // appends that trigger a write on their own
    std::size_t maxEntries = 50000;  // entries kept; the oldest go first
  };

  struct Entry {
    std::int64_t sequence = 0;  // grows with every append, across sessions
    std::int64_t session = 0;   // one per opening of the log for writing
    std::int64_t unixMillis = 0;
    std::string name;
    Parameters parameters;
  };

  // Opens (or creates) the log for appending, creating missing folders. A file that is not a log
  // (damaged, foreign) is moved aside under a timestamped name and a fresh one is started; when
  // even that fails, the log keeps nothing and says so once on stderr.
  static std::unique_ptr<EventLog> Open(const std::filesystem::path& file, Limits limits);
  static std::unique_ptr<EventLog> Open(const std::filesystem::path& file) { return Open(file, Limits{}); }
  // Opens an existing log to read it; null (with the reason) when there is none or it is not a log.
  static std::unique_ptr<EventLog> OpenForReading(const std::filesystem::path& file, std::string& why);

  ~EventLog();  // writes what is pending
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Append(std::string_view name, const Parameters& parameters, std::int64_t unixMillis);
  // Writes every pending append in one transaction and trims the log to its bound. False when the
  // write failed; the appends stay pending and the next flush tries again.
  bool Flush();
  std::size_t Pending() const { return pending_.size(); }

  // Every stored entry, oldest first.
  std::vector<Entry> ReadAll() const;
  std::int64_t Session() const { return session_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  EventLog(sqlite3* db, std::filesystem::path file, Limits limits, bool writable);

  sqlite3* db_;
  std::filesystem::path file_;
  Limits limits_;
  std::int64_t session_ = 0;
  std::vector<Entry> pending_;
};

}  // namespace Engine
