#include "tools/devserver/DevServer.h"

#include "tools/devserver/PackFixtures.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/socket.h>
#include <zlib.h>

namespace devserver {

namespace {

// Group 1 is "develop/" or empty, group 2 the file below the application folder. For
// /zel-tarvik/application/develop/grumbo_android/content/Archive.zip they are "develop/" and
// "content/Archive.zip".
constexpr const char* kContentPattern = R"(/zel-tarvik/application/(develop/)?grumbo_android/(.+))";
// Group 2, the script name, picks the answer. Group 1 only has to match: dev and pro paths are
// answered alike.
constexpr const char* kApiPattern = R"(/api/(dev|pro)_android/(grumbo\w+\.php))";

// An unreadable file and an empty one both give an empty string, which the callers take as the cue
// to use their built-in replacement.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
              : std::string();
}

// Serves query strings and POST bodies alike, since a URL-encoded form has the same
// key=value&key=value shape. The parser sits in httplib's internal detail namespace, so check this
// call when the library is upgraded.
DevServer::Fields parsed(const std::string& text) {
    httplib::Params params;
    httplib::detail::parse_query_text(text, params);
    return DevServer::Fields(params.begin(), params.end());
}

// Turns "content/Archive.zip" into "Archive.zip", the short name under which faults and content
// bodies are looked up. A path without a slash comes back whole.
std::string lastSegment(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Goes by the suffix alone. Names without a listed one, such as grumbo_resources_version or the
// .php scripts, get text/plain; normal API answers don't come through here, as answerApi() passes
// its JSON type to send() itself.
std::string contentType(const std::string& endpoint) {
    auto ends = [&](const char* suffix) { return endpoint.ends_with(suffix); };
    if (ends(".json")) {
        return "application/json";
    }
    if (ends(".zip")) {
        return "application/zip";
    }
    if (ends(".png")) {
        return "image/png";
    }
    if (ends(".html")) {
        return "text/html; charset=utf-8";
    }
    return "text/plain";
}

// Compares without an early exit, so the answer time tells nothing about the key.
bool sameKey(const std::string& given, const std::string& expected) {
    // Differences are only ever OR-ed in, so a length mismatch recorded here cannot be undone by
    // matching characters later.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // The index wraps so that a longer `given` stays inside `expected`. With an empty
        // `expected` the divisor becomes 1, which avoids a division by zero, and index 0 reads the
        // string's terminator.
        diff |=
            static_cast<unsigned char>(given[i] ^ expected[i % std::max<std::size_t>(expected.size(), 1)]);
    }
    // An empty expected key matches nothing, not even an empty given one.
    return diff == 0 && !expected.empty();
}

// Two 64-bit values printed as 16 hex digits each give a 32-character id; with the terminator that
// is 33 of the 40 bytes. The generator is shared by the handler threads and has to be locked,
// because drawing a number changes its state.
std::string newUserId() {
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}());
    std::lock_guard lock(mutex);
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone while the CRC covers type and data, so an empty IEND still takes 12 bytes: 4 of length 0,
// 4 of type, 4 of CRC.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    // PNG numbers are big-endian, so the highest byte goes first: 13 is written as 00 00 00 0d.
    auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((value >> shift) & 0xff);
        }
    };
    put32(static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A 1 x 1 opaque PNG of `rgb`, for when no resource pictures are at hand.
std::string tinyPng(unsigned char r, unsigned char g, unsigned char b) {
    // The explicit lengths here and for IHDR matter. The IHDR literal contains zero bytes, and a
    // string built from it without a length would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", std::string("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13));
    // Each PNG row starts with a filter byte; 0 means the pixel bytes follow unfiltered.
    const unsigned char row[] = {0, r, g, b};
    // compressBound() gives the worst-case size for the buffer. compress() then overwrites `size`
    // with the bytes really used, and the string is cut to that so no padding ends up in the
    // chunk.
    uLongf size = compressBound(sizeof row);
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, row, sizeof row);
    compressed.resize(size);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

// Returns the bytes of the picture at position `skip`, counted from 0, among all .png files below
// the folder. The result is empty if the folder is unset or missing or holds too few pictures:
// with a single picture, skip 0 finds it and skip 1 returns nothing.
std::string firstPng(const std::string& resourcesDir, std::size_t skip) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code ec;
    if (resourcesDir.empty() || !fs::is_directory(resourcesDir, ec)) {
        return {};
    }
    for (auto it = fs::recursive_directory_iterator(resourcesDir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        // A folder named like a picture opens but throws on its first read.
        if (it->is_regular_file(ec) && it->path().extension() == ".png") {
            found.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting is what makes the same folder yield the same
    // picture on every run.
    std::sort(found.begin(), found.end());
    return skip < found.size() ? readFile(found[skip].string()) : std::string();
}

// Parameters are stored as text. These keys are turned back into JSON numbers when a restore is
// answered; the others go out as strings.
const std::vector<std::string> kIntegerKeys = {
    "lv", "exp", "stomach", "physical", "trust", "trustMinusTrashFlg", "yen", "nowStage"};

} // namespace

// Looks in the query before the form, so a name present in both yields the query's value. A
// missing field and an empty one look the same to the caller.
std::string DevServer::RecordedRequest::field(const std::string& name) const {
    for (const Fields* fields : {&queryFields, &form}) {
        for (const auto& [key, value] : *fields) {
            if (key == name) {
                return value;
            }
        }
    }
    return {};
}

DevServer::DevServer(Options options)
    : m_options(std::move(options)), m_server(std::make_unique<httplib::Server>()) {
    std::string error;
    // A database that won't open is not fatal: the server carries on with an in-memory store,
    // whose contents are gone when the process ends.
    if (!m_parameters.open(m_options.database, error)) {
        std::fprintf(stderr, "devserver: %s; keeping parameters in memory\n", error.c_str());
        m_parameters.open(":memory:", error);
    }
    std::string assets = m_options.assetsDir.empty() ? std::string() : m_options.assetsDir + "/Data/";
    std::string characters = readFile(assets + "grumboData.json");
    // The replacement bodies, here and below, are valid JSON of their own, so a client can parse
    // the answer even without an assets folder.
    m_content["grumbo_data.json"] = characters.empty() ? "{}" : characters;
    std::string apps = readFile(assets + "information_app_data_grumbo_android.json");
    m_content["information_app_data.json"] = apps.empty() ? R"({"data":[]})" : apps;
    std::string background = firstPng(m_options.resourcesDir, 0);
    std::string button = firstPng(m_options.resourcesDir, 1);
    m_content["popBackGround.png"] = background.empty() ? tinyPng(240, 200, 80) : background;
    m_content["popBtn.png"] = button.empty() ? tinyPng(80, 160, 240) : button;
    m_content["information_jp.html"] =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>信息</title></head>"
        "<body><h1>信息</h1><p>本地开发服务器的信息页面。</p></body></html>\n";
    m_content["inquiry_jp.html"] =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>咨询</title></head>"
        "<body><h1>咨询</h1><p>本地开发服务器的咨询页面。</p></body></html>\n";
    // The pack is built once and kept as bytes; later requests get copies of it until setPack()
    // replaces it.
    m_pack = PackFixtures::samplePack(m_options.resourcesDir, m_packVersion);
    route();
}

DevServer::~DevServer() {
    stop();
}

// Binds on the calling thread and only then starts the listener. When this returns true the port
// is therefore known and baseUrl() is usable; on failure no thread exists and m_port is 0.
bool DevServer::start(int port, std::string& error) {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    // Room for held connections ("never answer") beside the ordinary ones.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(24); };
    // An idle kept-alive connection occupies a worker thread, so it is given up after one second.
    m_server->set_keep_alive_timeout(1);
    // The library's default shares the port (SO_REUSEPORT): a second server started on a busy
    // port would say it listens and take half of the first one's requests.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Port 0 lets the system choose a free port and stores the chosen number. bind_to_port() only
    // reports success or failure, hence the mapping to the requested port or -1.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

// May be called repeatedly, or without a successful start: joinable() is false then and the server
// part is skipped.
void DevServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Has to come before the join. A handler sitting in waitFor(), such as one that never answers,
    // keeps its worker busy, and the listening thread cannot finish until the workers do.
    m_stopWake.notify_all();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string DevServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Sleeps in a way that stop() can interrupt. Returns true when the full time has passed and false
// when the server is stopping; a negative time waits for the stop alone and so returns false. The
// lock is released while waiting, so other handlers go on working.
bool DevServer::waitFor(double seconds) {
    std::unique_lock lock(m_mutex);
    if (seconds < 0) {
        m_stopWake.wait(lock, [this] { return m_stopping; });
        return false;
    }
    return !m_stopWake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_stopping; });
}

// The API and content handlers record before they answer, so a request refused for its key or hit
// by a fault still shows up in requests(). Control calls are not recorded and leave the log to the
// client under test.
void DevServer::route() {
    m_server->Get(kApiPattern, [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        answerApi(request.matches[2], request, response);
    });
    m_server->Post(kApiPattern, [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        answerApi(request.matches[2], request, response);
    });
    m_server->Get(kContentPattern, [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        answerContent(request.matches[1], request.matches[2], response);
    });
    auto control = [this](const httplib::Request& request, httplib::Response& response) {
        answerControl(request.matches[1], request, response);
    };
    m_server->Get(R"(/_dev/(\w+))", control);
    m_server->Post(R"(/_dev/(\w+))", control);
}

void DevServer::record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // The target still carries the query as it was sent. `query` keeps that raw text, while
    // `queryFields` holds the decoded pairs.
    if (std::size_t question = request.target.find('?'); question != std::string::npos) {
        recorded.query = request.target.substr(question + 1);
        recorded.queryFields = parsed(recorded.query);
    }
    if (request.method == "POST") {
        recorded.form = parsed(request.body);
    }
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(recorded));
    }
    m_requestWake.notify_all();
}

