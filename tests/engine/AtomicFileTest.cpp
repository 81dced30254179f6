/*
 * Checks that a file on disk is either replaced whole or left as it was, with each test working in
 * a fresh temporary folder. The tests build a folder state by hand, call the static functions,
 * then read the files back and count the folder's entries to catch strays. A group of files
 * depends on a journal that says which temporary file becomes which target, so the recovery tests
 * write by hand the journal and temporary files that an interrupted writer leaves.
 */
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bl-atomic-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp writes the chosen name over the X's in place, so the path is taken from the
        // pattern after the call.
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so a failed cleanup cannot fail a test that has
        // passed.
        fs::remove_all(dir, ec);
    }
    static std::string Read(std::istream& in) {
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts direct entries, hidden ones included; a subfolder counts as one whatever it holds.
    int FilesIn() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileWithoutTouchingTheOldOne) {
    const fs::path file = dir / "save.txt";
    std::ofstream(file) << "old content";
    // A mode unlike the usual 0644 or 0600 of a new file, so the check below shows that the bits
    // were carried over.
    chmod(file.c_str(), 0640);
    // A reader that opened the old file keeps reading the old bytes: the new
    // content went to another file that was renamed over it.
    std::ifstream reader(file, std::ios::binary);

    const std::string big(100000, 'n');
    ASSERT_TRUE(AtomicFile::Write(file, big));
    EXPECT_EQ(Read(reader), "old content");
    std::ifstream now(file, std::ios::binary);
    EXPECT_EQ(Read(now), big);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's mode is kept";
    EXPECT_EQ(FilesIn(), 1) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, FailuresLeaveTheTargetAndNoTempFile) {
    // A file cannot be renamed over a folder, so the write fails at its target rather than for
    // lack of a place to write.
    const fs::path blocked = dir / "taken";
    fs::create_directory(blocked);
    std::ofstream(blocked / "inside") << "x";
    EXPECT_FALSE(AtomicFile::Write(blocked, "data"));
    EXPECT_TRUE(fs::is_directory(blocked));
    // The one entry is the folder itself; a forgotten temporary file would make it two.
    EXPECT_EQ(FilesIn(), 1);

    // Write does not create a missing parent folder, it reports failure.
    EXPECT_FALSE(AtomicFile::Write(dir / "no-such-folder" / "f.txt", "data"));
}

TEST_F(AtomicFileTest, RemoveIsTrueWhenTheFileIsGone) {
    const fs::path file = dir / "f.txt";
    // Empty content still has to create the file.
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file)) << "already gone";
    // The folder is empty on purpose: std::filesystem::remove would delete it, so Remove has to
    // tell files from folders.
    fs::create_directory(file);
    EXPECT_FALSE(AtomicFile::Remove(file)) << "a folder is not removed";
}

}  // namespace

namespace {

// The temporary stream is closed at the end of the statement, so the text can be read back as soon
// as this returns.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AtomicFileTest, GroupWriteReplacesEveryFileAndLeavesNoJournal) {
    WriteText(dir / "a.txt", "old a");
    WriteText(dir / "b.json", "old b");
    ASSERT_TRUE(AtomicFile::WriteGroup({{dir / "a.txt", "new a"}, {dir / "b.json", "new b"}}));
    EXPECT_EQ(ReadText(dir / "a.txt"), "new a");
    EXPECT_EQ(ReadText(dir / "b.json"), "new b");
    EXPECT_EQ(FilesIn(), 2);
    // Files of two folders cannot be one unit.
    fs::create_directory(dir / "sub");
    EXPECT_FALSE(AtomicFile::WriteGroup({{dir / "a.txt", "x"}, {dir / "sub/c", "y"}}));
    // The first entry would have been valid alone, so this shows the group is refused before any
    // of it is replaced.
    EXPECT_EQ(ReadText(dir / "a.txt"), "new a");
}

TEST_F(AtomicFileTest, AGroupCutShortAfterItsJournalIsFinishedAtTheNextStart) {
    // What a writer killed between its first and second rename leaves: a
    // journal, one file already new, the other's temporary file waiting.
    WriteText(dir / "a.txt", "new a");
    WriteText(dir / "b.json", "old b");
    WriteText(dir / ".b.json.tmp-Xy12ab", "new b");
    // Each journal line is a temporary name, a tab and its target; "end" closes the list. The
    // temporary file for a.txt is gone because its rename already happened, so recovery must pass
    // over that line and still finish b.json.
    WriteText(dir / std::string(AtomicFile::kJournalName),
              ".a.txt.tmp-Qw34cd\ta.txt\n.b.json.tmp-Xy12ab\tb.json\nend\n");
    AtomicFile::RecoverGroup(dir);
    EXPECT_EQ(ReadText(dir / "a.txt"), "new a");
    EXPECT_EQ(ReadText(dir / "b.json"), "new b");
    EXPECT_EQ(FilesIn(), 2);

    // A journal without its end line was never put in place by a writer.
    WriteText(dir / ".b.json.tmp-Zz99zz", "newer b");
    WriteText(dir / std::string(AtomicFile::kJournalName), ".b.json.tmp-Zz99zz\tb.json\n");
    AtomicFile::RecoverGroup(dir);
    EXPECT_EQ(ReadText(dir / "b.json"), "new b");
    // Nor may a journal move anything outside its folder.
    WriteText(dir / std::string(AtomicFile::kJournalName), ".b.json.tmp-Zz99zz\t../escaped\nend\n");
    AtomicFile::RecoverGroup(dir);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escaped"));
    // A refused journal is removed too, so it does not come up again at the next start.
    EXPECT_FALSE(fs::exists(dir / std::string(AtomicFile::kJournalName)));
}

TEST_F(AtomicFileTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    for (const char* name : {".PlayerPrefs.txt.tmp-a1B2c3", ".preferences.json.tmp-ZZZZZZ", ".device-id.tmp-000000"})
        WriteText(dir / name, "cut short");
    // Each name misses the leftover pattern (dot, target name, ".tmp-", six characters) in one
    // way: no marker at all, no target name before the marker, no leading dot, and a suffix of
    // eight characters.
    for (const char* name : {"PlayerPrefs.txt", ".tmp-abcdef", "notes.tmp-abcdef", ".x.tmp-toolong1"})
        WriteText(dir / name, "kept");
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir), 3);
    EXPECT_EQ(FilesIn(), 4);
}

TEST_F(AtomicFileTest, KeepAsideLeavesTheFileAndACopyBesideIt) {
    WriteText(dir / "PlayerPrefs.txt", "what we could not read");
    const auto first = AtomicFile::KeepAside(dir / "PlayerPrefs.txt");
    const auto second = AtomicFile::KeepAside(dir / "PlayerPrefs.txt");
    ASSERT_TRUE(first && second);
    // Keeping the same file twice must give two names, or the second copy would overwrite the
    // first.
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->filename().string().starts_with("PlayerPrefs.txt.unreadable-")) << *first;
    EXPECT_EQ(ReadText(*first), "what we could not read");
    EXPECT_EQ(ReadText(dir / "PlayerPrefs.txt"), "what we could not read");
    // The kept copy is not touched by a later write of the original.
    ASSERT_TRUE(AtomicFile::Write(dir / "PlayerPrefs.txt", "new"));
    EXPECT_EQ(ReadText(*first), "what we could not read");
    // With no source file there is nothing to keep, and the result is empty.
    EXPECT_FALSE(AtomicFile::KeepAside(dir / "missing"));
}

}  // namespace
