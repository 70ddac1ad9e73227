/*
 * Fixes the exact results of the point, rectangle, affine transform and integer box arithmetic,
 * mostly at its edges: zero vectors, coinciding lines, NaN, empty boxes and the ends of the int
 * range. Each test builds its own values and needs no node or frames. Some calls change their
 * object or write to arguments passed by reference while others return a new value, and several
 * checks depend on that difference.
 */
#include "actions/geometry/cc_bounding_box_i.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace Testing {
namespace {

using namespace ZqAction;

TEST(GeometryTest, NormalizeGuardsOnlyTheInstanceForm) {
    CCPoint point(3, 4);
    // The instance form returns the old length and scales the point in place; a zero vector gives
    // 0 and stays as it was.
    EXPECT_EQ(point.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(point.X, 0.6f);
    EXPECT_FLOAT_EQ(point.Y, 0.8f);
    CCPoint zero;
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, CCPoint::Zero());
    // The static form does not check for length zero, so dividing 0 by 0 yields NaN.
    EXPECT_TRUE(std::isnan(CCPoint::Normalize(CCPoint::Zero()).X));
}

TEST(GeometryTest, LineIntersectionOfParallelAndCoincidingLines) {
    // No check expects -7, so the zeros read for the coinciding lines must have been written by
    // the call.
    float s = -7;
    float t = -7;
    EXPECT_FALSE(CCPoint::LineIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}, s, t));
    EXPECT_TRUE(CCPoint::LineIntersect({0, 0}, {2, 0}, {0, 0}, {2, 0}, s, t));
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(t, 0.0f);
    // The first line is given by the same point twice and has no direction, so there is no
    // intersection.
    EXPECT_FALSE(CCPoint::LineIntersect({1, 1}, {1, 1}, {0, 0}, {2, 0}, s, t));
    EXPECT_TRUE(CCPoint::LineIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}, s, t));
    // The diagonals of the square cross halfway along, at (1, 1).
    EXPECT_EQ(s, 0.5f);
    EXPECT_EQ(CCPoint::IntersectPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}), CCPoint(1, 1));
}

TEST(GeometryTest, SegmentsIntersectOnlyWhereTheyMeetOrOverlap) {
    struct Case {
        CCPoint a, b, c, d;
        bool expected;
    };
    // For the three pairs on one line there is no single crossing point to test, so the extents
    // decide: 0 to 1 misses 2 to 3, but overlaps 0 to 2 with 1 to 3 and touches 1 to 3.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {1, 0}, {1, 5}, true},   // meet at an end point
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true},   // cross
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},  // on one line, apart
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},   // on one line, overlapping
        {{0, 0}, {1, 0}, {3, 0}, {1, 0}, true},   // on one line, touching
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},  // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false}, // the lines cross beyond the first segment
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCPoint::SegmentIntersect(c.a, c.b, c.c, c.d), c.expected) << c.c.ToString();
    }
}

TEST(GeometryTest, RectanglesShareTheirEdges) {
    const CCRect rect(0, 0, 10, 10);
    const CCRect neighbour(10, 0, 5, 10);
    EXPECT_EQ(rect.Intersection(rect), rect);
    EXPECT_TRUE(rect.IntersectsRect(neighbour));
    // Rectangles that share only an edge intersect with width 0, whereas separate ones give the
    // zero rectangle.
    EXPECT_EQ(rect.Intersection(neighbour).Size.Width, 0.0f);
    EXPECT_EQ(rect.Intersection(CCRect(20, 20, 1, 1)), CCRect::Zero());
    for (const CCPoint corner : {CCPoint(0, 0), CCPoint(10, 10), CCPoint(0, 10), CCPoint(10, 0)}) {
        EXPECT_TRUE(rect.ContainsPoint(corner));
    }
    // The union spans x from -5 to 10 and y from 0 to 22, hence the size of 15 by 22.
    EXPECT_EQ(rect.Union(CCRect(-5, 2, 1, 20)), CCRect(-5, 0, 15, 22));

    CCPoint unknown(NAN, 3);
    // The static form takes the caller's point by reference and replaces a NaN coordinate with 0,
    // so the test is made at (0, 3).
    EXPECT_TRUE(CCRect::ContainsPoint(rect, unknown));
    EXPECT_EQ(unknown.X, 0.0f);
}

TEST(GeometryTest, TextFormsAndParsing) {
    EXPECT_EQ(CCPoint(1.5f, -2).ToString(), "CCPoint : (x=1.5, y=-2)");
    EXPECT_EQ(CCSize(3, 4).ToString(), "3 x 4");
    EXPECT_EQ(CCRect(1, 2, 3, 4).ToString(), "CCRect : (x=1, y=2, width=3, height=4)");
    // Parsing accepts the labelled text that ToString writes as well as bare numbers, and throws
    // when it finds none.
    EXPECT_EQ(CCPoint::Parse(CCPoint(1.5f, -2).ToString()), CCPoint(1.5f, -2));
    EXPECT_EQ(CCSize::Parse("3 x 4"), CCSize(3, 4));
    EXPECT_EQ(CCRect::Parse("1, 2, 3.25, 4"), CCRect(1, 2, 3.25f, 4));
    EXPECT_THROW(CCPoint::Parse("nothing"), Engine::FormatError);
    // Negative zero equals zero although its bits differ, and equal points must have equal hashes.
    EXPECT_EQ(CCPoint(0.0f, -0.0f).GetHashCode(), 0);
    EXPECT_EQ(CCPoint(1, 2).GetHashCode(), CCPoint(1, 2).GetHashCode());
}

