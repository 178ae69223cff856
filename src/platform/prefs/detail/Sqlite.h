#pragma once
// Thin owning wrappers over the SQLite C interface, for the preference store only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace fp::detail {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* stmt) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Result of a call: an SQLite result code (extended codes are on) and the library's error text.
struct SqliteResult {
  int code = 0;
  std::string text;
  bool ok() const;
};

// `flags` are SQLITE_OPEN_* flags. On failure `db` is null and `result` says why.
SqliteDb openSqlite(const std::filesystem::path& file, int flags, SqliteResult& result);

// Runs `sql`, which may hold several statements, discarding any rows.
SqliteResult execSqlite(sqlite3* db, std::string_view sql);

// Runs a one-row query and returns the first column of its first row as text ("" when no row).
SqliteResult querySqliteText(sqlite3* db, std::string_view sql, std::string& value);

SqliteStmt prepareSqlite(sqlite3* db, std::string_view sql, SqliteResult& result);

// SQLite's text for the last error of `db`, which says "disk full" when the system said so
// (ENOSPC) while SQLite calls it an I/O error.
SqliteResult lastSqliteError(sqlite3* db, int code);
std::string sqliteErrorText(sqlite3* db);

}  // namespace fp::detail
