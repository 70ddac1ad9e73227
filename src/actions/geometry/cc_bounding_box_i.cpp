/*
 * Grows, blends and transforms integer boxes. The expansions all end in ExpandToPoint, which
 * widens the bounds and never shrinks them. Transform also uses it, collecting the mapped corners
 * into a fresh box before replacing this one.
 */
#include "actions/geometry/cc_bounding_box_i.h"

#include "actions/math/cc_math_helper.h"
#include "runtime/numbers.h"

namespace ZqAction {

void CCBoundingBoxI::ExpandToPoint(int x, int y) {
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
}

// Two opposite corners of the enclosing square are enough to cover the circle.
void CCBoundingBoxI::ExpandToCircle(int x, int y, int radius) {
    // A circle that reaches beyond the range of an int is cut off at its ends.
    const auto at = [](std::int64_t coordinate) {
        return Engine::TruncateTo<int>(static_cast<double>(coordinate));
    };
    // Widened to 64 bits before the arithmetic, because INT_MAX + 1 would overflow an int. A
    // double holds such sums exactly.
    ExpandToPoint(at(std::int64_t{x} - radius), at(std::int64_t{y} - radius));
    ExpandToPoint(at(std::int64_t{x} + radius), at(std::int64_t{y} + radius));
}

void CCBoundingBoxI::ExpandToRect(const CCBoundingBoxI& r) {
    ExpandToPoint(r.MinX, r.MinY);
    ExpandToPoint(r.MaxX, r.MaxY);
}

void CCBoundingBoxI::SetLerp(const CCBoundingBoxI& a, const CCBoundingBoxI& b, float ratio) {
    MinX = CCMathHelper::Lerp(a.MinX, b.MinX, ratio);
    MinY = CCMathHelper::Lerp(a.MinY, b.MinY, ratio);
    MaxX = CCMathHelper::Lerp(a.MaxX, b.MaxX, ratio);
    MaxY = CCMathHelper::Lerp(a.MaxY, b.MaxY, ratio);
}

void CCBoundingBoxI::Transform(const CCAffineTransform& matrix) {
    const CCPoint corners[] = {matrix.Transform(CCPointI(MinX, MinY)), matrix.Transform(CCPointI(MaxX, MinY)),
                               matrix.Transform(CCPointI(MinX, MaxY)),
                               matrix.Transform(CCPointI(MaxX, MaxY))};
    // Starts from Null, since a zero box would pull the origin into the result. All four corners
    // count, because a rotation can make a different one the extreme.
    CCBoundingBoxI box = Null();
    for (const CCPoint& corner : corners) {
        box.ExpandToPoint(Engine::TruncateTo<int>(corner.X), Engine::TruncateTo<int>(corner.Y));
    }
    *this = box;
}

} // namespace ZqAction
