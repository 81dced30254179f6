#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/net/HttpFetcher.h"
#include "services/promotion/ImageCache.h"

namespace Korb {

// Promotion pictures by address, shown as runtime sprites (engine
// RuntimeSprites): from memory when this run already has them, else from
// the disk cache, else downloaded. A picture is decoded in memory before
// anything is kept; what does not decode is dropped, logged, and never
// written. An address that failed MAX_ATTEMPTS times is not asked again
// this run. Game thread; downloads advance in Poll(), once a frame.
class PromotionImages {
public:
    static constexpr int MAX_ATTEMPTS = 4;
    // The sprite that shows the picture, or "" when there is none.
    using Done = std::function<void(const std::string& sprite)>;

    explicit PromotionImages(std::filesystem::path dataFolder, Velmora::Net::DownloadLimits limits = {});
    ~PromotionImages();

    // The sprite of a picture already in memory, or "".
    std::string Loaded(std::string_view url) const;
    // Runs `done` with the picture's sprite: at once when it is in memory or
    // in the cache, else from the Poll() that ends its download. Several
    // requests for one address share one download.
    void Request(const std::string& url, Done done);
    void Poll();
    // Frees a picture held in memory; the cached file stays.
    void Release(std::string_view url);
    std::size_t Downloading() const { return fetcher_.Active(); }
    const ImageCache& cache() const { return cache_; }

    static std::string SpriteName(std::string_view url);

private:
    bool Show(const std::string& url, std::string_view bytes, std::string* error);
    void Settle(const std::string& url, const std::string& sprite);
    void Failed(const std::string& url, const std::string& why);

    ImageCache cache_;
    Velmora::Net::HttpFetcher fetcher_;
    std::map<std::string, std::string, std::less<>> loaded_;
    std::map<std::string, std::vector<Done>, std::less<>> waiting_;
    std::map<std::string, int, std::less<>> failures_;
};

}  // namespace Korb
