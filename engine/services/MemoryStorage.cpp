/*
 * Keeps files and folders in memory under normalised path keys, so different spellings of a path
 * reach the same entry. A file can be written only into a registered folder, and no path is both a
 * file and a folder: each kind of creation fails if the other is there.
 */
#include "engine/services/MemoryStorage.h"

#include <filesystem>

#include "engine/core/Error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The spelling the file system would use for the same place: "a//b/./c" is "a/b/c".
std::string Normal(const std::string& path) {
    std::string normal = fs::path(path).lexically_normal().string();
    // Normalising keeps a trailing slash, which would make "a/b/" and "a/b" different keys. The
    // size test leaves the root "/" whole.
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string Parent(const std::string& normal) {
    fs::path parent = fs::path(normal).parent_path();
    // A bare name such as "save.txt" has no parent part and belongs to ".", which the constructor
    // registers.
    return parent.empty() ? "." : parent.string();
}

[[noreturn]] void Fail(const char* what, const std::string& path, const char* reason) {
    throw Error(std::string("Could not ") + what + " \"" + path + "\": " + reason);
}

}  // namespace

MemoryStorage::MemoryStorage(std::string dataPath) : dataPath_(std::move(dataPath)) {
    // The data path is not added here, so it needs CreateDirectory like other folders.
    folders_.insert("/");
    folders_.insert(".");
}

std::string MemoryStorage::ReadAllText(const std::string& path) const {
    const std::string key = Normal(path);
    if (folders_.count(key)) Fail("read", path, "Is a directory");
    auto it = files_.find(key);
    if (it == files_.end()) Fail("read", path, "No such file or directory");
    return it->second;
}

void MemoryStorage::WriteAllText(const std::string& path, std::string_view text) {
    const std::string key = Normal(path);
    if (folders_.count(key)) Fail("write", path, "Is a directory");
    if (!folders_.count(Parent(key))) Fail("write", path, "No such file or directory");
    files_[key] = std::string(text);
    // Recorded only after the write has succeeded, in the caller's spelling rather than as the
    // key.
    writes_.push_back(path);
}

void MemoryStorage::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    WriteAllText(path, text);
}

bool MemoryStorage::Exists(const std::string& path) const { return files_.count(Normal(path)) > 0; }

void MemoryStorage::Delete(const std::string& path) { files_.erase(Normal(path)); }

void MemoryStorage::CreateDirectory(const std::string& path) {
    // Climbs from the deepest folder: "/a/b" adds "/a/b", then "/a", and stops at "/", which is
    // its own parent. A relative path stops when the parent is empty.
    for (fs::path p = Normal(path); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        if (files_.count(p.string())) Fail("create folder", path, "Not a directory");
        folders_.insert(p.string());
    }
}

}  // namespace engine
