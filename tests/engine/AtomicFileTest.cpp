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
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string Read(std::istream& in) {
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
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
    const fs::path blocked = dir / "taken";
    fs::create_directory(blocked);
    std::ofstream(blocked / "inside") << "x";
    EXPECT_FALSE(AtomicFile::Write(blocked, "data"));
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(FilesIn(), 1);

    EXPECT_FALSE(AtomicFile::Write(dir / "no-such-folder" / "f.txt", "data"));
}

TEST_F(AtomicFileTest, RemoveIsTrueWhenTheFileIsGone) {
    const fs::path file = dir / "f.txt";
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file)) << "already gone";
    fs::create_directory(file);
    EXPECT_FALSE(AtomicFile::Remove(file)) << "a folder is not removed";
}

}  // namespace
