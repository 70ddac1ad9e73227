/*
 * Checks the vector, matrix, quaternion, plane and rectangle types against results worked out by
 * hand and against each other. Many operations come in two forms, one returning its result and one
 * writing it through a reference, and both must agree exactly. Matrices follow the row vector
 * convention: a vector stands on the left, products apply from left to right, and the translation
 * sits in the fourth row. Other tests pin down refused arguments and check that refused calls
 * write nothing.
 */
#include "actions/geometry/cc_geometry.h"
#include "actions/vectors/cc_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace Testing {
namespace {

using namespace ZqAction;

// Compares by distance, so small errors in several components add up against one limit. A failure
// is reported at the line in here and not at the caller's, which is why both vectors are printed.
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
    // 1 * 4 + 2 * 5 + 3 * 6 = 32.
    EXPECT_EQ(CCVector3::Dot(a, b), 32);
    EXPECT_EQ(CCVector3(2, 4, 6) / CCVector3(2, 2, 3), CCVector3(1, 2, 2));
    EXPECT_EQ(CCVector3::Lerp(a, b, 0.5f), CCVector3(2.5f, 3.5f, 4.5f));
    // The upper limit brings (4, 5, 6) down to (2, 2, 2), then the lower limit (1, 2, 3) lifts z
    // to 3. As with scalars, the lower limit wins when the two cross.
    EXPECT_EQ(CCVector3::Clamp(b, a, CCVector3(2)), CCVector3(2, 2, 3));
    EXPECT_EQ(CCVector2(3, 4).Length(), 5);
    // The fractions are cut toward zero; rounding down would turn -1.9 into -2.
    EXPECT_EQ(CCVector2(1.9f, -1.9f).ToPoint(), Point(1, -1));
    EXPECT_EQ(CCVector3(1, 2, 3).ToString(), "{X:1 Y:2 Z:3}");
    EXPECT_EQ(CCVector4(1, 2, 3, 4).DebugDisplayString(), "1  2  3  4");
    // The step to CCPoint happens without a cast, the one to CCVector3 needs it and fills z with
    // 0.
    const CCPoint point = CCVector2(2, 3);
    EXPECT_EQ(static_cast<CCVector3>(point), CCVector3(2, 3, 0));
}

TEST(VectorsTest, EqualsTakesAnyValueAndIsFalseForNothingOrAnotherType) {
    using Engine::Value;
    EXPECT_TRUE(CCVector2(1, 2).Equals(Value::From(CCVector2(1, 2))));
    EXPECT_FALSE(CCVector2(1, 2).Equals(Value::From(CCVector2(1, 3))));
    // The numbers are equal, so the difference in type alone must make this false.
    EXPECT_FALSE(CCVector2(1, 2).Equals(Value::From(Point(1, 2))));
    EXPECT_FALSE(CCVector2(1, 2).Equals(Value()));
    EXPECT_TRUE(Matrix::Identity().Equals(Value::From(Matrix::Identity())));
    EXPECT_FALSE(Matrix::Identity().Equals(Value::From(CCQuaternion::Identity())));
    EXPECT_FALSE(CCQuaternion::Identity().Equals(Value()));
    EXPECT_TRUE(Plane(1, 2, 3, 4).Equals(Value::From(Plane(1, 2, 3, 4))));
    EXPECT_FALSE(Point(1, 2).Equals(Value::From(Rectangle(1, 2, 0, 0))));
    EXPECT_TRUE(Rectangle(1, 2, 3, 4).Equals(Value::From(Rectangle(1, 2, 3, 4))));
}

