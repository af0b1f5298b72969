/*
 * Resolves a font request into a Qt font once, in the ResolvedFont constructor, and keeps the
 * pixel metrics that text output reads later. The family is chosen first, then style and weight,
 * then the pixel size, and the metrics are measured last because each earlier step changes them.
 * Without a GUI application the constructor stops before any measuring.
 */
#include "platform/gdi/FontEngine.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// A plain QCoreApplication, or no application at all, makes the cast give null and the answer
// false.
bool HaveFontDatabase()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void Prepare(QFont& font, int pixelSize)
{
    // Qt rejects pixel sizes of 0 or less, so 1 is the floor.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
}

// Cell height of the default font request (height 0).
constexpr int DEFAULT_CELL_HEIGHT = 16;

} // namespace

QString FamilyForFace(const char* faceName, BYTE pitchAndFamily)
{
    struct Substitute {
        const char* face;
        const char* family;
    };
    static const Substitute substitutes[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    // Known faces match without regard to case. Any other name is passed on unchanged, and a null
    // or empty one falls through to the family bits.
    const char* face = faceName ? faceName : "";
    for (const Substitute& s : substitutes) {
        if (strcasecmp(face, s.face) == 0)
            return QString::fromLatin1(s.family);
    }
    if (*face)
        return QString::fromLatin1(face);
    // No face: the family bits choose.
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return QStringLiteral("Liberation Serif");
    case FF_MODERN:
        return QStringLiteral("Liberation Mono");
    default:
        return QStringLiteral("Liberation Sans");
    }
}

ResolvedFont::ResolvedFont(const LOGFONT& lf)
{
    // The extra zero byte ends a name that fills the whole field.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    m_font.setFamily(FamilyForFace(face, lf.lfPitchAndFamily));
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        m_font.setStyleHint(QFont::Serif, QFont::NoAntialias);
        break;
    case FF_MODERN:
        m_font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
        break;
    default:
        m_font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
        break;
    }
    m_font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    m_font.setHintingPreference(QFont::PreferFullHinting);
    m_font.setKerning(false);
    // Weight 0 means normal. The requested weight is kept for the metrics, while the font gets it
    // limited to 100 to 900.
    m_weight = lf.lfWeight > 0 ? static_cast<int>(lf.lfWeight) : FW_NORMAL;
    m_font.setWeight(static_cast<QFont::Weight>(std::clamp(m_weight, 100, 900)));
    m_font.setItalic(lf.lfItalic != 0);
    m_font.setUnderline(lf.lfUnderline != 0);
    m_font.setStrikeOut(lf.lfStrikeOut != 0);

    if (!HaveFontDatabase())
        return;
    m_usable = true;

    // A negative height is the em height itself; a positive one the cell height, reached through
    // the family's ratio of cell to em measured at a large size.
    int em = 0;
    if (lf.lfHeight < 0) {
        em = lf.lfHeight < -2000 ? 2000 : static_cast<int>(-lf.lfHeight);
    } else {
        const int cell = lf.lfHeight == 0 ? DEFAULT_CELL_HEIGHT : (lf.lfHeight > 2000 ? 2000 : lf.lfHeight);
        QFont probe = m_font;
        Prepare(probe, 1000);
        QFontMetrics pm(probe);
        const int cell1000 = pm.ascent() + pm.descent();
        // Scales with rounding: for a cell of 16 and a measured 1150, (16000 + 575) / 1150 gives
        // an em of 14.
        em = cell1000 > 0 ? static_cast<int>((static_cast<long long>(cell) * 1000 + cell1000 / 2) / cell1000) : cell;
        // Metrics at small sizes are rounded to whole pixels and may exceed the estimate, so the
        // em shrinks until the cell fits or 1 is reached.
        for (;;) {
            QFont trial = m_font;
            Prepare(trial, em);
            QFontMetrics tm(trial);
            if (em <= 1 || tm.ascent() + tm.descent() <= cell)
                break;
            --em;
        }
    }
    Prepare(m_font, em);
    if (lf.lfWidth > 0) {
        // The stretch is a percentage of the natural width: a request of 6 against an average of 8
        // gives 75.
        const int natural = QFontMetrics(m_font).averageCharWidth();
        if (natural > 0)
            m_font.setStretch(std::clamp(static_cast<int>(lf.lfWidth * 100 / natural), 1, 4000));
    }

    QFontMetrics fm(m_font);
    m_ascent = fm.ascent();
    m_descent = fm.descent();
    // Height() reads the ascent and descent, so both must be set first. A cell of 16 with an em of
    // 14 leaves 2.
    m_internalLeading = std::max(0, Height() - em);
    m_externalLeading = std::max(0, fm.leading());
    m_aveCharWidth = fm.averageCharWidth();
    m_maxCharWidth = fm.maxWidth();
}

int ResolvedFont::Advance(const QString& text) const
{
    if (!m_usable || text.isEmpty())
        return 0;
    return QFontMetrics(m_font).horizontalAdvance(text);
}
