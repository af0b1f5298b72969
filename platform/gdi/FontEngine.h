// Turns the system's font descriptors into Qt fonts and answers their metrics in pixels.
//
// Face names resolve through fontconfig after a fixed substitution: "Arial", "MS Sans Serif",
// "MS Shell Dlg" and "System" become Liberation Sans (metric-compatible with Arial; the bitmap sans
// of the original desktop has no free twin of its own, and one family keeps the pictures the same
// on every machine), "Times New Roman" Liberation Serif, "Courier New" Liberation Mono. Glyphs are
// drawn without antialiasing and without kerning, so that text pixels are exact.
#pragma once

#include "platform/core/GdiObjects.h"

#include <QFont>
#include <QString>

class ResolvedFont {
public:
    explicit ResolvedFont(const LOGFONT& lf);

    // Fonts need the window system's font database: without a running QGuiApplication nothing is
    // resolved, every metric is 0 and no text is drawn.
    bool IsUsable() const { return m_usable; }
    const QFont& Font() const { return m_font; }

    int Height() const { return m_ascent + m_descent; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int InternalLeading() const { return m_internalLeading; }
    int ExternalLeading() const { return m_externalLeading; }
    int AveCharWidth() const { return m_aveCharWidth; }
    int MaxCharWidth() const { return m_maxCharWidth; }
    int Weight() const { return m_weight; }
    // Advance width of a text: where the next character would start.
    int Advance(const QString& text) const;

private:
    QFont m_font;
    bool m_usable = false;
    int m_ascent = 0;
    int m_descent = 0;
    int m_internalLeading = 0;
    int m_externalLeading = 0;
    int m_aveCharWidth = 0;
    int m_maxCharWidth = 0;
    int m_weight = FW_NORMAL;
};

// The installed family that stands in for a face name of the original desktop.
QString FamilyForFace(const char* faceName, BYTE pitchAndFamily);
