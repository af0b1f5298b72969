// Part of CConductionNetwork (network/ConductionNetwork.h): its converged solve.
//
// The converged solve on a mesh's conduction network: the field of the blocks in and out, the
// residual and the flows of an iterate, and the stop test of ConductionNetwork.h.
#include "solver/network/ConductionNetwork.h"

#include "solver/ComputeCodes.h"
#include "solver/network/PreconditionedGradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double FIELD_TOLERANCE = 1e-5;
constexpr double BALANCE_TOLERANCE = 1e-6;
// The share of each tolerance that an accepted iterate may use.
constexpr double FIELD_SHARE = 0.5;
constexpr double BALANCE_SHARE = 0.1;
// The span of a model at one temperature, K.
constexpr double SPAN_FLOOR = 0.01;
constexpr double UNIT_ROUNDING = std::numeric_limits<double>::epsilon() / 2.0;
// After a refused check, E must fall by this factor before the next one.
constexpr double RECHECK_FACTOR = 0.25;
// Steps without E halving after which a solve has stagnated: at least this many, and at least
// twice as many as it took to reach the last halving (the residual of the gradient need not fall
// step by step, least of all at the start of a stiff solve).
constexpr int STAGNATION_STEPS = 1000;

} // namespace

void CConductionNetwork::LoadField(const CDynArray<CMeshBlock>& blocks, std::vector<double>& x) const
{
    x.assign(static_cast<size_t>(m_matrix.size), 0.0);
    for (int b = 0; b < blocks.GetSize() && static_cast<size_t>(b) + 1 < m_offsets.size(); ++b) {
        const CMeshBlock& block = blocks[b];
        if (CellsOf(block) != m_offsets[static_cast<size_t>(b) + 1] - m_offsets[static_cast<size_t>(b)])
            continue;
        int p = m_offsets[static_cast<size_t>(b)];
        for (int k = 0; k < block.cellCount[2]; ++k)
            for (int j = 0; j < block.cellCount[1]; ++j)
                for (int i = 0; i < block.cellCount[0]; ++i)
                    x[static_cast<size_t>(p++)] = block.Cell(i, j, k).temperature;
    }
}

namespace
{

// Adds what the boundary flows carry with a field in double to the flux members, each flow
// formed in double and rounded once.
class FieldFlows
{
  public:
    FieldFlows(CDynArray<CMeshBlock>& blocks, const std::vector<int>& offsets, const std::vector<double>& x,
               bool imposedFluxes)
        : m_blocks(blocks), m_offsets(offsets), m_x(x), m_imposed(imposedFluxes)
    {
    }
    void Ambiance(int b, int f, int axis, int fluxEntry, int cellEntry, float coefficient)
    {
        CMeshBlock& block = m_blocks[b];
        const double q = coefficient * (static_cast<double>(block.faces[f].input.temperature) - T(b, cellEntry));
        block.cells[fluxEntry].flux[axis] += static_cast<float>(q);
    }
    void Contact(int b, int, int axis, int fluxEntry, int cellEntry, int n, int neighbourFluxEntry,
                 int neighbourCellEntry, float coefficient)
    {
        const double q = coefficient * (T(b, cellEntry) - T(n, neighbourCellEntry));
        m_blocks[b].cells[fluxEntry].flux[axis] += static_cast<float>(q);
        m_blocks[n].cells[neighbourFluxEntry].flux[axis] += static_cast<float>(q);
    }
    void ImposedFlux(int b, int f, int axis, int fluxEntry, float coefficient)
    {
        if (!m_imposed)
            return;
        CMeshBlock& block = m_blocks[b];
        block.cells[fluxEntry].flux[axis] +=
            static_cast<float>(static_cast<double>(coefficient) * block.faces[f].input.flux);
    }

  private:
    double T(int b, int entry) const
    {
        const int local = CConductionNetwork::CellOfEntry(m_blocks[b], entry);
        return local < 0 ? 0.0 : m_x[static_cast<size_t>(m_offsets[static_cast<size_t>(b)] + local)];
    }
    CDynArray<CMeshBlock>& m_blocks;
    const std::vector<int>& m_offsets;
    const std::vector<double>& m_x;
    bool m_imposed;
};

} // namespace

