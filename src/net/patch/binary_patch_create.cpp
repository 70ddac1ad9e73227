#include "net/patch/binary_patch_utility.h"
#include "net/patch/bzip2_streams.h"
#include "runtime/errors.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace ZqPlugins::BsDiff {
namespace {

using Engine::Bytes;

/// A match shorter than this is not worth a new triple.
constexpr std::int64_t MinMatch = 8;

/// The suffixes of the data in lexical order, by doubling the length of the sorted prefixes; each round sorts
/// by the second half of the prefix, then stably by counting on the first.
std::vector<std::int64_t> SortSuffixes(const Bytes& data) {
    const auto n = static_cast<std::int64_t>(data.size());
    std::vector<std::int64_t> order(static_cast<std::size_t>(n));
    if (n == 0) {
        return order;
    }
    std::vector<std::int64_t> rank(data.begin(), data.end());
    std::vector<std::int64_t> next(static_cast<std::size_t>(n));
    std::vector<std::int64_t> bySecond(static_cast<std::size_t>(n));
    std::vector<std::int64_t> count(static_cast<std::size_t>(std::max<std::int64_t>(n, 256)) + 1);
    const auto sortByRank = [&](const std::vector<std::int64_t>& input, std::int64_t classes) {
        std::fill(count.begin(), count.begin() + classes + 1, 0);
        for (std::int64_t i = 0; i < n; ++i) {
            ++count[rank[i] + 1];
        }
        for (std::int64_t c = 0; c < classes; ++c) {
            count[c + 1] += count[c];
        }
        for (const std::int64_t suffix : input) {
            order[count[rank[suffix]]++] = suffix;
        }
    };
    std::iota(bySecond.begin(), bySecond.end(), 0);
    sortByRank(bySecond, 256);
    for (std::int64_t k = 1;; k *= 2) {
        // Suffixes too short for a second half come first; the others follow the order of their second half.
        std::int64_t filled = 0;
        for (std::int64_t i = std::max<std::int64_t>(n - k, 0); i < n; ++i) {
            bySecond[filled++] = i;
        }
        for (const std::int64_t suffix : order) {
            if (suffix >= k) {
                bySecond[filled++] = suffix - k;
            }
        }
        const std::int64_t classes = std::max<std::int64_t>(rank[order[n - 1]] + 1, 256);
        sortByRank(bySecond, classes);
        const auto second = [&](std::int64_t i) { return i + k < n ? rank[i + k] : -1; };
        next[order[0]] = 0;
        for (std::int64_t i = 1; i < n; ++i) {
            const std::int64_t a = order[i - 1];
            const std::int64_t b = order[i];
            next[b] = next[a] + (rank[a] != rank[b] || second(a) != second(b) ? 1 : 0);
        }
        rank.swap(next);
        if (rank[order[n - 1]] == n - 1) {
            return order;
        }
    }
}

std::int64_t CommonLength(const Bytes& a, std::int64_t aStart, const Bytes& b, std::int64_t bStart) {
    const auto limit =
        std::min(static_cast<std::int64_t>(a.size()) - aStart, static_cast<std::int64_t>(b.size()) - bStart);
    std::int64_t length = 0;
    while (length < limit && a[aStart + length] == b[bStart + length]) {
        ++length;
    }
    return length;
}

struct Match {
    std::int64_t position = 0;
    std::int64_t length = 0;
};

/// The longest run of old bytes that the new data starts with at `start`.
Match LongestMatch(const Bytes& old, const std::vector<std::int64_t>& suffixes, const Bytes& data,
                   std::int64_t start) {
    const auto remaining = static_cast<std::size_t>(static_cast<std::int64_t>(data.size()) - start);
    const auto before = [&](std::int64_t suffix) {
        const std::size_t length = std::min(old.size() - static_cast<std::size_t>(suffix), remaining);
        const int order = std::memcmp(old.data() + suffix, data.data() + start, length);
        return order < 0 || (order == 0 && length < remaining);
    };
    const auto place = std::partition_point(suffixes.begin(), suffixes.end(), before);
    Match best;
    const auto consider = [&](std::int64_t suffix) {
        const std::int64_t length = CommonLength(old, suffix, data, start);
        if (length > best.length) {
            best = {suffix, length};
        }
    };
    if (place != suffixes.end()) {
        consider(*place);
    }
    if (place != suffixes.begin()) {
        consider(*(place - 1));
    }
    return best;
}

void AppendInt64(Bytes& out, std::int64_t value) {
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(magnitude >> (8 * i)));
    }
    if (value < 0) {
        out.back() |= 0x80;
    }
}

