#pragma once

#include "engine/io/HttpResponse.h"
#include "engine/io/UrlCoding.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace pk {

// One HTTP request: address, method, tag, form fields and its limits, plus the callback that
// gets the answer on the game thread.
class HttpRequest {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr double kDefaultConnectTimeout = 10;
    static constexpr double kDefaultTimeout = 30;
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u << 20;
    static constexpr int kDefaultMaxRedirects = 3;
    // Answers are small (JSON, a notice picture): one that drips in at under 64 bytes a second
    // over 15 s comes from a host that is as good as dead, and ends before its total time-out.
    static constexpr long kDefaultMinBytesPerSecond = 64;
    static constexpr double kDefaultSpeedWindow = 15;

    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    void setMethod(Method method) { m_method = method; }
    Method getMethod() const { return m_method; }
    const char* methodName() const { return m_method == Method::Get ? "GET" : "POST"; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }

    // Sent percent-encoded, in this order, as the body of a POST.
    void addFormField(std::string name, std::string value) {
        m_fields.emplace_back(std::move(name), std::move(value));
    }
    const UrlCoding::Fields& formFields() const { return m_fields; }
    std::string formBody() const { return UrlCoding::formBody(m_fields); }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getCallback() const { return m_callback; }
    // When set, the callback runs only while `owner` is alive: an owner gone before the answer
    // arrives is never called back.
    void setOwner(std::weak_ptr<const void> owner) {
        m_owner = std::move(owner);
        m_hasOwner = true;
    }
    bool ownerGone() const { return m_hasOwner && m_owner.expired(); }

    // Seconds; the total time-out covers the whole transfer.
    void setConnectTimeout(double seconds) { m_connectTimeout = seconds; }
    double getConnectTimeout() const { return m_connectTimeout; }
    void setTimeout(double seconds) { m_timeout = seconds; }
    double getTimeout() const { return m_timeout; }
    // A longer body fails the request.
    void setMaxBodyBytes(std::size_t bytes) { m_maxBodyBytes = bytes; }
    std::size_t getMaxBodyBytes() const { return m_maxBodyBytes; }
    // Fails when fewer than `bytesPerSecond` arrive on average over `windowSeconds`.
    void setMinimumSpeed(long bytesPerSecond, double windowSeconds) {
        m_minBytesPerSecond = bytesPerSecond;
        m_speedWindow = windowSeconds;
    }
    long getMinBytesPerSecond() const { return m_minBytesPerSecond; }
    double getSpeedWindow() const { return m_speedWindow; }
    void setMaxRedirects(int count) { m_maxRedirects = count; }
    int getMaxRedirects() const { return m_maxRedirects; }

    // The same request without callback and owner: what a worker thread may hold.
    HttpRequest transferPart() const;

private:
    std::string m_url;
    Method m_method = Method::Get;
    std::string m_tag;
    UrlCoding::Fields m_fields;
    Callback m_callback;
    std::weak_ptr<const void> m_owner;
    bool m_hasOwner = false;
    double m_connectTimeout = kDefaultConnectTimeout;
    double m_timeout = kDefaultTimeout;
    std::size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    int m_maxRedirects = kDefaultMaxRedirects;
    long m_minBytesPerSecond = kDefaultMinBytesPerSecond;
    double m_speedWindow = kDefaultSpeedWindow;
};

} // namespace pk
