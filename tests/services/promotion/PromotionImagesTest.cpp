// Promotion pictures against a real web server on 127.0.0.1: downloaded
// once, kept in the cache under a hashed name, and every kind of bad answer
// leaving nothing behind but a log line.
#include "services/promotion/PromotionImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/RuntimeSprites.h"
#include "tests/services/ServicesTest.h"
#include "tests/services/promotion/LocalServer.h"
#include "tests/services/promotion/PictureDecoder.h"

namespace {

using Korb::PromotionImages;

// Gives each test its own web server and a cache folder under data(), so the counts of requests
// and files start at zero.
class PromotionImagesTest : public ServicesTest {
protected:
    // A skip raised in SetUp() keeps the test's body from running, so a build without the decoder
    // reports these tests as skipped and not as failed.
    void SetUp() override { InstallPictureDecoder(); }
    // The sprites are global and would still be there for the next test.
    ~PromotionImagesTest() override { engine::RuntimeSprites::Clear(); }

    static Velmora::Net::DownloadLimits QuickLimits() {
        Velmora::Net::DownloadLimits l;
        l.timeout = std::chrono::milliseconds(1500);  // the slow page takes 3 s
        return l;
    }
    // Asks for one picture and polls until the answer: the sprite, or "".
    static std::optional<std::string> Fetch(PromotionImages& images, const std::string& url) {
        // Three outcomes are kept apart: no value means that no answer came in time, an empty text
        // that the picture was refused, and anything else is the sprite's name.
        std::optional<std::string> got;
        images.Request(url, [&got](const std::string& sprite) { got = sprite; });
        // Well above the 1.5 s limit of a download, so a page that times out still has its answer
        // delivered here.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!got && std::chrono::steady_clock::now() < until) {
            images.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }
    static std::string LogText() {
        std::string all;
        for (const auto& line : engine::Log::Lines()) all += line + "\n";
        return all;
    }
    std::size_t CachedFiles() const {
        std::error_code ec;
        const auto dir = data() / Korb::ImageCache::FOLDER;
        std::size_t n = 0;
        // With the error code, a folder that does not exist yet gives an empty walk, and so a
        // count of 0, instead of an exception.
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    LocalServer server;
};

TEST_F(PromotionImagesTest, AnIconDownloadsOnceAndComesFromTheCacheTheNextTime) {
    ASSERT_TRUE(server.ok());
    const std::string url = server.Url("/icon.png");
    {
        // Lives in a block of its own, so it is gone before nextRun is made, as it would be after
        // the game has been closed.
        PromotionImages images(data(), QuickLimits());
        const auto sprite = Fetch(images, url);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(*sprite, PromotionImages::SpriteName(url));
        const engine::DecodedImage* picture = engine::RuntimeSprites::Find(*sprite);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 4);
        EXPECT_EQ(picture->height, 3);
        // The first byte of the first pixel. Its value shows that the picture was really decoded,
        // with red leading.
        EXPECT_EQ(picture->rgba[0], 200);  // red
        EXPECT_EQ(Fetch(images, url), sprite);  // in memory now
    }
    // The file's name is the address's hash, nothing of its text.
    const auto file = data() / Korb::ImageCache::FOLDER / (Korb::ImageCache::Sha256Hex(url) + ".img");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(CachedFiles(), 1u);

    PromotionImages nextRun(data(), QuickLimits());
    std::string sprite;
    // There is no Poll() here, so the callback has to run inside Request() itself.
    nextRun.Request(url, [&sprite](const std::string& s) { sprite = s; });  // answered at once
    EXPECT_FALSE(sprite.empty());
    // Three requests in all, and a single one reached the server.
    EXPECT_EQ(server.Hits("/icon.png"), 1);
}

TEST_F(PromotionImagesTest, EveryBadAnswerLeavesNoPictureNoFileAndALogLine) {
    ASSERT_TRUE(server.ok());
    struct Case {
        std::string path;
        std::string why;
    };
    // The reasons are matched against the log text. 2097152 bytes are 2 MiB (2 x 1024 x 1024).
    for (const Case& c : {Case{"/missing.png", "HTTP 404"}, Case{"/big.png", "larger than 2097152 bytes"},
                          Case{"/slow.png", "timed out"}, Case{"/loop-a.png", "more than 3 redirects"},
                          Case{"/text.png", "not a PNG or JPEG picture"},
                          Case{"/away.png", "not an https address"}}) {
        engine::Log::Clear();
        // A new object for each case, so that no state of an earlier download plays a part.
        PromotionImages images(data(), QuickLimits());
        const std::string url = server.Url(c.path);
        EXPECT_EQ(Fetch(images, url), std::optional<std::string>("")) << c.path;
        EXPECT_FALSE(engine::RuntimeSprites::Has(PromotionImages::SpriteName(url))) << c.path;
        EXPECT_TRUE(engine::Log::Contains("not shown: " + c.why)) << c.path << "\n" << LogText();
        EXPECT_EQ(CachedFiles(), 0u) << c.path;
    }
    // The loop's first page: asked for first and after the second redirect;
    // the third leads to the other page, and there it stops.
    EXPECT_EQ(server.Hits("/loop-a.png"), 2);
}

TEST_F(PromotionImagesTest, ARedirectWithinTheLimitIsFollowed) {
    ASSERT_TRUE(server.ok());
    PromotionImages images(data(), QuickLimits());
    const auto sprite = Fetch(images, server.Url("/moved.png"));
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->empty());
    // The target has a path of its own, so its count shows that the redirect was really followed.
    EXPECT_EQ(server.Hits("/icon-moved.png"), 1);
}

TEST_F(PromotionImagesTest, OnlyHttpsOrTheMachinesOwnHttpIsEverAskedFor) {
    using Velmora::Net::HttpFetcher;
    // Plain http is allowed for the machine itself, which is what lets these tests use their local
    // server.
    for (const char* ok : {"https://example.org/a.png", "http://127.0.0.1:8080/a.png"})
        EXPECT_TRUE(HttpFetcher::IsAllowedUrl(ok)) << ok;
    // The host has to match as a whole: 127.0.0.1.example.org starts like the local address but
    // names another machine. The ftp address shows that being local does not excuse another
    // scheme. A space inside the host, an empty text and a bare file name are refused as well.
    for (const char* refused : {"http://example.org/a.png", "file:///etc/passwd", "ftp://127.0.0.1/a.png",
                                "http://127.0.0.1.example.org/a.png", "https://exa mple.org/a.png", "", "icon.png",
                                "javascript:alert(1)"})
        EXPECT_FALSE(HttpFetcher::IsAllowedUrl(refused)) << refused;
}

TEST_F(PromotionImagesTest, AnAddressThatKeepsFailingIsGivenUpForTheRun) {
    ASSERT_TRUE(server.ok());
    PromotionImages images(data(), QuickLimits());
    const std::string url = server.Url("/missing.png");
    // One object throughout, since it is what counts the failures. The last two requests still get
    // their empty answer, but without asking the server, so its count stops at MAX_ATTEMPTS.
    for (int i = 0; i < PromotionImages::MAX_ATTEMPTS + 2; ++i) EXPECT_EQ(Fetch(images, url), std::optional<std::string>(""));
    EXPECT_EQ(server.Hits("/missing.png"), PromotionImages::MAX_ATTEMPTS);
}

}  // namespace
