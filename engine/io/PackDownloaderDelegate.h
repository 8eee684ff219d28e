#pragma once

namespace pk {

enum class PackDownloadError;

// Receives a pack update's reports, always on the game thread.
class PackDownloaderDelegate {
public:
    virtual ~PackDownloaderDelegate() = default;
    // 0 to 100, from the pack's Content-Length; each value once, rising.
    virtual void onProgress(int percent) = 0;
    // The new pack is unpacked and in place.
    virtual void onSuccess() = 0;
    // The update ended without a new pack; the old one (if any) is untouched.
    virtual void onError(PackDownloadError code) = 0;
};

} // namespace pk
