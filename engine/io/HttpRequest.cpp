/*
 * Copies a request for use on a worker thread, field by field: a transfer setting not listed here
 * would reach the transport with its default value.
 */
#include "engine/io/HttpRequest.h"

namespace pk {

HttpRequest HttpRequest::transferPart() const {
    HttpRequest copy;
    copy.m_url = m_url;
    copy.m_method = m_method;
    copy.m_tag = m_tag;
    copy.m_fields = m_fields;
    copy.m_connectTimeout = m_connectTimeout;
    copy.m_timeout = m_timeout;
    copy.m_maxBodyBytes = m_maxBodyBytes;
    copy.m_maxRedirects = m_maxRedirects;
    copy.m_minBytesPerSecond = m_minBytesPerSecond;
    copy.m_speedWindow = m_speedWindow;
    return copy;
}

} // namespace pk
