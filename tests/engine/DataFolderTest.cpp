/*
 * Checks how the data folder is opened, locked against a second process, repaired and written to.
 * DataFolder, PreferenceStore and Log keep process-wide state, so the fixture resets the failure
 * count and log before a test and closes the folder after it. Forked children stand for a second
 * running copy, since the lock is between processes, and they report back through their exit code.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bl-datafolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        DataFolder::ClearSaveFailures();
        engine::Log::Clear();
    }
    void TearDown() override {
        // Closing comes before the deletion, so the next test does not start with this folder
        // still open.
        DataFolder::Close();
        DataFolder::ClearSaveFailures();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Runs `body` in a child process and answers its exit code.
template <typename F>
int InChild(F body) {
    const pid_t pid = ::fork();
    // The child leaves through _exit, which skips exit handlers and static destructors; otherwise
    // it would go on into the test runner's own shutdown and flush output buffered by the parent a
    // second time.
    if (pid == 0) {
        // The child's copy of the parent's lock is not a lock of its own.
        DataFolder::Close();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no real exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DataFolderTest, PathsThatAreNoFolderAreRefused) {
    std::ofstream(dir / "file") << "x";
    // An empty path, a path that is a regular file, and a path that would need a folder inside a
    // regular file.
    for (const fs::path& bad : {fs::path(), dir / "file", dir / "file" / "below"}) {
        SCOPED_TRACE(bad.string());
        const auto r = DataFolder::Open(bad);
        EXPECT_EQ(r.status, DataFolder::Status::Unusable);
        EXPECT_FALSE(r.message.empty());
    }
    // Missing parents are created along the way, so a path that does not exist yet is no error.
    EXPECT_EQ(DataFolder::Open(dir / "made" / "here").status, DataFolder::Status::Ready);
    EXPECT_TRUE(fs::is_directory(dir / "made" / "here"));
}

TEST_F(DataFolderTest, ASecondCopyIsToldAndItsSavesAreRefused) {
    ASSERT_EQ(DataFolder::Open(dir).status, DataFolder::Status::Ready);
    engine::PreferenceStore::Reload();
    engine::PreferenceStore::SetInt("coin", 4);
    ASSERT_TRUE(engine::PreferenceStore::Save());

    // Each failing step has its own exit code from 10 to 13, so the number printed by the parent
    // tells which one broke.
    const int child = InChild([this] {
        const auto r = DataFolder::Open(dir);
        if (r.status != DataFolder::Status::Locked || r.message.find("another copy") == std::string::npos) return 10;
        engine::PreferenceStore::Reload();
        if (engine::PreferenceStore::GetInt("coin") != 4) return 11;  // it still reads
        engine::PreferenceStore::SetInt("coin", 99);
        if (engine::PreferenceStore::Save()) return 12;
        // The count is copied by the fork; SetUp cleared it and the parent's save succeeded, so
        // the 1 is the child's own refused save.
        return DataFolder::SaveFailures() == 1 ? 0 : 13;
    });
    EXPECT_EQ(child, 0);
    // Reloading first makes this a check of what the folder holds, not of the value still in
    // memory.
    engine::PreferenceStore::Reload();
    EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), 4);

    // Once the first copy has gone, the folder is free again.
    DataFolder::Close();
    EXPECT_EQ(InChild([this] { return DataFolder::Open(dir).status == DataFolder::Status::Ready ? 0 : 1; }), 0);
}

TEST_F(DataFolderTest, OpeningFinishesACutGroupAndClearsLeftovers) {
    std::ofstream(dir / "a.txt") << "old";
    std::ofstream(dir / ".a.txt.tmp-abc123") << "new";
    std::ofstream(dir / ".preferences.json.tmp-zzzzzz") << "{";
    // The journal lists the file for a.txt but not the one for preferences.json. Both names also
    // fit the leftover pattern, so the group must be finished before leftovers are cleared, or the
    // new text of a.txt would be deleted.
    std::ofstream(dir / std::string(engine::AtomicFile::kJournalName)) << ".a.txt.tmp-abc123\ta.txt\nend\n";
    ASSERT_EQ(DataFolder::Open(dir).status, DataFolder::Status::Ready);
    std::ifstream in(dir / "a.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(fs::exists(dir / ".preferences.json.tmp-zzzzzz"));
    EXPECT_FALSE(fs::exists(dir / std::string(engine::AtomicFile::kJournalName)));
}

TEST_F(DataFolderTest, TheDeviceIdIsWrittenWholeAndKept) {
    ASSERT_EQ(DataFolder::Open(dir).status, DataFolder::Status::Ready);
    const std::string id = engine::Application::DeviceUniqueIdentifier();
    std::ifstream in(dir / "device-id");
    std::string saved;
    std::getline(in, saved);
    EXPECT_EQ(saved, id);
    // The lock file stays while the folder is open, so it is left out; the one file remaining is
    // device-id, with no temporary file beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != DataFolder::kLockName) ++files;
    EXPECT_EQ(files, 1);
}

}  // namespace
