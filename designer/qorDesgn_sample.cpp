// TSampleFormat: the copy-formatting sample of the designer.
#include "designer/qorDesgn_sample.h"

#include "designer/qorDesgn_options.h"
#include "report/qorClass.h"
#include "report/qorDMPClass.h"

namespace {

// Dot-matrix text keeps its own font: its look is the printer's.
bool IsDotMatrix(TqorCustomMemoView* memo) {
    return ObjectAs<TqorDMPMemoView>(memo) != nullptr;
}

// Copies colour, frame, both alignments, reading order and the parent-font flag, and the font only
// when withFont is set. Both directions share it, so what a sample gives and what it takes are
// always the same set of properties.
void CopyLook(TqorCustomMemoView* from, TqorCustomMemoView* to, bool withFont) {
    to->SetColor(from->Color());
    if (withFont) to->SetFont(from->Font());
    to->SetFrame(from->Frame());
    to->SetHAlign(from->HAlign());
    to->SetVAlign(from->VAlign());
    to->SetRTLReading(from->RTLReading());
    to->SetParentFont(from->ParentFont());
}

} // namespace

TSampleFormat::TSampleFormat() {
    Clear();
}

TSampleFormat::~TSampleFormat() = default;

void TSampleFormat::Clear() {
    // Replacing the sample drops whatever SetAsSample picked up before. Without an options
    // component the new memo view keeps its own defaults.
    FMemo.reset(Construct<TqorMemoView>(nullptr));
    if (TqorDesigner* options = qorDesignerComp()) {
        FMemo->SetFont(options->DefaultFont());
        FMemo->SetRTLReading(options->RTLLanguage);
        FMemo->SetParentFont(options->MemoParentFont);
    }
}

// A null memo is ignored. A dot-matrix target gets every property but the font.
void TSampleFormat::ApplySample(TqorCustomMemoView* memo) {
    if (memo) CopyLook(FMemo.get(), memo, !IsDotMatrix(memo));
}

// The dot-matrix test looks at the source, so a dot-matrix object updates the sample's other
// properties but leaves its font as it was.
void TSampleFormat::SetAsSample(TqorCustomMemoView* memo) {
    if (memo) CopyLook(memo, FMemo.get(), !IsDotMatrix(memo));
}
