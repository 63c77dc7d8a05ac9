#include "engine/services/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "snacksprint";

IStorage* current = nullptr;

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
        dataPath_.reset();
    } else {
        dataPath_ = std::move(path);
    }
}

std::string Storage::ReadAllText(const std::string& path) const {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) Fail("read", path, errno);
    std::string text;
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0) text.reserve(info.st_size);
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

void Storage::WriteAllText(const std::string& path, std::string_view text) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) Fail("write", path, errno);
    if (!WriteFully(file.Get(), text) || !file.Close()) Fail("write", path, errno);
}

void Storage::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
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
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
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
    const std::string prefix = std::string(".").append(target.filename().string()).append(".");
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

bool Storage::Exists(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void Storage::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
}

void Storage::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        throw Error("Could not create folder \"" + path + "\": " + error.message());
    }
    if (!fs::is_directory(path, error)) Fail("create folder", path, ENOTDIR);
}

}  // namespace engine
