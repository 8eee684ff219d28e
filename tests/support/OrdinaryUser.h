#pragma once

// Runs a check in a child process as an ordinary user, for tests of file permissions, which
// root ignores. Header-only: needs the C library only.

#include <cstdio>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace pk::test {

// The check's result (its return value, 0 to 255, as the child's exit status; -1 when the child
// did not exit normally); nullopt when the child could not drop root (the test should then skip). The check
// must not use gtest asserts: they would report in the child.
inline std::optional<int> runAsOrdinaryUser(const std::function<int()>& check) {
    constexpr int kCannotDropRoot = 77;
    constexpr int kNobody = 65534;
    std::fflush(stdout);
    pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        if (geteuid() == 0 && setuid(kNobody) != 0) {
            _exit(kCannotDropRoot);
        }
        _exit(check());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    if (WEXITSTATUS(status) == kCannotDropRoot) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

} // namespace pk::test
