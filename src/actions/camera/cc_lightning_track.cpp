/*
 * Builds a jagged bolt from random positions along a line, each pushed sideways, and finds points
 * along it. `BuildBolt` does the work without touching the object; `Rebuild` stores its result,
 * while `CreateBolt` hands out only the track. `GetPoint` measures along the stored segment
 * lengths first and falls back to the straight line between the ends.
 */
#include "actions/camera/cc_lightning_track.h"

#include "actions/base/cc_macros.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <algorithm>
#include <cmath>

namespace ZqAction {

namespace {

/// A bolt across any screen needs far fewer; a longer one would only take the memory it asked for.
constexpr float MaxBoltSegments = 65536;

} // namespace

CCLightningTrack::CCLightningTrack(const CCPoint& start, const CCPoint& end) : _Start(start), _End(end) {
    Rebuild();
    _uDir = end - start;
    _Length = _uDir.Normalize();
}

void CCLightningTrack::SetSway(float sway) {
    // The floor of 1 keeps the division below finite and the jaggedness at 1 or less.
    m_Sway = std::max(sway, 1.0f);
    m_Jaggedness = 1 / m_Sway;
    if (!_Track.empty()) {
        Rebuild();
    }
}

void CCLightningTrack::Rebuild() {
    // Built completely before any member is replaced, so a throw in here leaves the stored bolt as
    // it was.
    Bolt bolt = BuildBolt(_Start, _End);
    _Track = std::move(bolt.track);
    _SegmentLengths = std::move(bolt.segmentLengths);
    _TrackLength = bolt.length;
}

std::vector<CCPoint> CCLightningTrack::CreateBolt(const CCPoint& source, const CCPoint& dest) {
    return BuildBolt(source, dest).track;
}

CCLightningTrack::Bolt CCLightningTrack::BuildBolt(const CCPoint& source, const CCPoint& dest) const {
    const CCPoint tangent = dest - source;
    const CCPoint normal = CCPoint::Normalize(CCPoint(tangent.Y, -tangent.X));
    const float length = tangent.Length();

    // One random position for every four units; a length that is not a number draws none.
    const float segments = std::ceil(length / 4);
    if (segments > MaxBoltSegments) {
        throw Engine::ArgumentError(Engine::Format("A bolt of length {0} would have more than {1} segments.",
                                                   length, MaxBoltSegments));
    }
    // The leading 0 is the source itself and gives the first gap something to measure from. A
    // length of 10 draws ceil(2.5) = 3 positions more.
    std::vector<float> positions = {0};
    for (float k = 0; k < segments; ++k) {
        positions.push_back(CCMacros::CCRandomBetween0And1());
    }
    std::sort(positions.begin(), positions.end());

    Bolt bolt;
    CCPoint previousPoint = source;
    float previousDisplacement = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const float position = positions[i];
        const float scale = length * m_Jaggedness * (position - positions[i - 1]);
        float displacement = m_Sway * 2 * CCMacros::CCRandomBetween0And1() - m_Sway;
        // Moves from the previous displacement toward the new one by `scale`, so close positions
        // cannot jump far apart. With length 130, sway 65 and a gap of 0.01, scale is 0.02: from
        // 10 toward 50 gives 10.8.
        displacement -= (1 - scale) * (displacement - previousDisplacement);
        // Fades the displacement out over the last twentieth, so the bolt runs into its
        // destination: the factor is 0.4 at position 0.98.
        if (position > 0.95f) {
            displacement *= (1 - position) * 20;
        }
        const CCPoint point = source + tangent * position + normal * displacement;
        bolt.track.push_back(previousPoint);
        bolt.track.push_back(point);
        const float segment = CCPoint::Distance(point, previousPoint);
        bolt.segmentLengths.push_back(segment);
        bolt.length += segment;
        previousPoint = point;
        previousDisplacement = displacement;
    }
    // This closing pair has no entry in `segmentLengths`, so the track holds one pair more than
    // there are lengths.
    bolt.track.push_back(previousPoint);
    bolt.track.push_back(dest);
    return bolt;
}

CCPoint CCLightningTrack::GetPoint(float position) const {
    float along = _TrackLength * position;
    for (std::size_t j = 0; j < _SegmentLengths.size(); ++j) {
        // With lengths 3 and 5, position 0.5 means 4 along: 3 are used up and the point lies 1
        // into the second segment.
        if (along - _SegmentLengths[j] <= 0) {
            const CCPoint from = _Track[2 * j];
            return from + CCPoint::Normalize(_Track[2 * j + 1] - from) * along;
        }
        along -= _SegmentLengths[j];
    }
    // Reached when the lengths run out, as for a position above 1 or a bolt without segments. The
    // search then compares distances projected onto the straight line.
    const float wanted = _Length * position;
    const auto projection = [&](const CCPoint& point) { return CCPoint::Dot(point - _Start, _uDir); };
    for (std::size_t i = 0; 2 * i < _Track.size(); ++i) {
        if (projection(_Track[2 * i]) < wanted) {
            continue;
        }
        if (i == 0) {
            return _Start;
        }
        const CCPoint from = _Track[2 * (i - 1)];
        const CCPoint to = _Track[2 * (i - 1) + 1];
        const float p0 = projection(from);
        const float p1 = projection(to);
        return p1 == p0 ? from : from + (to - from) * ((wanted - p0) / (p1 - p0));
    }
    return _End;
}

} // namespace ZqAction
