/*
 * Builds affine maps as 3×4 row-major matrices, a linear part beside a translation column. insert
 * first forms the map in the INSERT's object system: scale, then MINSERT offset, then rotation,
 * then insertion. It then multiplies on the left by the object axes that the arbitrary axis
 * algorithm gives, placed as columns. after composes two maps, and apply and applyToVector use
 * one, with and without the translation.
 */
#include "DxfTransform.h"

#include <cmath>

namespace qorvel {

namespace {

constexpr double pi = 3.14159265358979323846;

HostPoint cross(const HostPoint& a, const HostPoint& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

HostPoint unit(const HostPoint& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // !(length > 0) also catches NaN: a zero or NaN vector falls back to +Z, the world's own
    // plane.
    if (!(length > 0)) return {0, 0, 1};
    return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

DxfTransform DxfTransform::insert(const HostPoint& base, const HostPoint& scale, const HostPoint& offset,
                                  double degrees, const HostPoint& insertion, const HostPoint& extrusion)
{
    // The arbitrary axis algorithm gives the object coordinate system's axes.
    const HostPoint n = unit(extrusion);
    // When the normal lies within 1/64 of the Z axis in both x and y, the X axis is Y × n,
    // otherwise Z × n; for n = (0,0,1) this gives (1,0,0) and (0,1,0), the identity.
    const HostPoint ax =
        unit(std::abs(n[0]) < 1.0 / 64 && std::abs(n[1]) < 1.0 / 64 ? cross({0, 1, 0}, n) : cross({0, 0, 1}, n));
    const HostPoint ay = unit(cross(n, ax));
    const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
    // In the object system: x' = insertion + R (offset + S (x - base)).
    const double linear[3][3] = {{c * scale[0], -s * scale[1], 0}, {s * scale[0], c * scale[1], 0}, {0, 0, scale[2]}};
    HostPoint shift{};
    for (int i = 0; i < 3; ++i) {
        const double rotatedOffset = i == 0 ? c * offset[0] - s * offset[1] : i == 1 ? s * offset[0] + c * offset[1] : offset[2];
        // shift = insertion + R·offset − R·S·base, so with no offset the base point lands exactly
        // on the insertion point.
        shift[static_cast<std::size_t>(i)] = insertion[static_cast<std::size_t>(i)] + rotatedOffset -
                                             (linear[i][0] * base[0] + linear[i][1] * base[1] + linear[i][2] * base[2]);
    }
    DxfTransform t;
    const HostPoint* axes[3] = {&ax, &ay, &n};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            double sum = 0;
            // World matrix = [ax ay n] · linear, the object axes as columns.
            for (std::size_t k = 0; k < 3; ++k) sum += (*axes[k])[row] * linear[k][col];
            t.m_[row * 4 + col] = sum;
        }
        double translation = 0;
        for (std::size_t k = 0; k < 3; ++k) translation += (*axes[k])[row] * shift[k];
        t.m_[row * 4 + 3] = translation;
    }
    return t;
}

HostPoint DxfTransform::apply(const HostPoint& p) const
{
    HostPoint q = applyToVector(p);
    // Points take the translation column; vectors from applyToVector do not.
    for (std::size_t row = 0; row < 3; ++row) q[row] += m_[row * 4 + 3];
    return q;
}

HostPoint DxfTransform::applyToVector(const HostPoint& v) const
{
    HostPoint q{};
    for (std::size_t row = 0; row < 3; ++row)
        q[row] = m_[row * 4] * v[0] + m_[row * 4 + 1] * v[1] + m_[row * 4 + 2] * v[2];
    return q;
}

DxfTransform DxfTransform::after(const DxfTransform& inner) const
{
    DxfTransform t;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 4; ++col) {
            // The translation is this map's translation plus its linear part applied to inner's
            // translation.
            double sum = col == 3 ? m_[row * 4 + 3] : 0;
            for (std::size_t k = 0; k < 3; ++k) sum += m_[row * 4 + k] * inner.m_[k * 4 + col];
            t.m_[row * 4 + col] = sum;
        }
    }
    return t;
}

// A negative X scale makes m_[0] < 0 while m_[5] > 0, so the determinant is negative; mirroring in
// both X and Y is a half turn and does not count.
bool DxfTransform::mirrors() const
{
    // Seen from above: the sign of the plan's determinant.
    return m_[0] * m_[5] - m_[1] * m_[4] < 0;
}

}  // namespace qorvel
