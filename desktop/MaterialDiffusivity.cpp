/*
 * Turns a material's property texts into the derived text shown for it; both material functions
 * end in DiffusivityText, so a change there shows in both values.
 */
#include "desktop/MaterialDiffusivity.h"

CTextString DiffusivityText(const char* conductivity, const char* density, const char* specificHeat)
{
    bool lambdaOk = false;
    bool rhoOk = false;
    bool cOk = false;
    const float lambda = CTextString(conductivity).ToFloat(&lambdaOk);
    const float rho = CTextString(density).ToFloat(&rhoOk);
    const float c = CTextString(specificHeat).ToFloat(&cOk);
    if (!lambdaOk || !rhoOk || !cOk)
        return CTextString("---");
    // For 1.75, 2300 and 920 the quotient is 1.75 / 2116000, about 8.27e-7, which is shown as
    // "0.83".
    const float q = lambda / (rho * c + 1e-7f);
    CTextString text;
    text.FormatFloat("%.2f", q * 1e6f);
    return text;
}

CTextString MaterialDiffusivityText(const CMaterial& material)
{
    return DiffusivityText(material.conductivity, material.density, material.specificHeat);
}

CTextString MaterialEffusivityText(const CMaterial& material)
{
    return MaterialDiffusivityText(material);
}
