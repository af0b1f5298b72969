// The document's table windows: the modal list windows of the materials, ambiances and output
// averages, the read-only cell-size tables, and the three modeless palettes that show or hide
// elements in the block model. The document opens and closes them; the palettes are its own.
#include "modeler/MyDrawDoc.h"

#include "desktop/TableWindows.h"
#include "model/CellBox.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/View.h"

// ---------------------------------------------------------------------------------------------
// List windows

void CMyDrawDoc::AfterListStored()
{
    // The rows may come back in another order, and the colour classes are made in list order:
    // they are made again at the next update. Nothing is rebuilt now.
    ForgetColourClasses();
    SetModifiedFlag(TRUE);
}

void CMyDrawDoc::OnMaterialList()
{
    if (RunMaterialList(materials) == IDOK)
        AfterListStored();
}

void CMyDrawDoc::ShowConditionList(int kind)
{
    if (RunConditionList(conditions, kind) == IDOK)
        AfterListStored();
}

void CMyDrawDoc::OnAmbianceList() { ShowConditionList(CONDITION_LIST_AMBIANCES); }
void CMyDrawDoc::OnAverageList() { ShowConditionList(CONDITION_LIST_OUTPUTS); }

// ---------------------------------------------------------------------------------------------
// Cell-size tables

void CMyDrawDoc::ShowCellSizeList(int axis)
{
    if (const CCellBox* box = FirstCellBox())
        RunCellSizeTable(box->grid, axis);
}

void CMyDrawDoc::OnCellSizeListX() { ShowCellSizeList(0); }
void CMyDrawDoc::OnCellSizeListY() { ShowCellSizeList(1); }
void CMyDrawDoc::OnCellSizeListZ() { ShowCellSizeList(2); }

// ---------------------------------------------------------------------------------------------
// Palettes

CWnd* CMyDrawDoc::GetFirstView()
{
    POSITION pos = GetFirstViewPosition();
    return pos ? GetNextView(pos) : nullptr;
}

void CMyDrawDoc::ClosePalette(std::unique_ptr<CElementListDlg>& palette, BYTE& shown)
{
    DestroyPalette(palette);
    shown = 0;
}

void CMyDrawDoc::OpenMaterialPalette()
{
    // A palette object left from before goes first.
    DestroyPalette(materialPalette);
    materialPalette = CreateMaterialPalette(materials, this);
    materialPaletteShown = 1;
}

void CMyDrawDoc::OpenConditionPalette(int kind)
{
    const bool ambiances = kind == CONDITION_LIST_AMBIANCES;
    std::unique_ptr<CElementListDlg>& palette = ambiances ? ambiancePalette : averagePalette;
    DestroyPalette(palette);
    palette = CreateConditionPalette(conditions, kind, this);
    (ambiances ? ambiancePaletteShown : averagePaletteShown) = 1;
}

void CMyDrawDoc::OnMaterialPalette()
{
    if (materialPaletteShown)
        ClosePalette(materialPalette, materialPaletteShown);
    else
        OpenMaterialPalette();
}

void CMyDrawDoc::OnAmbiancePalette()
{
    if (ambiancePaletteShown)
        ClosePalette(ambiancePalette, ambiancePaletteShown);
    else
        OpenConditionPalette(CONDITION_LIST_AMBIANCES);
}

void CMyDrawDoc::OnAveragePalette()
{
    if (averagePaletteShown)
        ClosePalette(averagePalette, averagePaletteShown);
    else
        OpenConditionPalette(CONDITION_LIST_OUTPUTS);
}

void CMyDrawDoc::OnUpdateMaterialPalette(CCmdUI* pCmdUI) { pCmdUI->SetCheck(materialPaletteShown ? 1 : 0); }
void CMyDrawDoc::OnUpdateAmbiancePalette(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ambiancePaletteShown ? 1 : 0); }
void CMyDrawDoc::OnUpdateAveragePalette(CCmdUI* pCmdUI) { pCmdUI->SetCheck(averagePaletteShown ? 1 : 0); }

void CMyDrawDoc::CloseAllPalettes()
{
    if (materialPaletteShown)
        OnMaterialPalette();
    if (ambiancePaletteShown)
        OnAmbiancePalette();
    if (averagePaletteShown)
        OnAveragePalette();
    // A palette object left without its shown flag goes too: none may outlive the elements.
    ClosePalette(materialPalette, materialPaletteShown);
    ClosePalette(ambiancePalette, ambiancePaletteShown);
    ClosePalette(averagePalette, averagePaletteShown);
}
