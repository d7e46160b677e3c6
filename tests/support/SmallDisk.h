#pragma once
// A small disk of its own, to fill up: a 512 KiB tmpfs mounted over a folder, which needs root (and
// a system that lets it mount). Tests skip their full-disk cases with why() when it is not mounted.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        if (::geteuid() != 0) {
            why_ = "needs root to mount a small tmpfs";
        } else if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k") != 0) {
            why_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Takes every free byte, so that the next write fails with "No space left on device".
    void Fill() {
        {
            std::ofstream filler(dir_ / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        std::ofstream tail(dir_ / "filler-tail", std::ios::binary);
        while (tail.put('f') && tail.flush()) {
        }
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(dir_ / "filler", ec);
        std::filesystem::remove(dir_ / "filler-tail", ec);
    }

private:
    std::filesystem::path dir_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testing_support
