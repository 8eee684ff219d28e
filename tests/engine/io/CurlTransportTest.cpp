/*
 * Runs the shared HTTP client over real loopback connections against a local server and checks
 * both what the server saw and what the caller got. Answers come back through the main queue, so
 * fetch sends a request and pumps that queue until the callback has stored the response. Faults
 * set on the server by file name make it fail, hang up, stall, drip or send bad bodies. Further
 * tests cover size caps, time-outs, redirects, shutdown, logging, and the threads and descriptors
 * left after many requests.
 */
#include "engine/io/CurlTransport.h"

#include "engine/base/LogCapture.h"
#include "engine/io/HttpClient.h"
#include "engine/io/JsonReader.h"
#include "support/MainQueuePump.h"
#include "support/NeverAcceptingListener.h"
#include "support/ProcessCounts.h"
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <gtest/gtest.h>

namespace pk {
namespace {

using devserver::DevServer;

// The server is started with this key and answers a request bearing another one with status 403.
constexpr const char* kKey = "Ab12Cd";
constexpr const char* kContent = "/zel-tarvik/application/develop/grumbo_android/";

// The real client against the local server on a free loopback port.
class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::shared().clear();
        std::string error;
        // A fatal failure in the set-up keeps the test body from running, so no test goes on
        // without a server.
        ASSERT_TRUE(server.start(0, error)) << error;
    }
    void TearDown() override {
        // Requests are cancelled before their server stops. The queue is cleared last, so that
        // answers posted meanwhile are dropped; their callbacks may refer to locals of a test that
        // is over.
        client->cancelAll();
        server.stop();
        MainQueue::shared().clear();
    }

    // The address already holds a query, so callers append further fields with "&".
    std::string api(const std::string& name, const std::string& key = kKey) const {
        return server.baseUrl() + "/api/dev_android/" + name + "?api_key=" + key;
    }
    std::string content(const std::string& file) const { return server.baseUrl() + kContent + file; }

    // Sends and waits for the answer on the game thread.
    HttpResponse fetch(HttpRequest request) {
        // A plain bool is enough, as the callback runs on this thread while the queue is pumped;
        // sleeping here instead of pumping would never set it.
        bool done = false;
        HttpResponse answer;
        request.setCallback([&](const HttpResponse& response) {
            answer = response;
            done = true;
        });
        client->send(std::move(request));
        EXPECT_TRUE(test::pumpUntil([&] { return done; }));
        return answer;
    }
    HttpResponse get(const std::string& url) {
        HttpRequest request;
        request.setUrl(url);
        return fetch(request);
    }

    LogCapture quiet;
    DevServer server{DevServer::Options{kKey, ":memory:", PEBBLEKIN_SOURCE_DIR "/assets", ""}};
    HttpClient* client = HttpClient::getInstance();
};

TEST_F(CurlTransportTest, GetAndPostReachTheServerAsSent) {
    HttpResponse created = get(api("grumboGetCreateUUID.php"));
    ASSERT_TRUE(created.succeed) << created.error;
    EXPECT_EQ(created.statusCode, 200);
    Dictionary* answer = JsonReader::dictionaryWithString(created.body);
    ASSERT_NE(answer, nullptr);

    HttpRequest post;
    post.setUrl(api("grumboInsertUserParameter.php"));
    post.setMethod(HttpRequest::Method::Post);
    post.setTag("POST upDateServerUserDataCompleted");
    // The values hold "&", "=", "+", a space and multi-byte text. Sent unescaped, "u&1=2" would
    // reach the server as two fields.
    post.addFormField("userId", "u&1=2");
    post.addFormField("userName", "大叔 + 小石");
    post.addFormField("serverFlg", "0");
    HttpResponse stored = fetch(post);
    EXPECT_TRUE(stored.succeed) << stored.error;
    EXPECT_EQ(stored.tag, "POST upDateServerUserDataCompleted");

    std::vector<DevServer::RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].field("userId"), "u&1=2");
    EXPECT_EQ(seen[1].field("userName"), "大叔 + 小石");
    // The key travels in the address while the other fields travel in the body, so a POST must
    // keep its query.
    EXPECT_EQ(seen[1].field("api_key"), kKey);
}