// Returns true at once if a matching request is already in the log. To wait for a new one, call
// clearRequests() before triggering it. The match is on the end of the path, without the query.
bool DevServer::waitForRequest(const std::string& pathEnding, double seconds) const {
    std::unique_lock lock(m_mutex);
    return m_requestWake.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return std::any_of(m_requests.begin(), m_requests.end(), [&](const RecordedRequest& request) {
            return request.path.ends_with(pathEnding);
        });
    });
}

std::vector<DevServer::RecordedRequest> DevServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void DevServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// The key is the last path segment, such as "Archive.zip" or "grumboGetUserParameter.php". A
// second call for the same endpoint replaces the first, and Fault::None restores the normal
// answer.
void DevServer::setFault(const std::string& endpoint, Fault fault, double seconds) {
    std::lock_guard lock(m_mutex);
    m_faults[endpoint] = FaultSetting{fault, seconds};
}

void DevServer::clearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

// On an unknown word `fault` keeps its old value, so test the result before using it.
bool DevServer::parseFault(const std::string& text, Fault& fault) {
    static const std::map<std::string, Fault> names = {
        {"none", Fault::None},           {"500", Fault::Status500},
        {"empty", Fault::EmptyBody},     {"malformed", Fault::MalformedJson},
        {"missing", Fault::MissingKeys}, {"delay", Fault::Delay},
        {"never", Fault::NeverAnswer},   {"close", Fault::CloseConnection},
        {"drip", Fault::Drip},           {"range", Fault::HostileRestore}};
    auto found = names.find(text);
    if (found == names.end()) {
        return false;
    }
    fault = found->second;
    return true;
}

