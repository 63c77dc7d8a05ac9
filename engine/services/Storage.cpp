#include "engine/services/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "snacksprint";

// Not owned: whoever sets it must keep the object alive until it is replaced. Null means
// Default().
IStorage* current = nullptr;

// The error number comes in as an argument, so it is read at the call, before building the message
// can change errno.
[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw Error(std::string("Could not ") + what + " \"" + path + "\": " + std::strerror(error));
}

// Unset and empty variables both count as absent.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string HomeFolder() {
    if (const char* home = Env("HOME")) return home;
    // Reached when HOME is unset or empty: the user database is asked next, and the current folder
    // is the last resort.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// Writes everything, going on after short writes and interruptions; false with errno set.
bool WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// ".NAME.": the start of the names of the temporary files of atomic writes of NAME. Built
// by appending: GCC 12 takes "." + name + "." for an overlapping copy (-Wrestrict).
std::string TemporaryPrefix(const fs::path& target) {
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    return prefix;
}

// Sole owner of a descriptor. Copying is deleted because two owners would close the same number
// twice; a negative value from a failed open is accepted and never closed by the destructor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closing can report a failed write-back; that error belongs to the write.
    bool Close() {
        int fd = fd_;
        // Cleared before closing, even if close fails, so the destructor cannot close a number the
        // system may have handed out again.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

Storage& Storage::Default() {
    static Storage storage;
    return storage;
}

IStorage& Storage::Current() { return current ? *current : Default(); }

void Storage::SetCurrent(IStorage* storage) { current = storage; }

std::string Storage::Combine(std::string_view a, std::string_view b) {
    return (fs::path(a) / fs::path(b)).string();
}

std::string Storage::PersistentDataPath() const {
    if (dataPath_) return *dataPath_;
    if (const char* dir = Env("SNACK_DATA_DIR")) return dir;
    // The XDG rules ignore a relative data home.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Combine(xdg, kFolderName);
    return Combine(Combine(HomeFolder(), ".local/share"), kFolderName);
}

void Storage::SetPersistentDataPath(std::string path) {
    if (path.empty()) {
        // An empty override would otherwise count as a set path; resetting lets the environment
        // lookup run again.
        dataPath_.reset();
    } else {
        dataPath_ = std::move(path);
    }
}

std::string Storage::ReadAllText(const std::string& path) const {
    return ReadAllTextAtMost(path, std::numeric_limits<std::uint64_t>::max());
}

std::string Storage::ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const {
    // Without blocking: a pipe or a device in the file's place must not hang the game.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) Fail("read", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) Fail("read", path, errno);
    if (S_ISDIR(info.st_mode)) Fail("read", path, EISDIR);
    if (!S_ISREG(info.st_mode)) throw Error("Could not read \"" + path + "\": not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        throw FileTooLarge("\"" + path + "\" holds " + std::to_string(info.st_size) + " bytes, more than " +
                           std::to_string(limit));
    std::string text;
    if (info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > limit) throw FileTooLarge("\"" + path + "\" holds more than " + std::to_string(limit) + " bytes");
    }
    return text;
}

void Storage::WriteAllText(const std::string& path, std::string_view text) {
    // O_TRUNC empties an existing file before the first byte is written, so a failure midway
    // leaves it incomplete. WriteAllTextAtomic is the one that keeps the old content until the new
    // is ready.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) Fail("write", path, errno);
    if (!WriteFully(file.Get(), text) || !file.Close()) Fail("write", path, errno);
}

void Storage::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / TemporaryPrefix(target)).string() + "XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');

    FileDescriptor file(::mkstemp(pattern.data()));
    if (file.Get() < 0) Fail("write", path, errno);
    temp.assign(pattern.data());
    auto fail = [&](int error) {
        ::unlink(temp.c_str());
        Fail("write", path, error);
    };
    // mkstemp makes the file private; keep the mode of the file being replaced (0644 for a
    // new one).
    // The owner can always read and write it back: a save that came back unreadable would be
    // lost at the next start.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? ((old.st_mode & 07777) | 0600) : 0644;
    if (::fchmod(file.Get(), mode) != 0) fail(errno);
    if (!WriteFully(file.Get(), text)) fail(errno);
    if (::fsync(file.Get()) != 0) fail(errno);
    if (!file.Close()) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);

    // The new name lives in the folder: flush it too, or a power cut could undo the rename.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) Fail("write", path, errno);
}

void Storage::RemoveLeftoverTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(target);
    constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkstemp
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + kRandomPart && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(error))
            leftovers.push_back(it->path());
    }
    for (const fs::path& p : leftovers) fs::remove(p, error);
}

bool Storage::Occupied(const std::string& path) const {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void Storage::MoveAside(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // A folder does not replace a file (nor a file a non-empty folder): the older copy
        // makes way for the newer.
        std::error_code error;
        fs::remove_all(to, error);
        if (::rename(from.c_str(), to.c_str()) != 0) Fail("move", from, errno);
    }
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) ::chmod(to.c_str(), (info.st_mode & 07777) | 0600);
        if (S_ISDIR(info.st_mode)) ::chmod(to.c_str(), (info.st_mode & 07777) | 0700);
    }
}

void Storage::AppendText(const std::string& path, std::string_view text) {
    // O_NOFOLLOW: a link in the log's place is refused, never written through; O_NONBLOCK
    // keeps a pipe there from hanging the game.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (file.Get() < 0) Fail("write", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) Fail("write", path, errno);
    if (!S_ISREG(info.st_mode)) throw Error("Could not write \"" + path + "\": not a regular file");
    if (!WriteFully(file.Get(), text)) {
        const int error = errno;
        // A line cut short by a full disk is taken back, so the file keeps whole lines.
        [[maybe_unused]] const int ignored = ::ftruncate(file.Get(), info.st_size);
        Fail("write", path, error);
    }
    if (!file.Close()) Fail("write", path, errno);
}

std::uint64_t Storage::FileSize(const std::string& path) const {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::uint64_t Storage::FreeSpace(const std::string& folder) const {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool Storage::Exists(const std::string& path) const {
    std::error_code error;
    // False for folders, and also when the path cannot be examined, since the error is dropped.
    return fs::is_regular_file(path, error);
}

void Storage::Delete(const std::string& path) {
    // A file that is already gone counts as deleted; other failures throw.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
}

void Storage::CreateDirectory(const std::string& path) {
    std::error_code error;
    // Creates missing parents as well, and an existing folder is not an error. The check after it
    // rejects a path that turns out not to be a folder.
    fs::create_directories(path, error);
    if (error) {
        throw Error("Could not create folder \"" + path + "\": " + error.message());
    }
    if (!fs::is_directory(path, error)) Fail("create folder", path, ENOTDIR);
}

}  // namespace engine
