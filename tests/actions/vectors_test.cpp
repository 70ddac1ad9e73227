#include "actions/geometry/cc_geometry.h"
#include "actions/vectors/cc_plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using namespace ZqAction;

void ExpectNear(const CCVector3& actual, const CCVector3& expected) {
    EXPECT_LT(CCVector3::Distance(actual, expected), 1e-5f)
        << actual.ToString() << " is not " << expected.ToString();
}

TEST(VectorsTest, VectorArithmeticAndTheirByReferenceTwins) {
    const CCVector3 a(1, 2, 3);
    const CCVector3 b(4, 5, 6);
    CCVector3 sum;
    CCVector3::Add(a, b, sum);
    EXPECT_EQ(sum, a + b);
    EXPECT_EQ(CCVector3::Cross(CCVector3::UnitX(), CCVector3::UnitY()), CCVector3::UnitZ());
    EXPECT_EQ(CCVector3::Dot(a, b), 32);
    EXPECT_EQ(CCVector3::Lerp(a, b, 0.5f), CCVector3(2.5f, 3.5f, 4.5f));
    EXPECT_EQ(CCVector3::Clamp(b, a, CCVector3(2)), CCVector3(2, 2, 3));
    EXPECT_EQ(CCVector2(3, 4).Length(), 5);
    EXPECT_EQ(CCVector2(1.9f, -1.9f).ToPoint(), Point(1, -1));
    EXPECT_EQ(CCVector3(1, 2, 3).ToString(), "{X:1 Y:2 Z:3}");
    EXPECT_EQ(CCVector4(1, 2, 3, 4).DebugDisplayString(), "1  2  3  4");
    const CCPoint point = CCVector2(2, 3);
    EXPECT_EQ(static_cast<CCVector3>(point), CCVector3(2, 3, 0));
}

TEST(VectorsTest, MatricesUseRowVectors) {
    ExpectNear(CCVector3::Transform(CCVector3(1, 0, 0), Matrix::CreateRotationZ(MathHelper::PiOver2)),
               {0, 1, 0});
    Matrix perspective = Matrix::CreateTranslation(1, 2, 3);
    perspective.M14 = 5;
    perspective.M44 = 9;
    EXPECT_EQ(CCVector3::Transform(CCVector3(1, 1, 1), perspective), CCVector3(2, 3, 4));

    const Matrix world =
        Matrix::CreateFromYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix::CreateTranslation(4, 5, 6);
    const Matrix identity = world * Matrix::Invert(world);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(identity.Get(i), Matrix::Identity().Get(i), 1e-5f);
    }
    EXPECT_THROW(world.Get(16), Engine::RangeError);
    EXPECT_EQ(Matrix::Identity().DebugDisplayString(), "Identity");

    CCVector3 scale;
    CCQuaternion rotation;
    CCVector3 translation;
    EXPECT_TRUE((Matrix::CreateScale(2) * world).Decompose(scale, rotation, translation));
    ExpectNear(scale, {2, 2, 2});
    ExpectNear(translation, {4, 5, 6});
    Matrix flat = world;
    flat.M21 = flat.M22 = flat.M23 = 0;
    EXPECT_FALSE(flat.Decompose(scale, rotation, translation));
    EXPECT_EQ(rotation, CCQuaternion::Identity());
}

TEST(VectorsTest, ALookAtMatrixPutsTheTargetAheadOfTheCamera) {
    const Matrix view = Matrix::CreateLookAt({0, 0, 10}, {0, 0, 0}, CCVector3::Up());
    ExpectNear(CCVector3::Transform(CCVector3(0, 0, 0), view), {0, 0, -10});
    EXPECT_THROW(Matrix::CreatePerspectiveFieldOfView(0, 1, 1, 2), Engine::ArgumentError);
    EXPECT_THROW(Matrix::CreatePerspective(1, 1, 2, 1), Engine::ArgumentError);
}

