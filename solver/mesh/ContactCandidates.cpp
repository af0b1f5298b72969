#include "solver/mesh/ContactCandidates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// A block's box widened by its own share of the tolerance. A pair within its tolerance (which is
// at most either block's share) has overlapping widened boxes, so it shares a bucket.
struct Reach {
    double low[3];
    double high[3];
};

Reach ReachOf(const CBox3D& box)
{
    const double extent = std::min(box.size.x, std::min(box.size.y, box.size.z));
    Reach r{};
    for (int a = 0; a < 3; ++a) {
        const double o = box.origin.GetAxis(a);
        const double s = box.size.GetAxis(a);
        // The search compares in single precision: a margin for its rounding too.
        const double d = 5e-5 * std::fabs(extent) + 1e-6 * (std::fabs(o) + std::fabs(s)) + 1e-9;
        r.low[a] = std::min(o, o + s) - d;
        r.high[a] = std::max(o, o + s) + d;
    }
    return r;
}

bool Finite(const Reach& r)
{
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(r.low[a]) || !std::isfinite(r.high[a]))
            return false;
    }
    return true;
}

// Blocks that would fill more buckets than this are compared with every other block instead.
constexpr double MAX_BUCKETS_PER_BLOCK = 64.0;
// Bucket positions are whole numbers well inside the range of int64_t.
constexpr double MAX_BUCKET_POSITION = 1e15;

} // namespace

std::vector<std::pair<int, int>> ContactCandidates(const CDynArray<CMeshBlock>& blocks)
{
    const int count = blocks.GetSize();
    std::vector<Reach> reach(static_cast<size_t>(count));
    std::vector<double> extents;
    extents.reserve(static_cast<size_t>(count) * 3);
    for (int b = 0; b < count; ++b) {
        reach[static_cast<size_t>(b)] = ReachOf(blocks[b].box);
        for (int a = 0; a < 3; ++a) {
            const double e = reach[static_cast<size_t>(b)].high[a] - reach[static_cast<size_t>(b)].low[a];
            if (std::isfinite(e) && e > 0)
                extents.push_back(e);
        }
    }
    // Buckets as wide as a typical block extent: a block of the common size covers a few.
    double width = 1.0;
    if (!extents.empty()) {
        std::nth_element(extents.begin(), extents.begin() + static_cast<long>(extents.size() / 2), extents.end());
        width = extents[extents.size() / 2];
    }
    double origin[3] = {0.0, 0.0, 0.0};
    bool first = true;
    for (const Reach& r : reach) {
        if (!Finite(r))
            continue;
        for (int a = 0; a < 3; ++a)
            origin[a] = first ? r.low[a] : std::min(origin[a], r.low[a]);
        first = false;
    }

    // A block lying farther from the others than whole numbers of buckets can count (tiny blocks
    // beside one far away) fills "infinitely many" buckets and is compared with every block.
    auto bucketRange = [&](const Reach& r, int64_t lo[3], int64_t hi[3]) {
        double buckets = 1.0;
        for (int a = 0; a < 3; ++a) {
            const double l = std::floor((r.low[a] - origin[a]) / width);
            const double h = std::floor((r.high[a] - origin[a]) / width);
            if (!(l >= 0.0 && h >= l && h < MAX_BUCKET_POSITION))
                return HUGE_VAL;
            lo[a] = static_cast<int64_t>(l);
            hi[a] = static_cast<int64_t>(h);
            buckets *= h - l + 1.0;
        }
        return buckets;
    };
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return (static_cast<uint64_t>(x) & 0x1fffff) | ((static_cast<uint64_t>(y) & 0x1fffff) << 21) |
               ((static_cast<uint64_t>(z) & 0x1fffff) << 42);
    };

    // Bucket members, and the blocks too large (or too odd) for buckets.
    std::unordered_map<uint64_t, std::vector<int>> buckets;
    std::vector<int> wide;
    std::vector<char> isWide(static_cast<size_t>(count), 0);
    for (int b = 0; b < count; ++b) {
        const Reach& r = reach[static_cast<size_t>(b)];
        int64_t lo[3], hi[3];
        if (!Finite(r) || bucketRange(r, lo, hi) > MAX_BUCKETS_PER_BLOCK) {
            wide.push_back(b);
            isWide[static_cast<size_t>(b)] = 1;
            continue;
        }
        for (int64_t z = lo[2]; z <= hi[2]; ++z)
            for (int64_t y = lo[1]; y <= hi[1]; ++y)
                for (int64_t x = lo[0]; x <= hi[0]; ++x)
                    buckets[key(x, y, z)].push_back(b);
    }

    auto overlaps = [&](int k, int l) {
        const Reach& a = reach[static_cast<size_t>(k)];
        const Reach& b = reach[static_cast<size_t>(l)];
        for (int axis = 0; axis < 3; ++axis) {
            // Written so that a box that is not a number stays a candidate.
            if (a.low[axis] > b.high[axis] || b.low[axis] > a.high[axis])
                return false;
        }
        return true;
    };

    std::vector<std::pair<int, int>> pairs;
    std::vector<int> candidates;
    for (int k = 0; k < count; ++k) {
        candidates.clear();
        if (isWide[static_cast<size_t>(k)]) {
            for (int l = k + 1; l < count; ++l)
                candidates.push_back(l);
        } else {
            int64_t lo[3], hi[3];
            bucketRange(reach[static_cast<size_t>(k)], lo, hi);
            for (int64_t z = lo[2]; z <= hi[2]; ++z)
                for (int64_t y = lo[1]; y <= hi[1]; ++y)
                    for (int64_t x = lo[0]; x <= hi[0]; ++x) {
                        const auto found = buckets.find(key(x, y, z));
                        if (found == buckets.end())
                            continue;
                        for (int l : found->second) {
                            if (l > k)
                                candidates.push_back(l);
                        }
                    }
            for (int l : wide) {
                if (l > k)
                    candidates.push_back(l);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (int l : candidates) {
            if (!Finite(reach[static_cast<size_t>(k)]) || !Finite(reach[static_cast<size_t>(l)]) || overlaps(k, l))
                pairs.emplace_back(k, l);
        }
    }
    return pairs;
}