TEST_F(CurlTransportTest, ServerFaultsAreFailuresAndHtmlIsNoJson) {
    struct Case {
        DevServer::Fault fault;
        bool succeed;
    };
    // Success means that a whole answer came with a good status, not that its content is usable.
    // An empty or malformed body therefore succeeds, and a status of 500 or a dropped connection
    // does not.
    const Case cases[] = {{DevServer::Fault::Status500, false},
                          {DevServer::Fault::CloseConnection, false},
                          {DevServer::Fault::EmptyBody, true},
                          {DevServer::Fault::MalformedJson, true},
                          {DevServer::Fault::MissingKeys, true}};
    for (const Case& c : cases) {
        server.setFault("grumboGetUserParameter.php", c.fault);
        HttpResponse answer = get(api("grumboGetUserParameter.php") + "&userId=x");
        EXPECT_EQ(answer.succeed, c.succeed) << static_cast<int>(c.fault) << " " << answer.error;
    }
    HttpResponse forbidden = get(api("grumboGetUserParameter.php", "wrong"));
    EXPECT_FALSE(forbidden.succeed);
    EXPECT_EQ(forbidden.statusCode, 403);

    server.setContent("grumbo_data.json", "<html><body>maintenance</body></html>");
    LogCapture log;
    HttpResponse html = get(content("grumboData/grumbo_data.json"));
    EXPECT_TRUE(html.succeed);
    // The page counts as a successful answer, so it is the JSON reader that turns it down, by
    // returning null.
    EXPECT_EQ(JsonReader::dictionaryWithString(html.body), nullptr);
}

TEST_F(CurlTransportTest, BodiesOverTheCapFail) {
    server.setContent("grumbo_data.json", std::string(5000, 'x'));
    HttpRequest capped;
    capped.setUrl(content("grumboData/grumbo_data.json"));
    // The cap is one byte below the 5000-byte body, so the request fails and none of the body is
    // handed over. With the cap at exactly 5000 the same request passes, so the limit itself is
    // allowed.
    capped.setMaxBodyBytes(4999);
    HttpResponse over = fetch(capped);
    EXPECT_FALSE(over.succeed);
    EXPECT_TRUE(over.body.empty());
    EXPECT_NE(over.error.find("larger than 4999 bytes"), std::string::npos) << over.error;
    capped.setMaxBodyBytes(5000);
    EXPECT_TRUE(fetch(capped).succeed);
}

TEST_F(CurlTransportTest, TimeOutsEndWithinTheirBound) {
    using Clock = std::chrono::steady_clock;
    // Room for a loaded machine under the sanitizer, and still below the 10 s and 30 s defaults
    // that a time-out left unset would wait for.
    constexpr double kSlack = 8;
    server.setFault("grumbo_data.json", DevServer::Fault::NeverAnswer);
    HttpRequest silent;
    silent.setUrl(content("grumboData/grumbo_data.json"));
    // The server takes this request but never answers, so only the limit on the whole request can
    // end it. The bound is 1 + 8 = 9 s, under the 10 s default.
    silent.setTimeout(1);
    auto start = Clock::now();
    HttpResponse waited = fetch(silent);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(waited.succeed);
    EXPECT_LT(seconds, 1 + kSlack);

    // Here no connection is accepted, so the limit on connecting is the one at work.
    test::NeverAcceptingListener listener;
    HttpRequest unanswered;
    unanswered.setUrl("http://127.0.0.1:" + std::to_string(listener.port()) + "/");
    unanswered.setConnectTimeout(1);
    start = Clock::now();
    HttpResponse refused = fetch(unanswered);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.statusCode, 0);
    // The lower bound shows that the client did wait for the time-out and was not turned away at
    // once; the status stays 0 because no reply came.
    EXPECT_GE(seconds, 0.9);
    EXPECT_LT(seconds, 1 + kSlack);
}

TEST_F(CurlTransportTest, QuittingEndsATransferInFlight) {
    server.setFault("topPopData.json", DevServer::Fault::NeverAnswer);
    bool done = false;
    HttpResponse answer;
    HttpRequest request;
    request.setUrl(content("topInfo/notify/topPopData.json"));
    request.setCallback([&](const HttpResponse& response) {
        answer = response;
        done = true;
    });
    client->send(std::move(request));
    // Waiting until the server has seen the request makes sure that shutdown meets a transfer
    // under way, not one still waiting to start.
    ASSERT_TRUE(test::pumpUntil([&] { return server.requests().size() == 1; }));
    client->shutdown();
    // Shutdown leaves the cancelled answer in the main queue, so the callback is reached only by
    // running it.
    MainQueue::shared().runPending();
    ASSERT_TRUE(done);
    EXPECT_FALSE(answer.succeed);
    EXPECT_EQ(answer.error, "cancelled");
    // The next request goes out as usual.
    server.clearFaults();
    // The client is usable again after a shutdown, with no call to restart it.
    EXPECT_TRUE(get(content("topInfo/notify/topPopData.json")).succeed);
}