// Changes the version that is reported, not the zip already built. Choose the "sample" fixture
// afterwards to get a pack made for the new version.
void DevServer::setPackVersion(const std::string& version) {
    std::lock_guard lock(m_mutex);
    m_packVersion = version;
}

std::string DevServer::packVersion() const {
    std::lock_guard lock(m_mutex);
    return m_packVersion;
}

void DevServer::setPack(std::string zip) {
    std::lock_guard lock(m_mutex);
    m_pack = std::move(zip);
}

// An unknown name returns false and leaves the current pack in place.
bool DevServer::setPackFixture(const std::string& name) {
    if (name == "sample") {
        setPack(PackFixtures::samplePack(m_options.resourcesDir, packVersion()));
        return true;
    }
    const auto& names = PackFixtures::hostileNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        return false;
    }
    setPack(PackFixtures::hostile(name));
    return true;
}

// A body set here wins over the JSON that content() generates, but not over the version or
// Archive.zip, which are looked up earlier and have their own setters. It does not make a new path
// reachable; answerContent() keeps that list.
void DevServer::setContent(const std::string& endpoint, std::string body) {
    std::lock_guard lock(m_mutex);
    m_content[endpoint] = std::move(body);
}

// Returns true when the response is finished and the caller must leave it alone, false when the
// normal answer should follow. A delay therefore returns false after its wait, and a drip returns
// false so that send() can deal with it.
bool DevServer::applyFault(const std::string& endpoint, httplib::Response& response) {
    // Copied out under the lock so that the waits below don't hold m_mutex and block the other
    // handlers.
    FaultSetting setting;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_faults.find(endpoint);
        if (found != m_faults.end()) {
            setting = found->second;
        }
    }
    switch (setting.fault) {
    case Fault::None:
        return false;
    case Fault::Status500:
        response.status = 500;
        response.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>\n", "text/html");
        return true;
    case Fault::EmptyBody:
        response.set_content("", contentType(endpoint));
        return true;
    case Fault::MalformedJson:
        response.set_content(R"({"userId": "abc", "serverFlg": )", "application/json");
        return true;
    case Fault::MissingKeys:
        response.set_content("{}", "application/json");
        return true;
    case Fault::Delay:
        waitFor(setting.seconds);
        return false;
    case Fault::NeverAnswer:
        // Holds the request, and its worker thread, until the server stops; the 503 is set only
        // after that.
        waitFor(-1);
        response.status = 503;
        return true;
    case Fault::CloseConnection:
        // Announces 1024 bytes, then the provider fails on its first call. The client sees headers
        // with a length whose body never comes.
        response.set_content_provider(1024, contentType(endpoint),
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return true;
    case Fault::Drip:
        // send() drips the normal answer.
        return false;
    case Fault::HostileRestore:
        // A syntactically valid restore whose numbers sit at or beyond sensible limits, to
        // exercise the client's own range checks. serverFlg 1 marks it as data to take over, as in
        // a real restore.
        response.set_content(nlohmann::json{{"serverFlg", 1},
                                            {"exp", INT_MAX},
                                            {"yen", INT_MAX},
                                            {"stomach", 100000},
                                            {"physical", -5},
                                            {"trust", INT_MIN},
                                            {"nowStage", -1},
                                            {"trustMinusTrashFlg", 1},
                                            {"cleaningTime", "1960-01-01 00:00:00"},
                                            {"bathTime", "2014-02-01 10:00:00"},
                                            {"eatTime", "2014-02-01 10:00:00"},
                                            {"careTime", "2014-02-01 10:00:00"}}
                                 .dump(),
                             "application/json");
        return true;
    }
    return false;
}

