// CThermalProblem: the solver's whole problem: the run's settings from the command line, the
// calculation parameters of the parameter file, the materials, the input and output conditions
// and the blocks of the data file, and the counters of the mesh passes.
//
// Ownership: the problem owns its arrays, the blocks with their cells and faces, the condition
// records, the materials, the path and the matrix. Each block points at its material in
// `materials` without owning it: the array is filled once by the data-file reader and never
// regrown after, and the blocks are freed first.
//
// Files: every file name is the base name, a point and an extension (FileName) or "mt" and a
// letter (MatrixFileName).
//
// The operations lie by stage in the solver's folders: ThermalProblem.cpp (settings, file names),
// files/ParameterFile.cpp and files/DataFile.cpp (the inputs; a block's record: CMeshBlock),
// mesh/ContactSearch.cpp (contacts), mesh/PassSizing.cpp (the cells of a pass), Pipeline.cpp (the
// pass loop, the meshes of a pass, the conditions, the results and averages),
// network/NetworkAssembly.cpp (the network of a pass), relaxation/IterationControl.cpp (the
// sweeps of a solve, whose second stage is CConvergedSolve in network/ConvergedSolve.h),
// results/ResultFiles.cpp (the mesh and values files), results/StateSpace.cpp (the state-space
// model and the problem matrix) and results/StateMatrixTest.cpp (the check of mode 6).
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/DynArray.h"
#include "foundation/FilePath.h"
#include "foundation/Material.h"
#include "foundation/TextString.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/mesh/AxisPlanes.h"
#include "solver/mesh/FaceCondition.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/relaxation/BoundaryFlows.h"

#include <iostream>
#include <memory>

class CConvergedSolve;
class CStageTimes;
class CTextLineReader;

// The mesh level of a run without a parameter file (the built-in settings).
constexpr int DEFAULT_MESH_LEVEL = 2;

class CThermalProblem : public CBaseObject {
public:
    // Empty arrays, adaptive skipping on, the default parameters, counts 0.
    CThermalProblem();
    ~CThermalProblem() override;
    CThermalProblem(const CThermalProblem&) = delete;
    CThermalProblem& operator=(const CThermalProblem&) = delete;

    // The parameters a run has before its parameter file is read; 0.
    int SetDefaultParameters();

    // baseName + "." + extension.
    CTextString FileName(const CTextString& extension) const;
    // baseName + ".mt" + letter.
    CTextString MatrixFileName(const CTextString& letter) const;

    // The parameter file, then the data file; the first non-zero code.
    int ReadInputs();
    // The parameter file "<base>.par" (or "<base>.PAR"); 0 or a PAR_ code.
    int ReadParameters();
    // The data file "<base>.don"; 0 or a DATA_ or BLOCK_ code, or a code of the block's box.
    int ReadDataFile();
    // The sections of the data file, each from the open file.
    int ReadMaterials(CTextLineReader& in);
    int ReadConditions(CTextLineReader& in);
    int ReadBlocks(CTextLineReader& in);

