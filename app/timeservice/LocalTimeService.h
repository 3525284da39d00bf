#pragma once
// A small time service on 127.0.0.1 for trying the timed unlock out and for
// its tests: GET on any path answers {"currentDateTime": "..."} in the form
// "yyyy-MM-ddTHH:mm+hh:mm" (minutes, with the clock's offset), and it can be
// told to lie by a number of seconds, fail, stall, or answer garbage. It
// serves on a thread of its own until Stop.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace timeservice {

enum class Mode {
    Truth,     // the clock's time
    Fail,      // HTTP 503
    Stall,     // holds the answer back until told otherwise or stopped
    NotJson,   // an answer that is not JSON
    NoField,   // JSON without "currentDateTime"
    BadTime,   // "currentDateTime" that is not a time
    Huge,      // an answer far larger than any time needs
};

class LocalTimeService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    LocalTimeService();
    ~LocalTimeService();
    LocalTimeService(const LocalTimeService&) = delete;
    LocalTimeService& operator=(const LocalTimeService&) = delete;

    // Listens on 127.0.0.1:`port` (0: a free one). False when it cannot.
    bool Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string url() const;

    void SetMode(Mode mode);
    // Answers this many seconds away from the truth.
    void SetLie(std::chrono::seconds offset);
    // The clock it reads (the system's by default) and the offset from UTC it
    // answers in, in minutes.
    void SetClock(Clock clock);
    void SetUtcOffsetMinutes(int minutes);
    int requests() const { return requests_.load(); }

    // The answer's time text for a moment: "2027-03-02T19:45+08:00".
    static std::string TimeText(std::chrono::system_clock::time_point when, int utcOffsetMinutes);

private:
    std::string Answer();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable stallEnds_;
    bool stopping_ = false;
    Mode mode_ = Mode::Truth;
    std::chrono::seconds lie_{0};
    Clock clock_;
    int offsetMinutes_ = 0;
};

}  // namespace timeservice
