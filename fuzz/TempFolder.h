#pragma once
// A folder of its own under the system's temporary folder for a fuzz target's files, made once per
// process and removed with everything in it when the process exits normally (a crash leaves it).
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path& TempFolder(std::string_view targetName) {
    // Never destroyed, so the removal at exit still finds it.
    static const std::filesystem::path* const folder = [&] {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(targetName) + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return new std::filesystem::path(pattern);
    }();
    static const bool removeAtExit = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(*folder, ec);
    }) == 0;
    (void)removeAtExit;
    return *folder;
}

}  // namespace fuzz