TEST_F(CurlTransportTest, AnAnswerDrippingBelowTheMinimumSpeedFails) {
    server.setFault("topPopData.json", DevServer::Fault::Drip, 0.1);
    HttpRequest request;
    request.setUrl(content("topInfo/notify/topPopData.json"));
    // The overall limit is set far away, so that the minimum speed is what ends the transfer. The
    // part that had dripped in is not handed over as a body.
    request.setTimeout(600);
    request.setMinimumSpeed(1024, 1);
    HttpResponse answer = fetch(request);
    EXPECT_FALSE(answer.succeed);
    EXPECT_FALSE(answer.error.empty());
    EXPECT_TRUE(answer.body.empty());
}

TEST_F(CurlTransportTest, RedirectsStayOnHttpAndAreFew) {
    const std::string target = content("content/grumbo_resources_version");
    // The target is encoded so that its own punctuation stays inside the one "to" parameter.
    auto redirect = [&](const std::string& to, int times) {
        return server.baseUrl() + "/_dev/redirect?times=" + std::to_string(times) +
               "&to=" + UrlCoding::encode(to);
    };
    HttpResponse followed = get(redirect(target, 3));
    EXPECT_TRUE(followed.succeed) << followed.error;
    EXPECT_EQ(followed.body, "1");
    EXPECT_FALSE(get(redirect(target, 4)).succeed) << "at most three redirects";
    for (const char* elsewhere : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        // A single redirect is well within the limit of three, so the failure comes from the
        // scheme and not from the count.
        HttpResponse refused = get(redirect(elsewhere, 1));
        EXPECT_FALSE(refused.succeed) << elsewhere;
        EXPECT_TRUE(refused.body.empty()) << elsewhere;
    }
}

TEST_F(CurlTransportTest, TheKeyNeverReachesTheLog) {
    const std::string canary = "CanaryKey4711";
    LogCapture log;
    get(api("grumboGetCreateUUID.php", canary));
    get("http://me:" + canary + "@127.0.0.1:" + std::to_string(server.port()) + kContent +
        "content/grumbo_resources_version");
    // With the connection dropped, the error path is logged too. The key is thus tried in a query,
    // in the user part of an address, in a failed request and in an ftp address.
    server.setFault("grumboGetCreateUUID.php", DevServer::Fault::CloseConnection);
    get(api("grumboGetCreateUUID.php", canary));
    get("ftp://127.0.0.1/?api_key=" + canary);
    // All four requests must have left a line; otherwise the search below would pass merely
    // because nothing was logged.
    EXPECT_EQ(log.count("HttpClient: GET"), 4u);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(canary), std::string::npos) << line;
    }
}

TEST_F(CurlTransportTest, AThousandRequestsLeaveNoThreadsOrDescriptors) {
    auto batch = [&](int count) {
        int done = 0;
        for (int i = 0; i < count; ++i) {
            HttpRequest request;
            request.setUrl(content("content/grumbo_resources_version"));
            // A failure adds a million, so the wait ends at once and the exact comparison then
            // fails; in a batch of 50, a single failure can't be mistaken for success.
            request.setCallback(
                [&](const HttpResponse& response) { done += response.succeed ? 1 : 1000000; });
            client->send(request);
        }
        EXPECT_TRUE(test::pumpUntil([&] { return done >= count; }, 60));
        EXPECT_EQ(done, count);
    };
    batch(20); // the workers start
    // The server closes its side of each connection a moment after the client, later still on a
    // loaded machine: the counts are read once they have held still for a while, and afterwards
    // may fall below them but never rise above.
    auto quiet = [] {
        // Takes a reading again and again until it has matched the one before 100 times in a row.
        // Any change starts the count over, and after 10 s the last reading is used as it is.
        test::ProcessCounts last = test::ProcessCounts::now();
        int still = 0;
        test::pumpUntil(
            [&] {
                const test::ProcessCounts counts = test::ProcessCounts::now();
                still = counts == last ? still + 1 : 0;
                last = counts;
                return still >= 100;
            },
            10);
        return last;
    };
    auto within = [](const test::ProcessCounts& before) {
        return test::pumpUntil(
            [&] {
                const test::ProcessCounts counts = test::ProcessCounts::now();
                return counts.threads <= before.threads && counts.descriptors <= before.descriptors;
            },
            30);
    };
    // The base is taken after the first batch, so that workers started once and kept do not count
    // as growth.
    const test::ProcessCounts before = quiet();
    // 20 rounds of 50 make the thousand requests; each round is finished before the next begins,
    // so something left behind per round would add up.
    for (int round = 0; round < 20; ++round) {
        batch(50);
    }
    EXPECT_TRUE(within(before)) << "threads " << before.threads << " -> "
                                << test::ProcessCounts::now().threads << ", descriptors "
                                << before.descriptors << " -> " << test::ProcessCounts::now().descriptors;
    EXPECT_EQ(client->pendingCount(), 0u);
}

} // namespace
} // namespace pk
