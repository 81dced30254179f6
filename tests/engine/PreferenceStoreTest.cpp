/*
 * Checks that typed values put into the static PreferenceStore keep their type and survive the
 * trip through preferences.json. The store is process-wide state, so the fixture points it at a
 * fresh temporary folder and reloads it before a test body runs. Reload drops what is in memory
 * and reads the file again, so Save followed by Reload proves that a value reached the disk. Other
 * tests write a damaged file by hand, block the save with a folder, or fork writers and kill them
 * in mid-save, then inspect what remains.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bl-prefstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The path must change before Reload, or the store would read the folder of the previous
        // test. The log is cleared last so that lines from setup do not count in a test.
        engine::Application::SetPersistentDataPath(dir);
        PreferenceStore::Reload();
        engine::Log::Clear();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The stream is a temporary, so it is flushed and closed when the statement ends, and a Reload
    // on the next line sees the full text.
    void WriteFile(const std::string& text) { std::ofstream(dir / "preferences.json", std::ios::binary) << text; }
    std::string ReadFile() const {
        std::ifstream in(dir / "preferences.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(PreferenceStoreTest, TypedValuesDefaultsAndTypeChanges) {
    EXPECT_EQ(PreferenceStore::GetInt("coin"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("coin", 7), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PreferenceStore::GetString("payId", "none"), "none");
    EXPECT_FALSE(PreferenceStore::HasKey("coin")) << "a read with a default stores nothing";

    PreferenceStore::SetInt("coin", 42);
    PreferenceStore::SetFloat("volume", 0.25f);
    PreferenceStore::SetString("payId", "p-1");
    EXPECT_EQ(PreferenceStore::GetInt("coin", 7), 42);
    EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("payId"), "p-1");

    // A key holds one type; asking for another answers the default.
    EXPECT_EQ(PreferenceStore::GetFloat("coin", -1.0f), -1.0f);
    EXPECT_EQ(PreferenceStore::GetString("coin", "x"), "x");
    EXPECT_EQ(PreferenceStore::GetInt("payId", 3), 3);
    PreferenceStore::SetString("coin", "many");
    EXPECT_EQ(PreferenceStore::GetInt("coin", 5), 5);
    EXPECT_EQ(PreferenceStore::GetString("coin"), "many");

    PreferenceStore::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.25f) << "a NaN cannot be saved, so it is refused";
    EXPECT_TRUE(engine::Log::Contains("non-finite"));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::SetInt("c", 3);
    ASSERT_TRUE(PreferenceStore::Save());

    PreferenceStore::DeleteKey("b");
    PreferenceStore::DeleteKey("never-there");
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
    EXPECT_TRUE(PreferenceStore::HasKey("a"));
    ASSERT_TRUE(PreferenceStore::Save());
    // Reload takes the answer from the file, so a deletion applied only in memory would show up
    // here as a returning b.
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
    EXPECT_EQ(PreferenceStore::GetInt("c"), 3);

    PreferenceStore::DeleteAll();
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_FALSE(PreferenceStore::HasKey("c"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReloadExactly) {
    const float third = 1.0f / 3.0f;
    // Values that text can easily spoil: both ends of int, a fraction with no finite decimal form,
    // and the smallest denormal, which turns into 0 if it is rounded or flushed.
    PreferenceStore::SetInt("min", std::numeric_limits<int>::min());
    PreferenceStore::SetInt("max", std::numeric_limits<int>::max());
    PreferenceStore::SetFloat("third", third);
    PreferenceStore::SetFloat("two", 2.0f);  // integral floats must not come back as ints
    PreferenceStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PreferenceStore::SetString("text", "quote \" back\\slash\nline \xC3\xA9");
    PreferenceStore::SetString("", "empty key");
    ASSERT_TRUE(PreferenceStore::Save());

    PreferenceStore::SetInt("unsaved", 1);
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("unsaved")) << "Reload forgets what was not saved";
    EXPECT_EQ(PreferenceStore::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PreferenceStore::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PreferenceStore::GetFloat("third"), third);
    EXPECT_EQ(PreferenceStore::GetFloat("two", -1.0f), 2.0f);
    // The default coming back shows that 2.0 was saved in a form that still reads as a float; a
    // bare 2 would load as an int.
    EXPECT_EQ(PreferenceStore::GetInt("two", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PreferenceStore::GetString("text"), "quote \" back\\slash\nline \xC3\xA9");
    EXPECT_EQ(PreferenceStore::GetString(""), "empty key");
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(PreferenceStoreTest, BadFilesAreLoggedOnceAndTheStoreStartsEmpty) {
    // The cut object and the garbage fail to parse, while the array and null are valid JSON but
    // not objects. Both kinds must end the same way: one log line and an empty store.
    for (const char* text : {"{\"coin\": 3", "[1, 2, 3]", "", "\x01\x02garbage", "null"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        WriteFile(text);
        engine::Log::Clear();
        PreferenceStore::Reload();
        EXPECT_FALSE(PreferenceStore::HasKey("coin"));
        EXPECT_EQ(engine::Log::Lines().size(), 1u);
        PreferenceStore::SetInt("coin", 9);
        ASSERT_TRUE(PreferenceStore::Save()) << "a bad file is replaced by the next save";
        PreferenceStore::Reload();
        EXPECT_EQ(PreferenceStore::GetInt("coin"), 9);
        // ... but not lost: it is kept beside the new one.
        int kept = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.path().filename().string().starts_with("preferences.json.unreadable-")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text);
            // Removing the copy lets the next round count its own file; otherwise kept would reach
            // 2 in the second round.
            fs::remove(e.path());
            ++kept;
        }
        EXPECT_EQ(kept, 1);
    }

    // Entries of a kind the store does not have are dropped, the rest loads.
    WriteFile(R"({"coin": 5, "flag": true, "list": [1], "huge": 9999999999, "f": 1.5, "s": "x"})");
    engine::Log::Clear();
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("coin"), 5);
    EXPECT_EQ(PreferenceStore::GetFloat("f"), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("s"), "x");
    EXPECT_FALSE(PreferenceStore::HasKey("flag"));
    EXPECT_FALSE(PreferenceStore::HasKey("huge"));
    // Three entries fit no type of the store: true, [1], and 9999999999, which is above the int
    // maximum of 2147483647. They share a single log line.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsTheValuesForTheNextTry) {
    fs::create_directory(dir / "preferences.json");  // a rename cannot replace a folder
    PreferenceStore::Reload();
    EXPECT_TRUE(engine::Log::Contains("cannot read")) << "a folder in the way is not a crash";
    PreferenceStore::SetInt("coin", 12);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(engine::Log::Contains("saving"));
    EXPECT_EQ(PreferenceStore::GetInt("coin"), 12);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "temp file left: " << e.path();

    fs::remove(dir / "preferences.json");
    // No value is set again before this second Save, so 12 reaches the file only if the failed
    // attempt left it waiting to be written.
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("coin"), 12);
}

// A child saves a large store again and again and is killed at varied
// moments. Every version it writes is self-consistent (each value names the
// version), so a file mixing two versions, or a cut one, is caught.
constexpr int kKeys = 3000;

// Version 27, for example, gives the 3000 string keys a value of 120 letters b followed by 27,
// plus half = 27.5 and version = 27. VersionOnDisk rebuilds the same values to compare, so the two
// functions must change together.
void FillVersion(int version) {
    PreferenceStore::DeleteAll();
    const std::string tail = std::string(120, static_cast<char>('a' + version % 26)) + std::to_string(version);
    for (int i = 0; i < kKeys; ++i) PreferenceStore::SetString("key" + std::to_string(i), tail);
    PreferenceStore::SetFloat("half", static_cast<float>(version % 1000) + 0.5f);
    PreferenceStore::SetInt("version", version);
}

// True while the folder shows a save under way: a temporary file exists, or
// the store file is missing or has changed size.
bool SaveUnderWay(const fs::path& dir, const fs::path& file, std::uintmax_t size) {
    // Size alone is not enough, since two versions of one writer can have equal length, such as
    // 2000001 and 2000002; hence the search for a temporary name first.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
    const auto now = fs::file_size(file, ec);
    return ec || now != size;
}

// Returns -1 when the text is no JSON object with a version. Mixed contents are reported as
// failures but still return the version, so the caller's own checks run too.
int VersionOnDisk(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("version")) {
        ADD_FAILURE() << "the file does not parse as a store (" << text.size() << " bytes)";
        return -1;
    }
    const int version = json["version"].get<int>();
    const std::string tail = std::string(120, static_cast<char>('a' + version % 26)) + std::to_string(version);
    EXPECT_EQ(json.size(), static_cast<std::size_t>(kKeys + 2));
    EXPECT_EQ(json.value("half", 0.0), version % 1000 + 0.5);
    for (int i = 0; i < kKeys; ++i) {
        if (json.value("key" + std::to_string(i), std::string()) != tail) {
            ADD_FAILURE() << "key" << i << " does not belong to version " << version;
            break;
        }
    }
    return version;
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesTheOldOrTheNewStoreNeverAMix) {
    FillVersion(0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PreferenceStore::Save());
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const fs::path file = dir / "preferences.json";

    constexpr int kRounds = 24;
    constexpr int kBase = 1000000;
    int lastVersion = 0;
    int roundsWithNewVersion = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // The child starts with a copy of the parent's store and shares the folder with it. Its
        // loop must end in a kill or in _exit: falling out of it would let a second process go on
        // with the test, and a normal exit would run the parent's exit handlers.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Round 3 writes 3000001, 3000002 and so on, so a version number tells which writer
            // made the file.
            for (int v = round * kBase + 1;; ++v) {
                FillVersion(v);
                if (!PreferenceStore::Save()) _exit(3);
            }
        }
        // Odd rounds wait by the clock: round 3 sleeps half a save time plus 411 microseconds,
        // round 23 nearly four save times plus 3151.
        if (round % 2 == 1) {
            // Timed: from before the first save could finish to several saves in.
            std::this_thread::sleep_for(saveTime * round / 6 + std::chrono::microseconds(137 * round));
        } else {
            // Watched: strike while a save is being written, which is the
            // moment a writer that overwrites in place would leave a cut file.
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            const auto deadline = std::chrono::steady_clock::now() + saveTime * 20 + std::chrono::seconds(2);
            while (!SaveUnderWay(dir, file, size) && std::chrono::steady_clock::now() < deadline) {
            }
            // Rounds 2, 4, 6, 8 and 10 strike 40, 80, 20, 60 and 0 microseconds after detection,
            // so the kill lands at different points of the save.
            std::this_thread::sleep_for(std::chrono::microseconds(20 * (round % 5)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure it can no longer touch the file when it is read
        // below. A writer whose Save failed exits with 3, which WIFSIGNALED tells apart from the
        // kill.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const int version = VersionOnDisk(file);
        ASSERT_GE(version, 0) << "round " << round;
        const bool old = version == lastVersion;
        const bool fromThisWriter = version > round * kBase && version < (round + 1) * kBase;
        EXPECT_TRUE(old || fromThisWriter) << "round " << round << " found version " << version;
        if (fromThisWriter) ++roundsWithNewVersion;
        lastVersion = version;
    }
    EXPECT_GT(roundsWithNewVersion, 0) << "no writer ever finished a save, so nothing was tested";

    // The store itself reads what is on disk without complaint.
    engine::Log::Clear();
    // The parent still holds version 0 from the first fill, so the right answer must come from the
    // file. Temporary files that killed writers may have left must not cause a log line.
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("version"), lastVersion);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace

TEST_F(PreferenceStoreTest, EntriesListEveryValueWithItsType) {
    WriteFile(R"({"coin": 12, "volume": 0.5, "payName": "x"})");
    PreferenceStore::Reload();
    PreferenceStore::SetInt("rainbow", 2);
    const auto entries = PreferenceStore::Entries();
    ASSERT_EQ(entries.size(), 4u);
    // std::get throws when the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<int>(entries.at("coin")), 12);
    EXPECT_FLOAT_EQ(std::get<float>(entries.at("volume")), 0.5f);
    EXPECT_EQ(std::get<std::string>(entries.at("payName")), "x");
    EXPECT_EQ(std::get<int>(entries.at("rainbow")), 2) << "unsaved values count too";
}
