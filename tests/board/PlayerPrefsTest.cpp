/*
 * Checks the typed key-value store PlayerPrefs together with the files it leaves on disk. Values
 * are set in memory, Flush writes them as one line of text, and data.Reload() reads the folder
 * again as a new start would. The tests cover the exact text format, damaged files, failed writes
 * and the encrypted file of older builds, which is read before the plain one. A rule behind many
 * of them is that a file that could not be read in full must survive the next save under another
 * name. The store and its settings are static, so the fixture puts the settings back after each
 * test.
 */
#include "board/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "tests/board/TempDataFolder.h"

using Utilities::PlayerPrefs;
using Value = PlayerPrefs::Value;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The encryption switch and the key prefix belong to the whole process; left set, they would
    // change which file the next test writes and with which key.
    void TearDown() override {
        PlayerPrefs::EnableEncryption(false);
        PlayerPrefs::SetKeyPrefix("");
    }
    // Flushes, then reads the file back as a new start would.
    void FlushAndReload() {
        // A failed assertion leaves only this helper: the reload is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(PlayerPrefs::Flush());
        data.Reload();
    }
    TempDataFolder data;
};

// The older builds' encrypted file, made here the way they made it:
// DES-CBC with PKCS#7 padding, key and IV equal, then Base64.
std::string EncryptLikeOldBuilds(const std::string& text, const std::string& prefix) {
    // The 8-byte DES key is the first four bytes of the prefix followed by the first four of the
    // device identifier, so both must have at least four. A file therefore decrypts only with the
    // same prefix on the same device.
    const std::string& device = engine::Application::DeviceUniqueIdentifier();
    std::uint8_t key[8];
    for (int i = 0; i < 4; ++i) key[i] = static_cast<std::uint8_t>(prefix[i]);
    for (int i = 0; i < 4; ++i) key[4 + i] = static_cast<std::uint8_t>(device[i]);
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    // The padding is 1 to 8 bytes, each holding the padding length. A text of 30 bytes gets two
    // bytes of value 2 and becomes 32; a text that already fills its blocks gets a whole extra
    // block, so the reader can always tell padding from text.
    const std::size_t pad = 8 - plain.size() % 8;
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));

    des_ctx ctx;
    des_set_key(&ctx, key);
    std::vector<std::uint8_t> cipher(plain.size());
    // Nettle's cbc_encrypt overwrites the IV buffer as it goes, so key no longer holds the key
    // afterwards. That does no harm here because des_set_key has already expanded it into ctx. The
    // lambda adapts des_encrypt, which wants a des_ctx pointer, to the untyped context that
    // cbc_encrypt passes.
    cbc_encrypt(
        &ctx,
        [](const void* c, std::size_t n, std::uint8_t* dst, const std::uint8_t* src) {
            des_encrypt(static_cast<const des_ctx*>(c), n, dst, src);
        },
        8, key, plain.size(), cipher.data(), plain.data());
    // The macro gives the exact padded length, for example 44 characters for 32 bytes. The raw
    // encoder writes no terminating zero, so the string needs no extra room.
    std::string out(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(out.data(), cipher.size(), cipher.data());
    return out;
}

TEST_F(PlayerPrefsTest, WritesTheExactLineForASmallStore) {
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetBool("MusicEnable", true);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // An entry is key, value and type name joined by " : ", and entries are joined by " ; " with
    // nothing after the last. Files written earlier depend on this form, so the whole line is
    // compared.
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelStar-1 : 3 : System.Int32 ; MusicEnable : True : System.Boolean");

    PlayerPrefs::SetString("Name", "a:b");
    PlayerPrefs::SetFloat("Speed", 0.1f);
    PlayerPrefs::SetLong("Time", -9000000000);
    PlayerPrefs::SetBool("MusicEnable", false);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // The colon inside the value gets a backslash so that it is not taken for a field separator.
    // The float is written in its short form, 0.1, and the long goes beyond the 32-bit range.
    EXPECT_EQ(data.Read("PlayerPrefs.txt"),
              "LevelStar-1 : 3 : System.Int32 ; MusicEnable : False : System.Boolean ; Name : a\\:b : System.String"
              " ; Speed : 0.1 : System.Single ; Time : -9000000000 : System.Int64");
}

