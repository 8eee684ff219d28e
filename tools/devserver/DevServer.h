#pragma once

#include "tools/devserver/ParameterStore.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace devserver {

// A local stand-in for the game server and the content hosts, on 127.0.0.1 only: the four API
// endpoints (create ID, login history, store and get parameters; "api_key" checked, 403
// otherwise), the resource pack with its version file, the force-update, character, notice and
// app-list files, and the information and inquiry pages, under both the debug and the release
// paths. It records every request and can be told to fail per endpoint, so tests can check what
// the game sends and how it copes.
class DevServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct RecordedRequest {
        std::string method;
        std::string path;
        // Undecoded, as sent.
        std::string query;
        Fields queryFields;
        // The decoded form body of a POST.
        Fields form;
        // The value of `name` in the query, then the form; "" when absent.
        std::string field(const std::string& name) const;
    };

    enum class Fault {
        None,
        Status500,       // HTTP 500 with an HTML page
        EmptyBody,       // 200 with nothing in it
        MalformedJson,   // 200 with cut-off JSON
        MissingKeys,     // 200 with "{}"
        Delay,           // the normal answer after the given seconds
        NeverAnswer,     // holds the connection until the server stops
        CloseConnection, // headers, then the connection closes before the body
        Drip,            // the normal answer one byte at a time, the given seconds apart
        HostileRestore,  // a restore (serverFlg 1) with every value far outside its range
    };

    struct Options {
        std::string apiKey = "devkey";
        // The SQLite file of the parameter store.
        std::string database = ":memory:";
        // The repository's assets folder (character data, app list), and the generated resources
        // (pictures for the pack and the notice); either may be empty.
        std::string assetsDir;
        std::string resourcesDir;
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: a free port); false with `error` when it cannot.
    bool start(int port, std::string& error);
    void stop();
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT".
    std::string baseUrl() const;

    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // Waits until a request whose path ends with `pathEnding` has arrived (it may still be
    // answering); false when none came within `seconds`.
    bool waitForRequest(const std::string& pathEnding, double seconds) const;

    // `endpoint` is the last part of the path: "grumboGetUserParameter.php", "Archive.zip",
    // "grumbo_resources_version", "topPopData.json", ...
    void setFault(const std::string& endpoint, Fault fault, double seconds = 0);
    void clearFaults();
    // "none", "500", "empty", "malformed", "missing", "delay", "never", "close", "drip",
    // "range".
    static bool parseFault(const std::string& text, Fault& fault);

    void setPackVersion(const std::string& version);
    std::string packVersion() const;
    // The body of Archive.zip.
    void setPack(std::string zip);
    // "sample" or one of PackFixtures::hostileNames(); false for an unknown name.
    bool setPackFixture(const std::string& name);
    // Replaces the body of a content file, by its endpoint name.
    void setContent(const std::string& endpoint, std::string body);

    ParameterStore& parameters() { return m_parameters; }

private:
    struct FaultSetting {
        Fault fault = Fault::None;
        double seconds = 0;
    };

    void route();
    void record(const httplib::Request& request);
    // Applies the endpoint's fault; true when the fault has answered (or must not be answered).
    bool applyFault(const std::string& endpoint, httplib::Response& response);
    // Sets the answer's body, dripped when the endpoint's fault says so.
    void send(const std::string& endpoint, std::string body, const std::string& type,
              httplib::Response& response);
    void answerApi(const std::string& name, const httplib::Request& request, httplib::Response& response);
    void answerContent(const std::string& prefix, const std::string& file, httplib::Response& response);
    void answerControl(const std::string& verb, const httplib::Request& request, httplib::Response& response);
    std::string content(const std::string& endpoint, const std::string& prefix) const;
    // Waits up to `seconds` (for ever when negative); false when the server is stopping.
    bool waitFor(double seconds);

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    ParameterStore m_parameters;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopWake;
    mutable std::condition_variable m_requestWake;
    bool m_stopping = false;
    std::vector<RecordedRequest> m_requests;
    std::map<std::string, FaultSetting> m_faults;
    std::map<std::string, std::string> m_content;
    std::string m_packVersion = "1";
    std::string m_pack;
};

} // namespace devserver
