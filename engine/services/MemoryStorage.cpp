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
    Store(key, path, std::string(text), text.size());
}

void MemoryStorage::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    const std::string key = Normal(path);
    if (folders_.count(key)) Fail("write", path, "Is a directory");
    if (!folders_.count(Parent(key))) Fail("write", path, "No such file or directory");
    auto it = files_.find(key);
    Store(key, path, std::string(text), text.size() + (it == files_.end() ? 0 : it->second.size()));
}

void MemoryStorage::Store(const std::string& key, const std::string& path, std::string text, std::uint64_t room) {
    auto it = files_.find(key);
    const std::uint64_t old = it == files_.end() ? 0 : it->second.size();
    if (used_ - old + room > capacity_ && room > 0) Fail("write", path, "No space left on device");
    used_ = used_ - old + text.size();
    files_[key] = std::move(text);
    writes_.push_back(path);
}

bool MemoryStorage::Occupied(const std::string& path) const {
    const std::string key = Normal(path);
    return files_.count(key) > 0 || folders_.count(key) > 0;
}

void MemoryStorage::MoveAside(const std::string& from, const std::string& to) {
    auto it = files_.find(Normal(from));
    if (it == files_.end()) Fail("move", from, "No such file or directory");
    std::string text = std::move(it->second);
    files_.erase(it);
    const std::string key = Normal(to);
    auto old = files_.find(key);
    if (old != files_.end()) {
        used_ -= old->second.size();
        files_.erase(old);
    }
    files_[key] = std::move(text);
}

void MemoryStorage::AppendText(const std::string& path, std::string_view text) {
    const std::string key = Normal(path);
    auto it = files_.find(key);
    std::string all = it == files_.end() ? std::string() : it->second;
    all += text;
    if (folders_.count(key)) Fail("write", path, "Is a directory");
    if (!folders_.count(Parent(key))) Fail("write", path, "No such file or directory");
    Store(key, path, all, all.size());
}

std::uint64_t MemoryStorage::FileSize(const std::string& path) const {
    auto it = files_.find(Normal(path));
    return it == files_.end() ? 0 : it->second.size();
}

std::uint64_t MemoryStorage::FreeSpace(const std::string&) const {
    return used_ >= capacity_ ? 0 : capacity_ - used_;
}

bool MemoryStorage::Exists(const std::string& path) const { return files_.count(Normal(path)) > 0; }

void MemoryStorage::Delete(const std::string& path) {
    auto it = files_.find(Normal(path));
    if (it == files_.end()) return;
    used_ -= it->second.size();
    files_.erase(it);
}

void MemoryStorage::CreateDirectory(const std::string& path) {
    // Climbs from the deepest folder: "/a/b" adds "/a/b", then "/a", and stops at "/", which is
    // its own parent. A relative path stops when the parent is empty.
    for (fs::path p = Normal(path); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        if (files_.count(p.string())) Fail("create folder", path, "Not a directory");
        folders_.insert(p.string());
    }
}

}  // namespace engine
