#pragma once
// The persistent settings store: one value per key (integer, float or text), kept in an SQLite
// file in WAL mode with synchronous FULL, so every write is durable when the call returns.
//
// A store that cannot use its file never stops the game, and never loses what the file holds.
// Each case logs one clear line:
// - a damaged file (the full integrity check fails) is kept aside under a new name (never
//   overwritten); a copy with its indexes rebuilt replaces it when that makes it whole, else a
//   fresh file gets every row that can still be read from it. The damaged file stays at its
//   name until the finished one replaces it in one rename, so a kill never leaves no store; a
//   start after a repair cut short finishes it;
// - a file of a foreign shape is kept aside and a fresh file started;
// - anything but a regular file at one of the store's names (a FIFO, a socket, a folder, a
//   device) is never opened and is left alone: the store lives in memory;
// - another copy of the game using the same folder is told apart by a lock each copy holds
//   while its store is open: its journal is never taken for an orphan, and a damaged file it
//   holds is not repaired under it; writes wait their turn for a few seconds;
// - a file the game may not write (permissions, a read-only folder or disk) is left as it is
//   and opened read-only: it reads as usual, and every write is refused with a line saying why;
//   one it may not read at all, or a folder it cannot use, gives an in-memory store;
// - a journal left beside a missing or empty file is moved aside before SQLite would delete it;
//   an empty file alone (a first start cut short) is simply started afresh;
// - a row of a type the game does not know is moved once to the table settings_aside.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace ss {

class Log;

class SettingsStore {
 public:
  enum class Type { Int, Float, Text };
  struct Entry {
    std::string key;
    Type type;
    std::string value;  ///< decimal for numbers, the text itself for texts
  };

  /// A store that lives in memory only (tests, or a fallback).
  static std::unique_ptr<SettingsStore> InMemory(Log& log);
  /// What else Open() may be told.
  struct OpenOptions {
    /// The CREATE TABLE IF NOT EXISTS statements of the tables other parts keep in the same file
    /// (see Database()): a repair makes them from this text, never from the damaged file's.
    std::string tables;
    /// Called after each step of a repair (tests stop the process there).
    std::function<void(const char*)> repairStep;
    /// Open checks the settings table alone (what the first screen reads), not the whole file,
    /// whose check grows with the answer record: CheckInFull() does that later. A file it found
    /// damaged is checked in full, and repaired, at the next Open.
    bool checkLater = false;
  };
  /// The store kept in DIR/settings.db; DIR is created when missing. Falls back as described above.
  static std::unique_ptr<SettingsStore> Open(const std::string& dir, Log& log);
  static std::unique_ptr<SettingsStore> Open(const std::string& dir, Log& log, const OpenOptions& options);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(const std::string& key) const;
  static const char* TypeName(Type type);  ///< "int", "float" or "text"

  /// A missing key, or a value of another type, reads as 0 / 0.0 / "".
  std::int32_t GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  /// The value's type, when the key exists.
  std::optional<Type> TypeOf(const std::string& key) const;

  /// Each write is committed at once, unless it runs inside Transaction().
  /// Returns false (and logs) when the write failed; the stored value is then unchanged.
  bool SetInt(const std::string& key, std::int32_t value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);

  /// Runs `writes` as one transaction: all of its writes are stored, or none of them.
  /// `writes` returns false to roll back. Returns true when the transaction committed.
  bool Transaction(const std::function<bool()>& writes);

  /// Every stored key, sorted by key.
  std::vector<Entry> All() const;

  /// The connection, for tables of their own that other parts keep in the same file (null when
  /// there is none). Their writes go inside Transaction(), so they commit and roll back with it.
  sqlite3* Database() const;

  /// The full check of the file that Open left for later (OpenOptions::checkLater), run once, as
  /// the first frame is on screen: damage logs one line and is repaired at the next start.
  /// True when the file is whole (or there is none).
  bool CheckInFull();

  /// The file in use, or "" for an in-memory store.
  const std::string& Path() const;
  /// Open() could not use its file: what is written lasts only until the game closes.
  bool FellBack() const;
  /// The file may be read but not written: every write fails (and logs why).
  bool ReadOnly() const;

  /// Called after each commit to the file (a write on its own, or a whole transaction), not for
  /// an in-memory store. A platform whose files become safe only some time after they are
  /// written (a browser's storage) starts making them safe here.
  std::function<void()> afterCommit;

 private:
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  /// Passes `ok` through, calling afterCommit when it is a commit of its own.
  bool Committed(bool ok);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ss
