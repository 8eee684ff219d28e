#include "host/NetworkProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace {
bool connects(const addrinfo* address, int timeoutMs) {
    int fd =
        socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) {
        return false;
    }
    bool ok = false;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    close(fd);
    return ok;
}

// "name", "name:port", "[v6 address]", "[v6 address]:port" or a bare v6 address.
bool splitEntry(const std::string& entry, std::string& name, std::string& port) {
    port = "80";
    if (!entry.empty() && entry.front() == '[') {
        std::size_t close = entry.find(']');
        if (close == std::string::npos) {
            return false;
        }
        name = entry.substr(1, close - 1);
        if (close + 1 < entry.size()) {
            if (entry[close + 1] != ':') {
                return false;
            }
            port = entry.substr(close + 2);
        }
    } else if (std::size_t colon = entry.find(':');
               colon != std::string::npos && entry.find(':', colon + 1) == std::string::npos) {
        name = entry.substr(0, colon);
        port = entry.substr(colon + 1);
    } else {
        name = entry;
    }
    return !name.empty() && !port.empty();
}

bool reachable(const std::string& entry, int timeoutMs) {
    std::string name;
    std::string port;
    if (!splitEntry(entry, name, port)) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), port.c_str(), &hints, &found) != 0) {
        return false;
    }
    bool ok = false;
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        ok = connects(a, timeoutMs);
    }
    freeaddrinfo(found);
    return ok;
}
} // namespace

bool NetworkProbe::anyReachable(const std::vector<std::string>& hosts, int timeoutMs) {
    for (const std::string& entry : hosts) {
        if (reachable(entry, timeoutMs)) {
            return true;
        }
    }
    return false;
}

} // namespace host
