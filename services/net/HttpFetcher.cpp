/*
 * Runs downloads on one libcurl multi handle that moves only when the caller polls. Fetch fixes a
 * deadline and passes a Transfer to Start, which either attaches it to the multi handle and keeps
 * it in transfers_, or queues a refusal in ready_. Poll answers the refusals, lets libcurl work,
 * and gives each ended transfer to Finish. Finish runs the callback, or sends a redirect back
 * through Start under the same deadline.
 */
#include "services/net/HttpFetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace Velmora::Net {
namespace {

using Clock = std::chrono::steady_clock;

// IsAllowedUrl is static and may run before a fetcher exists, so it comes through here as well as
// the constructor.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl allocates the text, so it is copied and then released with curl_free. A part the address
// lacks comes back empty.
std::string Part(CURLU* u, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

// libcurl holds this object's raw address for Write and for CURLINFO_PRIVATE. It stays on the
// heap, so moving its unique_ptr between functions leaves that address valid.
struct HttpFetcher::Transfer {
    HttpFetcher* owner = nullptr;
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    Done done;
    Clock::time_point deadline;
    int redirects = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Checked before appending, so body never exceeds the limit. With a limit of 100 and 90
        // bytes held, a block of 10 fits and one of 11 ends the transfer.
        if (t->body.size() + n > t->owner->limits_.maxBytes) {
            t->tooLarge = true;
            return 0;  // stops the transfer
        }
        t->body.append(data, n);
        return n;
    }
};

bool HttpFetcher::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > 4096) return false;
    // Spaces and control characters are refused. The cast matters where char is signed: bytes from
    // 0x80 up would otherwise be negative and be refused too.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    GlobalInit();
    CURLU* u = curl_url();
    if (!u) return false;
    const std::string text(url);
    const bool parsed = curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    const std::string scheme = parsed ? Part(u, CURLUPART_SCHEME) : "";
    const std::string host = parsed ? Part(u, CURLUPART_HOST) : "";
    curl_url_cleanup(u);
    if (host.empty()) return false;
    // The host must match exactly, so http to "localhost" is refused. The port is not looked at.
    return scheme == "https" || (scheme == "http" && host == "127.0.0.1");
}

HttpFetcher::HttpFetcher(DownloadLimits limits) : limits_(limits) {
    GlobalInit();
    multi_ = curl_multi_init();
}

HttpFetcher::~HttpFetcher() {
    // Each easy handle must leave the multi handle before its Transfer cleans it up, and the multi
    // handle goes last. Downloads still under way end without their callbacks.
    for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t HttpFetcher::Active() const { return transfers_.size(); }

void HttpFetcher::Fetch(std::string url, Done done) {
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->url = std::move(url);
    t->done = std::move(done);
    // Set once per Fetch; restarts after a redirect do not renew it.
    t->deadline = Clock::now() + limits_.timeout;
    Start(std::move(t));
}

void HttpFetcher::Start(std::unique_ptr<Transfer> t) {
    const auto refuse = [&](std::string why) {
        Result r;
        r.error = std::move(why);
        r.url = t->url;
        ready_.emplace_back(std::move(t->done), std::move(r));
    };
    if (!IsAllowedUrl(t->url)) return refuse("not an https address");
    // Only the remaining time is granted: with 10000 ms in all, a redirect after 4000 ms leaves
    // 6000. Zero must be refused here because libcurl reads a timeout of 0 as no timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t->deadline - Clock::now());
    if (left.count() <= 0) return refuse("timed out");
    // A redirect arrives with its old handle, already detached by Poll. It gets a fresh one, and
    // the redirect page's body is dropped below.
    if (t->easy) curl_easy_cleanup(t->easy);
    t->easy = curl_easy_init();
    if (!t->easy || !multi_) return refuse("the network library did not start");
    t->body.clear();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each address checked
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Ends the transfer early when the server announces its size; Write catches bodies whose size
    // is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "BubbleLanterns");
    // The machine's own servers are never reached through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("the download did not start");
    transfers_.push_back(std::move(t));
}

void HttpFetcher::Poll() {
    // Refusals first, in the order they were asked for.
    auto refused = std::move(ready_);
    // Emptied before the callbacks run, since one may call Fetch and add a refusal while this loop
    // walks its own list.
    ready_.clear();
    for (auto& [done, result] : refused)
        if (done) done(std::move(result));
    if (!multi_ || transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Read before the handle is removed, because the message does not survive
        // curl_multi_remove_handle.
        const int code = msg->data.result;
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), msg->easy_handle);
        if (t) Finish(*t, code);
    }
    // What Finish refused while restarting a redirect is answered now.
    auto late = std::move(ready_);
    ready_.clear();
    for (auto& [done, result] : late)
        if (done) done(std::move(result));
}

void HttpFetcher::Finish(Transfer& t, int curlCode) {
    const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it == transfers_.end()) return;
    // Taken out of transfers_ before the callback runs, so a callback that calls Fetch can grow
    // the list without disturbing this transfer.
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);

    Result r;
    r.url = owned->url;
    long status = 0;
    curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested first: when Write stops a transfer, libcurl reports only a write error, and the flag
    // tells the real reason.
    if (owned->tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.error = "larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out";
    } else if (curlCode != CURLE_OK) {
        r.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status >= 300 && status < 400) {
        char* next = nullptr;
        curl_easy_getinfo(owned->easy, CURLINFO_REDIRECT_URL, &next);
        if (!next) {
            r.error = "a redirect without an address";
        } else if (owned->redirects >= limits_.maxRedirects) {
            r.error = "more than " + std::to_string(limits_.maxRedirects) + " redirects";
        } else {
            // next belongs to the old easy handle, so it is copied before Start cleans that handle
            // up.
            owned->url = next;
            // With a limit of 3, the counts 0, 1 and 2 are followed and a fourth redirect fails.
            ++owned->redirects;
            Start(std::move(owned));
            return;
        }
    } else if (status != 200) {
        // Only 200 counts as success; 204 or 206 fails as well.
        r.error = "HTTP " + std::to_string(status);
    } else {
        r.ok = true;
        r.body = std::move(owned->body);
    }
    if (owned->done) owned->done(std::move(r));
}

}  // namespace Velmora::Net
