/*
 * Supplies promotion pictures as runtime sprites, trying memory first, then the file cache, then
 * the network. Request answers at once from the first two; otherwise the callback waits until the
 * download ends, and Settle passes the waiting callbacks the sprite's name, or "" on failure. The
 * loaded, waiting and failure records are all keyed by address. Poll has to keep being called for
 * downloads to advance.
 */
#include "services/promotion/PromotionImages.h"

#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/RuntimeSprites.h"
#include "services/JsonText.h"

namespace Korb {

PromotionImages::PromotionImages(std::filesystem::path dataFolder, Velmora::Net::DownloadLimits limits)
    : cache_(std::move(dataFolder)), fetcher_(limits) {}

PromotionImages::~PromotionImages() {
    // The sprites are registered in engine::RuntimeSprites, outside this object, so they are
    // removed by name.
    for (const auto& [url, sprite] : loaded_) engine::RuntimeSprites::Remove(sprite);
}

std::string PromotionImages::SpriteName(std::string_view url) { return "promotion/" + ImageCache::Sha256Hex(url); }

std::string PromotionImages::Loaded(std::string_view url) const {
    const auto it = loaded_.find(url);
    return it == loaded_.end() ? std::string() : it->second;
}

bool PromotionImages::Show(const std::string& url, std::string_view bytes, std::string* error) {
    auto picture = engine::ImageDecoder::Decode(bytes, error);
    if (!picture) return false;
    const std::string sprite = SpriteName(url);
    engine::RuntimeSprites::Set(sprite, std::move(*picture));
    loaded_[url] = sprite;
    return true;
}

void PromotionImages::Request(const std::string& url, Done done) {
    if (std::string sprite = Loaded(url); !sprite.empty()) {
        if (done) done(sprite);
        return;
    }
    if (const auto f = failures_.find(url); f != failures_.end() && f->second >= MAX_ATTEMPTS) {
        if (done) done("");
        return;
    }
    // A download for this address is already under way; joining its list avoids a second fetch.
    if (auto w = waiting_.find(url); w != waiting_.end()) {
        w->second.push_back(std::move(done));
        return;
    }
    if (auto bytes = cache_.Read(url)) {
        std::string why;
        if (Show(url, *bytes, &why)) {
            if (done) done(loaded_[url]);
            return;
        }
        engine::Log::Write("A cached promotion picture no longer decodes (" + why + "); fetching it again");
        cache_.Remove(url);
    }
    waiting_[url].push_back(std::move(done));
    fetcher_.Fetch(url, [this, url](Velmora::Net::HttpFetcher::Result r) {
        if (!r.ok) return Failed(url, r.error);
        std::string why;
        if (!Show(url, r.body, &why)) return Failed(url, why);
        // Written only after Show has decoded the bytes, so an undecodable download never enters
        // the cache.
        cache_.Write(url, r.body);
        Settle(url, loaded_[url]);
    });
}

void PromotionImages::Poll() { fetcher_.Poll(); }

void PromotionImages::Failed(const std::string& url, const std::string& why) {
    // Once this count reaches MAX_ATTEMPTS, Request answers "" without fetching again.
    ++failures_[url];
    engine::Log::Write("Promotion picture " + Velmora::Common::JsonText::Excerpt(url, 120) + " not shown: " + why);
    Settle(url, "");
}

void PromotionImages::Settle(const std::string& url, const std::string& sprite) {
    const auto it = waiting_.find(url);
    if (it == waiting_.end()) return;
    // Moved out and erased before the calls, so a callback that requests the same address again
    // does not change the list being walked.
    std::vector<Done> callbacks = std::move(it->second);
    waiting_.erase(it);
    for (auto& done : callbacks)
        if (done) done(sprite);
}

void PromotionImages::Release(std::string_view url) {
    const auto it = loaded_.find(url);
    if (it == loaded_.end()) return;
    // Only the sprite goes; the cache is not touched, so a later Request can try it before
    // downloading.
    engine::RuntimeSprites::Remove(it->second);
    loaded_.erase(it);
}

}  // namespace Korb
