#include "game/playerdata/OwnedLooksFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooks.h"
#include "testing/TempDataFolder.h"

using namespace engine;
using namespace game;

namespace {

const std::string kPath = "/data/looks";

OwnedLooks Looks(std::vector<std::string> owned, std::string worn, bool newLook) {
    OwnedLooks l;
    l.owned = std::move(owned);
    l.worn = std::move(worn);
    l.newLook = newLook;
    return l;
}

struct OwnedLooksFileTest : ::testing::Test {
    LogCapture logs;
    MemoryStorage storage{"/data"};

    OwnedLooksFileTest() {
        Log::SetConsoleEnabled(false);
        Storage::SetCurrent(&storage);
    }
    ~OwnedLooksFileTest() override { Storage::SetCurrent(nullptr); }
    void Put(const std::string& text) {
        storage.CreateDirectory("/data");
        storage.WriteAllText(kPath, text);
    }
};

TEST_F(OwnedLooksFileTest, KeepsWhatIsOwnedAndWornInEitherForm) {
    const OwnedLooks looks = Looks({"cap", "tiger"}, "tiger", true);
    for (bool jsonOnly : {false, true}) {
        SCOPED_TRACE(jsonOnly ? "JSON" : "Base64");
        OwnedLooksFile file;
        file.jsonOnly = jsonOnly;
        EXPECT_EQ(file.Path(), kPath);
        ASSERT_TRUE(file.Write(looks));
        const std::string json = R"({"owned":["cap","tiger"],"worn":"tiger","newLook":true})";
        EXPECT_EQ(storage.ReadAllText(kPath), jsonOnly ? json : Base64Encoder::Encode(json));
        EXPECT_EQ(file.Load(), looks);
    }
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(OwnedLooksFileTest, NoFileIsNothingOwned) {
    OwnedLooksFile file;
    EXPECT_EQ(file.Load(), OwnedLooks{});
    EXPECT_FALSE(storage.Occupied(kPath)) << "reading writes nothing";
    EXPECT_TRUE(logs.Texts().empty());
}

// A file the game cannot use reads as nothing owned and the default look; it is kept aside
// whole, and the log says what was wrong and where the copy is.
TEST_F(OwnedLooksFileTest, ADamagedFileIsKeptAsideAndReadsAsNothingOwned) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 not base64 at all \xff", "outside the alphabet"},
        {"Base64 of no JSON", Base64Encoder::Encode("owned: cap"), "not valid JSON"},
        {"a list, not an object", Base64Encoder::Encode(R"(["cap"])"), "not a JSON object"},
        {"owned not a list", Base64Encoder::Encode(R"({"owned":"cap"})"), "\"owned\" is not a list"},
        {"an id that is a number", Base64Encoder::Encode(R"({"owned":["cap",7]})"), "not a look's id"},
        {"worn not a text", Base64Encoder::Encode(R"({"owned":[],"worn":true})"), "\"worn\""},
        {"newLook not a boolean", Base64Encoder::Encode(R"({"newLook":"yes"})"), "\"newLook\""},
        {"empty", "", "empty"},
        {"too large", std::string(OwnedLooksFile::kLargestFile + 1, 'A'), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.Clear();
        storage.Delete(kPath + ".damaged");
        Put(c.text);
        OwnedLooksFile file;
        EXPECT_EQ(file.Load(), OwnedLooks{});
        EXPECT_FALSE(storage.Occupied(kPath));
        ASSERT_TRUE(storage.Exists(kPath + ".damaged"));
        EXPECT_EQ(storage.ReadAllText(kPath + ".damaged"), c.text) << "kept whole";
        ASSERT_EQ(logs.Texts("error").size(), 1u);
        const std::string line = logs.Texts("error")[0];
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        EXPECT_NE(line.find("kept as /data/looks.damaged"), std::string::npos) << line;
        EXPECT_NE(line.find("the coins are as saved"), std::string::npos) << line;
    }
}

// A folder where the file should be, on the real file system: unreadable, moved aside
// whole, and the next write makes the file.
TEST_F(OwnedLooksFileTest, AFolderInItsPlaceIsMovedAsideAndTheFileWrittenAgain) {
    testing_support::TempDataFolder folder("looks-folder", 1);
    Storage::SetCurrent(nullptr);
    const std::filesystem::path path = folder.Path() / "looks";
    std::filesystem::create_directories(path / "inside");
    OwnedLooksFile file;
    EXPECT_EQ(file.Path(), path.string());
    EXPECT_EQ(file.Load(), OwnedLooks{});
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "looks.unreadable" / "inside")) << "kept whole";
    EXPECT_TRUE(logs.Contains("cannot be read"));
    ASSERT_TRUE(file.Write(Looks({"cap"}, "cap", false)));
    EXPECT_EQ(file.Load(), Looks({"cap"}, "cap", false));
}

// A damaged file that cannot be moved aside is left exactly as it is: no write replaces it.
TEST_F(OwnedLooksFileTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    storage.CreateDirectory(kPath);  // a folder, which this storage cannot move
    OwnedLooksFile file;
    EXPECT_EQ(file.Load(), OwnedLooks{});
    EXPECT_TRUE(logs.Contains("not replaced until it can be"));
    EXPECT_FALSE(file.Write(Looks({"cap"}, "cap", false)));
    EXPECT_FALSE(storage.Exists(kPath));
}

TEST_F(OwnedLooksFileTest, AFullDiskFailsTheWriteWithItsReasonAndKeepsTheOldFile) {
    OwnedLooksFile file;
    ASSERT_TRUE(file.Write(Looks({"cap"}, "cap", false)));
    storage.SetCapacity(storage.FileSize(kPath) + 4);  // no room for the new file beside the old one
    EXPECT_FALSE(file.Write(Looks({"cap", "tiger", "crown"}, "crown", false)));
    EXPECT_FALSE(file.WriteError().empty());
    EXPECT_TRUE(logs.Contains("The looks could not be saved: " + file.WriteError()));
    EXPECT_EQ(file.Load(), Looks({"cap"}, "cap", false)) << "the old record is whole";
    storage.SetCapacity(1 << 20);
    EXPECT_TRUE(file.Write(Looks({"cap", "tiger"}, "tiger", false)));
    EXPECT_TRUE(file.WriteError().empty());
}

}  // namespace
