// The modeler's table windows as its document opens them: the modal list windows of the materials,
// ambiances and averages (stored back into the document's lists on OK), the read-only cell-size and
// result tables, and the modeless palettes.
//
// Each modal run makes its dialog, runs it and drops the grid and the dialog before it returns.
// A palette belongs to the caller from its creation to DestroyPalette.
#pragma once

#include "desktop/ElementListDlg.h"

#include <memory>

class CBoxGrid;
class CSparseMatrix;

// The header of column 0 of the problem-matrix table and the labels of the averages table.
extern const char* const MEAN_FLUX_UNIT;        // " (W/m²)"
extern const char* const MEAN_TEMPERATURE_UNIT; // " (°C)"

// The material list (mode 0), and the ambiance (listFlag 1, mode 5) or average list (listFlag 0,
// mode 6). On OK the rows are stored into the document's list: the listed elements keep their
// identity and take the edited values and the order of the rows. Nothing is rebuilt. Answers the
// dialog's result.
int RunMaterialList(CMaterialList& materials, CWnd* pParentWnd = nullptr);
int RunConditionList(CBConditionList& conditions, int listFlag, CWnd* pParentWnd = nullptr);

// "Taille des cellules" of an axis of a grid (mode 10): one row per cell, numbered, with its size
// in whole millimetres.
void SetUpCellSizeTable(CElementListDlg& dialog, const CBoxGrid& grid, int axis);
void RunCellSizeTable(const CBoxGrid& grid, int axis, CWnd* pParentWnd = nullptr);

// "Moyennes" (mode 9): the values of the averages read from the solver's matrix file, each row
// labelled with an output average of the list in list order and its unit.
void SetUpAveragesTable(CElementListDlg& dialog, const CSparseMatrix& averages, const CBConditionList& conditions);
void RunAveragesTable(const CSparseMatrix& averages, const CBConditionList& conditions, CWnd* pParentWnd = nullptr);

// "Matrice du problème" (mode 9): the problem matrix, columns numbered, rows labelled with the
// ambiances in list order.
void SetUpProblemMatrixTable(CElementListDlg& dialog, const CSparseMatrix& matrix, const CBConditionList& conditions);
void RunProblemMatrixTable(const CSparseMatrix& matrix, const CBConditionList& conditions, CWnd* pParentWnd = nullptr);

// A palette of the materials, or of the ambiances (listFlag 1) or averages (0), owned by the
// document `owner`: made, filled in list order, shown, captioned and fitted to its rows.
std::unique_ptr<CElementListDlg> CreateMaterialPalette(CMaterialList& materials, CPaletteOwner* owner);
std::unique_ptr<CElementListDlg> CreateConditionPalette(CBConditionList& conditions, int listFlag,
                                                        CPaletteOwner* owner);
// Hides the palette, drops its grid and then the dialog; null afterwards.
void DestroyPalette(std::unique_ptr<CElementListDlg>& palette);
