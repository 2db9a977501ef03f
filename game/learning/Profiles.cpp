/*
 * Stores the children's profiles in SQLite and keeps in Globals which child is playing. The
 * constructor sets up the tables through AnswerRecords, then works out whether reading and writing
 * are possible; when they are not, reads give nothing and writes refuse. Lookups go through All(),
 * and changes run in store transactions, some of them nested, so Transaction must allow one inside
 * another. Id 0 stands for no profile throughout.
 */
#include "learning/Profiles.h"

#include <sqlite3.h>

#include "learning/AnswerRecords.h"
#include "learning/SqlQuery.h"
#include "platform/core/Log.h"
#include "platform/core/Utf.h"
#include "platform/store/SettingsStore.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"

namespace ss {

namespace {

using Query = SqlQuery;

// SQLite gives a null pointer for a NULL column, and its text is valid only until the statement
// moves on, so it is copied here.
std::string Text(sqlite3_stmt* stmt, int col) {
  const unsigned char* t = sqlite3_column_text(stmt, col);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// Read takes these columns by position, so a column added or moved here must be changed there and
// in Profile's field order too.
constexpr const char* kColumns = "SELECT id, nickname, picture, grade, operation, end_name, read_aloud FROM profiles";

Profile Read(sqlite3_stmt* stmt) {
  return {sqlite3_column_int64(stmt, 0), Text(stmt, 1), sqlite3_column_int(stmt, 2), sqlite3_column_int(stmt, 3),
          Text(stmt, 4), Text(stmt, 5), sqlite3_column_int(stmt, 6)};
}

}  // namespace

Profiles::Profiles(SettingsStore& store, Log& log) : store_(store), log_(log) {
  const AnswerRecords records(store, log);  // sets the tables up, or says why not
  readable_ = records.Readable() && store.Database();
  usable_ = records.Usable();
  // Setup runs with usable_ already true because Add refuses without it; if it fails, writes are
  // switched off and reading is left as it was.
  if (usable_) usable_ = Setup();
}

bool Profiles::Setup() {
  AnswerRecords records(store_, log_);
  // Only rounds without a child need anything: the common case reads one row.
  Query unowned(store_.Database(), "SELECT 1 FROM rounds WHERE id NOT IN (SELECT round FROM round_profiles) LIMIT 1");
  const bool any = unowned && sqlite3_step(unowned.get()) == SQLITE_ROW;
  if (!any) return true;
  std::int64_t first = First();
  // A new first profile and the rounds it takes are written together, so a failure leaves neither.
  return store_.Transaction([&] {
    if (first == 0) {
      first = Add(kFirstName, 0);
      if (first == 0) return false;
      log_.Info("profiles: the answers kept so far are " + std::string(kFirstName) + "'s");
    }
    return records.GiveUnownedRounds(first);
  });
}

std::string Profiles::Cut(const std::string& nickname) {
  return FitUtf16(nickname, StoredArrays::kMaxEntryUnits).text;
}

std::vector<Profile> Profiles::All() const {
  std::vector<Profile> out;
  if (!readable_) return out;
  Query q(store_.Database(), (std::string(kColumns) + " ORDER BY id").c_str());
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) out.push_back(Read(q.get()));
  return out;
}

std::optional<Profile> Profiles::Find(std::int64_t id) const {
  for (const Profile& p : All())
    if (p.id == id) return p;
  return std::nullopt;
}

std::optional<Profile> Profiles::Named(const std::string& nickname) const {
  // Without the same cut, an overlong name would never match its stored form and FindOrAdd would
  // add it again.
  const std::string cut = Cut(nickname);
  for (const Profile& p : All())
    if (p.nickname == cut) return p;
  return std::nullopt;
}

std::int64_t Profiles::First() const {
  const std::vector<Profile> all = All();
  return all.empty() ? 0 : all.front().id;
}

std::int64_t Profiles::Playing() const {
  // Globals::profile may still hold the id of a removed child, so it counts only while Find knows
  // it.
  if (Globals::profile != 0 && Find(Globals::profile)) return Globals::profile;
  return First();
}

std::int64_t Profiles::Add(const std::string& nickname, int picture) {
  if (!usable_) return 0;
  const std::string cut = Cut(nickname);
  if (cut.empty()) {
    log_.Error("profiles: a nickname is needed; none was made");
    return 0;
  }
  if (All().size() >= kMost) {
    log_.Error("profiles: there are " + std::to_string(kMost) + " already, the most there may be; '" + cut +
               "' was not made");
    return 0;
  }
  std::int64_t id = 0;
  const bool ok = store_.Transaction([&] {
    Query q(store_.Database(), "INSERT INTO profiles (nickname, picture) VALUES (?1, ?2)");
    if (!q) return false;
    sqlite3_bind_text(q.get(), 1, cut.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(q.get(), 2, picture < 0 || picture >= kPictures ? 0 : picture);
    if (!q.Done()) return false;
    id = sqlite3_last_insert_rowid(store_.Database());
    return true;
  });
  // id may be set even when the commit then fails, so ok decides, not id.
  if (!ok) {
    log_.Error("profiles: cannot make '" + cut + "'");
    return 0;
  }
  log_.Info("profiles: made '" + cut + "'");
  return id;
}

std::int64_t Profiles::FindOrAdd(const std::string& nickname) {
  if (const auto p = Named(nickname)) return p->id;
  // With three profiles kept the new one gets picture 3, so children added in turn start out with
  // different pictures.
  return Add(nickname, static_cast<int>(All().size()) % kPictures);
}

// A column name cannot be bound as a parameter, so it is joined into the SQL; pass only fixed
// names such as "nickname", never typed text. An id without a profile changes no row and gives
// false.
bool Profiles::Set(std::int64_t id, const char* column, const std::string& text) {
  if (!usable_) return false;
  const std::string sql = std::string("UPDATE profiles SET ") + column + " = ?1 WHERE id = ?2";
  return store_.Transaction([&] {
    Query q(store_.Database(), sql.c_str());
    if (!q) return false;
    sqlite3_bind_text(q.get(), 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(q.get(), 2, id);
    return q.Done() && sqlite3_changes(store_.Database()) == 1;
  });
}

bool Profiles::SetNumber(std::int64_t id, const char* column, int value) {
  if (!usable_) return false;
  const std::string sql = std::string("UPDATE profiles SET ") + column + " = ?1 WHERE id = ?2";
  return store_.Transaction([&] {
    Query q(store_.Database(), sql.c_str());
    if (!q) return false;
    sqlite3_bind_int(q.get(), 1, value);
    sqlite3_bind_int64(q.get(), 2, id);
    return q.Done() && sqlite3_changes(store_.Database()) == 1;
  });
}

bool Profiles::Rename(std::int64_t id, const std::string& nickname) {
  const std::string cut = Cut(nickname);
  if (cut.empty()) return false;
  return Set(id, "nickname", cut);
}

bool Profiles::SetPicture(std::int64_t id, int picture) {
  return picture >= 0 && picture < kPictures && SetNumber(id, "picture", picture);
}

bool Profiles::SetLastChoice(std::int64_t id, int grade, const std::string& operation) {
  if (!usable_) return false;
  // One transaction around both writes keeps the grade and operation from coming apart if the
  // second fails.
  return store_.Transaction([&] { return SetNumber(id, "grade", grade) && Set(id, "operation", operation); });
}

bool Profiles::SetEndName(std::int64_t id, const std::string& name) { return Set(id, "end_name", Cut(name)); }

bool Profiles::SetReadAloud(std::int64_t id, int readAloud) {
  if (readAloud < -1 || readAloud > 1 || !SetNumber(id, "read_aloud", readAloud)) return false;
  if (id == Globals::profile) Globals::profileReadAloud = readAloud;
  return true;
}

void Profiles::Choose(std::int64_t id) const {
  Globals::profile = id;
  // Playing reads Globals::profile, so that must be set first; for 0 or an unknown id the first
  // profile's read-aloud choice applies.
  const auto p = Find(Playing());
  Globals::profileReadAloud = p ? p->readAloud : -1;
}

bool Profiles::Remove(std::int64_t id) {
  if (!usable_ || !Find(id)) return false;
  sqlite3* db = store_.Database();
  // Deleted rows and freed pages are overwritten with zeros, in the journal and, once it is
  // checkpointed, in the file itself.
  int secure = 0;
  {
    // The setting is read before it is changed, so that it stays on afterwards if it was on
    // already.
    Query was(db, "PRAGMA secure_delete");
    if (was && sqlite3_step(was.get()) == SQLITE_ROW) secure = sqlite3_column_int(was.get(), 0);
  }
  sqlite3_exec(db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
  AnswerRecords records(store_, log_);
  const bool ok = store_.Transaction([&] {
    if (!records.RemoveOf(id)) return false;
    Query q(db, "DELETE FROM profiles WHERE id = ?1");
    if (!q) return false;
    sqlite3_bind_int64(q.get(), 1, id);
    return q.Done();
  });
  // A checkpoint cannot run inside a write transaction, so it waits until the deletion is
  // committed; TRUNCATE also empties the journal file.
  if (ok) sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  if (secure != 1) sqlite3_exec(db, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr);
  if (!ok) {
    log_.Error("profiles: cannot remove profile " + std::to_string(id) + "; it is kept as it was");
    return false;
  }
  log_.Info("profiles: removed profile " + std::to_string(id) + " and its records");
  return true;
}

}  // namespace ss