void CConductionNetwork::StoreField(CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool imposedFluxes,
                                    const std::vector<double>& x) const
{
    if (x.size() != static_cast<size_t>(m_matrix.size))
        return;
    for (int b = 0; b < blocks.GetSize() && static_cast<size_t>(b) + 1 < m_offsets.size(); ++b) {
        CMeshBlock& block = blocks[b];
        if (CellsOf(block) != m_offsets[static_cast<size_t>(b) + 1] - m_offsets[static_cast<size_t>(b)] ||
            CellsOf(block) == 0)
            continue;
        const int nx = block.cellCount[0];
        const int ny = block.cellCount[1];
        const int nz = block.cellCount[2];
        const int offset = m_offsets[static_cast<size_t>(b)];
        const int step[3] = {1, nx, nx * ny};
        CMeshCell* c = block.cells.GetData();
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) {
                    CMeshCell& entry = c[block.EntryIndex(i, j, k)];
                    const int at[3] = {i, j, k};
                    const bool cell = i < nx && j < ny && k < nz;
                    const int p = offset + i + nx * (j + ny * k);
                    if (cell)
                        entry.temperature = static_cast<float>(x[static_cast<size_t>(p)]);
                    // Inside the block the flow from the lower neighbour; on the faces the flows
                    // of the links, added below.
                    for (int a = 0; a < 3; ++a) {
                        if (at[a] == 0 || at[a] == block.cellCount[a]) {
                            entry.flux[a] = 0.0f;
                            continue;
                        }
                        bool inside = true;
                        for (int o = 0; o < 3; ++o)
                            inside = inside && (o == a || at[o] < block.cellCount[o]);
                        if (inside)
                            entry.flux[a] =
                                static_cast<float>((x[static_cast<size_t>(p - step[a])] - x[static_cast<size_t>(p)]) *
                                                   static_cast<double>(entry.conductance[a]));
                    }
                }
    }
    FieldFlows add(blocks, m_offsets, x, imposedFluxes);
    flows.Walk(blocks, add);
}

void CConductionNetwork::Residual(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes,
                                  const std::vector<double>& pinned, const double* x, double* r) const
{
    std::fill(r, r + m_matrix.size, 0.0);
    AddBalance(blocks, imposedFluxes, &pinned, x, r, nullptr);
}

void CConductionNetwork::Balance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes,
                                 const std::vector<double>* pinned, const double* x, double* r,
                                 float* magnitudes) const
{
    AddBalance(blocks, imposedFluxes, pinned, x, r, magnitudes);
}

void CConductionNetwork::Balance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes,
                                 const std::vector<double>* pinned, const float* x, double* r,
                                 float* magnitudes) const
{
    AddBalance(blocks, imposedFluxes, pinned, x, r, magnitudes);
}

template <typename Value>
void CConductionNetwork::AddBalance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes,
                                    const std::vector<double>* pinned, const Value* x, double* r,
                                    float* magnitudes) const
{
    auto add = [&](int cell, double q) {
        r[cell] += q;
        if (magnitudes)
            magnitudes[cell] += static_cast<float>(std::fabs(q));
    };
    for (int p = 0; p < m_matrix.size; ++p) {
        const double xp = x[p];
        for (int e = m_matrix.rowStart[static_cast<size_t>(p)]; e < m_matrix.rowStart[static_cast<size_t>(p) + 1];
             ++e) {
            const int q = m_matrix.column[static_cast<size_t>(e)];
            // The upper part holds -g.
            const double flow = -m_matrix.value[static_cast<size_t>(e)] * (static_cast<double>(x[q]) - xp);
            add(p, flow);
            add(q, -flow);
        }
    }
    for (const AmbianceLink& a : m_ambiances) {
        const Source& s = m_sources[static_cast<size_t>(a.source)];
        const double t = pinned ? static_cast<double>(blocks[s.block].faces[s.face].input.temperature) : 0.0;
        add(a.cell, a.conductance * (t - x[a.cell]));
    }
    if (imposedFluxes && pinned) {
        for (const FixedFlow& f : m_fixedFlows) {
            const Source& s = m_sources[static_cast<size_t>(f.source)];
            add(f.cell, f.area * static_cast<double>(blocks[s.block].faces[s.face].input.flux));
        }
    }
    for (size_t i = 0; i < m_pins.size(); ++i) {
        const double held = pinned && i < pinned->size() ? (*pinned)[i] : 0.0;
        add(m_pins[i].cell, m_pins[i].conductance * (held - x[m_pins[i].cell]));
    }
}