/// The three blocks while they are made.
struct Blocks {
    Bytes control;
    Bytes diff;
    Bytes extra;

    /// One triple: new bytes [from, to) start from old bytes at `oldFrom` as far as that pays, the rest are
    /// copied, then the old position moves to `oldNext`.
    void Add(const Bytes& old, const Bytes& data, std::int64_t from, std::int64_t to, std::int64_t oldFrom,
             std::int64_t oldNext) {
        // The prefix that most outweighs its differing bytes by its agreeing ones.
        std::int64_t agreeing = 0;
        std::int64_t bestScore = 0;
        std::int64_t x = 0;
        const auto oldSize = static_cast<std::int64_t>(old.size());
        for (std::int64_t i = 0; from + i < to && oldFrom + i < oldSize; ++i) {
            agreeing += old[oldFrom + i] == data[from + i] ? 1 : 0;
            if (agreeing * 2 - (i + 1) > bestScore) {
                bestScore = agreeing * 2 - (i + 1);
                x = i + 1;
            }
        }
        for (std::int64_t i = 0; i < x; ++i) {
            diff.push_back(static_cast<std::uint8_t>(data[from + i] - old[oldFrom + i]));
        }
        extra.insert(extra.end(), data.begin() + from + x, data.begin() + to);
        AppendInt64(control, x);
        AppendInt64(control, to - from - x);
        AppendInt64(control, oldNext - (oldFrom + x));
    }
};

} // namespace

void BinaryPatchUtility::Create(const Bytes& oldData, const Bytes& newData,
                                const Engine::Ref<ZqFrame::FileStream>& output) {
    if (!output) {
        throw Engine::ArgumentError("Value cannot be null. (Parameter 'output')");
    }
    if (output->IsClosed()) {
        throw Engine::ArgumentError("Output stream must be seekable. (Parameter 'output')");
    }
    if (!output->CanWrite()) {
        throw Engine::ArgumentError("Output stream must be writable. (Parameter 'output')");
    }
    const std::vector<std::int64_t> suffixes = SortSuffixes(oldData);
    const auto newSize = static_cast<std::int64_t>(newData.size());
    const auto oldSize = static_cast<std::int64_t>(oldData.size());
    Blocks blocks;
    std::int64_t lastScan = 0;
    std::int64_t lastPosition = 0;
    for (std::int64_t scan = 0; scan < newSize;) {
        const std::int64_t aligned = lastPosition + (scan - lastScan);
        if (aligned < oldSize && oldData[aligned] == newData[scan]) {
            ++scan;
            continue;
        }
        const Match match = LongestMatch(oldData, suffixes, newData, scan);
        if (match.length < MinMatch) {
            ++scan;
            continue;
        }
        blocks.Add(oldData, newData, lastScan, scan, lastPosition, match.position);
        lastScan = scan;
        lastPosition = match.position;
        scan += match.length;
    }
    if (lastScan < newSize) {
        blocks.Add(oldData, newData, lastScan, newSize, lastPosition, lastPosition);
    }
    const Bytes control = Bzip2Compress(blocks.control);
    const Bytes diff = Bzip2Compress(blocks.diff);
    const Bytes extra = Bzip2Compress(blocks.extra);
    Bytes header;
    AppendInt64(header, c_fileSignature);
    AppendInt64(header, static_cast<std::int64_t>(control.size()));
    AppendInt64(header, static_cast<std::int64_t>(diff.size()));
    AppendInt64(header, newSize);
    output->Write(header);
    output->Write(control);
    output->Write(diff);
    output->Write(extra);
}

} // namespace ZqPlugins::BsDiff
