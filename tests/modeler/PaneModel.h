// A model as a new document holds it, for the panes' drawing and editing tests that need no
// document: the presets and one box of 3 x 3 x 3 cells of 333 mm, its plan views fitted to the
// largest extent, the grid layer shown. The modeler's globals are put back afterwards.
#pragma once

#include "model/BoxShape.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "model/ModelData.h"

struct PaneModel {
    CModelData data;
    HyperGObject model;

    explicit PaneModel(int n = 3, int size = 1000)
    {
        const int counts[3] = {n, n, n};
        const int sizes[3] = {size, size, size};
        data.NewModel(counts, sizes);
        data.layers[LAYER_GRID].shown = 1;
        FitViews();
        SetColourClassColours(DisplayedElementColours(DISPLAYED_MATERIALS, data.materials, data.conditions));
    }
    ~PaneModel()
    {
        AMBIANCES_SHOWN = false;
        AVERAGES_SHOWN = false;
        ARRANGEMENT_EXTENT = CIntBox();
    }

    CCellBox& Box() const { return *data.FirstCellBox(); }

    // As the document's fit: the arrangement extent and a square world of the largest extent.
    void FitViews()
    {
        const int e = Box().grid.GetLargestExtent();
        ARRANGEMENT_EXTENT = Box().GetGridBounds();
        Box().SetViewWorldSize(e, e);
    }

    int Rebuild(int list = DISPLAYED_MATERIALS)
    {
        model.needsRebuild = 1;
        return model.Rebuild(list, &data.cellBoxes, &data.materials, &data.conditions);
    }
};
