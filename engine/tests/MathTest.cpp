/*
 * Checks the vector, quaternion, scalar and matrix maths against results worked out by hand or
 * against a second way to compute them. Rotations are mostly judged by what they do to vectors,
 * since different components or angles can describe the same rotation. The two parameterised
 * suites take their cases from tables, and each case's name becomes part of its test's name.
 * Degenerate input, such as a zero axis or a flat matrix, must give a defined result and not NaN.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 expected, Vector3 actual, float tol = kTol) {
    EXPECT_NEAR(expected.x, actual.x, tol) << "x";
    EXPECT_NEAR(expected.y, actual.y, tol) << "y";
    EXPECT_NEAR(expected.z, actual.z, tol) << "z";
}

// Compares the angle between the two and their effect on the three axes, not the components,
// because q and -q are the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f);
    for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) ExpectNear(a * v, b * v, 1e-3f);
}

struct RotateCase {
    const char* name;
    Vector3 euler, input, expected;
};

// Serves both case types. GoogleTest needs each name to be unique in its suite and made of
// letters, digits and underscores.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

// Left-handed, Z then X then Y: the middle cases only pass in that order.
class EulerRotates : public testing::TestWithParam<RotateCase> {};

TEST_P(EulerRotates, VectorsAsTheEngineDoes) {
    const RotateCase& c = GetParam();
    ExpectNear(c.expected, Quaternion::Euler(c.euler) * c.input);
}

// XBeforeY: pitch turns forward to (0, -1, 0), which yaw leaves alone; yaw first would end at
// right. ZBeforeY: roll turns up to (-1, 0, 0), and yaw turns that to forward; yaw first would
// leave up alone and end at (-1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Math, EulerRotates,
                         testing::Values(RotateCase{"Yaw", {0, 90, 0}, Vector3::forward(), Vector3::right()},
                                         RotateCase{"Pitch", {90, 0, 0}, Vector3::forward(), {0, -1, 0}},
                                         RotateCase{"Roll", {0, 0, 90}, Vector3::right(), Vector3::up()},
                                         RotateCase{"XBeforeY", {90, 90, 0}, Vector3::forward(), {0, -1, 0}},
                                         RotateCase{"ZBeforeY", {0, 90, 90}, Vector3::up(), Vector3::forward()},
                                         RotateCase{"None", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
                                         RotateCase{"HalfTurn", {0, 180, 0}, {1, 2, 3}, {-1, 2, -3}}),
                         CaseName<RotateCase>);

struct EulerCase {
    const char* name;
    Vector3 in, out;
};
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }

class EulerAngles : public testing::TestWithParam<EulerCase> {};

// The angles may differ from those put in, so the test also checks that they describe the same
// rotation. The range excludes 360 itself: a full turn comes back as 0.
TEST_P(EulerAngles, ComeBackInZeroTo360) {
    const EulerCase& c = GetParam();
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    ExpectNear(c.out, e, 0.01f);
    ExpectSameRotation(Quaternion::Euler(c.in), Quaternion::Euler(e));
}

// Negative angles gain 360, so -10 gives 350. A pitch of 100 comes back as 80 with half turns
// about y and z. At pitch 90 the angles merge into y - z = 30 - 20 = 10, at -90 into y + z = 30 +
// 20 = 50, and z comes back as 0.
INSTANTIATE_TEST_SUITE_P(
    Math, EulerAngles,
    testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}}, EulerCase{"Plain", {10, 20, 30}, {10, 20, 30}},
                    EulerCase{"Negative", {-10, -20, -30}, {350, 340, 330}},
                    EulerCase{"Large", {45, 270, 180}, {45, 270, 180}}, EulerCase{"FullTurn", {0, 360, 0}, {0, 0, 0}},
                    EulerCase{"JustBelowZero", {0, -0.001f, 0}, {0, 359.999f, 0}},
                    EulerCase{"PitchPast90", {100, 0, 0}, {80, 180, 180}},
                    EulerCase{"NearGimbal", {89, 10, 20}, {89, 10, 20}},
                    // Gimbal lock: only y -/+ z is defined, and it all goes to y.
                    EulerCase{"GimbalUp", {90, 30, 0}, {90, 30, 0}},
                    EulerCase{"GimbalUpWithRoll", {90, 30, 20}, {90, 10, 0}},
                    EulerCase{"GimbalDownWithRoll", {-90, 30, 20}, {270, 50, 0}}),
    CaseName<EulerCase>);

TEST(Quaternion, AngleAxisNormalisesAndRejectsZeroAxis) {
    ExpectNear(Vector3::right(), Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward());
    // A zero axis has no direction to turn about, so the result is exactly the identity.
    EXPECT_EQ(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::zero()));
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    const Vector3 cases[][2] = {{Vector3::right(), Vector3::up()},
                                {Vector3::forward(), -Vector3::forward()},  // opposite: any half turn
                                {Vector3::right(), -Vector3::right()},
                                {{1, 1, 0}, {0, 0, 3}},
                                {Vector3::up(), Vector3::up()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        // Both sides are normalised because a rotation keeps length, while from and to may differ
        // in it, as (1, 1, 0) and (0, 0, 3) do.
        ExpectNear(c[1].normalized(), Quaternion::FromToRotation(c[0], c[1]) * c[0].normalized());
    }
    EXPECT_EQ(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up()));
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    const Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(Vector3::right(), q * Vector3::forward());
    ExpectNear(Vector3::up(), q * Vector3::up());

    const Quaternion tilted = Quaternion::LookRotation({0, 1, 1});
    ExpectNear(Vector3{0, 1, 1}.normalized(), tilted * Vector3::forward());
    // Looking up at 45 degrees must leave the right axis level.
    EXPECT_NEAR(0, (tilted * Vector3::right()).y, kTol);  // no roll

    ExpectSameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::forward()));
    EXPECT_EQ(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()));
    // Up parallel to forward still looks the right way.
    ExpectNear(Vector3::up(), Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward());
}

TEST(Quaternion, AngleIgnoresTheSignOfEqualRotations) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(90, Quaternion::Angle(Quaternion::identity(), q), 0.01f);
    // Negating all four components gives the same rotation, so the angle must be exactly 0 and not
    // a full turn.
    EXPECT_EQ(0, Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}));
    ExpectNear(Vector3::forward(), Quaternion::Inverse(q) * (q * Vector3::forward()));
}

TEST(Mathf, WrapsAndSteps) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // DeltaAngle takes the short way round, with its sign: 10 to 350 is -20, and a half turn is
    // +180. Whole turns drop out, so 1080 to 90 is 90. MoveTowards stops at the target: from 0 to
    // 1 with a step of 3 gives 1, not 3.
    const Case cases[] = {
        {"Repeat(7, 3)", Mathf::Repeat(7, 3), 1},
        {"Repeat(-1, 3)", Mathf::Repeat(-1, 3), 2},
        {"Repeat(3, 3)", Mathf::Repeat(3, 3), 0},
        {"Repeat(5, 0)", Mathf::Repeat(5, 0), 0},  // no period: 0, not NaN
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle(1080, 90)", Mathf::DeltaAngle(1080, 90), 90},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards(10, 0, 3)", Mathf::MoveTowards(10, 0, 3), 7},
        {"MoveTowards(0, 1, 3)", Mathf::MoveTowards(0, 1, 3), 1},
        {"MoveTowards(5, 5, 1)", Mathf::MoveTowards(5, 5, 1), 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.expected, c.actual, kTol) << c.what;
}

// For p the scaled vector is (1, -3, 8), which is then rotated and moved by t. MultiplyVector
// leaves out the move, as fits a direction.
TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 t{1, 2, 3}, s{2, 3, 4};
    const Quaternion r = Quaternion::Euler(30, 60, 90);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{0.5f, -1, 2};
    ExpectNear(t + r * Vector3::Scale(s, p), m.MultiplyPoint3x4(p));
    ExpectNear(t + r * Vector3::Scale(s, p), m.MultiplyPoint(p));
    ExpectNear(r * Vector3::Scale(s, p), m.MultiplyVector(p));
}

TEST(Matrix4x4, ProductComposesAndInverseUndoes) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, 90, 0), {3, 3, 3});
    const Vector3 p{1, -2, 5};
    // The right-hand matrix acts first: a * b applies b and then a.
    ExpectNear(a.MultiplyPoint(b.MultiplyPoint(p)), (a * b).MultiplyPoint(p), 1e-3f);
    ExpectNear(p, a.inverse().MultiplyPoint(a.MultiplyPoint(p)), 1e-3f);

    const Matrix4x4 id = a * a.inverse();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(row == col ? 1 : 0, id.at(row, col), 1e-4f);
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // A scale of 0 on y flattens space, so no inverse exists; the answer is a matrix of zeros.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
    for (float v : flat.inverse().m) EXPECT_EQ(0, v);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToTheUnitCube) {
    // The view looks along -z, so the near plane at z = -0.1 maps to -1 and the far plane at z =
    // -100 to 1.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    ExpectNear({-1, -1, -1}, ortho.MultiplyPoint({-2, -1, -0.1f}));
    ExpectNear({1, 1, 1}, ortho.MultiplyPoint({2, 1, -100}));

    // A 90 degree field of view is 1 high to each side of the axis at distance 1, and an aspect of
    // 2 makes it 2 wide. The corner (2, 1, -1) therefore maps to (1, 1, -1).
    const Matrix4x4 persp = Matrix4x4::Perspective(90, 2, 1, 10);
    ExpectNear({0, 0, -1}, persp.MultiplyPoint({0, 0, -1}));
    ExpectNear({0, 0, 1}, persp.MultiplyPoint({0, 0, -10}), 1e-3f);
    ExpectNear({1, 1, -1}, persp.MultiplyPoint({2, 1, -1}));  // the near plane's corner
}

}  // namespace
}  // namespace engine
