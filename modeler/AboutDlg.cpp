/*
 * Shows the program's name, version and notice in a fixed dialog with one OK button. The template
 * lays out the text controls without captions; OnInitDialog fills them from the constants and the
 * notice table before the dialog appears. OnPaint adds a small coloured picture in the corner that
 * the controls leave free.
 */
#include "modeler/AboutDlg.h"

#include "modeler/ModelerResources.h"
#include "platform/ui/PaintDC.h"

namespace
{

constexpr const char* PRODUCT_NAME = "PaveltoModeler";
constexpr const char* PRODUCT_VERSION = "1.21a";

// The notice controls take consecutive numbers from IDC_NOTICE_FIRST, so line i of the table goes
// to control 1066 + i; a new line needs a control in the template too.
enum AboutControl : int {
    IDC_PRODUCT = 1062,
    IDC_SUITE = 1065,
    IDC_NOTICE_FIRST = 1066,
};

// The notice lines of controls 1066 to 1072.
const char* const NOTICE[] = {
    "Mod\xE9lisation des transferts de chaleur en trois dimensions",
    "au travers d'assemblages de blocs rectangulaires.",
    "",
    "Le calcul est fait par Dravon, les r\xE9sultats",
    "sont trac\xE9s par Lumitra.",
    "",
    "Logiciel fourni sans garantie d'aucune sorte.",
};

} // namespace

const DialogTemplate ABOUT_TEMPLATE{
    IDD_ABOUTBOX,
    "A propos du logiciel",
    "MS Sans Serif",
    8,
    234,
    132,
    {
        {DLG_LTEXT, IDC_PRODUCT, nullptr, 40, 10, 180, 8},
        {DLG_LTEXT, IDC_SUITE, nullptr, 40, 22, 180, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 0, nullptr, 10, 40, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 1, nullptr, 10, 50, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 2, nullptr, 10, 60, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 3, nullptr, 10, 70, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 4, nullptr, 10, 80, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 5, nullptr, 10, 90, 214, 8},
        {DLG_LTEXT, IDC_NOTICE_FIRST + 6, nullptr, 10, 100, 214, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 92, 112, 50, 14},
    },
};

CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CDialog(ABOUT_TEMPLATE, pParentWnd) {}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString("A propos de ") + PRODUCT_NAME);
    SetDlgItemText(IDC_PRODUCT, CString(PRODUCT_NAME) + " V" + PRODUCT_VERSION);
    SetDlgItemText(IDC_SUITE, "Pavelto");
    for (int i = 0; i < static_cast<int>(std::size(NOTICE)); ++i)
        SetDlgItemText(IDC_NOTICE_FIRST + i, NOTICE[i]);
    // TRUE leaves the initial keyboard focus to the dialog's default choice.
    return TRUE;
}

// The paint context must be created here, since it marks the window as repainted; otherwise paint
// messages would keep coming.
void CAboutDlg::OnPaint()
{
    // The program's icon (128) at the top left: a block of cells in the colours of the materials.
    CPaintDC dc(this);
    const COLORREF colours[] = {RGB(192, 0, 0), RGB(0, 128, 192), RGB(255, 192, 0), RGB(0, 160, 0)};
    // i % 2 picks the column and i / 2 the row of a two by two grid of 14-pixel squares: i = 3
    // fills (28, 30) to (42, 44).
    for (int i = 0; i < 4; ++i) {
        const CRect cell(14 + (i % 2) * 14, 16 + (i / 2) * 14, 28 + (i % 2) * 14, 30 + (i / 2) * 14);
        dc.FillSolidRect(&cell, colours[i]);
    }
}
