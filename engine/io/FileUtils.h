#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace pk {

// Finds resource files through an ordered list of folders and reads or writes whole files.
//
// A resource name ("back.png", "Main/back/x.png") is looked up in each search folder in list
// order and the first folder that holds it wins; the resource root is always searched last.
// Names that cannot be found resolve to "". Every directory this class hands out ends with '/'.
// Safe to call from worker threads.
class FileUtils {
public:
    static FileUtils* sharedFileUtils();

    // Replaces the whole list. Relative entries are taken under the resource root, absolute ones
    // stay as given; a trailing separator is added where missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    // The resolved folders in look-up order, ending with the resource root.
    std::vector<std::string> getSearchPaths() const;
    // The list as last given to setSearchPaths, so it can be put back as it was.
    std::vector<std::string> getSearchPathEntries() const;

    // The folder of the packaged resources (default: the working directory at first use).
    void setResourceRoot(const std::string& dir);
    std::string getResourceRoot() const;

    // The per-user folder for databases, settings and downloads: $XDG_DATA_HOME/pebblekin/,
    // else ~/.local/share/pebblekin/, unless set. Created when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Absolute path of the first match; "" when no folder has the file. An absolute name is its
    // own answer when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // Whole-file reads through the search paths; empty when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Writes `data` to the absolute `path` so that a crash leaves either the old file or the new
    // one: a temporary file beside it is written, synced and renamed over it. False (and the old
    // file untouched) when any step fails.
    bool writeDataToFile(const std::string& data, const std::string& path) const;

    // Look-ups are remembered, found or not, until the search folders or the root change, a file
    // is written through writeDataToFile, or this is called (after files were added to or
    // removed from a search folder by other means).
    void purgeCachedEntries();

    // Removes `path` and everything under it. Symbolic links are removed, never followed, and
    // nothing outside the writable folder (nor the folder itself) is touched: such a path is
    // refused with a log line. True when nothing is left at `path` afterwards.
    bool removeDirectory(const std::string& path) const;

    // Writes all of `data` to the open descriptor, going on after interrupted or short writes.
    static bool writeAll(int fd, const char* data, std::size_t size);
    // Reads the whole file at `path` as given, without the search folders. False, and `text`
    // empty, when it is not a regular file or cannot be read.
    static bool readFile(const std::string& path, std::string& text);

private:
    FileUtils();
    void rebuildResolvedPaths();
    std::string resolve(const std::string& entry) const;
    void forget(const std::string& name) const;
    template <class Bytes> bool readThroughCache(const std::string& name, Bytes& out) const;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    mutable std::string m_writablePath;
    std::vector<std::string> m_rawPaths;
    std::vector<std::string> m_resolvedPaths;
    // name -> full path, "" for a name no folder has: a hit or a miss costs no file-system call.
    mutable std::unordered_map<std::string, std::string> m_cache;
};

} // namespace pk
