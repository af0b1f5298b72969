/*
 * Maps points through a matrix, a pivot and an offset, and builds up such mappings from rotations
 * about the axes. Apply, Project and RotateVector only read the nine matrix numbers and the
 * vectors, while the other methods rewrite them. Rotate builds a temporary rotation with
 * SetRotation and hands it to Compose, which multiplies it in from the left.
 */
#include "foundation/Transform3D.h"
#include "foundation/Truncation.h"

#include <cmath>

void CTransform3D::SetIdentity()
{
    // In a row-by-row 3 x 3 matrix the indices 0, 4 and 8, the multiples of 4, are the diagonal.
    for (int i = 0; i < 9; ++i)
        matrix[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i)
        pivot[i] = offset[i] = 0.0f;
}

void CTransform3D::CopyFrom(const CTransform3D& t)
{
    for (int i = 0; i < 9; ++i)
        matrix[i] = t.matrix[i];
    for (int i = 0; i < 3; ++i) {
        pivot[i] = t.pivot[i];
        offset[i] = t.offset[i];
    }
}

void CTransform3D::SetPivot(const CPoint3D& p)
{
    pivot[0] = p.x;
    pivot[1] = p.y;
    pivot[2] = p.z;
}

void CTransform3D::Apply(float& x, float& y, float& z) const
{
    // The differences and all three sums are finished before x, y and z are written, because each
    // row needs all the old coordinates.
    const float d[3] = {x - pivot[0], y - pivot[1], z - pivot[2]};
    float r[3];
    for (int row = 0; row < 3; ++row)
        r[row] = pivot[row] + offset[row] + matrix[3 * row] * d[0] + matrix[3 * row + 1] * d[1]
            + matrix[3 * row + 2] * d[2];
    x = r[0];
    y = r[1];
    z = r[2];
}

void CTransform3D::Project(const CPoint3D& p, int& sx, int& sy) const
{
    const float d[3] = {p.x - pivot[0], p.y - pivot[1], p.z - pivot[2]};
    // The sums are formed in double and cut to int only at the end, so 0.7 and -0.7 both give
    // pixel 0.
    double r[2];
    for (int row = 0; row < 2; ++row)
        r[row] = static_cast<double>(pivot[row]) + offset[row]
            + static_cast<double>(matrix[3 * row]) * d[0]
            + static_cast<double>(matrix[3 * row + 1]) * d[1]
            + static_cast<double>(matrix[3 * row + 2]) * d[2];
    sx = TruncateToInt(r[0]);
    sy = TruncateToInt(r[1]);
}

void CTransform3D::RotateVector(const CPoint3D& source, CPoint3D& target) const
{
    // The copy lets source and target be the same point.
    const float s[3] = {source.x, source.y, source.z};
    float r[3];
    for (int row = 0; row < 3; ++row)
        r[row] = matrix[3 * row] * s[0] + matrix[3 * row + 1] * s[1] + matrix[3 * row + 2] * s[2];
    target.x = r[0];
    target.y = r[1];
    target.z = r[2];
}

void CTransform3D::Compose(const CTransform3D& t)
{
    // Every new element needs a whole column of the old matrix, so multiplying in place would read
    // numbers already replaced.
    float old[9];
    for (int i = 0; i < 9; ++i)
        old[i] = matrix[i];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix[3 * r + c] = t.matrix[3 * r] * old[c] + t.matrix[3 * r + 1] * old[3 + c]
                + t.matrix[3 * r + 2] * old[6 + c];
    t.Apply(offset[0], offset[1], offset[2]);
}

void CTransform3D::SetRotation(const CPoint3D& p, const int& axis, const float& angle)
{
    // The identity supplies the row and column of the axis itself; the branches below fill in only
    // the other four elements.
    SetIdentity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float* m = matrix;
    if (axis == 0) {
        m[4] = c;
        m[5] = -s;
        m[7] = s;
        m[8] = c;
    } else if (axis == 1) {
        m[0] = c;
        m[2] = s;
        m[6] = -s;
        m[8] = c;
    } else {
        // At a quarter turn c is 0 and s is 1, so (1, 0, 0) goes to (0, 1, 0).
        m[0] = c;
        m[1] = -s;
        m[3] = s;
        m[4] = c;
    }
    SetPivot(p);
}

void CTransform3D::Rotate(const int& axis, const float& angle)
{
    CTransform3D rotation;
    rotation.SetRotation(GetPivot(), axis, angle);
    Compose(rotation);
}