// The texts hold separators, escapes, outer spaces, line ends and even something shaped like an
// entry. Each serves once as a value and once as a key, since both go through the same line of
// text.
TEST_F(PlayerPrefsTest, AnyTextSurvivesAsKeyAndAsValue) {
    const std::vector<std::string> texts = {
        ";", ":", "\\", "\\;", "\\:", "a\\;b:c", " ; ", " : ", "\\\\", "end\\", "", " lead", "trail ",
        "x : y : System.Int32", "two\r\nlines", "\xC3\xA9t\xC3\xA9"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PlayerPrefs::SetString("value-" + std::to_string(i), texts[i]);
        PlayerPrefs::SetInt(texts[i], static_cast<int>(i));
    }
    FlushAndReload();
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
    // 16 texts stored in two ways make 32 entries; fewer would mean that keys ran together, more
    // that one text was split.
    EXPECT_EQ(PlayerPrefs::Entries().size(), 2 * texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(texts[i]));
        EXPECT_EQ(PlayerPrefs::GetString("value-" + std::to_string(i)), texts[i]);
        EXPECT_EQ(PlayerPrefs::GetInt(texts[i]), static_cast<int>(i));
    }
    // Backslash, semicolon and colon each get a backslash in front, so these 6 characters become
    // 9. Escaping the backslash too is what lets a text end in one without swallowing the
    // separator after it.
    EXPECT_EQ(PlayerPrefs::Escape("a\\;b:c"), "a\\\\\\;b\\:c");
}

TEST_F(PlayerPrefsTest, NumbersRoundTripInEveryType) {
    // These values are hard to keep in text: fractions without an exact binary form, negative
    // zero, the smallest and largest floats, and infinity.
    const std::vector<float> floats = {0.1f, 1.0f / 3.0f, -0.0f, 1e20f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    PlayerPrefs::SetInt("imin", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetLong("lmax", std::numeric_limits<std::int64_t>::max());
    FlushAndReload();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float back = PlayerPrefs::GetFloat("f" + std::to_string(i));
        EXPECT_EQ(back, floats[i]);
        // Negative zero compares equal to zero, so a lost sign would pass the check above.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i]));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("imin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("lmax"), std::numeric_limits<std::int64_t>::max());
}

// What a hand-edited or damaged file loads as, and what it logs.
struct FileCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // googletest accepts there.
    const char* name;
    std::string text;
    // The whole store expected after loading, types included: an int 1 does not equal a string or
    // a bool.
    std::map<std::string, Value> entries;
    // The complaints in the order of the pieces in the file, without the notice that the file is
    // kept. Leaving it empty states that the file reads in full.
    std::vector<std::string> log;
};

// Joins the temporary folder and the cleanup of PlayerPrefsTest with the case parameter, so each
// case starts with a fresh fixture.
class PlayerPrefsFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PlayerPrefsFileTest, LoadsWhatItCanAndLogsTheRest) {
    data.Write("PlayerPrefs.txt", GetParam().text);
    data.Reload();
    EXPECT_EQ(PlayerPrefs::Entries(), GetParam().entries);
    // A file that did not read in full also says it will be kept.
    std::vector<std::string> lines = engine::Log::Lines();
    // Takes the notice out of the log and counts it, so a case lists its own complaints only. The
    // count must be 1 when there is a complaint and 0 when there is none.
    const auto kept = std::erase_if(lines, [](const std::string& l) {
        return l.find("could not be read in full; it is kept beside the next save") != std::string::npos;
    });
    EXPECT_EQ(lines, GetParam().log);
    EXPECT_EQ(kept, GetParam().log.empty() ? 0u : 1u);
    // Loading alone does not count as a change, even when pieces were dropped, so a start without
    // new values writes nothing.
    EXPECT_FALSE(PlayerPrefs::HashTableChanged());
}