TEST(VectorsTest, MatricesUseRowVectors) {
    // A quarter turn takes x to y. With the vector on the other side of the matrix the result
    // would be (0, -1, 0).
    ExpectNear(CCVector3::Transform(CCVector3(1, 0, 0), Matrix::CreateRotationZ(MathHelper::PiOver2)),
               {0, 1, 0});
    Matrix perspective = Matrix::CreateTranslation(1, 2, 3);
    // Entries in the fourth column affect only a w result. The three-component transform neither
    // reads them nor divides by w, so the plain translation comes out.
    perspective.M14 = 5;
    perspective.M44 = 9;
    EXPECT_EQ(CCVector3::Transform(CCVector3(1, 1, 1), perspective), CCVector3(2, 3, 4));

    const Matrix world =
        Matrix::CreateFromYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix::CreateTranslation(4, 5, 6);
    const Matrix identity = world * Matrix::Invert(world);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(identity.Get(i), Matrix::Identity().Get(i), 1e-5f);
    }
    // Entries are numbered 0 to 15, so 16 is the first index outside.
    EXPECT_THROW(world.Get(16), Engine::RangeError);
    EXPECT_EQ(Matrix::Identity().DebugDisplayString(), "Identity");

    CCVector3 scale;
    CCQuaternion rotation;
    CCVector3 translation;
    // The scale is applied before the world matrix, so the translation comes back as it went in
    // and is not doubled.
    EXPECT_TRUE((Matrix::CreateScale(2) * world).Decompose(scale, rotation, translation));
    ExpectNear(scale, {2, 2, 2});
    ExpectNear(translation, {4, 5, 6});
    Matrix flat = world;
    // With its second row zero the matrix has no extent along one axis, so no rotation can be
    // recovered. Decompose reports false and sets the rotation to identity.
    flat.M21 = flat.M22 = flat.M23 = 0;
    EXPECT_FALSE(flat.Decompose(scale, rotation, translation));
    EXPECT_EQ(rotation, CCQuaternion::Identity());
}

TEST(VectorsTest, ALookAtMatrixPutsTheTargetAheadOfTheCamera) {
    const Matrix view = Matrix::CreateLookAt({0, 0, 10}, {0, 0, 0}, CCVector3::Up());
    // The camera stands 10 away and looks along its negative z axis, so the target lands at z =
    // -10.
    ExpectNear(CCVector3::Transform(CCVector3(0, 0, 0), view), {0, 0, -10});
    // A zero field of view is refused, and so is a near distance of 2 beyond a far distance of 1
    // below.
    EXPECT_THROW(Matrix::CreatePerspectiveFieldOfView(0, 1, 1, 2), Engine::ArgumentError);
    EXPECT_THROW(Matrix::CreatePerspective(1, 1, 2, 1), Engine::ArgumentError);
}

TEST(VectorsTest, PlanesFromPointsAndDistances) {
    // The normal is the cross product of the edges from the first point, x and y here, so the
    // order of the points decides which side it faces.
    const Plane plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(plane.Normal, CCVector3(0, 0, 1));
    EXPECT_EQ(plane.D, 0);
    const Plane raised(CCVector3(0, 0, 2), -4);
    // The value is the raw plane equation, 2 * 3 - 4 = 2; the normal of length 2 is not scaled to
    // 1 first.
    EXPECT_EQ(PlaneHelper::ClassifyPoint({0, 0, 3}, raised), 2);
    EXPECT_EQ(PlaneHelper::PerpendicularDistance({0, 0, 3}, raised), 3);
}

TEST(VectorsTest, RectanglesLeaveOutTheirRightAndBottomEdges) {
    const Rectangle rect(0, 0, 10, 10);
    EXPECT_FALSE(rect.Contains(10, 5));
    EXPECT_FALSE(rect.Contains(Point(5, 10)));
    EXPECT_TRUE(rect.Contains(Point(0, 0)));
    // The two rectangles share only the edge x = 10, and since that edge is outside the first one,
    // they do not intersect.
    const Rectangle neighbour(10, 0, 5, 10);
    EXPECT_FALSE(rect.Intersects(neighbour));
    EXPECT_TRUE(Rectangle::Intersect(rect, neighbour).IsEmpty());
    EXPECT_EQ(Rectangle::Union(rect, neighbour), Rectangle(0, 0, 15, 10));
    // Half of a side of 3 is cut to 1, so the centre is 1 + 1 = 2.
    EXPECT_EQ(Rectangle(1, 1, 3, 3).Center(), Point(2, 2));
    // One zero component is enough to refuse the division.
    EXPECT_THROW(Point(1, 1) / Point(0, 1), Engine::RangeError);
}

