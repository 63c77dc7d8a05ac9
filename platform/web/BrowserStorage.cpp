#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace platform {

void BrowserStorage::WriteAllText(const std::string& path, std::string_view text) {
    files_.WriteAllText(path, text);
    Persist();
}

void BrowserStorage::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    files_.WriteAllTextAtomic(path, text);
    Persist();
}

void BrowserStorage::Delete(const std::string& path) {
    files_.Delete(path);
    Persist();
}

void BrowserStorage::MoveAside(const std::string& from, const std::string& to) {
    files_.MoveAside(from, to);
    Persist();
}

void BrowserStorage::AppendText(const std::string& path, std::string_view text) {
    files_.AppendText(path, text);
    Persist();
}

// Does nothing when the page has set no hook on Module.
void BrowserStorage::Persist() {
    // snackPersist is set by the page's pre-run script (web/pre.js).
    EM_ASM({
        if (Module.snackPersist) Module.snackPersist();
    });
}

}  // namespace platform
