#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Net {

// How far one download may go.
struct DownloadLimits {
    std::size_t maxBytes = 2 * 1024 * 1024;
    std::chrono::milliseconds timeout{10000};  // for the whole download, redirects included
    int maxRedirects = 3;
};

// Downloads outside files (promotion pictures) without holding up the
// frame: transfers run inside libcurl's multi interface and advance when
// Poll() is called, once a frame, on the game thread. No thread of ours.
//
// Only https is fetched, and http from 127.0.0.1 (a server on this very
// machine: the tests' and a developer's). Redirects are followed by hand,
// each new address checked by the same rule, at most maxRedirects of them.
// A body larger than maxBytes or a download longer than the timeout is cut
// off and fails. Bodies are never decompressed.
//
// This folder is the only code that includes libcurl.
class HttpFetcher {
public:
    struct Result {
        bool ok = false;
        std::string body;
        std::string error;  // why it failed, for a log line
        std::string url;    // the address finally fetched
    };
    using Done = std::function<void(Result)>;

    explicit HttpFetcher(DownloadLimits limits = {});
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    // Starts a download; `done` runs from a later Poll(), never inside this
    // call, also when the address is refused.
    void Fetch(std::string url, Done done);
    // Moves every transfer on and runs `done` for those that ended.
    void Poll();
    std::size_t Active() const;
    const DownloadLimits& limits() const { return limits_; }

    // https, or http to 127.0.0.1; a well-formed address either way.
    static bool IsAllowedUrl(std::string_view url);

private:
    struct Transfer;
    void Start(std::unique_ptr<Transfer> t);
    void Finish(Transfer& t, int curlCode);

    DownloadLimits limits_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Done, Result>> ready_;  // refused before they started
};

}  // namespace Velmora::Net