TEST(VectorsTest, QuaternionsRotateAndInterpolate) {
    const CCQuaternion quarter = CCQuaternion::CreateFromAxisAngle(CCVector3::UnitZ(), MathHelper::PiOver2);
    ExpectNear(CCVector3::Transform(CCVector3::UnitX(), quarter), CCVector3::UnitY());
    ExpectNear(CCVector3::Transform(CCVector3::UnitX(), Matrix::CreateFromQuaternion(quarter)),
               CCVector3::UnitY());
    const CCQuaternion back = CCQuaternion::CreateFromRotationMatrix(Matrix::CreateFromQuaternion(quarter));
    // A dot product of 1 means the same quaternion with the same sign; the negated one describes
    // the same turn but gives -1.
    EXPECT_NEAR(CCQuaternion::Dot(back, quarter), 1, 1e-6f);
    const CCQuaternion nearly(0, 0, 0.0001f, 1);
    // For two nearly equal rotations the result is exactly the weighted sum, with no rescaling to
    // unit length, because the sine the usual weights divide by is close to zero there.
    EXPECT_EQ(CCQuaternion::Slerp(CCQuaternion::Identity(), nearly, 0.5f),
              CCQuaternion::Identity() * 0.5f + nearly * 0.5f);
    EXPECT_EQ(CCQuaternion::Identity().DebugDisplayString(), "Identity");
    EXPECT_EQ(CCQuaternion(1, 2, 3, 4).ToString(), "{X:1 Y:2 Z:3 W:4}");
}

TEST(VectorsTest, ArrayTransformsCheckTheirLengthsBeforeWriting) {
    const std::vector<CCVector3> source = {{1, 0, 0}, {0, 1, 0}};
    std::vector<CCVector3> destination(2, CCVector3(9));
    const Matrix move = Matrix::CreateTranslation(1, 1, 1);
    // Two items from index 1 would run past the end of the source, and in the next call past the
    // end of the destination.
    EXPECT_THROW(CCVector3::Transform(source, 1, move, destination, 0, 2), Engine::ArgumentError);
    EXPECT_THROW(CCVector3::Transform(source, 0, move, destination, 1, 2), Engine::ArgumentError);
    // Still the filler value: the lengths are checked before the first item is written.
    EXPECT_EQ(destination[0], CCVector3(9));
    CCVector3::Transform(source, 1, move, destination, 0, 1);
    // Item 1 of the source, (0, 1, 0), moved by (1, 1, 1), lands in slot 0.
    EXPECT_EQ(destination[0], CCVector3(1, 2, 1));
    CCVector3::TransformNormal(source, move, destination);
    // The matrix is a pure translation, which a normal ignores, so the items come out unchanged.
    EXPECT_EQ(destination, source);
    std::vector<CCVector3> shorter(1);
    EXPECT_THROW(CCVector3::Transform(source, move, shorter), Engine::ArgumentError);
    std::vector<CCVector4> four(1);
    // The lengths match here; transforming a four-component array by a quaternion is refused
    // whatever it holds.
    EXPECT_THROW(CCVector4::Transform(four, CCQuaternion::Identity(), four), Engine::InvalidOperationError);
}

