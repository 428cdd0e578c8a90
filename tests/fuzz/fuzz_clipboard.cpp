// The designer's object clipboard: any clipboard text pastes without a fault, leaves only
// objects a report page may hold, and what was pasted copies and pastes again to the same text.
#include "FuzzSupport.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "engine/qorPictureCache.h"
#include "foundation/qorFMX.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "tests/common/NullDesigner.h"

namespace {

// A report with one empty report page and a designer on it.
struct TTarget {
    TTarget() : Report(Construct<TqorReport>()), Page(Construct<TqorReportPage>(Report.get())) {
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Designer.reset(Construct<TNullDesigner>(nullptr, Report.get(), false));
        Designer->SetPage(Page);
    }
    TObjectPtr<TqorReport> Report;
    TqorReportPage* Page;
    TObjectPtr<TNullDesigner> Designer;
};

// Pastes the clipboard into `target`, checks what arrived and copies it back.
QString PasteAndCopy(TTarget& target, TqorPictureCache& cache) {
    TqorClipboard clipboard(target.Designer.get());
    clipboard.SetPictureCache(&cache);
    clipboard.Paste();
    const QList<TqorComponent*>& selected = target.Designer->SelectedObjects();
    FuzzCheck(!selected.isEmpty(), "something is selected");
    for (TqorComponent* object : selected)
        FuzzCheck(object == target.Page || object->Parent() == target.Page, "the selection is on the page");
    for (TqorComponent* object : target.Page->AllObjects())
        FuzzCheck(!ObjectAs<TqorPage>(object) && !ObjectAs<TqorReport>(object),
                  "no page or report is pasted");
    FuzzCheck(target.Report->Pages(0) == target.Page && target.Report->PagesCount() == 1,
              "the report keeps its page");
    if (selected.size() == 1 && selected[0] == target.Page) return QString();
    clipboard.Copy();
    return ClipboardText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    static const bool initialized = [] {
        qorFMXInitialize();
        qorReportComponentInitialize();
        return true;
    }();
    (void)initialized;

    HeadlessInteractionScope interaction;
    TqorPictureCache cache;
    SetClipboardText(QStringLiteral("#QO3 clipboard#\n\r") + FuzzText(data, size));
    TTarget first;
    const QString copied = PasteAndCopy(first, cache);
    if (copied.isEmpty()) return 0;
    TTarget second;
    FuzzCheckEqual(PasteAndCopy(second, cache), copied, "paste then copy settles");
    return 0;
}
