#pragma once
// The measurement unit of the designer, which the preview's page settings show too. The
// designer keeps it in the report's settings file, section "Form.TqorDesignerForm", key
// "Units", as the ordinal below.
enum TqorDesignerUnits { duCM, duInches, duPixels, duChars };