TEST(VectorsTest, AFourComponentNormalLeavesOutTheTranslationRow) {
    const Matrix move = Matrix::CreateTranslation(4, 5, 6);
    const Matrix shadow = Matrix::CreateShadow(CCVector3(0, 1, 0), Plane(CCVector3(0, 1, 0), 0)) * move;
    // The w of 7 must have no influence: the result equals transforming the same vector with w =
    // 0, which cancels the fourth row.
    const CCVector4 normal(1, 5, 2, 7);
    EXPECT_EQ(CCVector4::TransformNormal(normal, shadow),
              CCVector4::Transform(CCVector4(1, 5, 2, 0), shadow));
    EXPECT_EQ(CCVector4::TransformNormal(normal, move), CCVector4(1, 5, 2, 0));
    CCVector4 written;
    CCVector4::TransformNormal(normal, shadow, written);
    EXPECT_EQ(written, CCVector4::TransformNormal(normal, shadow));

    std::vector<CCVector4> normals = {normal, normal};
    // Source and destination are one array. Item 1 is read and slot 0 written, so slot 1 has to
    // keep the untouched normal.
    CCVector4::TransformNormal(normals, 1, move, normals, 0, 1);
    EXPECT_EQ(normals, (std::vector<CCVector4>{CCVector4(1, 5, 2, 0), normal}));
    EXPECT_THROW(CCVector4::TransformNormal(normals, 1, move, normals, 0, 2), Engine::ArgumentError);
    CCVector4::TransformNormal(normals, move, normals);
    EXPECT_EQ(normals[1], CCVector4(1, 5, 2, 0));
}

/// A creator or operation in both forms: the value it returns and the one its by-reference twin writes.
struct TwinCase {
    const char* name;
    Matrix value;
    // The table's lambdas capture the test's locals by reference, so a case is only usable while
    // that test runs.
    std::function<void(Matrix&)> twin;
};

