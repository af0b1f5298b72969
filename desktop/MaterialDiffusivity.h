// The thermal diffusivity of a material as the modeler shows it, in 10-6 m2/s: the material
// dialog's derived field and the material list's column show the same text.
#pragma once

#include "foundation/Material.h"
#include "foundation/TextString.h"

// lambda / (rho * c + 1e-7) in single precision, times 1e6 with "%.2f"; "---" when one of the three
// texts is not a number (a comma is read as the decimal separator). The 1e-7 keeps the quotient
// finite for a density or specific heat of 0.
CTextString DiffusivityText(const char* conductivity, const char* density, const char* specificHeat);
CTextString MaterialDiffusivityText(const CMaterial& material);
// The effusivity column and field: no formula of its own exists in the system, so they carry the
// diffusivity text.
CTextString MaterialEffusivityText(const CMaterial& material);
