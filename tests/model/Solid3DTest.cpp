/*
 * Checks a new face's defaults, the release of its polygons, its runtime class and its outward
 * normals.
 */
#include "model/Solid3D.h"

#include "common/LiveAllocations.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Solid3D, ANewFaceIsEmptyWithAnIdentityTransform)
{
    CSolid3D face;
    EXPECT_EQ(face.polygons.GetCount(), 0);
    // The nine entries form a 3 x 3 matrix in one run; the diagonal is at 0, 4 and 8.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(face.transform.matrix[i], i % 4 == 0 ? 1.0f : 0.0f) << "entry " << i;
    for (int e : face.extra)
        EXPECT_EQ(e, 0);
    EXPECT_EQ(face.visible, 0);
    EXPECT_EQ(face.type, SOLID_TYPE_CELLS);
    EXPECT_EQ(face.name.GetCharCount(), 0);
    // The box-shape part stays as constructed.
    EXPECT_EQ(face.NShpBox::axis, AXIS_NONE);
}

TEST(Solid3D, DeletingAFaceDeletesItsPolygons)
{
    const long before = LiveAllocations();
    {
        auto face = std::make_unique<CSolid3D>();
        face->polygons.AppendNew(3);
        for (int i = 0; i < 3; ++i)
            face->polygons.GetAt(i)->points.AppendNew(4);
        // Destroyed through its base, as the shape lists do.
        std::unique_ptr<NShpBox> asShape(face.release());
    }
    EXPECT_EQ(LiveAllocations(), before);
}

TEST(Solid3D, ItReportsTheBoxShapesRuntimeClass)
{
    CSolid3D face;
    EXPECT_STREQ(face.GetRuntimeClass()->m_lpszClassName, "NShpBox");
    EXPECT_TRUE(face.IsKindOf(RUNTIME_CLASS(NShpBox)));
}

TEST(Solid3D, OutwardNormals)
{
    struct Case {
        int axis, side;
        // Side 0 points down the axis and side 1 up it; an axis of 3 or a side of 2 gives the zero
        // vector.
        float x, y, z;
    } cases[] = {
        {0, 0, -1, 0, 0}, {0, 1, 1, 0, 0}, {1, 0, 0, -1, 0}, {1, 1, 0, 1, 0},
        {2, 0, 0, 0, -1}, {2, 1, 0, 0, 1}, {3, 0, 0, 0, 0},  {0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CPoint3D n = CSolid3D::OutwardNormal(c.axis, c.side);
        EXPECT_EQ(n.x, c.x) << c.axis << "," << c.side;
        EXPECT_EQ(n.y, c.y) << c.axis << "," << c.side;
        EXPECT_EQ(n.z, c.z) << c.axis << "," << c.side;
    }
}