TEST(VectorsTest, PlanesFromPointsAndDistances) {
    const Plane plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(plane.Normal, CCVector3(0, 0, 1));
    EXPECT_EQ(plane.D, 0);
    const Plane raised(CCVector3(0, 0, 2), -4);
    EXPECT_EQ(PlaneHelper::ClassifyPoint({0, 0, 3}, raised), 2);
    EXPECT_EQ(PlaneHelper::PerpendicularDistance({0, 0, 3}, raised), 3);
}

TEST(VectorsTest, RectanglesLeaveOutTheirRightAndBottomEdges) {
    const Rectangle rect(0, 0, 10, 10);
    EXPECT_FALSE(rect.Contains(10, 5));
    EXPECT_FALSE(rect.Contains(Point(5, 10)));
    EXPECT_TRUE(rect.Contains(Point(0, 0)));
    const Rectangle neighbour(10, 0, 5, 10);
    EXPECT_FALSE(rect.Intersects(neighbour));
    EXPECT_TRUE(Rectangle::Intersect(rect, neighbour).IsEmpty());
    EXPECT_EQ(Rectangle::Union(rect, neighbour), Rectangle(0, 0, 15, 10));
    EXPECT_EQ(Rectangle(1, 1, 3, 3).Center(), Point(2, 2));
    EXPECT_THROW(Point(1, 1) / Point(0, 1), Engine::RangeError);
}

TEST(VectorsTest, QuaternionsRotateAndInterpolate) {
    const CCQuaternion quarter = CCQuaternion::CreateFromAxisAngle(CCVector3::UnitZ(), MathHelper::PiOver2);
    ExpectNear(CCVector3::Transform(CCVector3::UnitX(), quarter), CCVector3::UnitY());
    ExpectNear(CCVector3::Transform(CCVector3::UnitX(), Matrix::CreateFromQuaternion(quarter)),
               CCVector3::UnitY());
    const CCQuaternion back = CCQuaternion::CreateFromRotationMatrix(Matrix::CreateFromQuaternion(quarter));
    EXPECT_NEAR(CCQuaternion::Dot(back, quarter), 1, 1e-6f);
    const CCQuaternion nearly(0, 0, 0.0001f, 1);
    EXPECT_EQ(CCQuaternion::Slerp(CCQuaternion::Identity(), nearly, 0.5f),
              CCQuaternion::Identity() * 0.5f + nearly * 0.5f);
    EXPECT_EQ(CCQuaternion::Identity().DebugDisplayString(), "Identity");
    EXPECT_EQ(CCQuaternion(1, 2, 3, 4).ToString(), "{X:1 Y:2 Z:3 W:4}");
}

TEST(VectorsTest, ArrayTransformsCheckTheirLengthsBeforeWriting) {
    const std::vector<CCVector3> source = {{1, 0, 0}, {0, 1, 0}};
    std::vector<CCVector3> destination(2, CCVector3(9));
    const Matrix move = Matrix::CreateTranslation(1, 1, 1);
    EXPECT_THROW(CCVector3::Transform(source, 1, move, destination, 0, 2), Engine::ArgumentError);
    EXPECT_THROW(CCVector3::Transform(source, 0, move, destination, 1, 2), Engine::ArgumentError);
    EXPECT_EQ(destination[0], CCVector3(9));
    CCVector3::Transform(source, 1, move, destination, 0, 1);
    EXPECT_EQ(destination[0], CCVector3(1, 2, 1));
    CCVector3::TransformNormal(source, move, destination);
    EXPECT_EQ(destination, source);
    std::vector<CCVector3> shorter(1);
    EXPECT_THROW(CCVector3::Transform(source, move, shorter), Engine::ArgumentError);
    std::vector<CCVector4> four(1);
    EXPECT_THROW(CCVector4::Transform(four, CCQuaternion::Identity(), four), Engine::InvalidOperationError);
}

} // namespace
} // namespace Testing
