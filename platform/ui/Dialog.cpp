/*
 * Builds a dialog's Qt window from its template, runs it modally or modelessly, and routes Qt
 * events back to the dialog's handlers. DoModal and Create both go through MakeWindow and
 * MakeControls, then OnInitDialog, which loads the fields. Button clicks and Escape arrive as a
 * packed WPARAM at OnCommand, which picks OnOK, OnCancel or OnCmdMsg; the close box goes to
 * OnClose. EndDialog records the result and ends or hides the window, while DestroyWindow frees
 * the widgets. Drawing goes into a shared image, refilled and redrawn at each paint of the client
 * area and then copied to the screen.
 */
#include "platform/ui/Dialog.h"

#include "platform/core/SystemMetrics.h"
#include "platform/gdi/FontEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Help.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/Static.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cstring>

namespace
{

// A negative lfHeight asks for a character height rather than a cell height: 8 points give (768 +
// 36) / 72 = 11, so -11. The structure starts zeroed, so copying at most LF_FACESIZE - 1
// characters leaves the face name terminated.
LOGFONT DialogLogFont(const char* face, int pointSize)
{
    LOGFONT lf{};
    // Points at the desktop's 96 pixels per inch, rounded as the platform's MulDiv does.
    lf.lfHeight = -((pointSize * 96 + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, face ? face : "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

// Rounds halves away from zero: 7 * 6 / 4 is 10.5 and gives 11, -7 * 6 / 4 gives -11. The product
// is taken in 64 bits so that it cannot overflow. The denominator must be positive, as the 4 and 8
// used below are.
int MulDivRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

// Letters 338 pixels wide in total give 338 / 26 = 13, then (13 + 1) / 2 = 7, which is the average
// of 6.5 rounded up. A font that cannot be used falls back to 6 by 13.
CSize GetDialogBaseUnits(const char* fontFace, int pointSize)
{
    const ResolvedFont font(DialogLogFont(fontFace, pointSize));
    if (!font.IsUsable())
        return CSize(6, 13);
    // The average width of the 52 letters, rounded, as the platform measures a dialog font.
    const int letters = font.Advance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return CSize((letters / 26 + 1) / 2, font.Height());
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// With a base of 6 by 13, a size of 50 by 14 units becomes 75 by 23 pixels. The edges are rounded,
// not the sizes, so rectangles that share an edge in units still share it in pixels.
CRect MapDialogRect(const CRect& units, const CSize& baseUnits)
{
    return CRect(MulDivRounded(units.left, baseUnits.cx, 4), MulDivRounded(units.top, baseUnits.cy, 8),
                 MulDivRounded(units.right, baseUnits.cx, 4), MulDivRounded(units.bottom, baseUnits.cy, 8));
}

// The dialog's top-level window: the menu bar over the client area, and the close box and
// Escape routed to the dialog's handlers.
class CDialog::Window : public QDialog
{
  public:
    Window(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // QDialog calls this for Escape. The base reject is not called, so the window stays open
    // unless the dialog's own cancel handling ends it.
    void reject() override { m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

  protected:
    // The event is refused so that Qt does not close the window itself; OnClose decides what
    // happens to it.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        m_owner->OnClose();
    }
    // Only a plain F1 asks for help. The other keys must reach QDialog, which turns Escape into
    // reject and Enter into a click on the default button.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            m_owner->RequestHelp(focusWidget());
            return;
        }
        QDialog::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        LayOut();
    }

  public:
    // The menu bar takes its preferred height over the full width and the client area gets the
    // rest, never less than 0 high. The client may not exist yet, since a resize can come before
    // MakeWindow has created it.
    void LayOut()
    {
        int top = 0;
        if (QMenuBar* bar = MenuBar()) {
            top = bar->sizeHint().height();
            bar->setGeometry(0, 0, width(), top);
        }
        if (m_owner->m_client)
            m_owner->m_client->setGeometry(0, top, width(), std::max(0, height() - top));
    }
    int MenuHeight() const { return MenuBar() ? MenuBar()->sizeHint().height() : 0; }

  private:
    QMenuBar* MenuBar() const
    {
        return m_owner->m_menu ? qobject_cast<QMenuBar*>(m_owner->m_menu->GetQtMenu()) : nullptr;
    }

    CDialog* m_owner;
};

// The client area: paints the dialog's surface and hands the mouse to the dialog.
class CDialog::Client : public QWidget
{
  public:
    Client(CDialog* owner, QWidget* parent) : QWidget(parent), m_owner(owner) { setObjectName("dialogClient"); }

  protected:
    // PaintClient draws into the image first; the painter on the widget then only copies the
    // finished picture.
    void paintEvent(QPaintEvent*) override
    {
        m_owner->PaintClient();
        QPainter painter(this);
        if (m_owner->m_surface)
            painter.drawImage(0, 0, *m_owner->m_surface);
    }
    void mousePressEvent(QMouseEvent* event) override { ForwardMousePress(m_owner, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ForwardMouseRelease(m_owner, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { ForwardMouseDoubleClick(m_owner, event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner->OnMouseMove(MouseFlags(event), ClientPoint(event)); }
    // The position is passed in screen coordinates, taken from globalPos.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_owner->OnContextMenu(m_owner, CPoint(event->globalPos().x(), event->globalPos().y()));
    }

  private:
    CDialog* m_owner;
};

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_template(dialogTemplate), m_pParentWnd(pParentWnd)
{
}

// Window and Client keep plain pointers to this dialog, so they must be gone before it is.
CDialog::~CDialog()
{
    DestroyWindow();
}

// Does nothing when the window already exists. The menu has to be created before the sizing,
// because MenuHeight reads it: its height is added so that the client area keeps the template's
// full size.
BOOL CDialog::MakeWindow(CWnd* pParentWnd)
{
    if (m_dialog)
        return TRUE;
    auto* window = new Window(this, pParentWnd ? pParentWnd->GetWidget() : nullptr);
    window->setObjectName(QStringLiteral("dialog%1").arg(m_template.id));
    window->setFont(ResolvedFont(DialogLogFont(m_template.fontFace, m_template.pointSize)).Font());
    m_dialog = window;
    AttachWidget(window);
    if (m_template.menu)
        m_menu = CMenu::CreateMenuBar(*m_template.menu, window, this);
    m_client = new Client(this, window);
    SetWindowText(m_template.caption);

    const CSize base = GetDialogBaseUnits(m_template.fontFace, m_template.pointSize);
    const CRect client = MapDialogRect(CRect(0, 0, m_template.cx, m_template.cy), base);
    window->resize(client.Width(), client.Height() + window->MenuHeight());
    // Qt holds back the resize event of a window that is not shown yet, so the layout is done
    // explicitly.
    window->LayOut();
    MakeControls();
    return TRUE;
}

// Creates each control as a child of the client area and hands its ownership to m_controls, by id,
// or to m_statics. When an id occurs twice, the later control replaces and destroys the earlier
// one.
void CDialog::MakeControls()
{
    const CSize base = GetDialogBaseUnits(m_template.fontFace, m_template.pointSize);
    for (const DialogControl& control : m_template.controls) {
        std::unique_ptr<CWnd> wnd;
        // Each kind used in a template needs a case here, as wnd is dereferenced right after the
        // switch.
        switch (control.kind) {
        case DLG_PUSHBUTTON:
            wnd = std::make_unique<CButton>(BS_PUSHBUTTON, m_client);
            break;
        case DLG_DEFPUSHBUTTON:
            wnd = std::make_unique<CButton>(BS_DEFPUSHBUTTON, m_client);
            break;
        case DLG_GROUPBOX:
            wnd = std::make_unique<CButton>(BS_GROUPBOX, m_client);
            break;
        case DLG_AUTORADIOBUTTON:
            wnd = std::make_unique<CButton>(BS_AUTORADIOBUTTON, m_client);
            break;
        case DLG_AUTOCHECKBOX:
            wnd = std::make_unique<CButton>(BS_AUTOCHECKBOX, m_client);
            break;
        case DLG_LTEXT:
            wnd = std::make_unique<CStatic>(SS_LEFT, m_client);
            break;
        case DLG_CTEXT:
            wnd = std::make_unique<CStatic>(SS_CENTER, m_client);
            break;
        case DLG_RTEXT:
            wnd = std::make_unique<CStatic>(SS_RIGHT, m_client);
            break;
        case DLG_COMBOBOX:
            wnd = std::make_unique<CComboBox>(m_client);
            break;
        case DLG_SLIDER: {
            auto slider = std::make_unique<CSliderCtrl>(control.style, m_client);
            // The handler needs a plain pointer because the unique_ptr is moved away below; the
            // object itself stays where it is.
            CSliderCtrl* raw = slider.get();
            slider->SetScrollHandler([this, raw](UINT code, UINT pos) { OnHScroll(code, pos, raw); });
            wnd = std::move(slider);
            break;
        }
        case DLG_EDITTEXT: {
            auto edit = std::make_unique<CEdit>(m_client);
            if (control.style & ES_READONLY)
                edit->SetReadOnly(TRUE);
            // The validator lets only digits be typed, and an empty field too. It belongs to the
            // line edit, which deletes it.
            if (control.style & ES_NUMBER)
                edit->GetLineEdit()->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit->GetLineEdit()));
            wnd = std::move(edit);
            break;
        }
        }
        QWidget* widget = wnd->GetWidget();
        const CRect r =
            MapDialogRect(CRect(control.x, control.y, control.x + control.cx, control.y + control.cy), base);
        // A drop-down list stands as high as its closed box; the template's height is the open list's.
        const int height = control.kind == DLG_COMBOBOX ? widget->sizeHint().height() : r.Height();
        widget->setGeometry(r.left, r.top, r.Width(), height);
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
        if (control.text)
            wnd->SetWindowText(control.text);
        wnd->SetDlgCtrlID(control.id);
        // Attached after the template's text is set, so that setting it cannot reach OnCommand
        // through this handler. The id goes into the low word and the code into the high word, as
        // OnCommand unpacks them.
        wnd->SetNotifyHandler(
            [this](UINT code, int id) { OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0); });
        if (control.style & WS_DISABLED)
            wnd->EnableWindow(FALSE);
        widget->setVisible(!(control.style & WS_HIDDEN));
        // Labels without an id of their own are many; none of them is looked up.
        if (control.id == IDC_STATIC)
            m_statics.push_back(std::move(wnd));
        else
            m_controls[control.id] = std::move(wnd);
    }
}

// Returns the value given to EndDialog, not the one from exec, or -1 when there is no window. If
// OnInitDialog calls EndDialog(5), exec is skipped and the result is 5. The window is destroyed
// before returning, so the controls can no longer be read afterwards; the members filled by
// UpdateData can.
int CDialog::DoModal()
{
    if (!MakeWindow(m_pParentWnd))
        return -1;
    // These must be set before OnInitDialog, which may already call EndDialog: that reads m_modal
    // and sets the other two.
    m_modal = true;
    m_ended = false;
    m_result = 0;
    OnInitDialog();
    // A dialog that ended while it initialised is not shown.
    if (!m_ended && m_dialog)
        m_dialog->exec();
    m_modal = false;
    const int result = m_result;
    DestroyWindow();
    return result;
}

// The modeless start: it fails if the window already exists, and nothing in it shows the window. A
// null parent keeps the one given to the constructor.
BOOL CDialog::Create(CWnd* pParentWnd)
{
    if (m_dialog)
        return FALSE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!MakeWindow(m_pParentWnd))
        return FALSE;
    OnInitDialog();
    return TRUE;
}

// May be called again at no cost: without a window it only returns FALSE. The control objects go
// first, while the window holding their widgets still exists.
BOOL CDialog::DestroyWindow()
{
    if (!m_dialog)
        return FALSE;
    m_controls.clear();
    m_statics.clear();
    QDialog* dialog = m_dialog;
    // Cleared before the delete, so that a call arriving while Qt tears the window down finds no
    // dialog. The client is a child of the window and is deleted with it.
    m_dialog = nullptr;
    m_client = nullptr;
    m_menu.reset();
    m_surface.reset();
    delete dialog;
    return TRUE;
}

// The result is recorded even without a window. A modal dialog leaves its exec loop through done;
// a modeless one is only hidden and keeps its widgets until DestroyWindow.
void CDialog::EndDialog(int nResult)
{
    m_result = nResult;
    m_ended = true;
    if (!m_dialog)
        return;
    if (m_modal) {
        m_dialog->done(nResult);
    } else {
        m_dialog->hide();
    }
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

// Controls with the id IDC_STATIC are kept in m_statics and so are not found here.
CWnd* CDialog::GetDlgItem(int nID) const
{
    const auto it = m_controls.find(nID);
    return it == m_controls.end() ? nullptr : it->second.get();
}

void CDialog::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

// Emptied first, so that a missing control gives an empty text and length 0.
int CDialog::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // The radio buttons of a dialog are one exclusive group: ticking one clears the others, and
    // Qt refuses to clear the ticked one directly.
    CheckDlgButton(nIDCheckButton, BST_CHECKED);
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (id != nIDCheckButton)
            CheckDlgButton(id, BST_UNCHECKED);
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(nIDButton)))
        button->SetCheck(static_cast<int>(nCheck));
}

// A missing control, or one that is not a button, counts as unchecked.
UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    auto* button = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
    return button ? static_cast<UINT>(button->GetCheck()) : static_cast<UINT>(BST_UNCHECKED);
}

