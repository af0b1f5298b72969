// CAxisPlanes: the planes of one axis of a model and the nodes that the blocks share between them.
//
// The planes are the sorted union of the block boxes' coordinates on the axis (each box's origin
// and end), coordinates that differ only by rounding taken as one plane. Between two neighbouring
// planes lies an interval; a block spans the intervals from the plane of its origin to the plane
// of its end. Every interval has one count of cells and one array of nodes, and every block that
// spans it takes those very nodes: the faces of touching blocks then match cell for cell, since a
// face's in-plane nodes are those of the intervals it spans on its two in-plane axes, and so are
// those of the face against it.
//
// Coordinates in metres; the nodes are floats copied from the one array of their interval, so two
// blocks that share a node hold the same value bit for bit.
#pragma once

#include "foundation/DynArray.h"
#include "solver/mesh/MeshBlock.h"

#include <vector>

class CAxisPlanes {
public:
    // The planes of axis `axis` (0 x, 1 y, 2 z) of the blocks' boxes, each interval with one cell
    // and its two planes as nodes. Two coordinates are one plane when they lie within the
    // tolerance of the contact search (PlaneTolerance); the plane takes the lowest block origin
    // among them (the data file's own number rather than a sum), else the lowest end. 0, or
    // BLOCK_AXIS_WITHOUT_CELL when a coordinate is not a finite number or a block's origin and
    // end fall on one plane (a block too thin for its coordinates).
    int Build(const CDynArray<CMeshBlock>& blocks, int axis);
    // Of two coordinates a and b >= a, whether they are one plane: b - a within the larger of the
    // corner test's rounding allowance (1e-6 |a| + 5e-7) and the separation allowance of the
    // contact search (5e-5 of the smallest block extent), but below a quarter of that extent, so
    // that the two ends of a block never merge.
    static bool SamePlane(float a, float b, float smallestExtent);

    int PlaneCount() const { return static_cast<int>(m_planes.size()); }
    int IntervalCount() const { return PlaneCount() > 0 ? PlaneCount() - 1 : 0; }
    float Plane(int p) const { return m_planes[static_cast<size_t>(p)]; }
    // The intervals that block b spans: from FirstInterval up to, not including, EndInterval.
    int FirstInterval(int b) const { return m_first[static_cast<size_t>(b)]; }
    int EndInterval(int b) const { return m_end[static_cast<size_t>(b)]; }
    // Whether another axis has the same planes, value for value.
    bool SamePlanes(const CAxisPlanes& other) const { return m_planes == other.m_planes; }

    // The cells of interval i.
    int Count(int i) const { return m_counts[static_cast<size_t>(i)]; }
    // Node n (0 to Count(i)) of interval i: node 0 is the interval's low plane, node Count(i) its
    // high plane.
    float Node(int i, int n) const { return m_nodes[static_cast<size_t>(m_nodeStart[static_cast<size_t>(i)] + n)]; }
    // Sets the counts of every interval at once, each at least 1, with room for their nodes, all
    // placed evenly; false (nothing changed) when the counts do not match the intervals or their
    // nodes do not fit in memory.
    bool SetCounts(const std::vector<int>& counts);
    // The inner nodes of interval i (Count(i) - 1 values, in order, inside the interval).
    void SetInnerNodes(int i, const float* inner);
    // Interval i divided evenly.
    void SetUniformNodes(int i);
    // The cells that block b gets: the sum of the counts of its intervals.
    long long BlockCount(int b) const;
    // The nodes of block b: the nodes of its intervals one after the other, each shared plane
    // once (BlockCount(b) + 1 values).
    void BlockNodes(int b, std::vector<float>& nodes) const;

private:
    std::vector<float> m_planes;
    std::vector<int> m_first;
    std::vector<int> m_end;
    std::vector<int> m_counts;
    // Interval i's nodes at m_nodes[m_nodeStart[i]] to m_nodes[m_nodeStart[i] + m_counts[i]].
    std::vector<long long> m_nodeStart;
    std::vector<float> m_nodes;
};
