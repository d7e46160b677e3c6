/*
 * Claims a folder by taking a non-blocking exclusive flock on its lock file. The descriptor then
 * belongs to the returned object, whose destructor closes it and so gives up the claim.
 */
#include "engine/services/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error, bool& inUse) {
    inUse = false;
    const std::filesystem::path file = folder / ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read errno before close, which may overwrite it; EWOULDBLOCK means a conflicting lock is
        // held through another open of the file.
        inUse = errno == EWOULDBLOCK;
        error = inUse ? "the data folder " + folder.string() + " is in use by another game"
                      : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace engine