// An override has to call this, or UpdateData(FALSE) itself, for the fields to be loaded.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// A refused field keeps the dialog open.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

// OK and Cancel are recognised only for a click; another notification from the same ids goes to
// OnCmdMsg like the rest.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const UINT code = HIWORD(static_cast<DWORD>(wParam));
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return OnCmdMsg(id, static_cast<int>(code));
}

BOOL CDialog::OnCmdMsg(UINT /*nID*/, int /*nCode*/)
{
    return FALSE;
}

void CDialog::OnPaint() {}
void CDialog::OnLButtonDown(UINT, CPoint) {}
void CDialog::OnLButtonUp(UINT, CPoint) {}
void CDialog::OnLButtonDblClk(UINT, CPoint) {}
void CDialog::OnMouseMove(UINT, CPoint) {}
void CDialog::OnContextMenu(CWnd*, CPoint) {}

// Escape does not pass here: it arrives as an IDCANCEL command. An override therefore changes only
// the close box and WM_CLOSE.
void CDialog::OnClose()
{
    OnCancel();
}

void CDialog::OnHScroll(UINT, UINT, CWnd*) {}

BOOL CDialog::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    return OnCommand(MAKEWPARAM(ID_HELP, 0), 0);
}

// The focus may lie on a widget inside a control, hence the ancestor test. When no control in
// m_controls matches, iCtrlId stays 0.
void CDialog::RequestHelp(QWidget* focus)
{
    HELPINFO info{};
    info.cbSize = sizeof(HELPINFO);
    info.iContextType = HELPINFO_WINDOW;
    for (const auto& [id, control] : m_controls) {
        QWidget* widget = control->GetWidget();
        if (focus && widget && (widget == focus || widget->isAncestorOf(focus))) {
            info.iCtrlId = id;
            break;
        }
    }
    AnswerHelpRequest(&info);
}

