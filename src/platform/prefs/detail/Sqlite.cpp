/*
 * Puts SQLite connections and statements in owning pointers and turns failures into a code with
 * its text. openSqlite yields the connection that the other calls borrow, and querySqliteText
 * builds on prepareSqlite. lastSqliteError must run before another call on the same connection
 * replaces the message.
 */
#include "platform/prefs/detail/Sqlite.h"

#include <sqlite3.h>

#include <cerrno>

namespace fp::detail {

// With close_v2, a connection closed before its statements lingers until the last one is
// finalized, so destruction order is free.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

bool SqliteResult::ok() const {
  // The low byte is the primary code: SQLITE_IOERR_READ, 266, gives 10, SQLITE_IOERR.
  const int primary = code & 0xff;
  return primary == SQLITE_OK || primary == SQLITE_DONE || primary == SQLITE_ROW;
}

std::string sqliteErrorText(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  // A full disk reaches SQLite as an I/O error in some paths (the log's index, a sync): the
  // system's own reason says which it is.
  if (sqlite3_system_errno(db) == ENOSPC && (sqlite3_extended_errcode(db) & 0xff) != SQLITE_FULL)
    text = "disk full (" + text + ")";
  return text;
}

SqliteResult lastSqliteError(sqlite3* db, int code) {
  if (db && (code & 0xff) != SQLITE_FULL && sqlite3_system_errno(db) == ENOSPC)
    return {code, "disk full (" + std::string(sqlite3_errmsg(db)) + ")"};
  return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

SqliteDb openSqlite(const std::filesystem::path& file, int flags, SqliteResult& result) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  SqliteDb db(raw);  // owned even when the open failed: SQLite hands back a handle to close
  if (rc != SQLITE_OK) {
    // The message is copied out before the return closes the handle.
    result = lastSqliteError(raw, rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  result = {};
  return db;
}

SqliteResult execSqlite(sqlite3* db, std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a string_view does not promise.
  const std::string text(sql);
  const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? SqliteResult{} : lastSqliteError(db, sqlite3_extended_errcode(db));
}

SqliteStmt prepareSqlite(sqlite3* db, std::string_view sql, SqliteResult& result) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed, so no terminator is needed; only the first statement is compiled.
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  SqliteStmt stmt(raw);
  result = rc == SQLITE_OK ? SqliteResult{} : lastSqliteError(db, rc);
  return stmt;
}

SqliteResult querySqliteText(sqlite3* db, std::string_view sql, std::string& value) {
  value.clear();
  SqliteResult result;
  SqliteStmt stmt = prepareSqlite(db, sql, result);
  if (!result.ok()) return result;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    // A NULL column yields a null pointer and leaves the value empty, just as no row does.
    if (const unsigned char* text = sqlite3_column_text(stmt.get(), 0))
      value = reinterpret_cast<const char*>(text);
    return {};
  }
  return rc == SQLITE_DONE ? SqliteResult{} : lastSqliteError(db, rc);
}

}  // namespace fp::detail
