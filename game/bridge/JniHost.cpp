/*
 * Runs the bridge's calls to Java methods through JNI. install puts one host behind HostBridge;
 * callStatic and callActivity then both end in call, which checks the arguments against the
 * signature, gets the thread's environment, finds the class and method, converts the arguments,
 * invokes, and converts the result back. A step that fails ends the call with nullopt, and the
 * lookup, conversion and invocation steps clear a pending exception first. References made along
 * the way sit in LocalRef objects, so early returns release them too, and strings cross as UTF-16
 * in both directions.
 */
#include "game/bridge/JniHost.h"

#include "engine/base/Log.h"
#include "game/bridge/JavaSignature.h"
#include "game/bridge/Utf16.h"

#include <jni.h>

#include <memory>

namespace {
using Type = JavaSignature::Type;

JavaVM* g_vm = nullptr;

// A thread the host attached to the JVM is detached again when it ends, as the JVM requires.
struct AttachedThread {
    // Stays null on a thread the JVM already knew, so the destructor leaves that thread attached.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread t_attached;

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

// A local reference deleted when the scope ends.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() {
        if (m_ref != nullptr) {
            m_env->DeleteLocalRef(m_ref);
        }
    }
    // Copying is off because two owners would delete the same reference twice.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_ref; }

private:
    JNIEnv* m_env;
    jobject m_ref;
};

jstring newString(JNIEnv* env, const std::string& text) {
    std::u16string utf16 = Utf16::fromUtf8(text);
    // The length is passed explicitly, so the text needs no terminator. Null comes back when the
    // JVM cannot build the string, with an exception left pending for the caller to clear.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// The jvalue for each argument; strings become new local references owned by `strings`.
bool convertArguments(JNIEnv* env, const JavaSignature& signature, const HostBridge::Args& args,
                      std::vector<jvalue>& values, std::vector<std::unique_ptr<LocalRef>>& strings) {
    values.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        jvalue& v = values[i];
        // Zeroes the union's 64 bits before a narrower member such as v.z or v.i is written.
        v.j = 0;
        // Needs arguments that checkedSignature has accepted: the index assumes one signature type
        // per argument, and std::get throws when the variant holds another type.
        switch (signature.arguments()[i]) {
        case Type::Boolean:
            v.z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
            break;
        case Type::Int:
            v.i = std::get<std::int32_t>(args[i]);
            break;
        case Type::Long:
            v.j = std::get<std::int64_t>(args[i]);
            break;
        case Type::Float:
            v.f = std::get<float>(args[i]);
            break;
        case Type::String:
            if (std::holds_alternative<std::string>(args[i])) {
                jstring s = newString(env, std::get<std::string>(args[i]));
                if (s == nullptr) {
                    // The exception stays pending here and call clears it; strings made for
                    // earlier arguments are released by their owners in `strings`.
                    return false;
                }
                strings.push_back(std::make_unique<LocalRef>(env, s));
                // A borrowed reference, usable only while `strings` is alive.
                v.l = s;
            } else {
                // A value that is not a string, in a String position, reaches Java as null.
                v.l = nullptr;
            }
            break;
        case Type::Object:
            // An Object parameter receives null whatever the argument holds.
            v.l = nullptr;
            break;
        case Type::Void:
            return false;
        }
    }
    return true;
}

// Calls a static method (target null) or an instance method and converts its result.
std::optional<HostBridge::Value> invoke(JNIEnv* env, jclass cls, jobject target, jmethodID method,
                                        Type result, const jvalue* args) {
    HostBridge::Value value;
    switch (result) {
    case Type::Void:
        target ? env->CallVoidMethodA(target, method, args) : env->CallStaticVoidMethodA(cls, method, args);
        value = std::monostate{};
        break;
    case Type::Boolean:
        value = (target ? env->CallBooleanMethodA(target, method, args)
                        : env->CallStaticBooleanMethodA(cls, method, args)) == JNI_TRUE;
        break;
    case Type::Int:
        value = std::int32_t{target ? env->CallIntMethodA(target, method, args)
                                    : env->CallStaticIntMethodA(cls, method, args)};
        break;
    case Type::Long:
        value = std::int64_t{target ? env->CallLongMethodA(target, method, args)
                                    : env->CallStaticLongMethodA(cls, method, args)};
        break;
    case Type::Float:
        value = target ? env->CallFloatMethodA(target, method, args)
                       : env->CallStaticFloatMethodA(cls, method, args);
        break;
    case Type::String:
    case Type::Object: {
        // The reference is deleted at the end of this block, so a String is copied out here. A
        // non-null Object leaves `value` default-constructed: the caller learns that the call
        // succeeded but gets no handle to the object.
        LocalRef object(env, target ? env->CallObjectMethodA(target, method, args)
                                    : env->CallStaticObjectMethodA(cls, method, args));
        if (object.get() == nullptr) {
            value = nullptr;
        } else if (result == Type::String && !env->ExceptionCheck()) {
            value = JniHost::readString(env, static_cast<jstring>(object.get()));
        }
        break;
    }
    }
    // A Java throw shows only as a pending exception, and the value returned with it means
    // nothing, so nullopt replaces it.
    if (clearException(env)) {
        return std::nullopt;
    }
    return value;
}