TEST(GeometryTest, RotationsRunCounterClockwise) {
    const CCPoint turned = CCPoint::RotateByAngle({1, 0}, {0, 0}, 1.5707964f);
    EXPECT_NEAR(turned.X, 0, 1e-6f);
    EXPECT_NEAR(turned.Y, 1, 1e-6f);
    // Bounds given in the wrong order are swapped, so 10 and 0 still mean the range 0 to 10.
    EXPECT_EQ(CCPoint::Clamp(5, 10, 0), 5.0f);
    EXPECT_EQ(CCPoint::Clamp(CCPoint(-1, 20), CCPoint(0, 10), CCPoint(10, 0)), CCPoint(0, 10));
    EXPECT_EQ(CCPoint::AngleSigned({1, 0}, {2, 0}), 0.0f);
}

TEST(GeometryTest, AffineTransformAlgebra) {
    const CCAffineTransform t =
        CCAffineTransform::Rotate(CCAffineTransform::Translate({2, 0, 0, 3, 0, 0}, 5, 1), 0.3f);
    EXPECT_TRUE(CCAffineTransform::Equal(CCAffineTransform::Concat(t, CCAffineTransform::Identity()), t));
    EXPECT_TRUE(CCAffineTransform::Equal(CCAffineTransform::Invert(CCAffineTransform::Identity()),
                                         CCAffineTransform::Identity()));
    const CCPoint there = t.Transform(CCPoint(7, -2));
    const CCPoint back = CCAffineTransform::Invert(t).Transform(there);
    EXPECT_NEAR(back.X, 7, 1e-4f);
    EXPECT_NEAR(back.Y, -2, 1e-4f);

    CCAffineTransform skewed(1, 0.2f, 0.5f, 1, 0, 0);
    // The skew is the difference between the two axis rotations, and setting the rotation has to
    // turn both axes by the same angle to keep it.
    const float skew = skewed.GetRotationY() - skewed.GetRotationX();
    skewed.SetRotation(0.7f);
    EXPECT_NEAR(skewed.GetRotationY() - skewed.GetRotationX(), skew, 1e-5f);

    const CCRect box =
        CCAffineTransform::Transform(CCRect(0, 0, 2, 2), CCAffineTransform::Rotate({}, 0.7853982f));
    // Turned by 45 degrees, the square of side 2 needs a box as wide as its diagonal, about 2.83.
    EXPECT_NEAR(box.Size.Width, 2 * std::sqrt(2.0f), 1e-5f);

    int x = 3;
    int y = 4;
    // Integer coordinates are changed in place and lose their fraction: 1.5 becomes 1.
    CCAffineTransform(0.5f, 0, 0, 0.5f, 0, 0).Transform(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}

TEST(GeometryTest, IntegerBoxesAndPoints) {
    CCBoundingBoxI box = CCBoundingBoxI::Null();
    // The null box is empty, so the first point becomes both of its corners.
    box.ExpandToPoint(5, 7);
    EXPECT_EQ(box, CCBoundingBoxI(5, 7, 5, 7));
    box.ExpandToCircle(5, 7, 2);
    EXPECT_EQ(box, CCBoundingBoxI(3, 5, 7, 9));
    // The boxes share only the corner (7, 9), which is enough.
    EXPECT_TRUE(box.Intersects(CCBoundingBoxI(7, 9, 10, 10)));
    // The corners move to 3.5, 4.5 and 7.5, 8.5 and drop their fractions.
    box.Transform(CCAffineTransform(1, 0, 0, 1, 0.5f, -0.5f));
    EXPECT_EQ(box, CCBoundingBoxI(3, 4, 7, 8));
    EXPECT_EQ(CCPointI(0, 0).Distance(CCPointI(1, 1)), 1);
    EXPECT_EQ(static_cast<CCRect>(CCBoundingBoxI(1, 2, 4, 6)), CCRect(1, 2, 3, 4));
}

TEST(GeometryTest, IntegerPointsAndBoxesStayDefinedAtTheEndsOfTheIntRange) {
    // Signed overflow is undefined in C++, so the operators have to wrap by other means than plain
    // int arithmetic.
    EXPECT_EQ(CCPointI(INT_MAX, 0) + CCPointI(1, 0), CCPointI(INT_MIN, 0));
    EXPECT_EQ(CCPointI(INT_MIN, 0) - CCPointI(1, 0), CCPointI(INT_MAX, 0));
    EXPECT_EQ(-CCPointI(INT_MIN, 1), CCPointI(INT_MIN, -1));
    // 65536 squared is 2^32, which wraps to 0; the distance itself is measured exactly.
    EXPECT_EQ(CCPointI(0, 0).DistanceSQ(CCPointI(65536, 0)), 0);
    EXPECT_EQ(CCPointI(0, 0).Distance(CCPointI(50000, 0)), 50000);
    // The true distance, 4294967295, does not fit an int and is capped.
    EXPECT_EQ(CCPointI(INT_MIN, 0).Distance(CCPointI(INT_MAX, 0)), INT_MAX);

    const CCSizeI emptySize = CCBoundingBoxI::Null().Size();
    // An empty box reports a size of 1 by 1, so its size cannot be used to recognise it.
    EXPECT_EQ(emptySize.Width, 1);
    EXPECT_EQ(emptySize.Height, 1);
    const auto empty = static_cast<CCRect>(CCBoundingBoxI::Null());
    EXPECT_EQ(empty.Size, CCSize(1, 1));
}

} // namespace
} // namespace Testing
