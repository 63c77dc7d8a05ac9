#include "content/ContentWatcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace content {

namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(std::string folder) : folder_(std::move(folder)), stamps_(Scan()) {}

std::vector<ContentWatcher::Stamp> ContentWatcher::Scan() const {
    std::vector<Stamp> stamps;
    std::error_code ec;
    // A folder that is gone or unreadable reads as empty: its files are reported removed.
    fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator() && stamps.size() < kMostFiles; it.increment(ec)) {
        std::error_code fileError;
        // The game reads the folder's files and those of its folders (levels, ui, strings):
        // nothing deeper is content, and a folder given by mistake is not walked whole.
        if (it->is_directory(fileError)) {
            if (it.depth() >= 1) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(fileError) || fileError) continue;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || name.back() == '~') continue;  // editors' temporaries
        // Content is JSON and text; the source tree's content folder also holds the code that reads it.
        const std::string ext = it->path().extension().string();
        if (ext != ".json" && ext != ".txt") continue;
        Stamp s;
        s.path = it->path().lexically_relative(folder_).generic_string();
        s.size = it->file_size(fileError);
        s.changed = static_cast<std::int64_t>(it->last_write_time(fileError).time_since_epoch().count());
        if (!fileError) stamps.push_back(std::move(s));
    }
    std::sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) { return a.path < b.path; });
    return stamps;
}

std::vector<std::string> ContentWatcher::Poll() {
    std::vector<Stamp> now = Scan();
    std::vector<std::string> changed;
    auto a = stamps_.begin();
    auto b = now.begin();
    while (a != stamps_.end() || b != now.end()) {
        if (b == now.end() || (a != stamps_.end() && a->path < b->path)) {
            changed.push_back((a++)->path);  // removed
        } else if (a == stamps_.end() || b->path < a->path) {
            changed.push_back((b++)->path);  // added
        } else {
            if (!(*a == *b)) changed.push_back(b->path);
            ++a;
            ++b;
        }
    }
    stamps_ = std::move(now);
    return changed;
}

}  // namespace content
