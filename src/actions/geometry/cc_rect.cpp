/*
 * Combines, tests and prints rectangles. Union and Intersection work on the minimum and maximum
 * edges and convert back to origin and size at the end. Intersection first asks IntersetsRect, so
 * its own subtraction is reached only for rectangles that meet.
 */
#include "actions/geometry/cc_geometry.h"
#include "actions/geometry/number_text.h"
#include "runtime/format.h"
#include "runtime/numbers.h"

#include <cmath>

namespace ZqAction {

CCRect CCRect::Union(const CCRect& rect) const {
    // An empty rectangle still counts with its origin: (5, 5, 2, 2) joined with Zero gives (0, 0,
    // 7, 7).
    const float minX = std::min(MinX(), rect.MinX());
    const float minY = std::min(MinY(), rect.MinY());
    const float maxX = std::max(MaxX(), rect.MaxX());
    const float maxY = std::max(MaxY(), rect.MaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool CCRect::IntersetsRect(const CCRect& rectA, const CCRect& rectB) {
    // Looks for a gap on either axis. The strict comparisons let shared edges count as meeting.
    return !(rectA.MaxX() < rectB.MinX() || rectB.MaxX() < rectA.MinX() || rectA.MaxY() < rectB.MinY() ||
             rectB.MaxY() < rectA.MinY());
}

CCRect CCRect::Intersection(const CCRect& rect) const {
    if (!IntersectsRect(rect)) {
        return Zero();
    }
    const float minX = std::max(MinX(), rect.MinX());
    const float minY = std::max(MinY(), rect.MinY());
    const float maxX = std::min(MaxX(), rect.MaxX());
    const float maxY = std::min(MaxY(), rect.MaxY());
    // Rectangles that merely touch give a side of 0: x ranges 0..2 and 2..5 yield x = 2 and width
    // 0.
    return {minX, minY, maxX - minX, maxY - minY};
}

bool CCRect::ContainsPoint(const CCRect& rect, CCPoint& point) {
    // NaN fails every ordered comparison, so without the replacement the test below would be
    // false.
    if (std::isnan(point.X)) {
        point.X = 0;
    }
    if (std::isnan(point.Y)) {
        point.Y = 0;
    }
    return rect.ContainsPoint(point);
}

int CCRect::GetHashCode() const {
    return Engine::WrapAdd(Engine::WrapAdd(Origin.GetHashCode(), Detail::HashOf(Size.Width)),
                           Detail::HashOf(Size.Height));
}

std::string CCRect::ToString() const {
    return Engine::Format("CCRect : (x={0}, y={1}, width={2}, height={3})", Origin.X, Origin.Y, Size.Width,
                          Size.Height);
}

CCRect CCRect::Parse(std::string_view text) {
    const auto [x, y, width, height] = Detail::ReadNumbers<4>(text, "CCRect");
    return {x, y, width, height};
}

} // namespace ZqAction
