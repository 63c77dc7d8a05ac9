/*
 * Checks that disk storage and in-memory storage keep one contract, then what belongs to each
 * alone. The typed tests run once per backend and reach it through IStorage, with paths under a
 * root that the backend's setup supplies. The other tests cover atomic replacement, the removal of
 * temporaries, the choice of data folder, path joining, the current storage and the record of
 * writes. Tests that change environment variables or the current storage put them back.
 */
#include "engine/services/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/services/MemoryStorage.h"
#include "testing/ErrorOf.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ErrorOf;

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "snack-storage-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
};

// The file system and the in-memory stand-in must behave alike: the same typed tests run
// on both.
struct FileSystemSetup {
    TempFolder folder;
    Storage storage;
    std::string Root() const { return folder.path; }
};
struct MemorySetup {
    MemoryStorage storage;
    // The root has to be created first, because a write into a missing folder fails in memory just
    // as it does on disk.
    MemorySetup() { storage.CreateDirectory("/sandbox"); }
    std::string Root() const { return "/sandbox"; }
};

// Fixture for one test body on either backend. A setup type must offer a storage member and a Root
// function, and clean up in its own destructor if it needs to.
template <class Backend>
class StorageContract : public ::testing::Test {
protected:
    Backend setup;
    // Declared after setup because members are built in order and this refers into it.
    IStorage& storage = setup.storage;
    std::string At(const std::string& name) const { return Storage::Combine(setup.Root(), name); }
};

using Setups = ::testing::Types<FileSystemSetup, MemorySetup>;
class SetupNames {
public:
    // GoogleTest asks for a suffix per setup type; the index is ignored, so the names do not
    // depend on the order of the type list.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, FileSystemSetup> ? "FileSystem" : "Memory";
    }
};
TYPED_TEST_SUITE(StorageContract, Setups, SetupNames);

TYPED_TEST(StorageContract, TextRoundTripsAndRewritesReplaceTheWholeFile) {
    // The fixture's base depends on the template parameter, so its members are found only through
    // this->.
    IStorage& s = this->storage;
    const std::string folder = this->At("saves/slot");
    s.CreateDirectory(folder);
    s.CreateDirectory(folder);  // already there: nothing happens
    const std::string path = Storage::Combine(folder, "data");
    // The explicit length carries the text past its zero byte, where a string built from the
    // literal alone would end.
    const std::string text = std::string("line one\nün café ☕\n\0after a zero byte", 38);
    // Both passes use one path, so the atomic pass starts on a file that already exists, left
    // empty by the plain one.
    for (bool atomic : {false, true}) {
        SCOPED_TRACE(atomic ? "atomic" : "plain");
        atomic ? s.WriteAllTextAtomic(path, text) : s.WriteAllText(path, text);
        EXPECT_TRUE(s.Exists(path));
        EXPECT_EQ(s.ReadAllText(path), text);
        // A shorter text leaves nothing of the longer one behind.
        atomic ? s.WriteAllTextAtomic(path, "short") : s.WriteAllText(path, "short");
        EXPECT_EQ(s.ReadAllText(path), "short");
        atomic ? s.WriteAllTextAtomic(path, "") : s.WriteAllText(path, "");
        EXPECT_EQ(s.ReadAllText(path), "");
    }
}

TYPED_TEST(StorageContract, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    IStorage& s = this->storage;
    const std::string path = this->At("data");
    s.WriteAllText(path, "x");
    s.Delete(path);
    EXPECT_FALSE(s.Exists(path));
    s.Delete(path);
    // The words after the colon are the system's own for a missing file, which the memory storage
    // has to imitate.
    EXPECT_EQ(ErrorOf([&] { s.ReadAllText(path); }),
              "Could not read \"" + path + "\": No such file or directory");
}

TYPED_TEST(StorageContract, FoldersAreNotFiles) {
    IStorage& s = this->storage;
    const std::string folder = this->At("folder");
    s.CreateDirectory(folder);
    // Exists answers for files alone, so even a folder created a moment ago gives false.
    EXPECT_FALSE(s.Exists(folder));
    EXPECT_EQ(ErrorOf([&] { s.ReadAllText(folder); }),
              "Could not read \"" + folder + "\": Is a directory");
}