// Runs before the call is made because JNI does not check a jvalue array against the method's
// parameters. An unreadable signature and unsuitable arguments both give nullopt and the same
// warning.
std::optional<JavaSignature> checkedSignature(const std::string& classPath, const std::string& method,
                                              const std::string& signature, const HostBridge::Args& args) {
    auto parsed = JavaSignature::parse(signature);
    if (!parsed || !parsed->accepts(args)) {
        pk::Log::warning("bridge: arguments do not fit " + classPath + "." + method + signature);
        return std::nullopt;
    }
    return parsed;
}
} // namespace

JniHost::JniHost(JavaVM_* vm) : m_vm(vm) {}

// The host is created once and never deleted, so the pointer given to HostBridge stays valid; a
// later install only swaps the VM inside it.
void JniHost::install(JavaVM_* vm) {
    g_vm = vm;
    static JniHost* host = nullptr;
    if (host == nullptr) {
        host = new JniHost(vm);
    } else {
        host->m_vm = vm;
    }
    HostBridge::setHost(host);
}

JavaVM_* JniHost::javaVM() {
    return g_vm;
}

// A JNIEnv belongs to one thread, so it is asked for at every call instead of being stored. Null
// means there is no VM, the attach failed, or the VM refused the requested JNI version.
JNIEnv* JniHost::environment() const {
    if (m_vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
        // Set only when this call did the attaching, which makes the thread-local destructor
        // detach the thread at its end.
        t_attached.vm = m_vm;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return env;
}

jobject JniHost::getJobject(JNIEnv* env, jclass activityClass) const {
    jmethodID id = env->GetStaticMethodID(activityClass, "getActivity", "()Ljava/lang/Object;");
    if (id == nullptr) {
        // A failed lookup leaves an exception pending, and it has to go before the thread makes
        // further JNI calls.
        clearException(env);
        return nullptr;
    }
    jobject activity = env->CallStaticObjectMethod(activityClass, id);
    if (clearException(env)) {
        if (activity != nullptr) {
            env->DeleteLocalRef(activity);
        }
        return nullptr;
    }
    return activity;
}

std::optional<HostBridge::Value> JniHost::callStatic(const std::string& classPath, const std::string& method,
                                                     const std::string& signature, const Args& args) {
    return call(classPath, method, signature, args, false);
}

std::optional<HostBridge::Value> JniHost::callActivity(const std::string& classPath,
                                                       const std::string& method,
                                                       const std::string& signature, const Args& args) {
    return call(classPath, method, signature, args, true);
}

// Returns nullopt for every failure. A missing class, method or activity is logged at debug level
// only, while unsuitable arguments and a Java exception give warnings.
std::optional<HostBridge::Value> JniHost::call(const std::string& classPath, const std::string& method,
                                               const std::string& signature, const Args& args,
                                               bool onActivity) {
    auto parsed = checkedSignature(classPath, method, signature, args);
    JNIEnv* env = environment();
    if (!parsed || env == nullptr) {
        return std::nullopt;
    }
    LocalRef cls(env, env->FindClass(classPath.c_str()));
    if (cls.get() == nullptr) {
        clearException(env);
        pk::Log::debug("bridge: no class " + classPath);
        return std::nullopt;
    }
    auto* javaClass = static_cast<jclass>(cls.get());
    // Stays null for a static call; LocalRef then has nothing to delete, and the null target makes
    // invoke choose the static functions.
    LocalRef activity(env, onActivity ? getJobject(env, javaClass) : nullptr);
    if (onActivity && activity.get() == nullptr) {
        pk::Log::debug("bridge: no activity from " + classPath);
        return std::nullopt;
    }
    // The instance method is looked up in the named class, not in the activity's own class, so the
    // activity has to be an instance of that class.
    jmethodID id = onActivity ? env->GetMethodID(javaClass, method.c_str(), signature.c_str())
                              : env->GetStaticMethodID(javaClass, method.c_str(), signature.c_str());
    if (id == nullptr) {
        clearException(env);
        pk::Log::debug("bridge: no method " + classPath + "." + method + signature);
        return std::nullopt;
    }
    std::vector<jvalue> values;
    // Must outlive invoke, since `values` holds the bare references these objects own.
    std::vector<std::unique_ptr<LocalRef>> strings;
    if (!convertArguments(env, *parsed, args, values, strings)) {
        clearException(env);
        return std::nullopt;
    }
    auto result = invoke(env, javaClass, activity.get(), id, parsed->result(), values.data());
    if (!result) {
        pk::Log::warning("bridge: " + classPath + "." + method + " threw");
    }
    return result;
}

std::string JniHost::readString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return "";
    }
    // Counts UTF-16 units, not characters. It bounds the view below because the array from
    // GetStringChars need not end in a zero.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        clearException(env);
        return "";
    }
    std::string out = Utf16::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length));
    // Released only after the conversion has copied the text, as the view points into this array.
    env->ReleaseStringChars(text, chars);
    return out;
}
