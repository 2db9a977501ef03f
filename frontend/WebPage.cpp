#include "frontend/WebPage.h"

#include <emscripten.h>

#include "platform/core/Translate.h"

namespace {

// The page's own texts (web/index.html), shown before the game runs or where it cannot: marked
// here for the catalogues, and written with their translations into the page by the build
// (cmake/WebPageTexts.cmake), which fails when the page and this list differ.
[[maybe_unused]] constexpr const char* kPageTexts[] = {
    ss::Mark("Loading…"),
    ss::Mark("Full screen"),
    ss::Mark("This browser keeps nothing: scores will not be kept."),
    ss::Mark("Open this game from its web address, not as a file."),
    ss::Mark("This browser cannot run the game (it has no WebAssembly). Please try a newer browser."),
    ss::Mark("A file of the game is missing ({0}). Please try again later."),
    ss::Mark("The game could not start. Please reload the page."),
};

}  // namespace

// Each call reaches the object web/pre.js keeps as Module.sumsplash.
EM_JS(void, ss_web_sync_store, (), { Module.sumsplash.syncStore(); });
EM_JS(int, ss_web_store_syncing, (), { return Module.sumsplash.storeSyncing() ? 1 : 0; });
EM_JS(void, ss_web_first_frame, (), { Module.sumsplash.firstFrame(); });
EM_JS(int, ss_web_open_uri, (const char* uri), { return Module.sumsplash.openUri(UTF8ToString(uri)) ? 1 : 0; });
EM_JS(void, ss_web_ended, (), { Module.sumsplash.ended(); });
EM_JS(void, ss_web_score_stored, (), { Module.sumsplash.scoreStored(); });
EM_JS(int, ss_web_storage_kept, (), { var k = Module.sumsplash.storageKept; return k === true ? 1 : k === false ? 0 : -1; });
EM_JS(int, ss_web_download, (const char* path), { return Module.sumsplash.download(UTF8ToString(path)) ? 1 : 0; });

namespace ss::WebPage {

void SyncStore() { ss_web_sync_store(); }
bool StoreSyncing() { return ss_web_store_syncing() != 0; }
void FirstFrame() { ss_web_first_frame(); }
bool OpenUri(const std::string& uri) { return ss_web_open_uri(uri.c_str()) != 0; }
void Ended() { ss_web_ended(); }
bool Download(const std::string& path) { return ss_web_download(path.c_str()) != 0; }
void ScoreStored() { ss_web_score_stored(); }

std::optional<bool> StorageKept() {
  const int kept = ss_web_storage_kept();
  if (kept < 0) return std::nullopt;
  return kept == 1;
}

}  // namespace ss::WebPage
