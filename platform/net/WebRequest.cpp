/*
 * Runs HTTP GETs through one libcurl multi handle shared by the process. Get checks the address
 * and starts the transfer, which enters it in the pump; PollAll then moves the transfers, Write
 * collects body bytes, and Finish settles the state and frees the handle. The pump's map holds
 * plain pointers, so a request must leave it in Finish or in its destructor. There is no locking
 * here, so calls must stay on one thread.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace eng {
namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr double kLongestTimeoutSeconds = 600.0;
constexpr size_t kLongestUrl = 8192;

// One multi handle for the process. It is never destroyed: a request held in
// a static could otherwise outlive it at exit.
struct Pump {
    CURLM* multi = nullptr;
    // Not owned: the caller holds each request through the pointer Get returns.
    std::unordered_map<CURL*, WebRequest*> active;
};

Pump& ThePump() {
    static Pump* pump = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* p = new Pump;
        p->multi = curl_multi_init();
        return p;
    }();
    return *pump;
}

std::string Lower(std::string text) {
    // The unsigned char cast is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Empty when the address is acceptable, otherwise why it is not.
std::string CheckAddress(const std::string& url) {
    if (url.size() > kLongestUrl) return "address longer than " + std::to_string(kLongestUrl) + " bytes";
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::string problem;
    // The flag lets unknown schemes through the parser, so that they are refused below with a
    // message naming the scheme.
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) {
        problem = std::string("invalid address: ") + curl_url_strerror(rc);
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            problem = "address has no scheme";
        } else {
            std::string s = Lower(scheme);
            if (s != "http" && s != "https")
                problem = "unsupported scheme \"" + s + "\": only http and https addresses can be fetched";
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// Bridges libcurl's C callbacks to the request.
struct WebRequestTransfer {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        size_t bytes = size * count;
        // Filling the limit exactly is allowed: with a limit of 100 and 90 bytes held, 10 more fit
        // and 11 stop the transfer.
        if (request->text_.size() + bytes > request->options_.maxBytes) {
            request->tooLarge_ = true;
            return 0;  // makes libcurl stop with a write error
        }
        request->text_.append(data, bytes);
        return bytes;
    }
};

WebRequest::WebRequest(std::string url, WebRequestOptions options) : url_(std::move(url)), options_(options) {
    if (!std::isfinite(options_.timeoutSeconds) || options_.timeoutSeconds <= 0)
        options_.timeoutSeconds = kDefaultTimeoutSeconds;
    options_.timeoutSeconds = std::min(options_.timeoutSeconds, kLongestTimeoutSeconds);
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    std::unique_ptr<WebRequest> request(new WebRequest(url, options));
    std::string problem = CheckAddress(url);
    if (!problem.empty()) {
        // The caller still gets an object, never null; it holds no handle and PollAll does not see
        // it.
        request->Fail(problem);
        return request;
    }
    request->Start();
    return request;
}

void WebRequest::Start() {
    CURL* easy = curl_easy_init();
    if (!easy) {
        Fail("could not start a transfer");
        return;
    }
    easy_ = easy;
    // libcurl reads a total timeout of 0 as no limit, so 0.0001 seconds, which rounds to 0 ms, is
    // raised to 1.
    long timeoutMs = std::max(1L, std::lround(options_.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Redirects may not lead to file://, ftp:// and the like either.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // No signals: the game owns the process and its main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server declares the size; Write enforces the same limit on the bytes
    // that actually arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    // A proxy cannot reach this machine's own loopback services.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "horror-game");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestTransfer::Write);
    // Write, the error buffer and the pump's map all use this object's address, so it must not
    // move while the transfer runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);

    Pump& pump = ThePump();
    if (!pump.multi || curl_multi_add_handle(pump.multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        easy_ = nullptr;
        Fail("could not queue the transfer");
        return;
    }
    pump.active[easy] = this;
}

void WebRequest::Fail(std::string error) {
    state_ = State::Failed;
    error_ = std::move(error);
}

// Called from PollAll once libcurl reports the transfer over; the handle must still be alive here,
// since the status is read from it.
void WebRequest::Finish(int curlCode) {
    CURL* easy = static_cast<CURL*>(easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = static_cast<int>(status);
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        if (status_ >= 400) Fail("HTTP " + std::to_string(status_));
        else state_ = State::Done;
    } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        // The limit hit in Write arrives as a generic write error, so tooLarge_ is what tells it
        // apart.
        Fail("answer larger than " + std::to_string(options_.maxBytes) + " bytes");
    } else {
        Fail(errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code)));
    }
    Pump& pump = ThePump();
    // libcurl wants the handle out of the multi before it is cleaned up; clearing easy_ afterwards
    // keeps the destructor from freeing it again.
    curl_multi_remove_handle(pump.multi, easy);
    pump.active.erase(easy);
    curl_easy_cleanup(easy);
    easy_ = nullptr;
}

WebRequest::~WebRequest() {
    if (!easy_) return;
    CURL* easy = static_cast<CURL*>(easy_);
    Pump& pump = ThePump();
    curl_multi_remove_handle(pump.multi, easy);
    pump.active.erase(easy);
    curl_easy_cleanup(easy);
}

void WebRequest::PollAll() {
    Pump& pump = ThePump();
    if (!pump.multi || pump.active.empty()) return;
    int running = 0;
    curl_multi_perform(pump.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(pump.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = pump.active.find(message->easy_handle);
        // The result is passed by value, since Finish removes the handle and with it the message
        // and this map entry.
        if (found != pump.active.end()) found->second->Finish(message->data.result);
    }
}

int WebRequest::PendingCount() { return static_cast<int>(ThePump().active.size()); }

}  // namespace eng
