#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The one way the game reaches the platform's Java side. A wrapper names the Java class path,
// the method and its JNI signature exactly as on Android; the host behind this seam either calls
// into a real JVM or stands in for it on the desktop.
class HostBridge {
public:
    // void (a `V` result), a null object reference, Z, I, J, F and java.lang.String.
    using Value =
        std::variant<std::monostate, std::nullptr_t, bool, std::int32_t, std::int64_t, float, std::string>;
    using Args = std::vector<Value>;

    virtual ~HostBridge() = default;

    // Calls a static method. nullopt when the class or the method cannot be found (a build
    // without that Java class) or the call failed on the Java side.
    virtual std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                            const std::string& signature, const Args& args) = 0;
    // Calls an instance method of `classPath` on the host activity, which that class hands out
    // through its static `getActivity`. nullopt as for callStatic.
    virtual std::optional<Value> callActivity(const std::string& classPath, const std::string& method,
                                              const std::string& signature, const Args& args) = 0;

    // The process-wide host (not owned; null means no host, so every wrapper does nothing).
    static void setHost(HostBridge* host);
    static HostBridge* host();

    // Call helpers for the wrappers: they go through host() and fold every failure into a
    // default, so a missing method reads as false, 0 or "".
    static bool invokeStatic(const char* classPath, const char* method, const char* signature,
                             const Args& args = {});
    static bool staticBool(const char* classPath, const char* method, const char* signature,
                           const Args& args = {});
    static std::string staticString(const char* classPath, const char* method, const char* signature,
                                    const Args& args = {});
    static bool invokeActivity(const char* classPath, const char* method, const char* signature,
                               const Args& args = {});
    static bool activityBool(const char* classPath, const char* method, const char* signature,
                             const Args& args = {});

    // A C string argument: null stays a null reference.
    static Value string(const char* text);
};
