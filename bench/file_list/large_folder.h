// A folder of many empty combination files for the file list's benchmarks, and the median of a
// few timed runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vexaro::bench {

// Makes (or empties and makes again) the folder with count empty KORVAL files J000000.LOT… and one
// LEGAL file, SORTEO.ASC, which sorts last.
inline void makeLargeFolder(const std::filesystem::path& folder, int count) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count - 1; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "J%06d.LOT", i);
        if (std::FILE* file = std::fopen((folder / name).string().c_str(), "wb")) std::fclose(file);
    }
    if (std::FILE* file = std::fopen((folder / "SORTEO.ASC").string().c_str(), "wb")) {
        std::fputs("031119273845\r\n", file);
        std::fclose(file);
    }
}

// The median wall time of runs of the body, in milliseconds.
inline double medianMilliseconds(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The file count from the first argument, 100,000 without one.
inline int fileCount(int argc, char** argv) {
    return argc > 1 ? std::max(2, std::atoi(argv[1])) : 100'000;
}

}  // namespace vexaro::bench
