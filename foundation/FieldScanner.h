// Takes the fields of one line of the programs' text files, in the layout their writers give
// them: two-character labels ("N=", "T="), texts, numbers, and runs of fixed-width integers.
//
// The writers right-align values in fixed fields ("%12s", "%3d") and let a value that fills or
// overflows its field run into the label or the value before it ("L=0.0400000000", "C=  0100").
// Reading such fields by their width would cut them; the scanner reads a label as its two
// characters and a value as everything up to the next blank, and splits a run of fixed-width
// integers by the columns the writer gave them. Lines whose fields are separated by blanks read
// as they always did. Numbers are read in the C locale with any number of exponent digits.
#pragma once

#include <string>

class CFieldScanner {
public:
    // The line must outlive the scanner.
    explicit CFieldScanner(const std::string& line);
    CFieldScanner(std::string&&) = delete;

    // A label: one or two characters after the blanks; its content is not looked at.
    bool Label();
    // A text: every character up to the next blank (at least one).
    bool Text(std::string& text);
    // A decimal integer (sign allowed, within the int range); stops at the first character that
    // cannot continue it.
    bool Int(int& value);
    // A floating-point number; stops at the first character that cannot continue it.
    bool Double(double& value);
    // count integers written side by side with "%<width>d": a blank-separated piece longer than
    // the width holds several of them, the last ones filling exactly width characters each.
    bool Columns(int* values, int count, int width);

private:
    void SkipBlanks();
    const char* m_at;
    const char* m_end;
};

// value as a float when a float holds it (finite, within the float range); false otherwise, and
// out is left alone.
bool NarrowToFloat(double value, float& out);
