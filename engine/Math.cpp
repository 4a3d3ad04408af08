/*
 * Does the heavier arithmetic behind the rotation, angle and matrix types. Rotations are built
 * from an axis, Euler angles or directions, and go through a 3x3 Basis where matrix entries are
 * easier to work with: ToBasis serves eulerAngles and TRS, FromBasis serves LookRotation. The
 * rotation code expects unit quaternions and does not normalise its operands. Directions too short
 * to normalise come back from normalized() as zero, which the builders test for and answer with
 * the identity.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

namespace {

// Tolerance on a cosine, not on an angle: a cosine of 1 - 1e-6 is already about 0.08 degrees away
// from parallel.
constexpr float kEpsilon = 1e-6f;

// Rotation matrix rows of a unit quaternion (row-major 3x3).
struct Basis {
    // Indexed m[row][column], unlike Matrix4x4, whose array is column-major.
    float m[3][3];
};

Basis ToBasis(const Quaternion& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Quaternion of an orthonormal basis whose columns are the rotated x, y and z axes.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch takes the root for a component that is safely large and divides by it, because
    // dividing by one near zero would magnify rounding. The identity has trace 3, so s = 4 and w =
    // 1. Half a turn about x has trace -1 and m00 = 1, so the second branch gives s = 4 and x = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q;
}

// Degrees folded into [0, 360); float rounding may land exactly on 360 otherwise.
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270. A tiny negative
    // value plus 360 rounds to 360 itself, which the next line folds to 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r == 0 ? 0.0f : r;  // no negative zero
}

}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    // A quaternion stores the half angle: 90 degrees about y gives sin 45 and cos 45, so (0,
    // 0.707, 0, 0.707).
    const float half = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first, so this order of factors gives Z, then X, then
    // Y. eulerAngles relies on the same order.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1 - kEpsilon) return identity();
    if (d <= -1 + kEpsilon) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // If `from` lies along x, its cross product with x vanishes, and y is then sure to be far
        // from parallel.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(t) and w is 1 + cos(t), which after normalising are the
    // sine and cosine of t/2. From x to y this is (0, 0, 1, 1), scaled to a quarter turn about z.
    // Near-opposite input was handled above, as all four parts would be close to zero.
    const Quaternion q{c.x, c.y, c.z, 1 + d};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // `up` is parallel to `forward` (or zero): any roll will do.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.normalized();
    // Recomputed from the other two axes, so `up` need not be perpendicular to `forward`; it only
    // sets the roll.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps a rounding
    // excess out of acos, which would give NaN. Angles below about 0.16 degrees come out as
    // exactly 0.
    const float dot = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
    return dot > 1 - kEpsilon ? 0.0f : std::acos(dot) * 2 * kRad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz, so m12 = -sin(x), m02/m22 give y and m10/m11 give z.
    const Basis b = ToBasis(*this);
    const float sx = -b.m[1][2];
    // This is the size of cos(x) and never negative, so x is found between -90 and 90. Other
    // inputs return as an equivalent triple: Euler(120, 0, 0) reads back as about (60, 180, 180).
    const float cx = std::hypot(b.m[0][2], b.m[2][2]);  // atan2 keeps x precise near +/-90
    float x, y, z;
    if (cx < 1e-4f) {
        // Gimbal lock: only y -/+ z is defined; put it all into y.
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        // Looking straight along y, only y - z (x at 90) or y + z (x at -90) can be recovered.
        // Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = sx > 0 ? std::atan2(b.m[0][1], b.m[0][0]) : std::atan2(-b.m[0][1], b.m[0][0]);
        z = 0;
    } else {
        x = std::atan2(sx, cx);
        y = std::atan2(b.m[0][2], b.m[2][2]);
        z = std::atan2(b.m[1][0], b.m[1][1]);
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

namespace Mathf {

// Using floor rather than fmod puts negative input in range too: Repeat(-30, 360) has floor -1 and
// gives 330. The clamp catches rounding just outside the range, so the result can equal `length`.
// The negated test also sends a NaN length to 0.
float Repeat(float t, float length) {
    if (!(length > 0)) return 0.0f;  // a zero or negative period has no values to wrap into
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The shortest signed turn, above -180 and up to 180. From 350 to 10, -340 wraps to 20; from 10 to
// 350, 340 becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly:
    // from 9 towards 10 with a step of 3 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace Mathf

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    const Basis b = ToBasis(r);
    Matrix4x4 out;
    const float scale[3] = {s.x, s.y, s.z};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out.at(row, col) = b.m[row][col] * scale[col];
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

// Maps the box to -1..1 on each axis, with the viewer looking along -z: z = -zNear gives -1 and z
// = -zFar gives 1. Each pair of bounds must differ, since their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 out;
    out.at(0, 0) = 2 / (right - left);
    out.at(1, 1) = 2 / (top - bottom);
    out.at(2, 2) = -2 / (zFar - zNear);
    out.at(0, 3) = -(right + left) / (right - left);
    out.at(1, 3) = -(top + bottom) / (top - bottom);
    out.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // `fovDeg` is the full vertical angle; at 90 degrees f is 1. Dividing by `aspect` in x makes
    // the view wider.
    const float f = 1 / std::tan(fovDeg * kDeg2Rad / 2);
    Matrix4x4 out;
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    out.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    out.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, so the divide in MultiplyPoint shrinks distant points. The 1 that the
    // identity left at (3, 3) has to be cleared for that.
    out.at(3, 2) = -1;
    out.at(3, 3) = 0;
    return out;
}

// The product applies `o` first and then this matrix, so a parent's transform goes on the left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            out.at(row, col) = sum;
        }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 a = MultiplyPoint3x4(p);
    // For matrices from TRS or Ortho this is 1 and the divide changes nothing; after Perspective
    // it is the point's depth, which must not be 0.
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return a / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + Vector3{at(0, 3), at(1, 3), at(2, 3)};
}

// Leaves out the translation column, as suits directions and offsets; MultiplyPoint3x4 adds it.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion on the column-major array (the classic adjugate form).
    const float* a = m;
    // Holds the adjugate, which is the inverse before division by the determinant.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // The first column of the matrix times the first row of the adjugate, so no further cofactors
    // are needed. A TRS with scale (2, 2, 2) gives about 8, and one with a zero scale on some axis
    // is singular.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    if (det == 0) {
        // Singular: the engine answers with the zero matrix rather than infinities.
        for (float& v : out.m) v = 0;
        return out;
    }
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace engine
