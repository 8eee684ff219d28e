#pragma once

#include <string>
#include <vector>

namespace host {

// Answers "is the network there" the way the game means it: can we reach our own hosts.
class NetworkProbe {
public:
    // True when one of the "host[:port]" entries accepts a TCP connection within `timeoutMs`
    // (port 80 when left out; an IPv6 address with a port is written "[address]:port").
    static bool anyReachable(const std::vector<std::string>& hosts, int timeoutMs = 1000);
};

} // namespace host
