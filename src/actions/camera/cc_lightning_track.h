#pragma once

#include "actions/geometry/cc_geometry.h"
#include "runtime/ref.h"

#include <map>
#include <vector>

namespace ZqAction {

/// A jagged two-dimensional bolt between two points, as pairs of segment start and end points, and the points
/// along it. Each build draws new random displacements.
class ZQ_CLASS CCLightningTrack : public Engine::Object {
public:
    CCLightningTrack(const CCPoint& start, const CCPoint& end);

    ZQ_PROPERTY const std::vector<CCPoint>& Track() const { return _Track; }
    ZQ_PROPERTY float Sway() const { return m_Sway; }
    /// At least 1; rebuilds the bolt.
    ZQ_PROPERTY void SetSway(float sway);

    /// A new bolt, with new random displacements. The track of this one, and the points along it, stay.
    virtual std::vector<CCPoint> CreateBolt(const CCPoint& source, const CCPoint& dest);
    /// The point at a fraction 0..1 of the way; the start point for a bolt without length.
    virtual CCPoint GetPoint(float position) const;

private:
    /// A bolt with the lengths of its displaced segments, which the points along it are measured by.
    struct Bolt {
        std::vector<CCPoint> track;
        std::vector<float> segmentLengths;
        float length = 0;
    };

    Bolt BuildBolt(const CCPoint& source, const CCPoint& dest) const;
    /// Builds the bolt from the start to the end and takes it as this one.
    void Rebuild();

    float m_Sway = 65;
    float m_Jaggedness = 1.0f / 65;
    CCPoint _Start;
    CCPoint _End;
    std::vector<CCPoint> _Track;
    float _TrackLength = 0;
    std::map<float, Engine::Ref<CCLightningTrack>> _Branches;
    float _Length = 0;
    CCPoint _uDir;
    std::vector<float> _SegmentLengths;
};

} // namespace ZqAction
