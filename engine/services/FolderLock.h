#pragma once
// An exclusive claim on a folder for as long as this process holds the object: a lock on the file
// ".lock" inside it (flock, so the system drops it when the process ends, however it ends). Two
// programs that share a writable data folder would otherwise write over each other's files.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    // Takes the lock, or returns null with the reason in `error` (`inUse` tells whether another
    // process holds it). The lock file is created when missing and never removed.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error,
                                               bool& inUse);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