TYPED_TEST(StorageContract, FailuresNameThePath) {
    IStorage& s = this->storage;
    const std::string inMissingFolder = this->At("missing/data");
    const std::string file = this->At("file");
    s.WriteAllText(file, "x");
    // A path below a regular file can never become a folder, which provokes the "Not a directory"
    // case.
    const std::string underFile = Storage::Combine(file, "sub");
    struct Case {
        // Lets one table hold calls to different methods. The lambdas capture by reference, so the
        // paths above must outlive the loop.
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { s.ReadAllText(inMissingFolder); },
         "Could not read \"" + inMissingFolder + "\": No such file or directory"},
        {[&] { s.WriteAllText(inMissingFolder, "x"); },
         "Could not write \"" + inMissingFolder + "\": No such file or directory"},
        {[&] { s.WriteAllTextAtomic(inMissingFolder, "x"); },
         "Could not write \"" + inMissingFolder + "\": No such file or directory"},
        {[&] { s.CreateDirectory(underFile); },
         "Could not create folder \"" + underFile + "\": Not a directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message);
    // Neither failed write may leave a file behind at the target path.
    EXPECT_FALSE(s.Exists(inMissingFolder));
}

// ---- the file system only -------------------------------------------------------------

TEST(StorageAtomic, ReplacesTheFileInsteadOfRewritingIt) {
    TempFolder folder;
    Storage storage;
    const std::string path = Storage::Combine(folder.path, "data");
    storage.WriteAllText(path, "old content");
    ::chmod(path.c_str(), 0640);
    // A reader that opened the old file keeps reading the old content: the new one arrived
    // under the same name as a different file.
    std::ifstream reader(path);
    storage.WriteAllTextAtomic(path, "new");
    // Read only after the replacement: had the file been rewritten in place, the new text could
    // show up here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old content");
    EXPECT_EQ(storage.ReadAllText(path), "new");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The replacement is a new file, and mkstemp creates files with mode 0600, so 0640 shows that
    // the old file's mode was carried over. The mask drops the file type bits of st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"data"});
}

// Only the leftovers of cut-short atomic writes of that one file go: ".data." and six
// characters, as mkstemp makes them.
TEST(StorageAtomic, LeftoverTemporariesOfTheFileAreRemoved) {
    TempFolder folder;
    Storage storage;
    const std::string path = Storage::Combine(folder.path, "data");
    // Only .data.a1B2c3 and .data.Zz9999 match. The ending long123 has seven characters, and
    // .other.a1B2c3 belongs to another file.
    for (const char* name : {"data", ".data.a1B2c3", ".data.Zz9999", ".data.long123", ".other.a1B2c3", "notes"})
        storage.WriteAllText(Storage::Combine(folder.path, name), "x");
    // The ending "folder" has six characters and fits the pattern, yet the entry must stay because
    // it is a directory.
    fs::create_directory(fs::path(folder.path) / ".data.folder");
    storage.RemoveLeftoverTemporaries(path);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.push_back(entry.path().filename());
    // Directory iteration promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".data.folder", ".data.long123", ".other.a1B2c3", "data", "notes"}));
    storage.RemoveLeftoverTemporaries(Storage::Combine(folder.path, "missing/data"));  // never fails
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        // Only the first Set of a name saves the old value; saving again would record the test's
        // own value and restore that.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // An unset variable is kept apart from an empty one, so that restoring removes it
            // again.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // No value removes the variable, while an empty string sets it to empty, a difference the
        // data path cases rely on.
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// One row of the table below, its sources in order of precedence. An optional without a value
// leaves that source unset.
struct DataPathCase {
    const char* name;
    std::optional<std::string> override;
    std::optional<std::string> snackDataDir;
    std::optional<std::string> xdgDataHome;
    std::string expected;
};

class StorageDataPath : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(StorageDataPath, FirstFoundWins) {
    const DataPathCase& c = GetParam();
    ScopedEnv env;
    // Fixed for every case, so that the last fallback gives a known path on any machine.
    env.Set("HOME", "/home/tester");
    env.Set("SNACK_DATA_DIR", c.snackDataDir);
    env.Set("XDG_DATA_HOME", c.xdgDataHome);
    Storage storage;
    // An empty override is still passed on, so it is the storage that must treat it as none.
    if (c.override) storage.SetPersistentDataPath(*c.override);
    EXPECT_EQ(storage.PersistentDataPath(), c.expected);
}

// The rows take away or spoil one source after another: override, SNACK_DATA_DIR, XDG_DATA_HOME,
// HOME. The first two are used as they stand, while the last two get a subfolder added. In a row,
// {} means unset and "" means set but empty.
INSTANTIATE_TEST_SUITE_P(
    Storage, StorageDataPath,
    ::testing::Values(
        DataPathCase{"OverrideBeatsAll", "/cli/dir", "/env/dir", "/xdg", "/cli/dir"},
        DataPathCase{"EnvironmentBeatsUserFolder", {}, "/env/dir", "/xdg", "/env/dir"},
        DataPathCase{"XdgDataHome", {}, {}, "/xdg", "/xdg/snacksprint"},
        DataPathCase{"HomeFolder", {}, {}, {}, "/home/tester/.local/share/snacksprint"},
        DataPathCase{"EmptyVariablesCountAsUnset", {}, "", "", "/home/tester/.local/share/snacksprint"},
        DataPathCase{"RelativeXdgIsIgnored", {}, {}, "rel/xdg", "/home/tester/.local/share/snacksprint"},
        DataPathCase{"EmptyOverrideIsNone", "", "/env/dir", {}, "/env/dir"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorageCombine, JoinsByThePlatformsRules) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // A trailing slash is not doubled, an empty first part adds no slash, and an absolute second
    // part replaces the first altogether.
    for (const Case& c : {Case{"/data", "file", "/data/file"}, Case{"/data/", "file", "/data/file"},
                          Case{"", "file", "file"}, Case{"/data", "/abs/file", "/abs/file"},
                          Case{"rel", "sub/file", "rel/sub/file"}}) {
        EXPECT_EQ(Storage::Combine(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
}

TEST(StorageCurrent, ATestCanPutItsOwnStorageInPlace) {
    MemoryStorage memory;
    Storage::SetCurrent(&memory);
    EXPECT_EQ(&Storage::Current(), &memory);
    // Null brings the default storage back, and must be set before the local one is destroyed.
    Storage::SetCurrent(nullptr);
    EXPECT_EQ(&Storage::Current(), &Storage::Default());
}

TEST(StorageMemory, RecordsEveryWrite) {
    MemoryStorage memory("/data");
    memory.CreateDirectory("/data");
    memory.WriteAllText("/data/a", "1");
    memory.WriteAllTextAtomic("/data/b", "2");
    memory.WriteAllText("/data/a", "3");
    // Each write adds an entry in call order, plain or atomic, so /data/a stands twice, while
    // Files keeps just its latest text. Creating a folder is not recorded.
    EXPECT_EQ(memory.Writes(), (std::vector<std::string>{"/data/a", "/data/b", "/data/a"}));
    EXPECT_EQ(memory.Files().at("/data/a"), "3");
    EXPECT_EQ(memory.PersistentDataPath(), "/data");
}

}  // namespace
}  // namespace engine