TEST(VectorsTest, EveryMatrixTwinWritesWhatItsValueFormReturns) {
    const Matrix a = Matrix::CreateFromYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix::CreateTranslation(4, 5, 6);
    // Each row repeats one number from 2 to 5, so no entry is zero where this matrix is the
    // divisor.
    const Matrix b(CCVector4(2), CCVector4(3), CCVector4(4), CCVector4(5));
    const CCVector3 axis = CCVector3::Normalize({1, 2, 3});
    const CCQuaternion rotation = CCQuaternion::CreateFromAxisAngle(axis, 0.7f);
    const Plane plane(CCVector3(0, 1, 0), -2);
    const CCVector3 eye(1, 2, 10);
    const CCVector3 origin;
    // The sides are left -4, right 4, top 3 and bottom 9: y grows downward, so the bottom is the
    // larger number.
    const Rectangle view(-4, 3, 8, 6);
    // Stands for a camera without a forward vector in the billboard cases.
    const std::optional<CCVector3> none;
    // Every entry names the pair and gives both forms the same arguments. A new creator is covered
    // by adding a line; the loop below does the comparing.
    const TwinCase cases[] = {
        {"Add", Matrix::Add(a, b), [&](Matrix& m) { Matrix::Add(a, b, m); }},
        {"Subtract", Matrix::Subtract(a, b), [&](Matrix& m) { Matrix::Subtract(a, b, m); }},
        {"Negate", Matrix::Negate(a), [&](Matrix& m) { Matrix::Negate(a, m); }},
        {"Multiply", Matrix::Multiply(a, b), [&](Matrix& m) { Matrix::Multiply(a, b, m); }},
        {"Multiply by a factor", Matrix::Multiply(a, 3), [&](Matrix& m) { Matrix::Multiply(a, 3, m); }},
        {"Divide", Matrix::Divide(a, b), [&](Matrix& m) { Matrix::Divide(a, b, m); }},
        {"Divide by a divisor", Matrix::Divide(a, 3), [&](Matrix& m) { Matrix::Divide(a, 3, m); }},
        {"Lerp", Matrix::Lerp(a, b, 0.25f), [&](Matrix& m) { Matrix::Lerp(a, b, 0.25f, m); }},
        {"Transpose", Matrix::Transpose(a), [&](Matrix& m) { Matrix::Transpose(a, m); }},
        {"Invert", Matrix::Invert(a), [&](Matrix& m) { Matrix::Invert(a, m); }},
        {"CreateTranslation", Matrix::CreateTranslation(1, 2, 3),
         [&](Matrix& m) { Matrix::CreateTranslation(1, 2, 3, m); }},
        {"CreateTranslation of a vector", Matrix::CreateTranslation(eye),
         [&](Matrix& m) { Matrix::CreateTranslation(eye, m); }},
        {"CreateScale by one factor", Matrix::CreateScale(2), [&](Matrix& m) { Matrix::CreateScale(2, m); }},
        {"CreateScale by three", Matrix::CreateScale(2, 3, 4),
         [&](Matrix& m) { Matrix::CreateScale(2, 3, 4, m); }},
        {"CreateScale by a vector", Matrix::CreateScale(eye),
         [&](Matrix& m) { Matrix::CreateScale(eye, m); }},
        {"CreateRotationX", Matrix::CreateRotationX(0.5f),
         [&](Matrix& m) { Matrix::CreateRotationX(0.5f, m); }},
        {"CreateRotationY", Matrix::CreateRotationY(0.5f),
         [&](Matrix& m) { Matrix::CreateRotationY(0.5f, m); }},
        {"CreateRotationZ", Matrix::CreateRotationZ(0.5f),
         [&](Matrix& m) { Matrix::CreateRotationZ(0.5f, m); }},
        {"CreateFromAxisAngle", Matrix::CreateFromAxisAngle(axis, 0.7f),
         [&](Matrix& m) { Matrix::CreateFromAxisAngle(axis, 0.7f, m); }},
        {"CreateFromQuaternion", Matrix::CreateFromQuaternion(rotation),
         [&](Matrix& m) { Matrix::CreateFromQuaternion(rotation, m); }},
        {"CreateFromYawPitchRoll", Matrix::CreateFromYawPitchRoll(0.1f, 0.2f, 0.3f),
         [&](Matrix& m) { Matrix::CreateFromYawPitchRoll(0.1f, 0.2f, 0.3f, m); }},
        {"CreateWorld", Matrix::CreateWorld(eye, CCVector3::Forward(), CCVector3::Up()),
         [&](Matrix& m) { Matrix::CreateWorld(eye, CCVector3::Forward(), CCVector3::Up(), m); }},
        {"CreateBillboard", Matrix::CreateBillboard(origin, eye, CCVector3::Up(), none),
         [&](Matrix& m) { Matrix::CreateBillboard(origin, eye, CCVector3::Up(), none, m); }},
        {"CreateConstrainedBillboard",
         Matrix::CreateConstrainedBillboard(origin, eye, CCVector3::Up(), none, CCVector3::Right()),
         [&](Matrix& m) {
             Matrix::CreateConstrainedBillboard(origin, eye, CCVector3::Up(), none, CCVector3::Right(), m);
         }},
        {"CreateShadow", Matrix::CreateShadow(axis, plane),
         [&](Matrix& m) { Matrix::CreateShadow(axis, plane, m); }},
        {"CreateReflection", Matrix::CreateReflection(plane),
         [&](Matrix& m) { Matrix::CreateReflection(plane, m); }},
        {"CreateLookAt", Matrix::CreateLookAt(eye, origin, CCVector3::Up()),
         [&](Matrix& m) { Matrix::CreateLookAt(eye, origin, CCVector3::Up(), m); }},
        {"CreatePerspectiveFieldOfView", Matrix::CreatePerspectiveFieldOfView(1, 1.5f, 1, 100),
         [&](Matrix& m) { Matrix::CreatePerspectiveFieldOfView(1, 1.5f, 1, 100, m); }},
        {"CreateOrthographic", Matrix::CreateOrthographic(8, 6, 1, 100),
         [&](Matrix& m) { Matrix::CreateOrthographic(8, 6, 1, 100, m); }},
        {"CreatePerspective", Matrix::CreatePerspective(8, 6, 1, 100),
         [&](Matrix& m) { Matrix::CreatePerspective(8, 6, 1, 100, m); }},
        {"CreatePerspectiveOffCenter", Matrix::CreatePerspectiveOffCenter(-4, 4, -3, 3, 1, 100),
         [&](Matrix& m) { Matrix::CreatePerspectiveOffCenter(-4, 4, -3, 3, 1, 100, m); }},
        {"CreatePerspectiveOffCenter of a rectangle", Matrix::CreatePerspectiveOffCenter(view, 1, 100),
         [&](Matrix& m) { Matrix::CreatePerspectiveOffCenter(view, 1, 100, m); }},
        {"CreateOrthographicOffCenter", Matrix::CreateOrthographicOffCenter(-4, 4, -3, 3, 1, 100),
         [&](Matrix& m) { Matrix::CreateOrthographicOffCenter(-4, 4, -3, 3, 1, 100, m); }},
        {"CreateOrthographicOffCenter of a rectangle", Matrix::CreateOrthographicOffCenter(view, 1, 100),
         [&](Matrix& m) { Matrix::CreateOrthographicOffCenter(view, 1, 100, m); }},
    };
    for (const TwinCase& twinCase : cases) {
        // Filled with sevens so that an entry the twin forgets to write differs from the returned
        // matrix.
        Matrix written(CCVector4(7), CCVector4(7), CCVector4(7), CCVector4(7));
        twinCase.twin(written);
        EXPECT_EQ(written, twinCase.value) << twinCase.name;
        // Guards against a pair that agrees only because both forms give back a default matrix.
        EXPECT_NE(twinCase.value, Matrix()) << twinCase.name;
    }
    // Each side of the rectangle lands where the creator that takes the four sides puts it.
    EXPECT_EQ(Matrix::CreateOrthographicOffCenter(view, 1, 100),
              Matrix::CreateOrthographicOffCenter(-4, 4, 9, 3, 1, 100));
    Matrix untouched;
    // An angle of Pi would open the view to a flat half circle, so it is refused, and the output
    // must keep its default value.
    EXPECT_THROW(Matrix::CreatePerspectiveFieldOfView(MathHelper::Pi, 1, 1, 2, untouched),
                 Engine::ArgumentError);
    EXPECT_EQ(untouched, Matrix());
}

