#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

// The work of a run of frames, in milliseconds, reported as the median, the 99th percentile, the
// worst, and how many frames took longer than one of a 120 Hz (8.3 ms) and of a 60 Hz (16.7 ms)
// display: one worst frame alone says little on a machine that is busy with other work.
class FrameTimes
{
public:
    void add(double milliseconds) { m_frames.push_back(milliseconds); }
    size_t size() const { return m_frames.size(); }

    // Counters named prefix + "median_frame_ms" and so on.
    void report(benchmark::State &state, const std::string &prefix = {}) const
    {
        std::vector<double> sorted = m_frames;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&sorted](double fraction) {
            return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))];
        };
        const auto over = [&sorted](double limit) {
            return double(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), limit));
        };
        state.counters[prefix + "median_frame_ms"] = at(0.5);
        state.counters[prefix + "p99_frame_ms"] = at(0.99);
        state.counters[prefix + "max_frame_ms"] = sorted.empty() ? 0 : sorted.back();
        state.counters[prefix + "frames_over_8.3ms"] = over(8.3);
        state.counters[prefix + "frames_over_16.7ms"] = over(16.7);
    }

private:
    std::vector<double> m_frames;
};