// Writes the normal body, either whole or one byte at a time under the drip fault. An empty body
// has nothing to drip and goes out directly.
void DevServer::send(const std::string& endpoint, std::string body, const std::string& type,
                     httplib::Response& response) {
    FaultSetting setting;
    {
        std::lock_guard lock(m_mutex);
        if (auto found = m_faults.find(endpoint); found != m_faults.end()) {
            setting = found->second;
        }
    }
    if (setting.fault != Fault::Drip || body.empty()) {
        response.set_content(body, type);
        return;
    }
    // The library calls the provider after this function has returned, so the body has to live on
    // in shared ownership.
    auto shared = std::make_shared<const std::string>(std::move(body));
    const double pause = setting.seconds;
    response.set_content_provider(
        shared->size(), type,
        [this, shared, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // A stopping server ends the drip at once.
            if (offset > 0 && !waitFor(pause)) {
                return false;
            }
            // Writes a single byte; the library moves `offset` on by what was written and calls
            // again until the announced size is reached.
            return sink.write(shared->data() + offset, 1);
        });
}

void DevServer::answerApi(const std::string& name, const httplib::Request& request,
                          httplib::Response& response) {
    // Checked before any fault, so a wrong key gets 403 even on an endpoint with a fault set.
    if (!sameKey(request.get_param_value("api_key"), m_options.apiKey)) {
        response.status = 403;
        response.set_content("<html><body><h1>403 Forbidden</h1></body></html>\n", "text/html");
        return;
    }
    if (applyFault(name, response)) {
        return;
    }
    nlohmann::json answer = nlohmann::json::object();
    // A GET leaves the fields empty, so a parameter insert sent that way stores nothing yet still
    // answers "ok".
    Fields form = request.method == "POST" ? parsed(request.body) : Fields();
    ParameterStore::Fields fields(form.begin(), form.end());
    if (name == "grumboGetCreateUUID.php") {
        answer["userId"] = newUserId();
    } else if (name == "grumboSetUserLoginHistory.php") {
        m_parameters.recordLogin(fields);
        answer["result"] = "ok";
    } else if (name == "grumboInsertUserParameter.php") {
        const std::string userId = fields["userId"];
        // serverFlg 1 only clears the pending restore; the values posted along with it are not
        // stored.
        if (fields["serverFlg"] == "1") {
            // The game has restored what it was sent: the restore is done.
            m_parameters.setRestore(userId, false);
        } else if (!userId.empty()) {
            m_parameters.store(userId, fields);
        }
        answer["result"] = "ok";
    } else if (name == "grumboGetUserParameter.php") {
        const std::string userId = request.get_param_value("userId");
        std::optional<ParameterStore::Fields> stored = m_parameters.load(userId);
        answer["serverFlg"] = 0;
        // A restore stays pending however often it is fetched. It begins with /_dev/restore and
        // ends when the game posts its parameters with serverFlg 1, so a client that fails halfway
        // can ask again.
        if (stored && m_parameters.restorePending(userId)) {
            for (const auto& [key, value] : *stored) {
                bool integer = std::find(kIntegerKeys.begin(), kIntegerKeys.end(), key) != kIntegerKeys.end();
                // A stored yen of "120" becomes the number 120, while a key outside the list, such
                // as eatTime, stays a string. atoi() makes 0 of text that doesn't start with a
                // number.
                answer[key] = integer ? nlohmann::json(std::atoi(value.c_str())) : nlohmann::json(value);
            }
            // Set after the loop, because the stored fields can include a serverFlg of their own
            // that would otherwise overwrite this one.
            answer["serverFlg"] = 1;
        }
    } else {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    send(name, answer.dump(), "application/json", response);
}

// Looks up the body in a fixed order: version, pack, m_content, then the generated JSON. The
// result is a copy, so it can be sent after the lock is gone.
std::string DevServer::content(const std::string& endpoint, const std::string& prefix) const {
    std::lock_guard lock(m_mutex);
    if (endpoint == "grumbo_resources_version") {
        // Reads the member directly; packVersion() would try to take m_mutex a second time.
        return m_packVersion;
    }
    if (endpoint == "Archive.zip") {
        return m_pack;
    }
    if (auto found = m_content.find(endpoint); found != m_content.end()) {
        return found->second;
    }
    // The links point back to this server under the same prefix the client used, so a client on
    // the develop path stays on it.
    const std::string base = baseUrl() + "/zel-tarvik/application/" + prefix + "grumbo_android";
    if (endpoint == "grumbo_forceupdate.json") {
        return nlohmann::json{{"force_update", 0}, {"latest_version", "1.0.0"}, {"url", base + "/store.html"}}
            .dump();
    }
    if (endpoint == "topPopData.json") {
        return nlohmann::json{{"enableFlg", "1"},
                              {"backGround", base + "/topInfo/notify/popBackGround.png"},
                              {"button", base + "/topInfo/notify/popBtn.png"},
                              {"scheme", "jp.tk.zel.sample"},
                              {"url", base + "/information/information_jp.html"},
                              {"buttonEnable", "1"}}
            .dump();
    }
    return {};
}

void DevServer::answerContent(const std::string& prefix, const std::string& file,
                              httplib::Response& response) {
    // Full paths are compared, so a known file name in the wrong folder is a 404. This is decided
    // before any fault is looked up.
    static const std::vector<std::string> files = {"content/Archive.zip",
                                                   "content/grumbo_resources_version",
                                                   "content/grumbo_forceupdate.json",
                                                   "grumboData/grumbo_data.json",
                                                   "topInfo/notify/topPopData.json",
                                                   "topInfo/notify/popBackGround.png",
                                                   "topInfo/notify/popBtn.png",
                                                   "information/notify/information_app_data.json",
                                                   "information/information_jp.html",
                                                   "inquiry/inquiry_jp.html"};
    if (std::find(files.begin(), files.end(), file) == files.end()) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    // From here on only the short name counts: the develop and the normal path share the same
    // faults and bodies.
    const std::string endpoint = lastSegment(file);
    if (applyFault(endpoint, response)) {
        return;
    }
    send(endpoint, content(endpoint, prefix), contentType(endpoint), response);
}

// Lets a test steer the server over HTTP, by GET or POST and without the API key. Verbs that have
// nothing to report answer with an empty JSON object.
void DevServer::answerControl(const std::string& verb, const httplib::Request& request,
                              httplib::Response& response) {
    nlohmann::json answer = nlohmann::json::object();
    if (verb == "requests") {
        answer = nlohmann::json::array();
        for (const RecordedRequest& recorded : requests()) {
            answer.push_back({{"method", recorded.method},
                              {"path", recorded.path},
                              {"query", recorded.query},
                              {"form", recorded.form}});
        }
    } else if (verb == "fault") {
        Fault fault = Fault::None;
        if (!parseFault(request.get_param_value("mode"), fault) ||
            request.get_param_value("endpoint").empty()) {
            response.status = 400;
            response.set_content("endpoint=NAME&mode=none|500|empty|malformed|missing|delay|never|close\n",
                                 "text/plain");
            return;
        }
        // For example, /_dev/fault?endpoint=Archive.zip&mode=drip&seconds=0.5 slows the pack
        // download. Without `seconds` the value is 0; a negative one makes a delay last until the
        // server stops.
        setFault(request.get_param_value("endpoint"), fault,
                 std::atof(request.get_param_value("seconds").c_str()));
    } else if (verb == "pack") {
        // The version is applied before the fixture, so one call with both version and
        // fixture=sample builds the sample pack for the new version.
        if (request.has_param("version")) {
            setPackVersion(request.get_param_value("version"));
        }
        if (request.has_param("fixture") && !setPackFixture(request.get_param_value("fixture"))) {
            response.status = 400;
            response.set_content("unknown fixture\n", "text/plain");
            return;
        }
    } else if (verb == "restore") {
        // Marks the stored parameters to be handed out at the user's next
        // grumboGetUserParameter.php call.
        if (!m_parameters.setRestore(request.get_param_value("userId"), true)) {
            response.status = 404;
            response.set_content("no parameters stored for that user\n", "text/plain");
            return;
        }
    } else if (verb == "redirect") {
        // A chain of `times` redirects ending at `to`, for the client's redirect rules.
        int times = std::max(1, std::atoi(request.get_param_value("times").c_str()));
        std::string to = request.get_param_value("to");
        // times=3 leads to times=2, then times=1, then `to`: three redirects in all. `to` is
        // encoded again at each hop, or an & inside it would end the parameter early.
        response.set_redirect(times > 1 ? "/_dev/redirect?times=" + std::to_string(times - 1) +
                                              "&to=" + httplib::detail::encode_query_param(to)
                                        : to);
        return;
    } else if (verb == "reset") {
        // Clears faults and the request log only. Pack, version, content and stored parameters
        // stay as they are.
        clearFaults();
        clearRequests();
    } else {
        response.status = 404;
        response.set_content("requests, fault, pack, restore, redirect, reset\n", "text/plain");
        return;
    }
    response.set_content(answer.dump(), "application/json");
}

} // namespace devserver