TEST(VectorsTest, CreatorsFollowTheirFormulas) {
    const Matrix rotation = Matrix::CreateRotationX(0.5f);
    // The sine is taken in double and narrowed afterwards; taking it in float could differ in the
    // last bit and break the exact comparison.
    EXPECT_EQ(rotation.M23, static_cast<float>(std::sin(0.5)));
    EXPECT_EQ(rotation.M32, -static_cast<float>(std::sin(0.5)));
    // The plane 2y - 4 = 0 lies at y = 2, so y = 5 is mirrored to -1. The normal has length 2, so
    // the creator has to normalize the plane to get this right.
    const Matrix mirror = Matrix::CreateReflection(Plane(CCVector3(0, 2, 0), -4));
    ExpectNear(CCVector3::Transform(CCVector3(1, 5, 1), mirror), {1, -1, 1});
    const Matrix shadow = Matrix::CreateShadow(CCVector3(0, 1, 0), Plane(CCVector3(0, 1, 0), 0));
    const CCVector4 cast = CCVector4::Transform(CCVector3(1, 5, 2), shadow);
    // The shadow matrix may scale w, so the point is only found after dividing by it. Cast along y
    // onto the ground, (1, 5, 2) lands at (1, 0, 2).
    ExpectNear(CCVector3(cast.X, cast.Y, cast.Z) / cast.W, {1, 0, 2});
    const Matrix world = Matrix::CreateWorld({1, 2, 3}, CCVector3::Right(), CCVector3::Up());
    ExpectNear(world.Forward(), CCVector3::Right());
    ExpectNear(world.Translation(), {1, 2, 3});
    // An object at the camera faces along the camera's forward vector, or the default forward without one.
    const Matrix facing = Matrix::CreateBillboard({}, {}, CCVector3::Up(), CCVector3(1, 0, 0));
    ExpectNear(facing.Backward(), {-1, 0, 0});
    ExpectNear(Matrix::CreateBillboard({}, {}, CCVector3::Up(), std::nullopt).Backward(),
               CCVector3::Forward());
    const Matrix ortho = Matrix::CreateOrthographic(8, 4, 1, 11);
    // 2 / 8 for the width and 2 / 4 for the height below.
    EXPECT_EQ(ortho.M11, 0.25f);
    EXPECT_EQ(ortho.M22, 0.5f);
    // 1 / (1 - 11) = -0.1. The depth offset M43 is near / (near - far), which is the same number
    // because near is 1.
    EXPECT_EQ(ortho.M33, -0.1f);
    EXPECT_EQ(ortho.M43, -0.1f);
}

