#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers every connection with
// one fixed response, or (silent) holds the connection open without a word.
// It listens on a port the system picks and stops when destroyed.
#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackServer(std::string response, Mode mode = Mode::Answer);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    int connections() const { return connections_.load(); }

    // A complete response with the given status line and body.
    static std::string Response(const std::string& status, const std::string& body,
                                const std::string& contentType = "application/json");

private:
    void Run();
    void Serve(int client);

    std::string response_;
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening, so
// the kernel answers with a reset and no one else can take it meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