// A good entry placed beside the damaged pieces, to show that one bad piece does not cost its
// neighbours.
const std::string kOne = "A : 1 : System.Int32";
// The first cases vary line ends, spaces, the byte order mark and empty pieces, which must pass
// without a complaint. The later ones lose a piece or part of it: with five fields the first three
// still count, of two equal keys the first stays, and 3000000000 is refused because an Int32 ends
// at 2147483647. The last case accepts spellings that the store does not write itself.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsFileTest,
    ::testing::Values(
        FileCase{"CrLf", kOne + " ; B : x : System.String\r\n", {{"A", 1}, {"B", std::string("x")}}, {}},
        FileCase{"Lf", kOne + "\n", {{"A", 1}}, {}},
        // Edited on another system: a line end after each " ; ".
        FileCase{"CrLfAfterEachSeparator",
                 kOne + " ; \r\nB : x : System.String ;\r\nC : True : System.Boolean\r\n",
                 {{"A", 1}, {"B", std::string("x")}, {"C", true}},
                 {}},
        FileCase{"ByteOrderMark", "\xEF\xBB\xBF" + kOne, {{"A", 1}}, {}},
        FileCase{"TwoLineEndsAtTheEnd", "B : 2 : System.Int32 ; " + kOne + "\n\n", {{"A", 1}, {"B", 2}}, {}},
        FileCase{"SpacesAroundTheLastType", kOne + "   \t\r\n", {{"A", 1}}, {}},
        FileCase{"EmptyFile", "", {}, {}},
        FileCase{"EmptyPieces", " ;  ; " + kOne + " ; ", {{"A", 1}}, {}},
        FileCase{"EmptyKeyAndValue", " :  : System.String", {{"", std::string()}}, {}},
        FileCase{"UnsupportedType",
                 "D : 1.5 : System.Decimal ; " + kOne,
                 {{"A", 1}},
                 {"Unsupported type: System.Decimal"}},
        FileCase{"TooManyFields",
                 kOne + " : extra : more",
                 {{"A", 1}},
                 {"PlayerPrefs::Deserialize() parameterContent has 5 elements"}},
        FileCase{"TooFewFields",
                 "B : 2 ; " + kOne,
                 {{"A", 1}},
                 {"PlayerPrefs::Deserialize() skipped a piece with 2 elements"}},
        FileCase{"DuplicateKeyFirstWins",
                 kOne + " ; A : 2 : System.Int32",
                 {{"A", 1}},
                 {"PlayerPrefs::Deserialize() kept the first of two entries for A"}},
        FileCase{"ValueNotOfItsType",
                 "N : lots : System.Int32 ; " + kOne + " ; R : 3000000000 : System.Int32",
                 {{"A", 1}},
                 {"PlayerPrefs::Deserialize() cannot read \"lots\" as System.Int32",
                  "PlayerPrefs::Deserialize() cannot read \"3000000000\" as System.Int32"}},
        FileCase{"OtherSpellings",
                 "B : true : System.Boolean ; C : FALSE : System.Boolean ; F : 1E+20 : System.Single ; "
                 "G : +7 : System.Int32",
                 {{"B", true}, {"C", false}, {"F", 1e20f}, {"G", 7}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, UnsupportedEntryReadsAsItsDefault) {
    data.Write("PlayerPrefs.txt", "LevelStar-2 : 3 : System.Decimal");
    data.Reload();
    // The dropped entry counts as missing, so the caller gets its default and not the 3 from the
    // file.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-2", 0), 0);
}

TEST_F(PlayerPrefsTest, ReadsWithADefaultStoreItAndReadsWithoutDoNot) {
    // Reads without a default answer the zero value of their type and add no entry, so the store
    // stays unchanged and the flush below creates no file.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetLong("l"), 0);
    EXPECT_FALSE(PlayerPrefs::GetBool("b"));
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    EXPECT_FALSE(PlayerPrefs::HashTableChanged());
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(data.Exists("PlayerPrefs.txt")) << "nothing changed, nothing written";

    // The answer is the same false as for a missing key, but passing a default stores it. That
    // marks the store as changed, and the next flush writes it.
    EXPECT_FALSE(PlayerPrefs::GetBool("LevelUnlocked-7", false));
    EXPECT_TRUE(PlayerPrefs::HashTableChanged());
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelUnlocked-7 : False : System.Boolean");

    EXPECT_EQ(PlayerPrefs::GetString("Name", "Lin"), "Lin");
    EXPECT_EQ(PlayerPrefs::GetFloat("Speed", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetLong("Time", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1", 3), 3);
    FlushAndReload();
    // Reading without a default after the reload shows that the defaults passed above were really
    // saved.
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Lin");
    EXPECT_EQ(PlayerPrefs::GetFloat("Speed"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetLong("Time"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1", 0), 3) << "a stored value wins over the default";
}

TEST_F(PlayerPrefsTest, AskingForAnotherTypeAnswersTheDefaultAndKeepsTheValue) {
    PlayerPrefs::SetInt("LevelStar-1", 2);
    // The key exists with another type, so the default is returned but, unlike for a missing key,
    // not stored. Storing it would overwrite the 2 with a bool.
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelStar-1", true));
    EXPECT_EQ(PlayerPrefs::GetString("LevelStar-1", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetLong("LevelStar-1"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 2);
    EXPECT_TRUE(engine::Log::Contains("holds a System.Int32, not a System.Boolean"));
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFile) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    FlushAndReload();
    EXPECT_FALSE(PlayerPrefs::HashTableChanged());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // A deletion must mark the store as changed like a new value does; otherwise the flush would
    // skip the write and the key would return at the next start.
    EXPECT_TRUE(PlayerPrefs::HashTableChanged());
    FlushAndReload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    FlushAndReload();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    // An emptied store writes an empty file, so the old entries cannot come back from disk.
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "");
}

TEST_F(PlayerPrefsTest, FailedFlushLogsKeepsTheValuesAndTriesAgain) {
    PlayerPrefs::SetInt("LevelStar-1", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // A folder where the file should be: no rename can replace it, even as root.
    std::filesystem::remove(data / "PlayerPrefs.txt");
    std::filesystem::create_directory(data / "PlayerPrefs.txt");
    PlayerPrefs::SetInt("LevelStar-1", 3);
    // Drops earlier lines, so the exact comparison below sees only what the failed flush logs.
    engine::Log::Clear();

    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_THAT(engine::Log::Lines(), ::testing::ElementsAre("PlayerPrefs::Flush() opening file for writing failed: " +
                                                             (data / "PlayerPrefs.txt").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
    // The new text goes to a temporary file first, and a failed rename must not leave that file
    // behind.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    std::filesystem::remove(data / "PlayerPrefs.txt");
    // Nothing was set since the failure, so this write happens only because the failed flush left
    // the store marked as changed.
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelStar-1 : 3 : System.Int32");
}

// Names in the data folder that begin with `prefix`.
std::vector<std::string> FilesStartingWith(const TempDataFolder& data, const std::string& prefix) {
    // The order of a directory listing is not fixed, so callers should rely on the count or on a
    // single match.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().starts_with(prefix)) names.push_back(e.path().filename().string());
    return names;
}

TEST_F(PlayerPrefsTest, AFileReadOnlyInPartIsKeptBesideTheNewOne) {
    const std::string text = "LevelStar-2 : 3 : System.Decimal ; LevelStar-1 : 2 : System.Int32";
    data.Write("PlayerPrefs.txt", text);
    data.Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 2);
    PlayerPrefs::SetInt("LevelStar-3", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());

    // The end of the kept file's name varies, so it is looked up by its beginning.
    const auto kept = FilesStartingWith(data, "PlayerPrefs.txt.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(data.Read(kept[0]), text);
    // LevelStar-2 could not be read and is missing from the new file; the kept copy is now the one
    // place that holds it.
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelStar-1 : 2 : System.Int32 ; LevelStar-3 : 1 : System.Int32");
    EXPECT_TRUE(engine::Log::Contains("kept the unreadable")) << ::testing::PrintToString(engine::Log::Lines());

    // Kept once: the new file reads in full, so the next flush keeps nothing more.
    PlayerPrefs::SetInt("LevelStar-4", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(FilesStartingWith(data, "PlayerPrefs.txt.unreadable-").size(), 1u);
}

TEST_F(PlayerPrefsTest, AnEncryptedFileThatDoesNotDecryptHereIsKeptNotDeleted) {
    // Another device's key: its progress must outlive our next save. With a
    // wrong key, about one file in 256 still ends in valid padding; that one
    // must not be taken for a store of garbage either.
    const std::string text = "LevelStar-4 : 3 : System.Int32";
    const auto ours = PlayerPrefs::EncryptionKey();
    std::string failsPadding, passesPadding;
    // Tries prefix after prefix and sorts the ciphers by whether our key yields valid padding. It
    // stops once there is one of each kind, as a passing one is rare.
    for (int i = 0; i < 256 * 64 && (failsPadding.empty() || passesPadding.empty()); ++i) {
        // The first two characters differ from those of the built-in prefix, so none of these keys
        // equals ours. The last two change with i to give new keys.
        const std::string prefix = {'Z', 'z', static_cast<char>('0' + i % 64), static_cast<char>('0' + i / 64 % 64)};
        const std::string cipher = EncryptLikeOldBuilds(text, prefix);
        (PlayerPrefs::DecryptText(cipher, ours) ? passesPadding : failsPadding) = cipher;
    }
    // Without one cipher of each kind the loop below would test an empty file instead of a foreign
    // one.
    ASSERT_FALSE(passesPadding.empty());
    ASSERT_FALSE(failsPadding.empty());

    for (const std::string& cipher : {failsPadding, passesPadding}) {
        SCOPED_TRACE(PlayerPrefs::DecryptText(cipher, ours) ? "padding passes" : "padding fails");
        // Clears the files of the round before; its kept copy would otherwise make the count of 1
        // below fail.
        for (const auto& name : FilesStartingWith(data, ""))
            if (name != "device-id") std::filesystem::remove(data / name);
        data.Write("AdvancedPlayerPrefs.txt", cipher);
        // The plain file lies beside the foreign one, so the load has something to fall back to
        // once it has refused the cipher.
        data.Write("PlayerPrefs.txt", "LevelStar-1 : 1 : System.Int32");
        data.Reload();
        EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_EQ(PlayerPrefs::Entries().size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 1);

        PlayerPrefs::SetInt("LevelStar-2", 2);
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_FALSE(data.Exists("AdvancedPlayerPrefs.txt"));  // no longer read before the plain file
        const auto kept = FilesStartingWith(data, "AdvancedPlayerPrefs.txt.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        // The copy must match byte for byte, or the device that owns the key could no longer
        // decrypt it.
        EXPECT_EQ(data.Read(kept[0]), cipher);
        EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelStar-1 : 1 : System.Int32 ; LevelStar-2 : 2 : System.Int32");
    }
}

TEST_F(PlayerPrefsTest, NothingIsWrittenWhenNothingChanged) {
    data.Write("PlayerPrefs.txt", "LevelStar-1 : 1 : System.Int32");
    data.Reload();
    // Returns the inode number of the file at this path. A replacement is created while the old
    // file still exists, so the two cannot share a number.
    const auto inode = [this] {
        struct stat st {};
        ::stat((data / "PlayerPrefs.txt").c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    // A write replaces the file, so a new inode would show it.
    PlayerPrefs::SetInt("LevelStar-1", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1", 0), 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // The value goes from 1 to 2 and back before the flush, so what counts is the difference from
    // the saved state, not the number of calls.
    PlayerPrefs::SetInt("LevelStar-1", 2);
    PlayerPrefs::SetInt("LevelStar-1", 1);  // and back
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(inode(), before);
    EXPECT_FALSE(PlayerPrefs::HashTableChanged());

    PlayerPrefs::SetInt("LevelStar-1", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_NE(inode(), before);
    EXPECT_FALSE(PlayerPrefs::HashTableChanged());  // clean again once written
}

TEST_F(PlayerPrefsTest, UnreadableFileIsLoggedAndTheStoreStartsEmpty) {
    // A folder under the file's name exists but cannot be read as a file, which must be told apart
    // from a missing file: that one is no error and logs nothing.
    std::filesystem::create_directory(data / "PlayerPrefs.txt");
    data.Reload();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    EXPECT_THAT(engine::Log::Lines(), ::testing::ElementsAre("PlayerPrefs: cannot read " +
                                                             (data / "PlayerPrefs.txt").string() +
                                                             "; it is kept beside the next save"));
}

TEST_F(PlayerPrefsTest, FlushReplacesTheFileInsteadOfRewritingIt) {
    data.Write("PlayerPrefs.txt", "LevelStar-1 : 1 : System.Int32");
    data.Reload();
    std::ifstream before(data / "PlayerPrefs.txt", std::ios::binary);  // holds the old file open
    PlayerPrefs::SetInt("LevelStar-1", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());

    // The stream still refers to the old file and is read only after the flush. A rename leaves
    // that content whole, whereas writing in place would have changed it.
    const std::string old{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};
    EXPECT_EQ(old, "LevelStar-1 : 1 : System.Int32") << "the old file was truncated in place";
    EXPECT_EQ(data.Read("PlayerPrefs.txt"), "LevelStar-1 : 3 : System.Int32");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data.path())) ++files;
    // Only the new file remains: the temporary one was renamed, and the old one had been read in
    // full, so no copy of it is kept.
    EXPECT_EQ(files, 1);
}

TEST_F(PlayerPrefsTest, EncryptedFileIsReadOnceThenReplacedByThePlainFile) {
    data.Write("AdvancedPlayerPrefs.txt",
               EncryptLikeOldBuilds("LevelStar-4 : 2 : System.Int32 ; Rated : True : System.Boolean\r\n", "BLpp"));
    // The two files disagree on purpose: an answer of 2 below proves that the encrypted one was
    // read.
    data.Write("PlayerPrefs.txt", "LevelStar-4 : 1 : System.Int32");  // older than the encrypted one
    data.Reload();
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-4"), 2);
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated"));

    // Gives the flush something to write, as an unchanged store is not saved.
    PlayerPrefs::SetInt("LevelStar-5", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // The encrypted file has to go, because it is read first and would hide the newer plain file
    // at the next start.
    EXPECT_FALSE(data.Exists("AdvancedPlayerPrefs.txt"));
    // Entries are written in key order, not in the order they were set: LevelStar-5 came last but
    // stands before Rated.
    EXPECT_EQ(data.Read("PlayerPrefs.txt"),
              "LevelStar-4 : 2 : System.Int32 ; LevelStar-5 : 1 : System.Int32 ; Rated : True : System.Boolean");
    data.Reload();
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-4"), 2);
}

TEST_F(PlayerPrefsTest, KeyPrefixComesFromTheSettingOrTheEnvironment) {
    const std::string text = "LevelStar-9 : 3 : System.Int32";
    // The prefix must be set before the reload, since the key is needed while the file is being
    // read.
    PlayerPrefs::SetKeyPrefix("Zq9!");
    data.Write("AdvancedPlayerPrefs.txt", EncryptLikeOldBuilds(text, "Zq9!"));
    data.Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-9"), 3);

    // Seven characters are refused and the former prefix stays in use.
    PlayerPrefs::SetKeyPrefix("toolong");
    EXPECT_EQ(PlayerPrefs::KeyPrefix(), "Zq9!");

    PlayerPrefs::SetKeyPrefix("");
    // With the setting cleared, the environment variable supplies the prefix.
    setenv("BL_PREFS_KEY_PREFIX", "EnvK", 1);
    EXPECT_EQ(PlayerPrefs::KeyPrefix(), "EnvK");
    data.Write("AdvancedPlayerPrefs.txt", EncryptLikeOldBuilds(text, "EnvK"));
    data.Reload();
    // The variable belongs to the whole process, so it is removed before the checks. The last
    // check then finds the built-in prefix, which shows that the environment is looked up again
    // and not remembered.
    unsetenv("BL_PREFS_KEY_PREFIX");
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-9"), 3);
    EXPECT_EQ(PlayerPrefs::KeyPrefix(), "BLpp");
}

TEST_F(PlayerPrefsTest, UnreadableEncryptedFileFallsBackToThePlainFile) {
    data.Write("PlayerPrefs.txt", "LevelStar-1 : 1 : System.Int32");
    // Three ways to fail: a cipher made with another key, text that is not Base64, and four Base64
    // characters, which give three bytes and so no whole 8-byte DES block.
    for (const std::string& bad : {EncryptLikeOldBuilds("LevelStar-1 : 3 : System.Int32", "Nope"),
                                   std::string("not base64 at all!"), std::string("QUJD")}) {
        SCOPED_TRACE(bad);
        data.Write("AdvancedPlayerPrefs.txt", bad);
        // Cleared in each round, so the check for the message cannot be met by a line from the
        // round before.
        engine::Log::Clear();
        data.Reload();
        EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 1);
        EXPECT_TRUE(engine::Log::Contains("cannot decrypt"));
    }
}

TEST_F(PlayerPrefsTest, EncryptionWhenSwitchedOnWritesTheEncryptedFileOnly) {
    PlayerPrefs::SetInt("LevelStar-1", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetString("Name", "x;y");
    ASSERT_TRUE(PlayerPrefs::Flush());
    // Only one of the two files may remain; a plain copy left behind would also keep readable what
    // was meant to be encrypted.
    EXPECT_FALSE(data.Exists("PlayerPrefs.txt"));
    // The IV is the key and not random, so equal text gives equal output and the whole file can be
    // compared. It also shows that escaping comes before encryption.
    EXPECT_EQ(data.Read("AdvancedPlayerPrefs.txt"),
              EncryptLikeOldBuilds("LevelStar-1 : 2 : System.Int32 ; Name : x\\;y : System.String", "BLpp"));
    data.Reload();
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "x;y");
}

}  // namespace
