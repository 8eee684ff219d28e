#pragma once

#include <string>

namespace pk::test {

// A fresh directory under the system temp folder, removed with everything in it on destruction.
// path() ends with a separator, like the engine's writable folder.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }
    // Writes `contents` to `name` (sub-folders created as needed); returns the full path.
    std::string write(const std::string& name, const std::string& contents) const;

private:
    std::string m_path;
};

} // namespace pk::test