double CConductionNetwork::RowRounding() const
{
    // Each flow carries at most two roundings (the difference and the product), a sum of m flows
    // m - 1 more, and the sum of two balances one; the magnitudes, summed in single precision,
    // are taken 1 % larger.
    return 1.01 * (m_rowTerms + 3) * 2.0 * UNIT_ROUNDING;
}

double CConductionNetwork::FieldBound(const double* r) const
{
    AwaitPaths();
    double sum = 0.0;
    for (int p = 0; p < m_matrix.size; ++p)
        sum += static_cast<double>(m_pathResistance[static_cast<size_t>(p)]) * std::fabs(r[p]);
    return sum;
}

void CConductionNetwork::InputFlows(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const double* x,
                                    double& imbalance, double& largest) const
{
    InputFlowsOf(
        blocks, imposedFluxes, [x](int cell) { return x[cell]; }, imbalance, largest);
}

void CConductionNetwork::InputFlows(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const float* base,
                                    const double* x, double& imbalance, double& largest) const
{
    InputFlowsOf(
        blocks, imposedFluxes, [base, x](int cell) { return static_cast<double>(base[cell]) + x[cell]; }, imbalance,
        largest);
}

template <class Field>
void CConductionNetwork::InputFlowsOf(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, Field&& field,
                                      double& imbalance, double& largest) const
{
    // By input number, the faces of an unnumbered input together.
    std::vector<double> flow;
    auto add = [&](const Source& s, double q) {
        const int id = std::max(-1, blocks[s.block].faces[s.face].input.id);
        if (static_cast<size_t>(id) + 1 >= flow.size())
            flow.resize(static_cast<size_t>(id) + 2, 0.0);
        flow[static_cast<size_t>(id) + 1] += q;
    };
    for (const AmbianceLink& a : m_ambiances) {
        const Source& s = m_sources[static_cast<size_t>(a.source)];
        add(s, a.conductance * (static_cast<double>(blocks[s.block].faces[s.face].input.temperature) - field(a.cell)));
    }
    if (imposedFluxes) {
        for (const FixedFlow& f : m_fixedFlows) {
            const Source& s = m_sources[static_cast<size_t>(f.source)];
            add(s, f.area * static_cast<double>(blocks[s.block].faces[s.face].input.flux));
        }
    }
    double sum = 0.0;
    largest = 0.0;
    for (double q : flow) {
        sum += q;
        largest = std::max(largest, std::fabs(q));
    }
    imbalance = std::fabs(sum);
}

namespace
{

// The stop test of the converged solve (see the header): E on every step, both criteria on the
// true residual. The gradient iterates on the correction to a base in single precision, which
// starts as the field of the sweeps.
class NetworkProblem : public CGradientProblem
{
  public:
    NetworkProblem(const CConductionNetwork& network, const CDynArray<CMeshBlock>& blocks, bool imposedFluxes,
                   const std::vector<double>& pinned, double ambiance, const std::vector<double>& start,
                   CNetworkSolveReport& report)
        : m_network(network), m_blocks(blocks), m_imposed(imposedFluxes), m_pinned(pinned), m_ambiance(ambiance),
          m_report(report), m_base(start.begin(), start.end()), m_magnitudes(start.size())
    {
        m_span = Span([&](int p) { return start[static_cast<size_t>(p)]; });
    }

    void Residual(const double* x, double* r) const override
    {
        std::fill(r, r + m_network.CellCount(), 0.0);
        std::fill(m_magnitudes.begin(), m_magnitudes.end(), 0.0f);
        m_network.Balance(m_blocks, m_imposed, &m_pinned, m_base.data(), r, m_magnitudes.data());
        m_network.Balance(m_blocks, m_imposed, nullptr, x, r, m_magnitudes.data());
    }