TEST(VectorsTest, VectorPlaneAndRectangleTwinsWriteWhatTheirValueFormsReturn) {
    const CCVector3 a(1, 2, 3);
    const CCVector3 b(-2, 0.5f, 4);
    const Matrix move = Matrix::CreateRotationY(0.4f) * Matrix::CreateTranslation(1, 2, 3);
    const CCQuaternion turn = CCQuaternion::CreateFromYawPitchRoll(0.1f, 0.2f, 0.3f);
    // Starts with a value that none of the operations should leave behind. The same variable is
    // reused, so each call has to overwrite all three components.
    CCVector3 out(9);
    CCVector3::Cross(a, b, out);
    EXPECT_EQ(out, CCVector3::Cross(a, b));
    CCVector3::Reflect(a, CCVector3::UnitY(), out);
    // Reflecting about the y axis normal turns only y around: 2 - 2 * 2 = -2.
    EXPECT_EQ(out, CCVector3(1, -2, 3));
    CCVector3::Transform(a, move, out);
    EXPECT_EQ(out, CCVector3::Transform(a, move));
    CCVector3::TransformNormal(a, move, out);
    EXPECT_EQ(out, CCVector3::TransformNormal(a, move));
    CCVector3::Transform(a, turn, out);
    EXPECT_EQ(out, CCVector3::Transform(a, turn));
    CCVector3::Hermite(a, b, b, a, 0.3f, out);
    EXPECT_EQ(out, CCVector3::Hermite(a, b, b, a, 0.3f));
    CCVector3::Clamp(a, CCVector3(0), CCVector3(2), out);
    EXPECT_EQ(out, CCVector3(1, 2, 2));
    CCVector2 flat;
    CCVector2::Transform(CCVector2(1, 2), turn, flat);
    EXPECT_EQ(flat, CCVector2::Transform(CCVector2(1, 2), turn));
    CCVector4 four;
    CCVector4::Transform(CCVector2(1, 2), move, four);
    EXPECT_EQ(four, CCVector4::Transform(CCVector2(1, 2), move));
    // The form that writes through a reference refuses a quaternion just as the array form does.
    EXPECT_THROW(CCVector4::Transform(four, turn, four), Engine::InvalidOperationError);

    const Plane plane(CCVector3(0, 3, 4), 10);
    Plane written;
    Plane::Normalize(plane, written);
    EXPECT_EQ(written, Plane::Normalize(plane));
    ExpectNear(written.Normal, {0, 0.6f, 0.8f});
    // The normal (0, 3, 4) has length 5, and D is divided by it too, 10 / 5 = 2, so the plane
    // stays where it was.
    EXPECT_NEAR(written.D, 2, 1e-6f);
    Plane::Transform(plane, move, written);
    EXPECT_EQ(written, Plane::Transform(plane, move));
    float dot = 0;
    plane.DotCoordinate(a, dot);
    // 0 * 1 + 3 * 2 + 4 * 3 + 10 = 28, using the plane before it was normalized.
    EXPECT_EQ(dot, 28);

    const Rectangle rect(0, 0, 10, 10);
    // Starts as true so that the false for a point on the right edge must have been written by the
    // call.
    bool inside = true;
    rect.Contains(CCVector2(10, 5), inside);
    EXPECT_FALSE(inside);
    Rectangle joined;
    Rectangle::Union(rect, Rectangle(10, 0, 5, 10), joined);
    EXPECT_EQ(joined, Rectangle(0, 0, 15, 10));
}

} // namespace
} // namespace Testing
