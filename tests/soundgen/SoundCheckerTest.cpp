/*
 * Checks that generated sounds survive being written as WAV files and that the checker reports
 * each kind of defect. Most tests build a tone in memory, write it to a scratch path and read it
 * back, so the checker sees what a real file would hold. Damage is then done at one of three
 * levels: the raw bytes of a file, the decoded samples, or a whole folder with its manifest. The
 * checker answers with a list of problem texts, and the tests look for a fragment in it, after
 * first showing that the undamaged input gives an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CueCatalogue.h"
#include "Sound.h"
#include "SoundChecker.h"
#include "WavFile.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;

// A scratch path of the running test, so tests running side by side never share files.
fs::path Scratch(const std::string& leaf) {
    // There is a current test only while one runs, set-up and tear-down included, so this can't be
    // used to initialise globals. The same leaf asked for twice in one test is the same file.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(testing::TempDir()) /
           ("soundcheck_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + leaf);
}

// A clean test effect: a sine with raised-cosine edges, levelled to -1 dBFS.
Sound CleanTone(double freq, double seconds = 0.2, int channels = 1) {
    Sound s(channels, seconds);
    auto& d = s.Data();
    for (std::size_t i = 0; i < s.Frames(); ++i)
        for (int c = 0; c < channels; ++c)
            d[i * channels + c] = static_cast<float>(std::sin(6.283185307179586 * freq * static_cast<double>(i) / kRate));
    // The fade comes before the levelling, so the peak that is brought to -1 dBFS is the one left
    // after the edges were shaped.
    s.Fade(0.005, 0.005);
    s.Normalise(-1.0);
    return s;
}

// Goes through a real file, which each call in the same test overwrites. The checks are EXPECT
// because ASSERT can't be used in a function that returns a value; after a failure the caller gets
// an empty WavFile.
WavFile Decode(const Sound& s) {
    const fs::path path = Scratch("decode.wav");
    EXPECT_TRUE(WavFile::Write(path.string(), s));
    std::string error;
    auto wav = WavFile::Read(path.string(), error);
    EXPECT_TRUE(wav.has_value()) << error;
    return wav.value_or(WavFile{});
}

// The loop flag chooses which rules for the ends apply. The statistics are dropped, since the
// tests only look at the problems.
std::vector<std::string> Problems(const WavFile& wav, bool loop) {
    SoundChecker::Stats stats;
    return SoundChecker::CheckWav(wav, loop, stats);
}

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "; ";
    return all;
}

TEST(WavFileTest, RoundTripKeepsFormatAndQuantisesSymmetrically) {
    Sound s(2, 0.0);
    s.Resize(3);
    // Three stereo frames make six samples, or 12 bytes after the 44-byte header. Scaling is by
    // 32767 with rounding: 0.5 gives 16383.5 and becomes 16384, 0.25 gives 8191.75 and becomes
    // 8192, and 1.5 and -2 are held at the limits.
    s.Data() = {0.f, 0.5f, -0.5f, 1.5f, -2.f, 0.25f};
    const std::vector<std::uint8_t> bytes = WavFile::Encode(s);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    const WavFile wav = Decode(s);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    // Out-of-range input is held at +-32767, never -32768.
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 8192}));
}

TEST(WavFileTest, RejectsMalformedFiles) {
    const std::vector<std::uint8_t> good = WavFile::Encode(CleanTone(440.0, 0.05));
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* error;
    };
    // The offsets are those of the plain 44-byte header: 20 is the format tag, 28 the byte rate,
    // 32 the block size, 34 the bit depth, 40 the data length. The eight-bit case also sets block
    // size 1 and byte rate 44100 (0xac44, low byte first), so the header agrees with itself and
    // only the depth is left to complain about.
    const std::vector<Case> cases{
        {"not riff", [](auto& b) { b[0] = 'X'; }, "not a RIFF/WAVE"},
        {"truncated", [](auto& b) { b.resize(b.size() - 10); }, "RIFF size"},
        {"float format", [](auto& b) { b[20] = 3; }, "integer PCM"},
        {"eight bit", [](auto& b) { b[34] = 8; b[32] = 1; b[28] = 0x44; b[29] = 0xac; b[30] = 0; }, "not 16-bit"},
        {"data too long", [](auto& b) { b[40] = 0xff; b[41] = 0xff; b[42] = 0xff; }, "past the end"},
        {"bad byte rate", [](auto& b) { b[28] ^= 1; }, "byte rate"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const fs::path path = Scratch("bad.wav");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::string error;
        EXPECT_FALSE(WavFile::Read(path.string(), error).has_value()) << c.name;
        // Matching the message shows that the file was refused for the damage done and not for
        // some other reason.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(SoundCheckerTest, FlagsEachDefectOfAnEffect) {
    // The untouched tone has to pass first; otherwise a problem found below could come from the
    // tone and not from the damage.
    ASSERT_TRUE(Problems(Decode(CleanTone(660.0)), false).empty()) << Joined(Problems(Decode(CleanTone(660.0)), false));
    struct Case {
        const char* name;
        std::function<void(WavFile&)> damage;
        const char* problem;
    };
    // The tone peaks near 29204 (-1 dBFS of 32767). Dividing by 1000 leaves at most 29, and
    // halving leaves about 14602, which is audible but too low. The short case keeps 400 mono
    // samples, about 9 ms, and sets the last to zero so that the cut adds no click of its own.
    const std::vector<Case> cases{
        {"clipped", [](WavFile& w) { w.samples[w.samples.size() / 2] = 32767; }, "full scale"},
        {"clipped negative", [](WavFile& w) { w.samples[w.samples.size() / 3] = -32768; }, "full scale"},
        {"silent", [](WavFile& w) { for (auto& s : w.samples) s = static_cast<std::int16_t>(s / 1000); }, "silent"},
        {"quiet peak", [](WavFile& w) { for (auto& s : w.samples) s = static_cast<std::int16_t>(s / 2); }, "levelled"},
        {"click at start", [](WavFile& w) { w.samples.front() = 2000; }, "starts at 2000"},
        {"click at end", [](WavFile& w) { w.samples.back() = -900; }, "ends at 900"},
        {"too short", [](WavFile& w) { w.samples.resize(400); w.samples.back() = 0; }, "lasts"},
        {"odd rate", [](WavFile& w) { w.rate = 48000; }, "rate 48000"},
    };
    for (const Case& c : cases) {
        WavFile wav = Decode(CleanTone(660.0));
        c.damage(wav);
        const auto problems = Problems(wav, false);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.name << ": " << Joined(problems);
    }
}

// Whole cycles of a 100 Hz sine: the last sample runs straight on into the first.
Sound SineLoop() {
    Sound s(2, 1.0);
    auto& d = s.Data();
    for (std::size_t i = 0; i < s.Frames(); ++i)
        d[2 * i] = d[2 * i + 1] = static_cast<float>(std::sin(6.283185307179586 * 100.0 * static_cast<double>(i) / kRate));
    s.Normalise(-1.0);
    return s;
}

TEST(SoundCheckerTest, LoopMustJoinItsEndToItsStart) {
    // At 44100 Hz one cycle takes 441 samples, so one second holds exactly 100. The last sample
    // lies one step before the zero crossing, at about -416, which is right for a loop but too far
    // from zero for an effect.
    const Sound seamless = SineLoop();
    EXPECT_TRUE(Problems(Decode(seamless), true).empty()) << Joined(Problems(Decode(seamless), true));
    // Not a clean effect, though: it stops mid-swing instead of fading out.
    EXPECT_TRUE(Mentions(Problems(Decode(seamless), false), "not near zero"));

    struct Case {
        const char* name;
        std::size_t cut;      // frames removed from the end
        const char* problem;  // must be reported
        const char* absent;   // must not be reported
    };
    // Cutting 220 of a cycle's 441 samples ends the sound near zero but falling, while the start
    // rises. Cutting 110 ends it near the trough, a large jump back to the start. The peak is
    // still in the remaining cycles, so no level problem may appear.
    const std::vector<Case> cases{
        // Half a cycle off: it ends near zero, but heading the wrong way;
        // only the seam check can tell.
        {"half cycle", 220, "loop seam clicks", "not near zero"},
        {"quarter cycle", 110, "loop seam clicks", "levelled"},
        {"quarter cycle", 110, "ends at", "levelled"},
    };
    for (const Case& c : cases) {
        Sound cut = seamless;
        cut.Resize(seamless.Frames() - c.cut);
        const auto problems = Problems(Decode(cut), true);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.name << ": " << Joined(problems);
        EXPECT_FALSE(Mentions(problems, c.absent)) << c.name << ": " << Joined(problems);
    }
}

// Fills a scratch folder with one passing sound for each cue in the catalogue and a manifest from
// cue name to file name. Tests then spoil files or entries and run the folder check again.
class SoundFolderTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = Scratch("folder");
        // Clears what an interrupted earlier run may have left, so the folder holds only this
        // test's files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        double freq = 200.0;
        double loopFreq = 60.0;
        for (const Cue& cue : CueCatalogue::All()) {
            // Each cue gets its own pitch, because the check also reports files with the same
            // sound. Loop pitches go 90, 120, 150 and so on: whole numbers, so that one second
            // holds whole cycles and the seam joins.
            const Sound s = cue.kind == CueKind::Loop ? Looping(loopFreq += 30.0) : CleanTone(freq);
            ASSERT_TRUE(WavFile::Write((dir_ / std::string(cue.file)).string(), s));
            manifest_[std::string(cue.name)] = std::string(cue.file);
            freq += 37.0;
        }
        WriteManifest();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Needs a whole-number frequency, since the length is fixed at one second and a fraction of a
    // cycle would leave a jump at the seam.
    static Sound Looping(double freq) {
        Sound s(2, 1.0);
        auto& d = s.Data();
        for (std::size_t i = 0; i < s.Frames(); ++i)
            d[2 * i] = d[2 * i + 1] = static_cast<float>(std::sin(6.283185307179586 * freq * static_cast<double>(i) / kRate));
        s.Normalise(-1.0);
        return s;
    }
    // Replaces the whole file with the manifest in memory, so a test that edits manifest_ must
    // call this before the next check to have any effect.
    void WriteManifest() { std::ofstream(dir_ / "manifest.json") << manifest_.dump(2); }
    std::vector<std::string> Check() {
        std::ostringstream report;
        return SoundChecker::CheckFolder(dir_.string(), report);
    }

    fs::path dir_;
    nlohmann::json manifest_;
};

TEST_F(SoundFolderTest, CompleteFolderPasses) { EXPECT_TRUE(Check().empty()) << Joined(Check()); }

TEST_F(SoundFolderTest, FlagsMissingBrokenAndDuplicateEntries) {
    // Each step spoils a different cue, so no report can hide another. Pop loses its entry but
    // keeps its file, while Win keeps its entry and loses its file.
    manifest_.erase("Pop");
    fs::remove(dir_ / "win.wav");
    std::ofstream(dir_ / "swap.wav") << "not a wave file";
    // The set-up already wrote bounce.wav, so without the overwrite option the copy would fail.
    // Land and Bounce now hold identical data.
    fs::copy_file(dir_ / "land.wav", dir_ / "bounce.wav", fs::copy_options::overwrite_existing);
    manifest_["Stray"] = "stray.wav";
    manifest_["Fire"] = "../fire.wav";
    WriteManifest();
    const auto problems = Check();
    EXPECT_TRUE(Mentions(problems, "manifest misses Pop")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "Win (win.wav): cannot open")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "Swap (swap.wav): not a RIFF/WAVE")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "same sound as")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "Stray: not a sound the game knows")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "Fire: unsafe file name")) << Joined(problems);
}

TEST_F(SoundFolderTest, MissingOrBrokenManifestFails) {
    // Opening the stream empties the valid manifest from the set-up, so only this broken text is
    // left.
    std::ofstream(dir_ / "manifest.json") << "{ not json";
    EXPECT_TRUE(Mentions(Check(), "does not parse"));
    fs::remove(dir_ / "manifest.json");
    EXPECT_TRUE(Mentions(Check(), "no manifest.json"));
}

}  // namespace
}  // namespace soundgen