    // The whole calculation (Pipeline.cpp): removes the old outputs of the mode, refuses a
    // time-stepped run (4109), meshes and solves the blocks in twelve passes of growing density,
    // then fills the problem matrix (mode 1: one solve per PT or DI input, the mesh file after
    // each) or writes the mesh file, the values file and, with writeMatrices, the state vector;
    // writes the averages and frees the blocks. 0 or the first code of its steps.
    int Compute();
    // Mesh pass `pass` of Compute: the mesh, the network and its state-space files (last pass),
    // the solve at the pass's precision, and the blocks' mean temperatures that the next pass
    // starts from. 0 or the first code.
    int RunMeshPass(float requested);
    // The precision of a mesh pass: ten times the requested one in passes 1 to 10, five times in
    // pass 11, the requested one in the last.
    static float PassPrecision(int meshPass, float requested);
    // Prints the stage record with the size of the last mesh (DRAVON_STAGE_TIMES).
    void ReportStageTimes();
    // The sweeps, gradient steps and setups of the last solve into the stage record of pass
    // passOfRecord (0 for the input runs of the problem matrix), the setups counted from
    // setupsBefore; nothing without a record.
    void RecordSolve(int passOfRecord, int setupsBefore);
    // Deletes the files of an older run that this run writes or that would no longer match
    // them; files that do not exist are passed over.
    void RemoveOutputs();
    // Every output's flux and temperature 0; every face's input and output records copied from
    // the problem's conditions of their numbers. 0, or 2108 / 2109 for a number beyond them.
    int ApplyConditionsToFaces(int input);
    // One pass's mesh: the contacts (found again only when the boxes have changed since they were
    // last found, or the face conditions have been applied again), the sizing, the cells (with the face meshes when asked by
    // lastPass: the modeler's block model; the run itself leaves them to the result files), the
    // start temperatures and the condition areas. 0 or the first code; BLOCK_TOO_MANY_CELLS when
    // the memory does not hold the mesh.
    int BuildMeshPass(bool withContacts, bool lastPass);
    // The neighbour lists, contact marks and contact counts of all faces of the blocks.
    int FindBlockContacts(CDynArray<CMeshBlock>& blockArray);
    // On every face in contact, once the grids of the pass are built: which of its boundary cells
    // no cell of a touching block covers, so that they exchange with the face's ambiance. 0.
    int MarkAmbianceCells();
    // In mode 1 the outputs made to stand for the inputs (output j collects the PT and DI faces of
    // input j, inputs no face names become NH; 2140 when an input has no output); every mode: the
    // areas of the inputs and outputs, and the size of the problem matrix.
    int PrepareConditions();
    // The network of the pass, and in the last pass of a run that writes them the state-space
    // matrices. 0 or the first code; COMPUTE_NETWORK_MEMORY when the memory does not hold the
    // network, MATRIX_FILE_NOT_WRITTEN when it does not hold a matrix file.
    int Assemble(bool lastPass);
    // Face temperatures, vertex values (withFiles), averages and the values file (withFiles).
    int ComputeResults(bool withFiles);
    // The vertex values of every face mesh the blocks hold (ResultFiles.cpp): the grid corners the
    // surface temperature that the cells of all blocks around them give with their flows, one
    // value wherever free faces of any blocks meet, the centres from their cell faces and corners
    // (CSurfaceValues). 0, or the code of an index that cannot be held (each corner is then
    // valued from its own block's cells).
    int TransferToFaceMeshes();
    // Every output's heat flow (W, entering the blocks) and mean face temperature over the faces
    // whose records name it; an output without area has the mean 0.
    int ComputeOutputAverages();
    // Mode 6: reads back the state-space matrices of the run and checks them.
    int TestStateMatrices();

    // The solve of the current mesh (IterationControl.cpp). TimeLoop: one solve (a transient run:
    // one per time step, at most maxSteps + 1); a steady solve is Iterate, then SolveNetwork;
    // COMPUTE_SOLVE_MEMORY when the memory does not hold what the solve needs. Iterate: sweeps until the largest relative change falls to `precision` (0), exceeds 1e5 or
    // is not a number (410), maxIterations - 1 sweeps have run (0), or (with handOverToNetwork)
    // the sweeps no longer approach the solution as fast for their cost as the network's
    // gradient would (0; CSweepHandover). SweepBlocks: the boundary flows, then one sweep of every block that is not
    // skipping; change := the largest change of the blocks relaxed. UpdateSkipCounts: adaptive
    // skipping of the blocks whose change is small next to the largest (with reset every block
    // active). ApplyBoundaryFluxes: the flows across the block faces. BuildFaceLinks: the exchange
    // links of the current mesh, once per mesh. All return 0 unless a code is named.
    int TimeLoop();
    int Iterate();
    int SweepBlocks(bool transientSweep, double& change);
    // The cost of the next sweep in cell updates: its active cells, a block's bookkeeping for
    // each active block and the boundary links (CSweepHandover).
    double SweepCost() const;
    int UpdateSkipCounts(bool reset);
    int ApplyBoundaryFluxes();
    int BuildFaceLinks();
    // What the sweeps use instead of BuildFaceLinks: the same links, face by face, each face's
    // table taken into the boundary flows and freed before the next is made, so that the tables
    // never stand whole beside the flows (the sweeps read only the flows). linksBuilt := true.
    void BuildBoundaryFlows();
    // The links of one face into its table (BuildFaceLinks' work for face f of block b).
    void BuildLinksOfFace(int b, int f);

