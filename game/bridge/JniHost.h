#pragma once

#include "game/bridge/HostBridge.h"

#include <string>

struct JavaVM_;
struct JNIEnv_;
class _jobject;
class _jclass;
class _jstring;

// The host on the device: calls into the JVM the library was loaded into. Class and method are
// looked up at every call, as a build may lack a class; every local reference made for a call is
// released before it returns, and a pending Java exception is cleared and reported as a failure.
class JniHost : public HostBridge {
public:
    explicit JniHost(JavaVM_* vm);

    // Keeps `vm` for the process and makes its host the bridge's host.
    static void install(JavaVM_* vm);
    static JavaVM_* javaVM();

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const Args& args) override;
    std::optional<Value> callActivity(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const Args& args) override;

    // A Java string as UTF-8; "" for null.
    static std::string readString(JNIEnv_* env, _jstring* text);

private:
    // The calling thread's environment, attaching the thread when the JVM does not know it yet.
    JNIEnv_* environment() const;
    // The activity object the class hands out through its static getActivity (a new local
    // reference, or null).
    _jobject* getJobject(JNIEnv_* env, _jclass* activityClass) const;
    // A static method of the class, or a method of its activity object.
    std::optional<Value> call(const std::string& classPath, const std::string& method,
                              const std::string& signature, const Args& args, bool onActivity);

    JavaVM_* m_vm;
};
