// The viewer's palette: a table of the colour classes with their colours and the value bounds of
// each, so that the user can read the temperatures behind the colours of the 3-D view.
//
// The window is the element list dialog that the modeler's tables are made of (the library both
// window programs share) in mode 11, the colour-class palette, made from the viewer's own table
// template, which has no menu. These functions lay its grid out and fill its
// rows; the document opens and closes the window.
#pragma once

#include "platform/ui/DialogTemplate.h"

#include <memory>

class CColourClass;
class CElementListDlg;
class CPaletteOwner;
class CTableGrid;

constexpr UINT IDD_VIEWER_TABLE_DIALOG = 143;
// Template 143: the modeler's table template without its menu (palettes hide its buttons when they
// are fitted).
const DialogTemplate& ViewerTableDialogTemplate();

// The palette's caption.
extern const char* const PALETTE_TITLE;

// One row per class under a hidden header row, five columns (swatch 50 pixels, then the lower
// bound, "à", the upper bound and "°C", each sized to its contents), no rules, no frame, nothing
// selectable.
void SetUpColourClassGrid(CTableGrid& grid, int classCount);
// Row `row` shows the class: its colour, and its bounds of value set 0 with two decimals and no
// trailing zeros.
void FillColourClassRow(CTableGrid& grid, int row, const CColourClass& colourClass);
// Every class of the program's list, in list order, into the rows after the header.
void FillColourClassRows(CTableGrid& grid);

// The palette window of the classes as they are bounded now, owned by `owner`'s caller: made
// without parent from the viewer's template, laid out, filled in list order, shown, captioned
// and fitted to its rows. Later readings do not change its texts.
std::unique_ptr<CElementListDlg> CreateColourClassPalette(CPaletteOwner* owner);
