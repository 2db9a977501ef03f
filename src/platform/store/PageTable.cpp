/*
 * Registers a read-only virtual table, sqlite_dbpage, that returns a database file's raw pages as
 * rows. BestIndex tells SQLite which equality constraints it can use, Filter turns them into an
 * open file and a page range, and Next, Eof and Column walk that range. Bytes come straight from
 * the file by its own descriptor, not through SQLite's pager. Each cursor owns its descriptor and
 * buffer, and the table object holds only the connection, needed to look up file names.
 */
#include "platform/store/PageTable.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace ss {
namespace {

struct Table {
  // Must stay the first member: SQLite is handed a pointer to it, and the callbacks cast that back
  // to the whole object. The same holds for Cursor.
  sqlite3_vtab base{};
  sqlite3* db = nullptr;
};

struct Cursor {
  sqlite3_vtab_cursor base{};
  int fd = -1;
  std::string schema = "main";
  // The rows still to return are page to last inclusive, so page above last means the end.
  sqlite3_int64 page = 0, last = 0;
  int pageSize = 4096;
  std::vector<unsigned char> data;
};

// Bits of idxNum, by which BestIndex tells Filter which arguments it will receive.
constexpr int kSchemaGiven = 1, kPageGiven = 2;

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
  // The column order fixes the numbers used elsewhere: 0 is pgno, 1 data, 2 schema.
  const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(pgno INTEGER PRIMARY KEY, data BLOB, schema HIDDEN)");
  if (rc != SQLITE_OK) return rc;
  auto* t = new Table;
  t->db = db;
  *out = &t->base;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* v) {
  delete reinterpret_cast<Table*>(v);
  return SQLITE_OK;
}

int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  int schema = -1, page = -1;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
    // The argument of sqlite_dbpage('main') arrives as an equality on this hidden column. Column
    // -1 below is the rowid, which equals the page number.
    if (c.iColumn == 2) schema = i;
    if (c.iColumn == 0 || c.iColumn == -1) page = i;
  }
  // Arguments are numbered from 1, schema first, and Filter reads them in that order. For schema
  // 'main' and pgno 3, idxNum is 3 and argv holds 'main', then 3.
  int next = 1;
  info->idxNum = 0;
  if (schema >= 0) {
    info->aConstraintUsage[schema].argvIndex = next++;
    // SQLite may skip its own check of this constraint, so Filter has to apply it in full.
    info->aConstraintUsage[schema].omit = 1;
    info->idxNum |= kSchemaGiven;
  }
  if (page >= 0) {
    info->aConstraintUsage[page].argvIndex = next++;
    info->aConstraintUsage[page].omit = 1;
    info->idxNum |= kPageGiven;
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
  } else {
    info->estimatedCost = 1000000;
  }
  return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* c = new Cursor;
  *out = &c->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cur) {
  auto* c = reinterpret_cast<Cursor*>(cur);
  if (c->fd >= 0) ::close(c->fd);
  delete c;
  return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* cur, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto* c = reinterpret_cast<Cursor*>(cur);
  auto* t = reinterpret_cast<Table*>(cur->pVtab);
  int arg = 0;
  // SQLite can run Filter again on the same cursor, in a join for instance, so the schema,
  // descriptor and range are all set afresh.
  c->schema = "main";
  if ((idxNum & kSchemaGiven) && arg < argc) {
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[arg++]));
    if (s && *s) c->schema = s;
  }
  if (c->fd >= 0) ::close(c->fd);
  c->fd = -1;
  const char* file = sqlite3_db_filename(t->db, c->schema.c_str());
  if (file && *file) c->fd = ::open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // An empty range until the header has been read, so each early return below yields no rows.
  c->page = 1;
  c->last = 0;
  if (c->fd < 0) return SQLITE_OK;  // no pages
  unsigned char header[18] = {};
  struct stat st {};
  if (::pread(c->fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) || ::fstat(c->fd, &st) != 0)
    return SQLITE_OK;
  // The page size the header gives, when it is one; else the usual one (a damaged header).
  const int size = header[16] << 8 | header[17];
  // The size is stored big-endian, with 1 standing for 65536, which does not fit in two bytes.
  // Bytes 0x10 0x00 give 4096, while 5000 fails the power-of-two test.
  c->pageSize = size == 1 ? 65536 : (size >= 512 && size <= 32768 && (size & (size - 1)) == 0) ? size : 4096;
  // Rounds up so that a partial last page still counts: 10000 bytes at 4096 per page make 3 pages.
  c->last = (st.st_size + c->pageSize - 1) / c->pageSize;
  if ((idxNum & kPageGiven) && arg < argc) {
    const sqlite3_int64 want = sqlite3_value_int64(argv[arg]);
    // A page number outside the file gives no rows rather than an error.
    if (want >= 1 && want <= c->last) {
      c->page = want;
      c->last = want;
    } else {
      c->last = 0;
    }
  }
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* cur) {
  ++reinterpret_cast<Cursor*>(cur)->page;
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cur) {
  const auto* c = reinterpret_cast<Cursor*>(cur);
  return c->page > c->last;
}

int Column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column) {
  auto* c = reinterpret_cast<Cursor*>(cur);
  if (column == 0) {
    sqlite3_result_int64(ctx, c->page);
  } else if (column == 2) {
    sqlite3_result_text(ctx, c->schema.c_str(), -1, SQLITE_TRANSIENT);
  } else {
    c->data.assign(static_cast<std::size_t>(c->pageSize), 0);  // a page cut short reads as zeros
    // Pages count from 1, so page 3 of 4096 bytes starts at offset 8192.
    const ssize_t n = ::pread(c->fd, c->data.data(), c->data.size(), (c->page - 1) * c->pageSize);
    if (n < 0) return SQLITE_IOERR;
    // SQLite must take its own copy, as the buffer is overwritten by the next read.
    sqlite3_result_blob(ctx, c->data.data(), static_cast<int>(c->data.size()), SQLITE_TRANSIENT);
  }
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid) {
  *rowid = reinterpret_cast<Cursor*>(cur)->page;
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module m{};
  m.iVersion = 1;
  m.xCreate = nullptr;  // eponymous only: sqlite_dbpage('main')
  m.xConnect = Connect;
  m.xBestIndex = BestIndex;
  m.xDisconnect = Disconnect;
  m.xDestroy = Disconnect;
  m.xOpen = Open;
  m.xClose = Close;
  m.xFilter = Filter;
  m.xNext = Next;
  m.xEof = Eof;
  m.xColumn = Column;
  m.xRowid = Rowid;
  return m;
}

// SQLite keeps the pointer it is given at registration, so the module must outlive the connections
// using it.
const sqlite3_module kModule = MakeModule();

}  // namespace

int RegisterPageTable(sqlite3* db) { return sqlite3_create_module(db, "sqlite_dbpage", &kModule, nullptr); }

}  // namespace ss