// The handler's return value does not tell whether help was opened, so the call count is compared.
// If it goes from 3 to 4, the handler's answer stands; if it is still 3, the help finder opens,
// even when the handler returned TRUE.
BOOL CDialog::AnswerHelpRequest(HELPINFO* pHelpInfo)
{
    const unsigned long before = AfxHelpCallCount();
    const BOOL handled = OnHelpInfo(pHelpInfo);
    if (AfxHelpCallCount() != before)
        return handled;
    AfxWinHelp(0, HELP_FINDER);
    return TRUE;
}

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        OnClose();
        return 0;
    // lParam is the address of a HELPINFO, or 0 for a request about the window as a whole.
    case WM_HELP: {
        if (lParam)
            return AnswerHelpRequest(reinterpret_cast<HELPINFO*>(lParam));
        HELPINFO window{sizeof(HELPINFO), HELPINFO_WINDOW, 0, nullptr, 0, POINT{0, 0}};
        return AnswerHelpRequest(&window);
    }
    default:
        if (DispatchMouseMessage(this, message, wParam, lParam))
            return 0;
        return CWnd::SendMessage(message, wParam, lParam);
    }
}

// Repeats the layout without a resize, reading the menu bar's height again. The cast holds because
// MakeWindow stores a Window in m_dialog.
void CDialog::LayOutWindow()
{
    if (m_dialog)
        static_cast<Window*>(m_dialog)->LayOut();
}

QWidget* CDialog::GetClientWidget() const
{
    return m_client;
}

// The size is at least 1 by 1, as an image without area would be null. A change of size gives a
// new, blank image; a caller still holding the old one keeps it alive but no longer draws on what
// is shown.
std::shared_ptr<QImage> CDialog::GetPaintSurface()
{
    if (!m_client)
        return nullptr;
    const QSize size(std::max(1, m_client->width()), std::max(1, m_client->height()));
    if (!m_surface || m_surface->size() != size) {
        m_surface = std::make_shared<QImage>(size, QImage::Format_RGB32);
        m_surface->fill(QColor(GetRValue(GetBackgroundColour()), GetGValue(GetBackgroundColour()),
                               GetBValue(GetBackgroundColour())));
    }
    return m_surface;
}

COLORREF CDialog::GetBackgroundColour()
{
    return GetSysColor(COLOR_3DFACE);
}

void CDialog::PaintClient()
{
    const std::shared_ptr<QImage> surface = GetPaintSurface();
    if (!surface)
        return;
    const COLORREF background = GetBackgroundColour();
    // Each paint starts from a plain background, so anything drawn on the surface outside OnPaint
    // is lost at the next one.
    surface->fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    OnPaint();
}
