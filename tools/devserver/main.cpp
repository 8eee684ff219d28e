/*
 * Runs the development server as a command-line process: options are read into a
 * DevServer::Options, the server is built from them and started, and the main thread then sleeps
 * until SIGINT or SIGTERM arrives. Bad arguments exit with 2, a failed start with 1, and a
 * signalled stop or a help request with 0. The stop signals have to be blocked before the server
 * is constructed and started.
 */
#include "tools/devserver/DevServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

namespace {

// Hands the status back so callers can print and exit in one statement; 0 prints to stdout,
// anything else to stderr.
int usage(int status) {
    std::fputs(
        "Usage: devserver [--port N] [--api-key KEY] [--database FILE] [--assets DIR] [--resources DIR]\n"
        "Serves the game server's API and the content files on 127.0.0.1 until interrupted.\n"
        "  --port N          the port (default 0: a free one, printed at start)\n"
        "  --api-key KEY     the key requests must carry (default devkey)\n"
        "  --database FILE   the SQLite file of uploaded parameters (default: in memory)\n"
        "  --assets DIR      the repository's assets folder (character data, app list)\n"
        "  --resources DIR   generated resources: pictures for the sample pack and the notice\n"
        "Control (for tests and trying things): /_dev/requests, /_dev/fault?endpoint=E&mode=M[&seconds=S],\n"
        "/_dev/pack?version=V[&fixture=F], /_dev/restore?userId=U, /_dev/redirect?to=URL[&times=N],\n"
        "/_dev/reset\n",
        status == 0 ? stdout : stderr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    devserver::DevServer::Options options;
#ifdef DEVSERVER_DEFAULT_ASSETS
    // Build-time defaults go in before parsing, so --assets and --resources override them.
    options.assetsDir = DEVSERVER_DEFAULT_ASSETS;
#endif
#ifdef DEVSERVER_DEFAULT_RESOURCES
    options.resourcesDir = DEVSERVER_DEFAULT_RESOURCES;
#endif
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            return usage(0);
        }
        // Help is tested above because it takes no value; every other flag consumes the next
        // argument, even one that starts with dashes.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "devserver: %s needs a value\n", flag.c_str());
            return usage(2);
        }
        std::string value = argv[++i];
        if (flag == "--port") {
            char* end = nullptr;
            long parsed = std::strtol(value.c_str(), &end, 10);
            // Trailing text is rejected, so "80x" fails because end stops at 'x'. Overflow
            // saturates to a long outside the range and fails too.
            if (!end || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::fprintf(stderr, "devserver: --port needs a number from 0 to 65535\n");
                return 2;
            }
            port = static_cast<int>(parsed);
        } else if (flag == "--api-key") {
            options.apiKey = value;
        } else if (flag == "--database") {
            options.database = value;
        } else if (flag == "--assets") {
            options.assetsDir = value;
        } else if (flag == "--resources") {
            options.resourcesDir = value;
        } else {
            std::fprintf(stderr, "devserver: unknown option '%s'\n", flag.c_str());
            return usage(2);
        }
    }
    // Blocked before the server's threads start, so they inherit it and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    devserver::DevServer server(options);
    std::string error;
    if (!server.start(port, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("devserver: listening on %s\n", server.baseUrl().c_str());
    // Piped stdout is usually block-buffered, so without the flush a parent process could wait for
    // this line while sigwait blocks.
    std::fflush(stdout);
    int received = 0;
    // The signal is consumed here rather than killing the process, so stop() still runs.
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
