// CGradedPlanes: the planes of the model toward which the last mesh pass grades its cells, and
// how deeply.
//
// Where blocks of different conductivities meet along a line that reaches a free face (two
// materials side by side on a surface, a steel plate leaving the insulation, a slab meeting the
// insulation's face, three materials meeting at a cut), the temperature of the surface changes
// over a length far below the cells that the refinement criteria place there: in the insulation
// beside a steel plate within the insulation's own length lambda / h, 1.6 mm outside, and at a
// corner of the steel faster still. The surface temperatures the values file carries there are
// only as good as the cells beside the line. The last pass therefore halves the cells next to
// the planes of such lines a few times: the cell at the plane is cut at its half, its quarter and
// so on, each new cell twice the one before it. The stronger the contrast of the conductivities
// the steeper the field and the more halvings: round(log2(ratio) / 2), from 1 up to 5 (steel
// against insulation 5, concrete 3, brick 2; concrete against brick 1), one more on a surface of
// an ambiance (see below), at most MAX_DEPTH; the pass sizing allows at most the mesh level less 2.
//
// A line counts where the blocks around it (the four quadrants of the plane across it) hold at
// least two conductivities and do not form one flat interface, and where it lies on, or ends at,
// a free face that is not of imposed temperature: a face exchanging with an ambiance, of imposed
// flux, or a cut without flux. Across a cut the field is mirrored, so an interface that crosses a
// cut flat is no such line; on a face of imposed temperature the temperature is known. Lines of one
// material (an inside corner of a room) need no grading: the surface values reconstruct them from
// the cells' flows. The lines are found on the grid of the model's intervals (CAxisPlanes), one
// block or none per interval cell; a model whose intervals would make a grid of more than
// MAX_GRID_CELLS cells (and more than 16 per block) is not graded.
#pragma once

#include "foundation/DynArray.h"
#include "solver/mesh/AxisPlanes.h"
#include "solver/mesh/MeshBlock.h"

#include <vector>

class CGradedPlanes
{
  public:
    static constexpr int MAX_DEPTH = 6;
    static constexpr long long MAX_GRID_CELLS = 4000000;

    // Finds the graded planes of the blocks, whose planes per axis are given; the depths of an
    // earlier call are dropped.
    void Find(const CDynArray<CMeshBlock>& blocks, const CAxisPlanes (&planes)[3]);
    // The halvings of the cells beside plane p of axis a: 0 for none (and for a plane that Find
    // did not see).
    int Depth(int axis, int plane) const;

    // The halvings for two conductivities that meet: round(log2(high / low) / 2) within 1 to
    // MAX_DEPTH; 0 for equal ones or ones that are not positive numbers.
    static int DepthFor(float low, float high);

  private:
    std::vector<int> m_depth[3];
};
