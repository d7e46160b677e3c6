#pragma once
// The sound device opened on SDL's disk driver, which writes what the mixer mixes into a file of its
// own in real time: a test hears what plays by reading the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace testing_support {

class DiskAudio {
public:
    explicit DiskAudio(const std::filesystem::path& file) : file_(file) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        open_ = engine::AudioDevice::Open() && engine::AudioDevice::Driver() == "disk";
    }
    ~DiskAudio() {
        engine::AudioDevice::Close();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    bool open() const { return open_; }

    // The loudest sample (full scale 1) mixed over the next `seconds` of real time, once what was
    // mixed before (the device's buffer) has passed.
    double PeakOver(double seconds) const {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        return PeakSince(Mark(), seconds);
    }

    // Where the mix has got to: what is asked for after this is mixed after it.
    std::uintmax_t Mark() const { return std::filesystem::file_size(file_); }

    // The loudest sample mixed from `mark` on, over the next `seconds` of real time.
    double PeakSince(std::uintmax_t mark, double seconds) const {
        const auto from = mark;
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
        const auto to = std::filesystem::file_size(file_);
        EXPECT_GT(to, from + 4096) << "the disk driver wrote nothing";
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32767.0;
    }

private:
    std::filesystem::path file_;
    bool open_ = false;
};

}  // namespace testing_support
