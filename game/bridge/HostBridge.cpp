/*
 * Forwards the wrappers' calls to the one registered host and turns its optional replies into
 * plain values. Static and activity calls take separate paths, and both give nullopt while no host
 * is set. The public helpers then either report whether a reply came at all or pull a bool or a
 * string out of it. The host pointer has no lock and is not owned, so setHost must come before the
 * calls that need it, and again before that host is destroyed.
 */
#include "game/bridge/HostBridge.h"

namespace {
HostBridge* g_host = nullptr;

std::optional<HostBridge::Value> staticCall(const char* classPath, const char* method, const char* signature,
                                            const HostBridge::Args& args) {
    HostBridge* host = HostBridge::host();
    if (host == nullptr) {
        return std::nullopt;
    }
    return host->callStatic(classPath, method, signature, args);
}

std::optional<HostBridge::Value> activityCall(const char* classPath, const char* method,
                                              const char* signature, const HostBridge::Args& args) {
    HostBridge* host = HostBridge::host();
    if (host == nullptr) {
        return std::nullopt;
    }
    return host->callActivity(classPath, method, signature, args);
}

// True needs a reply that holds a bool and is true; no reply, a void result or a number all read
// as false.
bool asBool(const std::optional<HostBridge::Value>& result) {
    return result && std::holds_alternative<bool>(*result) && std::get<bool>(*result);
}
} // namespace

void HostBridge::setHost(HostBridge* host) {
    g_host = host;
}

HostBridge* HostBridge::host() {
    return g_host;
}

bool HostBridge::invokeStatic(const char* classPath, const char* method, const char* signature,
                              const Args& args) {
    // A reply of any kind counts as success, even one holding false; only nullopt gives false
    // here.
    return staticCall(classPath, method, signature, args).has_value();
}

bool HostBridge::staticBool(const char* classPath, const char* method, const char* signature,
                            const Args& args) {
    return asBool(staticCall(classPath, method, signature, args));
}

std::string HostBridge::staticString(const char* classPath, const char* method, const char* signature,
                                     const Args& args) {
    auto result = staticCall(classPath, method, signature, args);
    // A Java null arrives as nullptr_t, not as a string, and so ends in the default below.
    if (result && std::holds_alternative<std::string>(*result)) {
        return std::get<std::string>(*result);
    }
    return "";
}

bool HostBridge::invokeActivity(const char* classPath, const char* method, const char* signature,
                                const Args& args) {
    return activityCall(classPath, method, signature, args).has_value();
}

bool HostBridge::activityBool(const char* classPath, const char* method, const char* signature,
                              const Args& args) {
    return asBool(activityCall(classPath, method, signature, args));
}

HostBridge::Value HostBridge::string(const char* text) {
    // Checked first because building a std::string from a null pointer is undefined.
    if (text == nullptr) {
        return nullptr;
    }
    return std::string(text);
}