    // The converged solve of the run (the second stage of every steady solve, with the network
    // of the current mesh): the one the pass loop made, or, for an operation asked outside a run
    // (a test's), one made for the problem then.
    CConvergedSolve& ConvergedSolve();
    // The network of the current mesh (NetworkAssembly.cpp). WriteCapacityMatrix: every cell's
    // capacity (0 unless transient or write), and with write the capacity matrix G.
    // AssembleConductanceMatrix: every block's conductances with the contacts between touching
    // blocks, diagonals and update factors, and with write the conductance matrix A into
    // fileName. 0, or the code of a matrix file that cannot be written whole.
    int WriteCapacityMatrix(bool transientRun, bool write);
    int AssembleConductanceMatrix(bool transientRun, bool write, const CTextString& fileName);

    // The cell counts and nodes of every block for the pass `pass` (PassSizing.cpp), from the
    // mesh level and the refinement criteria of the current cells, and the temperatures carried
    // over to the new cells; the links are to be built again. The nodes of each axis are placed
    // per interval between the model's planes and shared by the blocks that span it (meshPlanes),
    // so that touching faces match cell for cell; every block gets at least the cells its own
    // criteria ask for, and no interval fewer than in the last pass. oneCell gives every block
    // one cell per interval on every axis: one cell per axis for blocks that span one interval,
    // as the modeler's cells do. 0, or the code of a block whose new grid cannot be made.
    int SizeMeshForPass(bool oneCell);

    // The result files of the last pass (ResultFiles.cpp): the triangulated free faces of the
    // blocks ("msh") and the temperatures at their vertices ("val"), written line by line. A free
    // face without a triangulation gets one from its block's grid (and the values file its vertex
    // values, as TransferToFaceMeshes gives them) for the time of its lines, and is left without
    // one again; a face that holds a triangulation is written as it stands. Each file takes its
    // name only once it is whole (CAtomicFileWriter). 0, 241 when the file cannot be written whole
    // (the memory failing it included), or the code of a triangulation or of an index of the
    // values that cannot be made; after a failure no file is left.
    int WriteMeshFile();
    int WriteValuesFile();

    // The linear state-space model of the meshed problem (StateSpace.cpp): G dX/dt = A X + B U
    // and S = H X + D U, X the cell temperatures, U the inputs, S the outputs.
    //
    // Global cell numbering: the cells of all blocks from 0, block after block, cell (i, j, k)
    // of a block with counts nx, ny, nz at the block's offset + i + nx (j + ny k). A block
    // without cells has none.

    // The address of a global cell number; all -1 for a number that names no cell.
    CCellIndex CellFromIndex(int cell) const;
    // The global number of a cell; -1 for an address that is not a cell.
    int IndexOfCell(const CCellIndex& cell) const;
    // The cell of the cell layer of face f of a block at in-face indices (a, b): face 0 (a, b, 0),
    // 1 (a, b, nz - 1), 2 (0, b, a), 3 (nx - 1, b, a), 4 (a, 0, b), 5 (a, ny - 1, b); all -1
    // when there is no such cell.
    CCellIndex FaceCell(int block, int face, int a, int b) const;
    // Whether the cell lies on face f of its block.
    bool IsCellOnFace(int cell, int face) const;
    // The conductance (W/K) stored for the cell's face on f: a lower face reads the cell's own
    // entry, an upper face the next entry along the normal; 9999 for a face outside 0 to 5, 0
    // for a number that names no cell.
    float CellFaceValue(int cell, int face) const;

    // The matrix files of the last pass (modes 4 to 6): B (cells x inputs), H (outputs x cells)
    // and D (outputs x inputs), the input vector U and the state vector X. Each file is written
    // whole with a header that counts exactly its entry lines; 0, or the code of the failed
    // write (MATRIX_FILE_NOT_WRITTEN), which ends the run.
    int WriteInputMatrix();
    int WriteOutputMatrices();
    int WriteInputVector();
    int WriteStateVector();
    // The outputs of the last averages: with column < 0 written as the vector S (0 or the
    // write's code); with column >= 0 (problem-matrix run of input `column`) into that column
    // of problemMatrix, every output whose heat flow exceeds 0.1 W in magnitude as flow / 200
    // (the run holds its input at +100 C and the others at -100 C); 0.
    int WriteOutputVector(int column);
    // Before the problem-matrix runs: output j stands for input j, so every input that a face
    // exchanges with (types PT and DI) needs an output of its number. To be asked once the
    // contacts and the grids are known (a face that touching blocks cover whole stands for no
    // input). 0, or COMPUTE_TOO_FEW_OUTPUTS.
    int CheckProblemMatrixOutputs() const;

