#pragma once
// The children who play on this device, each with a profile: a nickname (cut as the end screen's
// names are), a picture from the game's own art, the grade and operation last played and the
// name last typed on the end screen. Nothing else about a child is kept.
//
// Kept in the store's file beside the answer record: the table "profiles", and "round_profiles",
// which gives each recorded round its child. The answer record's own tables keep their layout, so
// an earlier version of the game reads and writes them as before; a round it adds has no child,
// and is given to the first profile (the lowest id) the next time this version opens the file.
// A store with records and no profile gets one, "Player 1", which takes every record.
//
// Removing a child deletes its profile, its rounds and their answers in one transaction, with
// SQLite's secure_delete on, and then checkpoints the journal into the file: the freed pages are
// overwritten, so the bytes are gone from the disk as well as from the tables.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss {

class Log;
class SettingsStore;

struct Profile {
  std::int64_t id = 0;
  std::string nickname;
  int picture = 0;        ///< index into the pictures the picker offers
  int grade = 0;          ///< last played; 0 none yet
  std::string operation;  ///< last played ("add" …); empty none yet
  std::string endName;    ///< last typed on the end screen; empty: the nickname
  int readAloud = -1;     ///< the voice for this child: 1 on, 0 off, -1 as the grown-ups' setting for the grade
};

class Profiles {
 public:
  static constexpr std::size_t kMost = 8;
  static constexpr int kPictures = 8;
  /// The name the first profile of a store with records gets.
  static constexpr const char* kFirstName = "Player 1";

  /// Sets the tables up when missing and gives rounds without a child to the first profile
  /// (making "Player 1" when the store has records and no profile). `store` must outlive this.
  Profiles(SettingsStore& store, Log& log);

  /// False when profiles cannot be written (no database, a store that may only be read).
  bool Usable() const { return usable_; }
  /// In the order they were made.
  std::vector<Profile> All() const;
  std::optional<Profile> Find(std::int64_t id) const;
  /// By nickname after the same cut as Add's.
  std::optional<Profile> Named(const std::string& nickname) const;
  /// The profile rounds without a child belong to: the lowest id; 0 when there is none.
  std::int64_t First() const;
  /// The child playing: Globals.profile while it names a profile, else First().
  std::int64_t Playing() const;

  /// The new profile's id; 0 when there are kMost already, the nickname is empty after the cut,
  /// or the store refused (each logged).
  std::int64_t Add(const std::string& nickname, int picture);
  /// Add(nickname) unless one is called so already; its id either way (0 as for Add).
  std::int64_t FindOrAdd(const std::string& nickname);
  bool Rename(std::int64_t id, const std::string& nickname);
  bool SetPicture(std::int64_t id, int picture);
  bool SetLastChoice(std::int64_t id, int grade, const std::string& operation);
  bool SetEndName(std::int64_t id, const std::string& name);
  /// 1 on, 0 off, -1 as the grown-ups' setting for the grade.
  bool SetReadAloud(std::int64_t id, int readAloud);
  /// `id` plays from now on (Globals.profile), with their own read-aloud choice; 0: the first.
  void Choose(std::int64_t id) const;
  /// Deletes the profile and every record of it (see above). False, with nothing changed, when
  /// the store refused.
  bool Remove(std::int64_t id);

  /// A nickname as stored: what the end screen's names are cut to.
  static std::string Cut(const std::string& nickname);

 private:
  bool Setup();
  bool Set(std::int64_t id, const char* column, const std::string& text);
  bool SetNumber(std::int64_t id, const char* column, int value);
  SettingsStore& store_;
  Log& log_;
  bool readable_ = false;
  bool usable_ = false;
};

}  // namespace ss
