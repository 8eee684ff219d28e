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

bool reachable(const std::string& entry, int timeoutMs) {
    std::string name = entry;
    std::string port = "80";
    std::size_t colon = entry.rfind(':');
    if (colon != std::string::npos && entry.find(']') == std::string::npos) {
        name = entry.substr(0, colon);
        port = entry.substr(colon + 1);
    }
    if (name.empty()) {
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
