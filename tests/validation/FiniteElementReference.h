// A second independent discretization of the steady conduction problem of a data file, for the
// temperature at any point of the blocks' surfaces: trilinear (Q1) finite elements on the
// sub-cells of the model's grid (ModelGrid, graded toward the planes that carry edges). The
// temperatures are held at the corners of the sub-cells, the field is continuous across the
// blocks (perfect contact), a free face of a block exchanges with its ambiance through the surface
// coefficient h (the boundary integral of h (T - ambiance)), an imposed temperature holds the
// nodes of its faces, an imposed flux enters through its faces, a face without flux exchanges
// nothing. The nodal balances are solved in double by a conjugate gradient preconditioned with a
// multigrid V-cycle: every coarser grid keeps every other node of each axis (the elements' own
// linear interpolation carries corrections between them, the coarse operators are the Galerkin
// products), and the smoother solves lines of nodes along each axis in turn, as the elements
// graded toward the edges are far thinner across those planes than along them. The lines of a
// sweep are solved on a few threads.
//
// Where the finite volumes give a value at the centre of a cell face, the elements give one at
// every point: at the edges and corners where faces of different planes or materials meet, the
// places a surface temperature is most often wanted and hardest to get, the element field is as
// continuous as the temperature itself.
#pragma once

#include "DataFileModel.h"
#include "ModelGrid.h"

#include <cstddef>
#include <vector>

namespace validation
{

class FiniteElementReference
{
  public:
    // The elements of ModelGrid (model, sizing, refine), on a copy of the model.
    FiniteElementReference(const ModelData& model, const GridSizing& sizing, int refine = 1);

    // Solves the balances; false when the model does not make a grid (overlapping blocks), a
    // part of it has no steady state or the iteration does not converge.
    bool Solve();

    // The nodes of the blocks, and the steps the solve took.
    size_t NodeCount() const { return m_nodeCount; }
    int Iterations() const { return m_iterations; }
    int Count(int axis) const { return m_grid.Count(axis); }

    // The temperature at a point of the blocks, on their surface or inside: the trilinear field of
    // an element of a block that holds the point (any of them: the field is continuous). NaN
    // outside every block or before a solve.
    double Temperature(const double point[3]) const;
    // The lowest temperature over the free faces that exchange with input `input` (the field is
    // bilinear on every face, so its lowest value lies at a node); NaN when no free face carries
    // the input.
    double SurfaceMinimum(int input) const;

    // The nodes of the free faces, each with the plane of a free face it lies on: the face normal
    // to `axis` on `side` of the blocks. A node at an edge or a corner of the surface comes once
    // for every plane it lies on.
    struct SurfaceNode {
        double at[3];
        int axis;
        int side;
    };
    std::vector<SurfaceNode> SurfaceNodes() const;

  private:
    size_t Node(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_n[0]) *
                   (static_cast<size_t>(j) + static_cast<size_t>(m_n[1]) * static_cast<size_t>(k));
    }
    // Calls visit(i, j, k, axis, side, input) for every free face of an element: the face of a
    // sub-cell of a block that no sub-cell of a block lies across.
    template <class F> void ForEachFreeFace(F visit) const;

    const ModelData m_model; // a copy: the caller's may go
    ModelGrid m_grid;
    int m_n[3] = {}; // nodes per axis
    size_t m_nodeCount = 0;
    std::vector<double> m_temperature; // per node of the grid
    int m_iterations = 0;
};

} // namespace validation
