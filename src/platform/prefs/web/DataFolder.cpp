// The data folder on the web: MEMFS files mirrored into IndexedDB (IDBFS). Each write is made
// durable by a sync that copies the changed files to IndexedDB; syncs never overlap, and a write
// during one brings one more after it. The page reads Module.fpStorage: `persistent`, `syncing`,
// `synced` (finished syncs) and `failed`, so a value counts as stored once `synced` has moved on.
#include <emscripten/emscripten.h>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/web/WebDataFolder.h"

namespace fp {
namespace {

constexpr const char* kMount = "/persist";

void (*gReady)(bool) = nullptr;

EM_JS(void, fp_mount_data_folder, (const char* mount), {
  const dir = UTF8ToString(mount);
  const s = Module.fpStorage = {persistent: false, syncing: false, again: false, synced: 0, failed: 0};
  s.sync = () => {
    if (!s.persistent) return;
    if (s.syncing) {
      s.again = true;
      return;
    }
    s.syncing = true;
    s.again = false;
    FS.syncfs(false, (err) => {
      s.syncing = false;
      if (err) {
        s.failed++;
        console.warn('storage: saving to IndexedDB failed (' + err + ')');
      } else {
        s.synced++;
      }
      if (s.again) s.sync();
    });
  };
  // A page closed or reloaded while a write waits for its sync gets one more chance.
  window.addEventListener('pagehide', () => { if (s.again) { s.syncing = false; s.sync(); } });
  FS.mkdir(dir);
  // Without IndexedDB at all the file system's IDBFS would abort the module: the folder stays a
  // plain in-memory one.
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    console.warn('storage: this browser has no IndexedDB');
    setTimeout(() => _fp_data_folder_ready(0), 0);
    return;
  }
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, (err) => {
    s.persistent = !err;
    if (err) console.warn('storage: the browser refuses to keep data (' + err + ')');
    _fp_data_folder_ready(s.persistent ? 1 : 0);
  });
});

EM_JS(void, fp_sync_data_folder, (), {
  if (Module.fpStorage) Module.fpStorage.sync();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fp_data_folder_ready(int persistent) {
  if (!persistent)
    log::warn("storage: this browser keeps nothing (private mode?); progress lasts for this visit only");
  if (gReady) gReady(persistent != 0);
}

std::filesystem::path defaultDataDir() { return std::filesystem::path(kMount) / "frostpin"; }

void dataFolderWritten() { fp_sync_data_folder(); }

void web::mountDataFolder(void (*ready)(bool persistent)) {
  gReady = ready;
  fp_mount_data_folder(kMount);
}

}  // namespace fp
