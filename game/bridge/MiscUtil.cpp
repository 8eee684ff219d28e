/*
 * Asks the host for the application version, formats integers with thousands separators, and
 * passes unzip reports to one delegate shared by the process.
 */
#include "game/bridge/MiscUtil.h"

#include "game/bridge/HostBridge.h"

#include <cstdint>
#include <cstring>

namespace {
MiscUtilDelegate* g_unzipDelegate = nullptr;
}

std::string MiscUtil::getApplicationVersion() {
    return HostBridge::staticString(kJavaClass, "getApplicationVersion", "()Ljava/lang/String;");
}

std::string MiscUtil::intToCommaSeparateString(int value) {
    // Widened so that the magnitude of the smallest int fits.
    std::int64_t magnitude = value;
    bool negative = magnitude < 0;
    if (negative) {
        magnitude = -magnitude;
    }
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come form whole groups: for 1234567 that is at
        // i = 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void MiscUtil::intToCommaSeparateString(int value, char* out) {
    std::string text = intToCommaSeparateString(value);
    // The extra byte copies the terminator; the longest text, "-2,147,483,648", takes 15 bytes
    // with it.
    std::memcpy(out, text.c_str(), text.size() + 1);
}

void MiscUtil::setUnzipDelegate(MiscUtilDelegate* delegate) {
    g_unzipDelegate = delegate;
}

void MiscUtil::unzipOnSuccess(const char* path) {
    if (g_unzipDelegate != nullptr) {
        g_unzipDelegate->unzipOnSuccess(path != nullptr ? path : "");
    }
}
