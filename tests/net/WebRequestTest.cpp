/*
 * Runs WebRequest against small local servers and checks how each request settles: done with a
 * body, or failed with an error and, where no HTTP answer came, status 0. The tests themselves
 * move the transfers forward, through PollAll or World::Step, while LoopbackServer answers on its
 * own thread, so both ends can live in one process.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/World.h"
#include "platform/net/Json.h"
#include "platform/net/WebRequestSystem.h"
#include "tests/net/LoopbackServer.h"

namespace {

using eng::WebRequest;
using testing_support::LoopbackServer;

// Polls the way the engine does, once a "frame", until the request settles.
// The bound only stops a broken test from hanging.
void PollUntilSettled(WebRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request.pending() && std::chrono::steady_clock::now() < giveUp) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char above 127 can become.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(WebRequestTest, SuccessGivesStatusAndBody) {
    const std::string body = R"({"currentDateTime":"2024-05-01T10:00Z"})";
    LoopbackServer server(LoopbackServer::Response("200 OK", body));
    auto request = WebRequest::Get(server.Url("/api/time?zone=utc"));
    // Nothing has polled yet, so the request can't have settled even if the server is quick.
    EXPECT_TRUE(request->pending());
    PollUntilSettled(*request);
    ASSERT_TRUE(request->done()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), body);
    EXPECT_TRUE(request->error().empty());

    nlohmann::json answer;
    std::string error;
    ASSERT_TRUE(eng::JsonText::TryParse(request->text(), answer, error)) << error;
    EXPECT_EQ(answer.value("currentDateTime", ""), "2024-05-01T10:00Z");
}

TEST(WebRequestTest, WorldFrameAdvancesRequests) {
    LoopbackServer server(LoopbackServer::Response("200 OK", "{}"));
    eng::World world;
    // The system is requested before the first step. This test makes no PollAll call of its own,
    // so the request can only finish if World::Step moves it on.
    world.System<eng::WebRequestSystem>();
    auto request = WebRequest::Get(server.Url());
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request->pending() && std::chrono::steady_clock::now() < giveUp) {
        world.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->done()) << request->error();
    EXPECT_EQ(request->text(), "{}");
}

// A 404 is a complete HTTP exchange that still counts as failed. The caller can tell it from a
// connection failure because the status is 404 and not 0, and the server's body stays readable.
TEST(WebRequestTest, ErrorStatusFailsButKeepsStatusAndBody) {
    LoopbackServer server(LoopbackServer::Response("404 Not Found", "no such page", "text/plain"));
    auto request = WebRequest::Get(server.Url("/missing"));
    PollUntilSettled(*request);
    ASSERT_TRUE(request->failed());
    EXPECT_EQ(request->status(), 404);
    EXPECT_NE(request->error().find("404"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "no such page");
}

TEST(WebRequestTest, RefusedConnectionFailsWithoutStatus) {
    testing_support::RefusingPort refusing;
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
    PollUntilSettled(*request);
    ASSERT_TRUE(request->failed());
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST(WebRequestTest, SilentServerTimesOut) {
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    eng::WebRequestOptions options;
    // Far below the 20 seconds that PollUntilSettled allows, so it is the request's own limit that
    // has to end the wait. A request still pending would fail the next assertion.
    options.timeoutSeconds = 0.3;
    auto request = WebRequest::Get(server.Url(), options);
    PollUntilSettled(*request);
    ASSERT_TRUE(request->failed());
    EXPECT_EQ(request->status(), 0);
    // Compared in lower case so that the check doesn't depend on how the message is capitalised.
    EXPECT_NE(LowerCase(request->error()).find("timed out"), std::string::npos) << request->error();
}

TEST(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
    const char* refused[] = {
        "file:///etc/passwd", "ftp://127.0.0.1/file", "gopher://127.0.0.1/", "dict://127.0.0.1/",
        "javascript:alert(1)", "", "no scheme at all", "://127.0.0.1/",
    };
    // The count covers the whole process, so the test compares it with its starting value instead
    // of expecting zero.
    int pendingBefore = WebRequest::PendingCount();
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        // Refused at once, before any frame polls it.
        EXPECT_TRUE(request->failed());
        EXPECT_FALSE(request->error().empty());
        EXPECT_EQ(request->status(), 0);
    }
    EXPECT_EQ(WebRequest::PendingCount(), pendingBefore);
    EXPECT_NE(WebRequest::Get("file:///etc/passwd")->error().find("only http and https"), std::string::npos);

    // The scheme is not case-sensitive.
    LoopbackServer server(LoopbackServer::Response("200 OK", "ok", "text/plain"));
    // Built by hand because Url() writes the scheme in lower case.
    auto upper = WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/");
    PollUntilSettled(*upper);
    EXPECT_TRUE(upper->done()) << upper->error();
}

TEST(WebRequestTest, RedirectToAnotherSchemeIsNotFollowed) {
    // Written out in full because Response() has no way to add a Location header.
    LoopbackServer server(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto request = WebRequest::Get(server.Url());
    PollUntilSettled(*request);
    ASSERT_TRUE(request->failed());
    // Entries of that file start with a user name and a colon, so "root:" in the text would show
    // that the redirect had read the local file.
    EXPECT_EQ(request->text().find("root:"), std::string::npos);
}

TEST(WebRequestTest, OversizedAnswerFails) {
    LoopbackServer server(LoopbackServer::Response("200 OK", std::string(5000, 'a'), "text/plain"));
    eng::WebRequestOptions options;
    // The body is 5000 bytes, so the limit is passed partway through. The text kept afterwards
    // must not exceed 1024 bytes either.
    options.maxBytes = 1024;
    auto request = WebRequest::Get(server.Url(), options);
    PollUntilSettled(*request);
    ASSERT_TRUE(request->failed());
    EXPECT_NE(request->error().find("larger than 1024"), std::string::npos) << request->error();
    EXPECT_LE(request->text().size(), 1024u);
}

TEST(WebRequestTest, DestroyingAPendingRequestCancelsIt) {
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    int before = WebRequest::PendingCount();
    auto request = WebRequest::Get(server.Url());
    // A few polls get the transfer under way, so that the reset below cancels a request in
    // progress and not one that never started. The silent server keeps it pending.
    for (int frame = 0; frame < 5; ++frame) WebRequest::PollAll();
    EXPECT_EQ(WebRequest::PendingCount(), before + 1);
    request.reset();
    EXPECT_EQ(WebRequest::PendingCount(), before);
    WebRequest::PollAll();  // nothing left that points at the dead request
}

TEST(WebRequestTest, DamagedJsonAnswerIsReportedNotThrown) {
    // The body stops inside a string, but Content-Length counts the shortened text. The transfer
    // is therefore complete and the request is done; only the parse can fail.
    LoopbackServer server(LoopbackServer::Response("200 OK", R"({"currentDateTime": "2024-05-)"));
    auto request = WebRequest::Get(server.Url());
    PollUntilSettled(*request);
    ASSERT_TRUE(request->done()) << request->error();
    // The stale value shows that the failed parse resets the output to null.
    nlohmann::json answer = {{"stale", true}};
    std::string error;
    EXPECT_FALSE(eng::JsonText::TryParse(request->text(), answer, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(answer.is_null());
}

}  // namespace
