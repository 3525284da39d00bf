#pragma once
// Fetches a text from an http or https address without blocking the frame:
// the transfer advances only inside WebRequest::PollAll(), which the engine
// calls once a frame on the main thread. No threads are started.
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

struct WebRequestOptions {
    // Whole transfer, connection included. Non-finite or non-positive values
    // mean the default.
    double timeoutSeconds = 10.0;
    // Larger answers fail instead of filling memory.
    size_t maxBytes = 4u << 20;
};

class WebRequest {
public:
    enum class State { Pending, Done, Failed };

    // Starts a GET. Only http and https are accepted: any other scheme, or an
    // address that does not parse, gives a request that has already failed.
    static std::unique_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});

    // Advances every pending request; finished ones change state here.
    static void PollAll();
    static int PendingCount();

    // Destroying a pending request cancels its transfer.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    State state() const { return state_; }
    bool pending() const { return state_ == State::Pending; }
    bool done() const { return state_ == State::Done; }
    bool failed() const { return state_ == State::Failed; }
    // The answer's HTTP status; 0 when no answer came (refused, timed out).
    int status() const { return status_; }
    // The body received, also for an error status such as 404.
    const std::string& text() const { return text_; }
    // Empty unless failed: what went wrong, in words ("HTTP 404 ...",
    // "Connection refused", "Operation timed out ...").
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    friend struct WebRequestTransfer;
    WebRequest(std::string url, WebRequestOptions options);
    void Start();
    void Fail(std::string error);
    void Finish(int curlCode);

    std::string url_;
    WebRequestOptions options_;
    State state_ = State::Pending;
    int status_ = 0;
    std::string text_;
    std::string error_;
    void* easy_ = nullptr;  // CURL*, kept out of the header
    char errorBuffer_[256] = {};
    bool tooLarge_ = false;
};

}  // namespace eng
