#pragma once

#include <string>
#include <vector>

namespace host {

// Starts a helper program without a shell: each argument reaches it as one argv element, so
// nothing in a URL can change what runs.
class ProcessLauncher {
public:
    // argv[0] is looked up on PATH. True when the program started; it is reaped in the background.
    static bool spawn(const std::vector<std::string>& argv);
};

} // namespace host