    Verdict Look(int iteration, const double*, const double* r) override
    {
        const double e = m_network.FieldBound(r);
        if (!std::isfinite(e))
            return GIVE_UP;
        if (iteration == 0 || e < 0.5 * m_halving) {
            m_halving = e;
            m_halvingStep = iteration;
        } else if (iteration - m_halvingStep > std::max(STAGNATION_STEPS, 2 * m_halvingStep)) {
            return GIVE_UP;
        }
        // The start is checked as the sweeps left it.
        if (iteration == 0)
            return CHECK;
        const double target = FIELD_SHARE * FIELD_TOLERANCE * m_span;
        return e <= target && e <= m_nextCheck ? CHECK : GO_ON;
    }

    // r is the true residual of x, formed by Residual just before.
    bool Accept(const double* x, const double* r) override
    {
        const double e = m_network.FieldBound(r);
        const double bound = e + Rounding();
        // The field base + x, formed cell by cell rather than held beside the gradient's vectors.
        const double span = Span([&](int p) { return static_cast<double>(m_base[static_cast<size_t>(p)]) + x[p]; });
        double imbalance = 0.0, flow = 0.0;
        m_network.InputFlows(m_blocks, m_imposed, m_base.data(), x, imbalance, flow);
        if (!m_checked)
            m_report.startBound = bound;
        m_checked = true;
        m_report.fieldBound = bound;
        m_report.fieldTolerance = FIELD_TOLERANCE * span;
        m_report.span = span;
        m_report.imbalance = imbalance;
        m_report.largestFlow = flow;
        const bool field = bound <= FIELD_SHARE * FIELD_TOLERANCE * span;
        const double scale = std::max(flow, BALANCE_TOLERANCE * m_ambiance * SPAN_FLOOR);
        const bool balance = imbalance <= BALANCE_SHARE * BALANCE_TOLERANCE * scale;
        if (field && balance)
            return true;
        m_span = span;
        m_nextCheck = RECHECK_FACTOR * e;
        return false;
    }

    // What single precision can hold of the correction moves into the base.
    void Refused(double* x) override
    {
        for (size_t p = 0; p < m_base.size(); ++p) {
            const float moved = static_cast<float>(static_cast<double>(m_base[p]) + x[p]);
            if (!std::isfinite(moved))
                continue;
            // Both terms of the difference are floats close to each other: it is exact.
            x[p] += static_cast<double>(m_base[p]) - static_cast<double>(moved);
            m_base[p] = moved;
        }
    }

    // The correction x made the whole field it stands for.
    void ToField(std::vector<double>& x) const
    {
        for (size_t p = 0; p < m_base.size(); ++p)
            x[p] += static_cast<double>(m_base[p]);
    }

  private:
    // What the rounding of the last true residual can add to E.
    double Rounding() const
    {
        const std::vector<float>& path = m_network.PathResistances();
        double sum = 0.0;
        for (size_t p = 0; p < m_magnitudes.size(); ++p)
            sum += static_cast<double>(path[p]) * m_magnitudes[p];
        // A sum of n positive terms, rounded up.
        return m_network.RowRounding() * sum * (1.0 + static_cast<double>(m_magnitudes.size()) * UNIT_ROUNDING);
    }

    // The range of the ambient temperatures and of the field, at least SPAN_FLOOR.
    template <class Field> double Span(Field&& field) const
    {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (int p = 0; p < m_network.CellCount(); ++p) {
            const double t = field(p);
            low = std::min(low, t);
            high = std::max(high, t);
        }
        m_network.AmbientRange(m_blocks, low, high);
        return std::max(SPAN_FLOOR, high - low);
    }

    const CConductionNetwork& m_network;
    const CDynArray<CMeshBlock>& m_blocks;
    bool m_imposed;
    const std::vector<double>& m_pinned;
    double m_ambiance;
    CNetworkSolveReport& m_report;
    std::vector<float> m_base;
    // The magnitudes of the flows of the last true residual.
    mutable std::vector<float> m_magnitudes;
    double m_span = SPAN_FLOOR;
    bool m_checked = false;
    double m_nextCheck = std::numeric_limits<double>::infinity();
    double m_halving = std::numeric_limits<double>::infinity();
    int m_halvingStep = 0;
};

} // namespace

