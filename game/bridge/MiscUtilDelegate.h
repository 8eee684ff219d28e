#pragma once

// Told when the platform side has unpacked an archive.
class MiscUtilDelegate {
public:
    virtual ~MiscUtilDelegate() = default;
    virtual void unzipOnSuccess(const char* /*path*/) {}
};
