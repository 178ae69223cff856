/*
 * Stands between SQLite and its default file layer to refuse writes and syncs on demand, or to
 * make unsynced bytes vanish as in a power cut. SQLite calls the wrapped file methods, which first
 * look at the global fault codes, then either work on a copy of the file in memory or pass the
 * call on to the real layer. In power-cut mode only a sync carries that copy to the disk. A second
 * part, apart from SQLite, journals the store's renames in the running process, so that another
 * process can undo the ones not yet synced once the run is dead.
 */
#include "drill/FaultVfs.h"

#include "platform/prefs/detail/StoreFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <vector>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <cstdlib>

namespace fp::drill {
namespace {

// A fault is the SQLite result code to return, and 0 (SQLITE_OK) means none. It stays in force for
// call after call until it is set back to 0.
std::atomic<int> gWriteFault{0};
std::atomic<int> gSyncFault{0};
std::atomic<long> gDelivered{0};
std::atomic<int> gWriteErrno{0};
std::atomic<int> gSyncErrno{0};
bool gPowerCut = false;
// The layer that was the default before ours; non-null also marks ours as installed.
sqlite3_vfs* gReal = nullptr;

int deliver(int code, int sysErrno) {
  ++gDelivered;
  if (sysErrno) errno = sysErrno;  // read back by SQLite through xGetLastError
  return code;
}

// Our file, with the real one right after it in the same allocation.
struct File {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, which the methods here
  // cast to File.
  sqlite3_file base;
  sqlite3_file* real;
  // Power-cut mode: the file as SQLite sees it; the disk holds it as of the last sync.
  std::string* image;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
std::string* image(sqlite3_file* f) { return reinterpret_cast<File*>(f)->image; }

// The real file is closed without writing the image back, so it keeps what the last successful
// sync put there.
int xClose(sqlite3_file* f) {
  // Unsynced bytes die with the file, as they would with the power.
  delete image(f);
  reinterpret_cast<File*>(f)->image = nullptr;
  return real(f)->pMethods->xClose(real(f));
}

int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  if (std::string* img = image(f)) {
    const auto size = static_cast<sqlite3_int64>(img->size());
    // With 100 bytes held, a read of 16 at 96 gets 4 and has 12 zeroed below. A read starting past
    // the end gives a negative difference, clamped to 0.
    const auto have = static_cast<int>(std::clamp<sqlite3_int64>(size - at, 0, n));
    if (have > 0) std::memcpy(out, img->data() + at, static_cast<size_t>(have));
    if (have == n) return SQLITE_OK;
    // SQLite requires the missing part of a short read to be zeroed, and goes on to use the
    // buffer.
    std::memset(static_cast<char*>(out) + have, 0, static_cast<size_t>(n - have));
    return SQLITE_IOERR_SHORT_READ;
  }
  return real(f)->pMethods->xRead(real(f), out, n, at);
}

int xWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
  // Checked before anything is touched, so a refused write leaves both the image and the real file
  // as they were.
  if (const int code = gWriteFault.load()) return deliver(code, gWriteErrno.load());
  if (std::string* img = image(f)) {
    const auto end = static_cast<size_t>(at) + static_cast<size_t>(n);
    // A write past the end fills the gap with zeros, as a real file would: 4 bytes at 20 in a
    // 10-byte image make it 24 long, with bytes 10 to 19 zero.
    if (img->size() < end) img->resize(end, '\0');
    std::memcpy(img->data() + at, data, static_cast<size_t>(n));
    return SQLITE_OK;
  }
  return real(f)->pMethods->xWrite(real(f), data, n, at);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (const int code = gWriteFault.load()) return deliver(code, gWriteErrno.load());
  if (std::string* img = image(f)) {
    if (static_cast<sqlite3_int64>(img->size()) > size) img->resize(static_cast<size_t>(size));
    return SQLITE_OK;
  }
  return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file* f, int flags) {
  // Without an image the bytes have already gone to the real file through xWrite, and only their
  // sync is refused. With one, a refused sync leaves the disk at its previous state.
  if (const int code = gSyncFault.load()) return deliver(code, gSyncErrno.load());
  if (std::string* img = image(f)) {
    // In pieces: the unix layer writes at most 128 KiB at a time and takes a remainder of exactly
    // that for a full disk.
    constexpr size_t kPiece = 65536;
    sqlite3_file* r = real(f);
    int rc = SQLITE_OK;
    // The whole image is written, not just what changed: 150000 bytes go out as 65536, 65536 and
    // 18928.
    for (size_t at = 0; rc == SQLITE_OK && at < img->size(); at += kPiece) {
      const size_t n = std::min(kPiece, img->size() - at);
      rc = r->pMethods->xWrite(r, img->data() + at, static_cast<int>(n), static_cast<sqlite3_int64>(at));
    }
    // An image that has shrunk would otherwise leave its old tail in the real file.
    if (rc == SQLITE_OK) rc = r->pMethods->xTruncate(r, static_cast<sqlite3_int64>(img->size()));
    if (rc != SQLITE_OK) return rc;
  }
  return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (std::string* img = image(f)) {
    *size = static_cast<sqlite3_int64>(img->size());
    return SQLITE_OK;
  }
  return real(f)->pMethods->xFileSize(real(f), size);
}

// Locks are taken on the real file in both modes, so they hold against other processes too.
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) {
  // A size hint would grow the real file behind the held image.
  if (image(f) && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_OK;
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// The shared-memory index is no file content: it is the real one in both modes.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }

int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  if (image(f)) {
    *out = nullptr;  // no mapping of the real file: reads go through xRead and see the image
    return SQLITE_OK;
  }
  return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  // xFetch gave out no mapping for a file with an image, so there is nothing to release.
  if (image(f)) return SQLITE_OK;
  return real(f)->pMethods->xUnfetch(real(f), at, p);
}

// Version 3 tells SQLite that the shared-memory and fetch methods are present. The entries are
// positional and must keep the order of the struct.
const sqlite3_io_methods kMethods = {3,           xClose,     xRead,       xWrite,        xTruncate,
                                     xSync,       xFileSize,  xLock,       xUnlock,       xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap,  xFetch,      xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite calls xClose after a failed open if this is set, so it stays null until the open has
  // fully succeeded.
  file->base.pMethods = nullptr;
  // The bytes right after File belong to the real layer; szOsFile in installFaultVfs reserves
  // them.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->image = nullptr;
  const int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // SQLite passes no name for its temporary files; those get no image and go straight to the real
  // layer.
  if (gPowerCut && name) {
    sqlite3_int64 size = 0;
    file->real->pMethods->xFileSize(file->real, &size);
    auto* img = new std::string(static_cast<size_t>(size), '\0');
    // The image starts as what the disk holds. A read that fails or falls short gives up the open,
    // and the real file is closed here because SQLite will not call our xClose.
    if (size > 0 && file->real->pMethods->xRead(file->real, img->data(), static_cast<int>(size), 0) != SQLITE_OK) {
      delete img;
      file->real->pMethods->xClose(file->real);
      return SQLITE_IOERR_READ;
    }
    file->image = img;
  }
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // Deleting a file counts as a write, so a full or failing disk refuses it too.
  if (const int code = gWriteFault.load()) return deliver(code, gWriteErrno.load());
  return gReal->xDelete(gReal, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
void (*xDlSym(sqlite3_vfs*, void* lib, const char* sym))(void) { return gReal->xDlSym(gReal, lib, sym); }
void xDlClose(sqlite3_vfs*, void* lib) { gReal->xDlClose(gReal, lib); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int xSleep(sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return gReal->xCurrentTime(gReal, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gReal->xCurrentTimeInt64(gReal, t); }

}  // namespace

void installFaultVfs(bool powerCut) {
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs vfs;
  // A second call changes nothing: the mode chosen by the first one stays.
  if (gReal) return;
  // Must be looked up before ours is registered as the default, or the wrapper would find itself
  // and call itself without end.
  gReal = sqlite3_vfs_find(nullptr);
  gPowerCut = powerCut;
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file: our part plus whatever the real layer asks
  // for.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  vfs.mxPathname = gReal->mxPathname;
  vfs.zName = "fp-fault";
  vfs.xOpen = xOpen;
  vfs.xDelete = xDelete;
  vfs.xAccess = xAccess;
  vfs.xFullPathname = xFullPathname;
  vfs.xDlOpen = xDlOpen;
  vfs.xDlError = xDlError;
  vfs.xDlSym = xDlSym;
  vfs.xDlClose = xDlClose;
  vfs.xRandomness = xRandomness;
  vfs.xSleep = xSleep;
  vfs.xCurrentTime = xCurrentTime;
  vfs.xGetLastError = xGetLastError;
  vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes it the default, so it serves connections opened from now on that name no other
  // layer; those already open keep theirs. Install it before opening the store.
  sqlite3_vfs_register(&vfs, 1);
}

namespace {

// One line per rename not yet synced: "<from>\t<to>\t<backup or ->".
void appendLine(const std::filesystem::path& journal, const std::string& line) {
  const int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) ::fsync(fd);
  ::close(fd);
}

}  // namespace

void watchDirectoryEntries(const std::filesystem::path& journal, int killAfter) {
  // Counts finished renames in this process. It both numbers the backups and decides when
  // killAfter is reached.
  static int renames = 0;
  detail::DirectoryWatch w;
  w.beforeRename = [journal](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::string backup = "-";
    // The rename will replace an existing target, so its old content is copied aside first; "-"
    // records that there was none.
    if (std::filesystem::exists(to, ec)) {
      backup = journal.string() + ".backup" + std::to_string(renames);
      std::filesystem::copy_file(to, backup, std::filesystem::copy_options::overwrite_existing, ec);
    }
    // Written before the rename happens, so that a kill straight after it still finds the rename
    // in the journal.
    appendLine(journal, from.string() + "\t" + to.string() + "\t" + backup);
  };
  w.afterRename = [killAfter](const std::filesystem::path&, const std::filesystem::path&) {
    // The count is raised first, so killAfter 1 kills right after the first rename, while 0 never
    // matches and leaves the kill to the caller.
    if (++renames == killAfter) raise(SIGKILL);
  };
  w.afterFolderSync = [journal](const std::filesystem::path&) {
    std::error_code ec;
    std::filesystem::remove(journal, ec);  // every entry of the folder is on the disk now
  };
  detail::setDirectoryWatch(std::move(w));
}

// Call it once the run is dead, as a live one could still add to the journal or rename more files.
// A missing journal gives no lines and returns 0.
int cutPowerOnEntries(const std::filesystem::path& journal) {
  std::vector<std::array<std::string, 3>> lines;
  {
    std::ifstream in(journal);
    for (std::string line; std::getline(in, line);) {
      const size_t a = line.find('\t'), b = line.find('\t', a + 1);
      // A line without both tabs is incomplete and is skipped.
      if (a == std::string::npos || b == std::string::npos) continue;
      lines.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
  }
  std::error_code ec;
  // Newest first: after a to b and then b to c, c must go back to b before b can go back to a.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const auto& [from, to, backup] = *it;
    // The new file must leave the target's name before the backup takes it; the other way round,
    // the backup would overwrite the new file.
    std::filesystem::rename(to, from, ec);
    if (backup != "-") std::filesystem::rename(backup, to, ec);
  }
  // Later runs may use the same folder, and a journal left behind would have these renames undone
  // again.
  std::filesystem::remove(journal, ec);
  // Counts the journal's complete lines, whether or not each file could be moved back.
  return static_cast<int>(lines.size());
}

void failWrites(int sqliteCode, int sysErrno) {
  // The errno is stored before the code that switches the fault on, so a write on another thread
  // that sees the new code also finds its errno.
  gWriteErrno = sysErrno;
  gWriteFault = sqliteCode;
}
void failSyncs(int sqliteCode, int sysErrno) {
  gSyncErrno = sysErrno;
  gSyncFault = sqliteCode;
}
// Counts refused calls, not actions: one action can run into several. Clearing a fault does not
// reset it.
long faultsDelivered() { return gDelivered.load(); }

}  // namespace fp::drill