void CConductionNetwork::AmbientRange(const CDynArray<CMeshBlock>& blocks, double& low, double& high) const
{
    for (const AmbianceLink& a : m_ambiances) {
        const Source& s = m_sources[static_cast<size_t>(a.source)];
        const double t = blocks[s.block].faces[s.face].input.temperature;
        low = std::min(low, t);
        high = std::max(high, t);
    }
}

bool CConductionNetwork::PreconditionerCurrent(const CNetworkSolveOptions& options) const
{
    return m_preconditionerReady && m_preconditionerAsked == options.KindFor(m_matrix.size) &&
           m_preconditionerModification == options.modification;
}

bool CConductionNetwork::PreconditionerReady(const CNetworkSolveOptions& options)
{
    return PreconditionerCurrent(options) || SetUpPreconditioner(options);
}

bool CConductionNetwork::PreparePreconditioner(const CNetworkSolveOptions& options)
{
    if (!m_built || m_matrix.size == 0 || PreconditionerCurrent(options))
        return false;
    SetUpPreconditioner(options);
    return true;
}

bool CConductionNetwork::SetUpPreconditioner(const CNetworkSolveOptions& options)
{
    m_preconditionerAsked = options.KindFor(m_matrix.size);
    m_preconditionerModification = options.modification;
    // The products of the gradient go row by row on several threads.
    if (!m_matrix.HasLowerIndex())
        m_matrix.IndexLower();
    m_preconditionerReady = m_preconditioner.Setup(m_matrix, m_preconditionerAsked, options.modification);
    // A multigrid whose coarsest level the setup finds not definite leaves the solve to the
    // factorisation.
    if (!m_preconditionerReady && m_preconditionerAsked == CPreconditionerKind::MULTIGRID)
        m_preconditionerReady =
            m_preconditioner.Setup(m_matrix, CPreconditionerKind::INCOMPLETE_CHOLESKY, options.modification);
    return m_preconditionerReady;
}

int CConductionNetwork::Solve(CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool imposedFluxes,
                              const CNetworkSolveOptions& options, CNetworkSolveReport& report)
{
    report = CNetworkSolveReport();
    if (!m_built)
        return COMPUTE_NOT_BALANCED;
    // The path search ends before the solve's vectors are made.
    AwaitPaths();
    if (m_matrix.size == 0) {
        report.converged = true;
        return 0;
    }
    std::vector<double> x;
    LoadField(blocks, x);
    std::vector<double> pinned;
    for (const Pin& pin : m_pins)
        pinned.push_back(x[static_cast<size_t>(pin.cell)]);

    // A part without ambiance has a steady state only when its imposed flows cancel.
    if (imposedFluxes && !m_pins.empty()) {
        std::vector<double> net(m_pins.size(), 0.0), scale(m_pins.size(), 0.0);
        for (const FixedFlow& f : m_fixedFlows) {
            if (f.pin < 0)
                continue;
            const Source& s = m_sources[static_cast<size_t>(f.source)];
            const double q = f.area * static_cast<double>(blocks[s.block].faces[s.face].input.flux);
            net[static_cast<size_t>(f.pin)] += q;
            scale[static_cast<size_t>(f.pin)] += std::fabs(q);
        }
        for (size_t i = 0; i < net.size(); ++i)
            if (!(std::fabs(net[i]) <= BALANCE_SHARE * BALANCE_TOLERANCE * scale[i]))
                return COMPUTE_NOT_BALANCED;
    }
    if (!PreconditionerReady(options))
        return COMPUTE_NOT_BALANCED;

    NetworkProblem problem(*this, blocks, imposedFluxes, pinned, m_ambianceConductance, x, report);
    const int limit = options.iterationLimit > 0 ? options.iterationLimit : 2 * m_matrix.size + 1000;
    // The gradient iterates on the correction to the sweeps' field.
    std::vector<double> correction(x.size(), 0.0);
    std::vector<double>().swap(x);
    const CGradientResult result =
        PreconditionedGradient(m_matrix, m_preconditioner, problem, correction.data(), limit);
    report.iterations = result.iterations;
    report.refusals = result.refusals;
    report.converged = result.end == CGradientEnd::ACCEPTED;
    if (!report.converged)
        return COMPUTE_NOT_BALANCED;
    problem.ToField(correction);
    StoreField(blocks, flows, imposedFluxes, correction);
    return 0;
}
