/*
 * Serves the time over HTTP on the loopback address, or one of several deliberately bad answers.
 * Requests are handled on the server's threads while the owner calls the setters, so the mode,
 * lie, clock, offset and stop flag are guarded by one mutex, and the request count is atomic. A
 * stalled request sleeps on a condition variable until the mode changes or Stop is called. Start
 * and Stop can be repeated, as Start first stops a running server.
 */
#include "app/timeservice/LocalTimeService.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>

namespace timeservice {

LocalTimeService::LocalTimeService() : clock_([] { return std::chrono::system_clock::now(); }) {}

// Destroying a thread that is still joinable would end the process, so Stop joins it first.
LocalTimeService::~LocalTimeService() { Stop(); }

bool LocalTimeService::Start(int port) {
    Stop();
    {
        std::lock_guard lock(mutex_);
        // Left true from an earlier Stop, this would make stalled requests return at once.
        stopping_ = false;
    }
    server_ = std::make_unique<httplib::Server>();
    // One answer per connection: a kept-alive one would hold Stop up for the
    // whole keep-alive wait.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(1, 0);
    server_->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
        // Counted before the mode is looked at, so stalled and failed requests count too.
        ++requests_;
        Mode mode;
        {
            std::unique_lock lock(mutex_);
            mode = mode_;
            if (mode == Mode::Stall) {
                // Waiting releases the mutex, which lets SetMode take it. A request held back is
                // then answered in the new mode, read under the same lock, so Stall never reaches
                // the switch below.
                stallEnds_.wait(lock, [this] { return stopping_ || mode_ != Mode::Stall; });
                if (stopping_) return;
                mode = mode_;
            }
        }
        if (mode == Mode::Fail) {
            res.status = 503;
            res.set_content("service unavailable", "text/plain");
            return;
        }
        switch (mode) {
            case Mode::NotJson: res.set_content("<html>time is an illusion</html>", "text/html"); return;
            case Mode::NoField: res.set_content(R"({"utcOffset": "00:00:00", "dayOfTheWeek": "Friday"})", "application/json"); return;
            case Mode::BadTime: res.set_content(R"({"currentDateTime": "half past never"})", "application/json"); return;
            // One mebibyte of spaces before an empty object: still valid JSON, only oversized.
            case Mode::Huge: res.set_content(std::string(1 << 20, ' ') + "{}", "application/json"); return;
            default: res.set_content(Answer(), "application/json"); return;
        }
    });
    // Binding here rather than on the thread lets Start report a failure and know the port before
    // it returns.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

void LocalTimeService::Stop() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Stalled handlers are woken before the join, because the listening thread does not finish
    // until its handlers have. The server is destroyed last, as that thread uses it.
    stallEnds_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    port_ = 0;
}

std::string LocalTimeService::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/now"; }

void LocalTimeService::SetMode(Mode mode) {
    {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    stallEnds_.notify_all();
}

void LocalTimeService::SetLie(std::chrono::seconds offset) {
    std::lock_guard lock(mutex_);
    lie_ = offset;
}

void LocalTimeService::SetClock(Clock clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void LocalTimeService::SetUtcOffsetMinutes(int minutes) {
    std::lock_guard lock(mutex_);
    offsetMinutes_ = minutes;
}

// Takes the mutex itself, so it must be called without it. The clock runs under the lock and must
// not call this object's setters, which would deadlock.
std::string LocalTimeService::Answer() {
    std::chrono::system_clock::time_point when;
    int offset = 0;
    {
        std::lock_guard lock(mutex_);
        when = clock_() + lie_;
        offset = offsetMinutes_;
    }
    return R"({"currentDateTime": ")" + TimeText(when, offset) + R"("})";
}

std::string LocalTimeService::TimeText(std::chrono::system_clock::time_point when, int utcOffsetMinutes) {
    // Shifting the moment and then breaking it down as UTC gives local time whatever the machine's
    // own zone: 11:45 UTC with 480 minutes becomes 19:45+08:00. Seconds are dropped.
    std::time_t local = std::chrono::system_clock::to_time_t(when) + static_cast<std::time_t>(utcOffsetMinutes) * 60;
    std::tm t{};
    gmtime_r(&local, &t);
    // The sign is printed separately, so the division works on the magnitude: -210 gives -03:30.
    int off = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d%c%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return text;
}

}  // namespace timeservice
