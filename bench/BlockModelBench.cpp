// The modeler's 3-D block model on large boxes of cells: its memory and the time of its rebuilds.
//
// For each box (nx x ny x nz cells of 50 mm, every cell present and of one material, as a new
// document makes it) the program builds the document's model data, then the block model, and
// reports:
//   - the heap the cell box holds (the document without its block model),
//   - the first rebuild: its time and the heap the block model holds after it (and its peak),
//   - the rebuild after each of the edits a user makes most: one cell selected (the colour of one
//     cell; no new blocks), a material assigned to one cell (no new blocks), one cell removed and
//     one division plane moved (both ask for new blocks),
//   - the time of one picture of the 3-D pane (500 x 500 pixels),
//   - the process's resident-memory high-water mark at the end (everything the document holds).
// Times are wall-clock seconds of one thread, the best of `repeats` runs of each edit.
//
//   build/bench/bench/quarvel_block_model [repeats] [nx ny nz]...
//
// The heap is counted by this program's own operator new: every byte the model allocates through
// new (the containers of the standard library included) is counted at its usable size.
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "model/ModelData.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace
{

size_t g_live = 0;
size_t g_peak = 0;

void* Allocate(size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    g_live += malloc_usable_size(p);
    g_peak = std::max(g_peak, g_live);
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    g_live -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(size_t n)
{
    return Allocate(n);
}
void* operator new[](size_t n)
{
    return Allocate(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept
{
    return operator new(n, t);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}

namespace
{

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The resident-memory high-water mark of the process, in MiB.
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

double MiB(size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct Edit {
    const char* name;
    // Changes the model data; returns whether the document rebuilds the blocks (UpdateViews with
    // a rebuild).
    bool (*apply)(CModelData& data, int step);
};

CShpRectangle* MiddleCell(CModelData& data, int step)
{
    CCellBox* box = data.cellBoxes.current;
    const int x = (box->nx / 2 + step) % box->nx;
    return box->GetCell(x, box->ny / 2, box->nz / 2);
}

const Edit EDITS[] = {
    {"select one cell",
     [](CModelData& data, int step) {
         CShpRectangle* cell = MiddleCell(data, step);
         cell->selected = cell->selected ? 0 : 1;
         return false;
     }},
    {"assign one material",
     [](CModelData& data, int step) {
         CShpRectangle* cell = MiddleCell(data, step);
         cell->element = data.materials.FindById(3001 + (step % 5));
         return false;
     }},
    {"remove one cell",
     [](CModelData& data, int step) {
         CCellBox* box = data.cellBoxes.current;
         // A cell on the top layer, so that the free sides change.
         box->GetCell(step % box->nx, (step / box->nx) % box->ny, box->nz - 1)->layer = LAYER_REMOVED;
         box->UpdateNeighbourFlags();
         return true;
     }},
    {"move one plane",
     [](CModelData& data, int step) {
         CCellBox* box = data.cellBoxes.current;
         // The plane between the first two layers along x, 5 mm to and fro.
         CShpSurface* plane = box->grid.GetPlanes(0)[1];
         plane->SetAxisPosition(CBoxGrid::PlaneCoordinate(*plane) + (step % 2 == 0 ? 5 : -5));
         box->UpdateCellsFromGrid(0, 0);
         return true;
     }},
};

int Rebuild(HyperGObject& model, CModelData& data)
{
    return model.Rebuild(DISPLAYED_MATERIALS, &data.cellBoxes, &data.materials, &data.conditions);
}

void RunBox(int nx, int ny, int nz, int repeats)
{
    const long cells = static_cast<long>(nx) * ny * nz;
    const size_t before = g_live;
    CModelData data;
    const int counts[3] = {nx, ny, nz};
    const int sizes[3] = {50 * nx, 50 * ny, 50 * nz};
    data.NewModel(counts, sizes);
    SetColourClassColours(DisplayedElementColours(DISPLAYED_MATERIALS, data.materials, data.conditions));
    const size_t document = g_live - before;

    HyperGObject* model = new HyperGObject;
    const size_t modelStart = g_live;
    g_peak = g_live;
    auto start = std::chrono::steady_clock::now();
    int code = Rebuild(*model, data);
    const double first = Seconds(start);
    const size_t held = g_live - modelStart;
    const size_t peak = g_peak - modelStart;
    std::printf("%d x %d x %d = %ld cells: code %d, %d blocks, %d display faces\n", nx, ny, nz, cells, code,
                model->BlockCount(), static_cast<int>(model->CellFaces().size()));
    std::printf("  cell box (document without the block model): %8.1f MiB  %6.0f B/cell\n", MiB(document),
                static_cast<double>(document) / static_cast<double>(cells));
    std::printf("  block model after the first rebuild:         %8.1f MiB  %6.0f B/cell (peak %.1f MiB)\n", MiB(held),
                static_cast<double>(held) / static_cast<double>(cells), MiB(peak));
    std::printf("  first rebuild:                              %9.3f s\n", first);

    int step = 0;
    for (const Edit& edit : EDITS) {
        double best = 1e30;
        for (int r = 0; r < repeats; ++r, ++step) {
            if (edit.apply(data, step))
                model->needsRebuild = 1;
            start = std::chrono::steady_clock::now();
            code = Rebuild(*model, data);
            best = std::min(best, Seconds(start));
        }
        std::printf("  rebuild after %-20s         %9.3f s  (code %d)\n", (std::string(edit.name) + ":").c_str(), best,
                    code);
    }
    std::printf("  block model after the edits:                %8.1f MiB\n", MiB(g_live - modelStart));

    // One picture of the 3-D pane, 500 x 500 pixels, turned as the pane starts.
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 500, 500);
        CBitmap* previous = dc.SelectObject(&bitmap);
        model->SetScreenSize(500, -500);
        model->mainMapping.SetScreenOrigin(250, 250);
        model->mainMapping.mode = MAPPING_EQUAL_SCALES;
        model->mainMapping.UpdateScales();
        CTransform3D rotation;
        rotation.Rotate(1, -3.1415926f / 8);
        rotation.Rotate(0, 3.1415926f / 8);
        const BYTE flags[6] = {1, 0, 0, 0, 0, 0};
        start = std::chrono::steady_clock::now();
        model->DrawModel(&dc, &rotation, flags);
        std::printf("  drawing the 3-D pane (500 x 500):           %9.3f s\n", Seconds(start));
        dc.SelectObject(previous);
    }
    delete model;
    std::printf("  process resident high-water mark:           %8.1f MiB\n", PeakResidentMiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    BuildColourClasses();
    if (argc > 4) {
        for (int a = 2; a + 2 < argc; a += 3)
            RunBox(std::atoi(argv[a]), std::atoi(argv[a + 1]), std::atoi(argv[a + 2]), repeats);
        return 0;
    }
    RunBox(20, 20, 20, repeats);
    RunBox(100, 50, 40, repeats);
    RunBox(100, 100, 100, repeats);
    return 0;
}
