#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Tells when the files of a content folder change: each Poll compares the size and time of
// change of every file in the folder and in its folders with the last Poll's. Polling costs a directory walk, so the
// caller polls a few times a second, not every frame.
class ContentWatcher {
public:
    // More files than any content folder holds: a walk stops there.
    static constexpr std::size_t kMostFiles = 4096;

    explicit ContentWatcher(std::string folder);

    // The files (paths inside the folder, "ui/menu.json") added, changed or removed since the
    // last Poll, sorted; empty when none. The first Poll after construction reports nothing.
    std::vector<std::string> Poll();
    const std::string& Folder() const { return folder_; }

private:
    struct Stamp {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t changed = 0;  // the file's time of change, in the file system's ticks
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> Scan() const;

    std::string folder_;
    std::vector<Stamp> stamps_;
};

}  // namespace content
