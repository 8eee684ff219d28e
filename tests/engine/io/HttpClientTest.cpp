/*
 * Checks the HTTP client's own rules with a fake transport that returns prepared answers, so no
 * network is involved. A request passes from the client to the transport, and its answer waits in
 * the main queue until runPending delivers it to the callback. The tests call runPending
 * themselves, which lets them look at, change or cancel things between sending and delivery. The
 * client and the queue are shared instances, so the fixture empties both around every test.
 */
#include "engine/io/HttpClient.h"

#include "engine/base/LogCapture.h"
#include "engine/base/MainQueue.h"
#include "engine/io/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::shared().clear();
        client->setTransport(fake);
    }
    void TearDown() override {
        // Cancelled first, so that no answer can reach a callback that refers to this fixture once
        // it is gone.
        client->cancelAll();
        client->setTransport(nullptr);
        MainQueue::shared().clear();
    }

    HttpRequest request(const std::string& url, const std::string& tag = "t") {
        HttpRequest r;
        r.setUrl(url);
        r.setTag(tag);
        // Keeps a copy of each answer in order of delivery, so the tests can check which came and
        // in what order.
        r.setCallback([this](const HttpResponse& response) { answers.push_back(response); });
        return r;
    }

    HttpClient* client = HttpClient::getInstance();
    std::shared_ptr<FakeHttpTransport> fake = std::make_shared<FakeHttpTransport>();
    std::vector<HttpResponse> answers;
};

TEST_F(HttpClientTest, SuccessMeansCompletedAnd2xx) {
    struct Case {
        const char* path;
        long status;
        bool succeed;
    };
    // Any 2xx counts, so 204 succeeds, while the unfollowed 302 fails although the exchange was
    // completed.
    const Case cases[] = {{"/ok", 200, true},       {"/created", 204, true}, {"/moved", 302, false},
                          {"/missing", 404, false}, {"/broken", 500, false}, {"/html", 200, true}};
    for (const Case& c : cases) {
        fake->answer(c.path, c.status, c.status == 500 ? "<html>error</html>" : "body");
    }
    // Status 0 with an error text stands for an exchange that never got an answer.
    fake->answer("/reset", FakeHttpTransport::Answer{0, "", "Connection reset by peer"});
    for (const Case& c : cases) {
        client->send(request(std::string("https://api.test") + c.path, c.path));
    }
    client->send(request("https://api.test/reset", "reset"));
    // No answer is prepared for this address, which has to end as a failure and not as silence.
    client->send(request("https://nowhere.test/", "nowhere"));

    EXPECT_TRUE(answers.empty()) << "callbacks wait for the frame step";
    // Answers that are waiting for delivery still count as pending: six cases and two extra make
    // eight.
    EXPECT_EQ(client->pendingCount(), std::size(cases) + 2);
    MainQueue::shared().runPending();
    ASSERT_EQ(answers.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i].tag, cases[i].path);
        EXPECT_EQ(answers[i].url, std::string("https://api.test") + cases[i].path);
        EXPECT_EQ(answers[i].statusCode, cases[i].status);
        EXPECT_EQ(answers[i].succeed, cases[i].succeed) << cases[i].path;
    }
    // Index 6 is the reset connection, right after the six cases; the unknown address comes last.
    EXPECT_FALSE(answers[std::size(cases)].succeed);
    EXPECT_EQ(answers[std::size(cases)].statusCode, 0);
    EXPECT_EQ(answers[std::size(cases)].error, "Connection reset by peer");
    EXPECT_FALSE(answers.back().succeed);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, NonHttpAddressesAreRefusedUnsent) {
    for (const char* url : {"file:///etc/passwd", "ftp://h/x", "/zel-tarvik/a.json", ""}) {
        // A refusal is reported through the callback like any other failure, so callers need no
        // second error path.
        client->send(request(url));
    }
    MainQueue::shared().runPending();
    ASSERT_EQ(answers.size(), 4u);
    for (const HttpResponse& answer : answers) {
        EXPECT_FALSE(answer.succeed);
        EXPECT_NE(answer.error.find("refused"), std::string::npos);
    }
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(HttpClientTest, PostSendsEncodedFieldsInOrder) {
    fake->answer("/insert", 200, "{}");
    HttpRequest r = request("https://api.test/insert?api_key=k");
    r.setMethod(HttpRequest::Method::Post);
    r.addFormField("userId", "u=1&2");
    r.addFormField("userName", "大叔 +");
    client->send(r);
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(fake->requests()[0].getMethod(), HttpRequest::Method::Post);
    // Separators inside values are escaped (= as %3D, & as %26), and so are the space and the
    // plus, as %20 and %2B. A bare plus could be read back as a space.
    EXPECT_EQ(fake->requests()[0].formBody(), "userId=u%3D1%262&userName=%E5%A4%A7%E5%8F%94%20%2B");
    EXPECT_FALSE(fake->requests()[0].getCallback()) << "workers never hold the callback";
}

TEST_F(HttpClientTest, GoneOwnersAreNotCalledAndCallbacksMayChain) {
    fake->answer("/", 200, "x");
    auto owner = std::make_shared<int>(1);
    HttpRequest guarded = request("https://api.test/a", "guarded");
    guarded.setOwner(owner);
    client->send(guarded);
    auto alive = std::make_shared<int>(2);
    HttpRequest kept = request("https://api.test/b", "kept");
    kept.setOwner(alive);
    client->send(kept);
    // The owner goes after sending but before delivery. The request must not keep it alive, or its
    // callback would still run.
    owner.reset();

    HttpRequest first = request("https://api.test/c", "first");
    // Sends from inside a callback, while the queue is being worked through. The new answer waits
    // for the next runPending, as the two checks below show.
    first.setCallback([this](const HttpResponse&) { client->send(request("https://api.test/d", "second")); });
    client->send(first);

    MainQueue::shared().runPending();
    // Three requests were sent, but the guarded one is dropped and the first one's callback
    // records nothing itself.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].tag, "kept");
    MainQueue::shared().runPending();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].tag, "second");
}

TEST_F(HttpClientTest, LogLinesNeverHoldTheKey) {
    LogCapture log;
    const std::string canary = "CanaryKey9137";
    fake->answer("/ok", 200, "fine");
    fake->answer("/bad", 500, "no");
    client->send(request("https://api.test/ok?api_key=" + canary));
    client->send(request("https://api.test/bad?userId=7&api_key=" + canary));
    client->send(request("https://me:" + canary + "@api.test/ok"));
    client->send(request("gopher://api.test/?api_key=" + canary));
    MainQueue::shared().runPending();
    ASSERT_EQ(answers.size(), 4u);
    // One line for each request, the refused one included, so the search below has lines to look
    // through.
    EXPECT_EQ(log.count("HttpClient: GET"), 4u);
    // The value is masked but the parameter name stays, and the 4 bytes are the length of "fine".
    EXPECT_TRUE(log.contains("https://api.test/ok?api_key=*** -> 200, 4 bytes"));
    EXPECT_TRUE(log.contains("https://api.test/bad?userId=7&api_key=*** failed: HTTP status 500"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(canary), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    fake->answer("/", 200, "x");
    client->send(request("https://api.test/a"));
    // Comes after sending and before delivery, the point at which an answer could already be
    // waiting in the queue.
    client->cancelAll();
    MainQueue::shared().runPending();
    EXPECT_TRUE(answers.empty());
}

} // namespace
} // namespace pk
