/*
 * One worker thread accepts connections one after another on a loopback socket, reads the request
 * head, then sends the stored response or holds the connection until the client leaves or the
 * server stops. Waits for input are cut into 20 ms slices so that the loops soon notice stop_.
 */
#include "tests/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

// The caller owns the returned socket, which is bound but not yet listening. Port 0 lets the
// system choose, and getsockname then reads the chosen port back.
int BoundLoopbackSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Waits at most `ms` for the socket to become readable; false on timeout.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

}  // namespace

LoopbackServer::LoopbackServer(std::string response, Mode mode) : response_(std::move(response)), mode_(mode) {
    listener_ = BoundLoopbackSocket(port_);
    if (listen(listener_, 8) != 0) {
        close(listener_);
        throw std::runtime_error("listen failed");
    }
    // Started last: Run needs a listening socket, and a throw before this point leaves no running
    // thread behind.
    thread_ = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    // The flag must come before the join, or Run would never end. The listener is closed only
    // after the join because Run polls it until then.
    stop_ = true;
    thread_.join();
    close(listener_);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::Response(const std::string& status, const std::string& body,
                                     const std::string& contentType) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackServer::Run() {
    while (!stop_) {
        if (!Readable(listener_, 20)) continue;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        ++connections_;
        Serve(client);
        close(client);
    }
}

void LoopbackServer::Serve(int client) {
    // Read the request head, bounded in bytes and time.
    std::string request;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The whole text is searched again after each read, since the blank line may arrive split over
    // two reads. The head's content is ignored, so each path gets the same response.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stop_ &&
           std::chrono::steady_clock::now() < deadline) {
        if (!Readable(client, 20)) continue;
        char buffer[4096];
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    if (mode_ == Mode::Silent) {
        while (!stop_) {
            if (Readable(client, 20)) {
                char buffer[256];
                if (recv(client, buffer, sizeof buffer, 0) <= 0) return;  // the client gave up
            }
        }
        return;
    }
    size_t sent = 0;
    while (sent < response_.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that could end the test process.
        ssize_t n = send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
    shutdown(client, SHUT_WR);
}

RefusingPort::RefusingPort() { socket_ = BoundLoopbackSocket(port_); }
RefusingPort::~RefusingPort() { close(socket_); }

}  // namespace testing_support