    // Material i of the data file is entry i; one more entry keeps the material defaults.
    CDynArray<CMaterial> materials;
    int materialCount = 0; // announced by the data file
    int inputCount = 0;    // input conditions (ambiances)
    int outputCount = 0;   // output conditions (averages)
    int cellTotal = 0;     // cells of all blocks in the current mesh
    int nodeTotal = 0;     // sum over the blocks of (nx + 1)(ny + 1)(nz + 1)
    int pass = 0;          // the current mesh pass, 1 to passCount
    int passCount = 12;    // the number of mesh passes
    CTextString pathText;  // third command-line argument (never used)
    CTextString baseName;  // fourth command-line argument, base of every file name
    // One record per input or output condition in data-file order (id = position), and one more
    // that keeps its construction values (type "UN", id -1).
    CDynArray<CFaceCondition> inputs;
    CDynArray<CFaceCondition> outputs;
    // The blocks in data-file order.
    CDynArray<CMeshBlock> blocks;
    CFilePath path;              // of pathText (never used)
    CSparseMatrix problemMatrix; // the problem matrix of mode 1
    bool adaptiveSkipping = true; // off for the rest of the run from the first convergence
    bool transient = false;       // time-stepped run
    float timeStep = 0;           // s per time step
    float relaxationFactor = 0;   // not used by the computation
    float precision = 0;          // convergence threshold of the relative change
    int maxIterations = 0;        // iteration limit of one solve
    int maxSteps = 0;             // step limit of a transient run
    float endTime = 0;            // end time of a transient run
    int displaySteps = 0;         // steps between two displays of a transient run
    float displayInterval = 0;    // time between two displays of a transient run
    int saveSteps = 0;            // steps between two saves (not used)
    float saveInterval = 0;       // time between two saves (not used)
    bool writeMatrices = false;   // the state-space matrices are written (modes 4, 5, 6)
    int option = 0;               // second command-line argument (never used)
    int mode = 0;                 // the run mode
    float time = 0;               // current time of a transient run
    bool automaticMesh = false;   // line 10 of the parameter file is 1 (not used)
    int meshLevel = DEFAULT_MESH_LEVEL; // scales the cell counts of the pass sizing
    bool linksBuilt = false;      // the exchange links of the current mesh exist

    // The lowest corner of the model (m) as the data file writes its blocks, in double precision:
    // the blocks' boxes, nodes and cells lie relative to it, and the mesh file adds it back to
    // give every position as the file gave it. 0 for blocks made otherwise (the modeler's).
    double modelOrigin[3] = {0.0, 0.0, 0.0};
    // Per axis the planes, interval counts and shared nodes of the last pass sizing.
    CAxisPlanes meshPlanes[3];
    // The boxes of the blocks (origin and size of each) that the contacts were last found for;
    // empty when they must be found again. The contacts depend on the boxes alone, and a pass whose
    // blocks have the boxes of the last search keeps what it found.
    std::vector<float> contactBoxes;
    // The flows across the block faces of the current mesh, gathered by BuildFaceLinks or
    // BuildBoundaryFlows.
    CBoundaryFlows boundaryFlows;
    // Whether the sweep applies the imposed fluxes of NN faces; off for the input runs of the
    // problem matrix, which measure exchanges between temperatures only.
    bool applyImposedFluxes = true;
    // Sweeps run by the last solve.
    int sweepCount = 0;

    // The converged solve of the run, made by Compute for the time of its passes and input runs
    // (or by ConvergedSolve beforehand, and then kept); none while the problem only meshes.
    std::unique_ptr<CConvergedSolve> solve;
    // Where the time of the run goes: kept by Compute, and printed on the error stream at its
    // end, only when DRAVON_STAGE_TIMES is set; none otherwise.
    std::unique_ptr<CStageTimes> stageTimes;
    // Where the computation prints its progress and timing.
    std::ostream* console = &std::cout;

private:
    int ReadParameterLines(CTextLineReader& in);
    // The work of BuildMeshPass, TimeLoop, WriteMeshFile and WriteValuesFile, which run it with
    // a failed allocation turned into their code.
    int BuildPassMesh(bool withContacts, bool lastPass);
    int ComputeRun();
    int TimeSteps();
    int WriteMeshFileLines();
    int WriteValuesFileLines();
};
