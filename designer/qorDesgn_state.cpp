// TqorDesignerForm: the tool bars show the first selected object's font, alignment and frame,
// and each command is enabled only where it applies.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"

#include <QLocale>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The toggle buttons, each list ending in nullptr.
const char* const FontStyleButtons[] = {"BoldB", "ItalicB", "UnderlineB", nullptr};
// Order matters. UpdateControls pairs entry i with the i-th alignment or frame line of its own
// local arrays, and the clearing loop walks each list up to its nullptr.
const char* const HAlignButtons[] = {"TextAlignLeftB", "TextAlignCenterB", "TextAlignRightB",
                                     "TextAlignBlockB", nullptr};
const char* const VAlignButtons[] = {"TextAlignTopB", "TextAlignMiddleB", "TextAlignBottomB", nullptr};
const char* const FrameLineButtons[] = {"FrameTopB", "FrameBottomB", "FrameLeftB", "FrameRightB", nullptr};
// Indexed by TqorDMPFontStyle: item i is checked when the style set contains TqorDMPFontStyle(i),
// so the order must follow that enumeration. There is no nullptr end here; the loop uses
// std::size.
const char* const DMPItems[] = {"BoldMI",      "ItalicMI", "UnderlineMI", "SuperScriptMI", "SubScriptMI",
                                "CondensedMI", "WideMI",   "N12cpiMI",    "N15cpiMI"};

// Checks for a published property by name, so a command applies to any class that publishes Font,
// Frame or Color. A null object has none.
bool HasProperty(TObject* object, const char* name) {
    return object && IsPublishedProp(object, QString::fromLatin1(name));
}

// A number with the platform's decimal separator.
QString LocalNumber(long double value) {
    // Printed with up to 15 significant digits, then the dot is swapped for the locale's
    // separator; for example, 1.5 shows as "1,5" where the separator is a comma.
    return QString::number(double(value), 'g', 15).replace(u'.', QLocale().decimalPoint());
}

// The name is looked up once, and the object is enabled whether it is a control, a menu item or
// both. An unknown name does nothing.
void Enable(const TqorDesignerForm& form, const char* name, bool enabled) {
    TFmxObject* control = form.FindControl(QString::fromLatin1(name));
    if (auto* c = ObjectAs<TControl>(control)) c->SetEnabled(enabled);
    if (auto* item = ObjectAs<TMenuItem>(control)) item->SetEnabled(enabled);
}

// A fold over the class list: true when the object casts to at least one of them, false for null.
template <class... T>
bool IsAnyOf(TObject* object) {
    return object && ((ObjectAs<T>(object) != nullptr) || ...);
}

} // namespace

// Shows the current selection's values on the tool bars, then recomputes which commands are
// enabled. Nothing happens until both the workspace and the undo buffer exist.
void TqorDesignerForm::UpdateControls() {
    if (!FWorkspace || !FUndoBuffer) return;
    // The flag stays true through every change below and gets its previous value back at the end,
    // so a nested call does not clear it early for the outer one.
    const bool was = std::exchange(FUpdatingControls, true);
    const QList<TqorComponent*>& selected = SelectedObjects();
    const int count = int(selected.size());
    TqorComponent* first = selected.isEmpty() ? nullptr : selected.first();
    const bool pageShown = Page() != nullptr;
    const bool dmpFirst = ObjectAs<TqorDMPPage>(first) != nullptr;
    const bool dmpPage = ObjectAs<TqorDMPPage>(Page()) != nullptr;
    const bool reportPage = ObjectAs<TqorReportPage>(Page()) != nullptr;
    auto* memo = ObjectAs<TqorCustomMemoView>(first);
    // Views and report pages each carry a frame. Anything else leaves frame null, which leaves the
    // frame buttons and width text untouched below.
    TqorFrame* frame = ObjectAs<TqorView>(first)         ? static_cast<TqorView*>(first)->Frame()
                       : ObjectAs<TqorReportPage>(first) ? static_cast<TqorReportPage*>(first)->Frame()
                                                         : nullptr;
    auto* fontSizeCB = Find<TComboEdit>("FontSizeCB");
    auto* frameWidthCB = Find<TComboEdit>("FrameWidthCB");
    auto press = [this](const char* name, bool down) {
        if (auto* button = Find<TToolButton>(name)) button->SetIsPressed(down);
    };

    // Only a single selection shows its values. With none or several, the font name, size and
    // frame width are blanked and every toggle is released.
    if (count == 1) {
        const TqorFont* font = first->Font();
        FontNameCB->SetItemIndex(FontNameCB->Items()->IndexOf(font->Name()));
        // Rounded to a whole number, e.g. 10.5 shows as 11.
        fontSizeCB->SetText(QString::number(std::lround(font->Size())));
        const TFontStyle styles[] = {fsBold, fsItalic, fsUnderline};
        for (int i = 0; i < 3; ++i)
            press(FontStyleButtons[i], font->Style().Contains(styles[i]));
        if (memo) {
            const TqorHAlign hAligns[] = {haLeft, haCenter, haRight, haBlock};
            for (int i = 0; i < 4; ++i)
                press(HAlignButtons[i], memo->HAlign() == hAligns[i]);
            const TqorVAlign vAligns[] = {vaTop, vaCenter, vaBottom};
            for (int i = 0; i < 3; ++i)
                press(VAlignButtons[i], memo->VAlign() == vAligns[i]);
            // Dot-matrix text leaves the style box as it was. An empty style selects entry 0, and
            // a style missing from the list (a negative index) also falls back to entry 0.
            if (!ObjectAs<TqorDMPMemoView>(memo))
                StyleCB->SetItemIndex(
                    memo->Style().isEmpty() ? 0 : std::max(0, StyleCB->Items()->IndexOf(memo->Style())));
        }
        // The width list is refilled on each single selection, with each value written through
        // LocalNumber.
        frameWidthCB->Items()->Clear();
        for (long double width :
             {0.1L, 0.5L, 1.0L, 1.5L, 2.0L, 3.0L, 4.0L, 5.0L, 6.0L, 7.0L, 8.0L, 9.0L, 10.0L})
            frameWidthCB->Items()->Add(LocalNumber(width));
        if (frame) {
            const TqorFrameType lines[] = {ftTop, ftBottom, ftLeft, ftRight};
            for (int i = 0; i < 4; ++i)
                press(FrameLineButtons[i], frame->Typ().Contains(lines[i]));
            press("ShadowB", frame->DropShadow());
            frameWidthCB->SetText(LocalNumber(frame->Width()));
        }
    } else {
        FontNameCB->SetItemIndex(-1);
        fontSizeCB->SetText(QString());
        frameWidthCB->SetText(QString());
        for (const char* const* names : {FontStyleButtons, HAlignButtons, VAlignButtons, FrameLineButtons})
            for (; *names; ++names)
                press(*names, false);
        press("ShadowB", false);
    }

    // Which commands apply.
    const bool hasFont = HasProperty(first, "Font") && !dmpFirst && pageShown;
    const bool textObject = memo && pageShown;
    const bool hasFrame = HasProperty(first, "Frame") && !dmpFirst && pageShown;
    // The page itself, when it is the only selection, does not count as a selected object, so
    // delete, set-to-grid and the front/back commands stay off for it.
    const bool somethingSelected = pageShown && count > 0 && !(count == 1 && first == Page());
    // No page shown means the code window is in front, so cut, copy and select-all stay on for its
    // text.
    const bool codePage = !pageShown;
    auto* dataPage = ObjectAs<TqorDataPage>(Page());
    // Several objects on a page that is not dot-matrix enable the font and frame commands even
    // when the first object has neither property.
    const bool fontEnabled = hasFont || (count > 1 && !dmpPage);
    const bool frameEnabled = hasFrame || (count > 1 && !dmpPage);
    // Each row gives names that share one enabled state; a name with no matching control is passed
    // over by Enable.
    const std::pair<std::vector<const char*>, bool> rows[] = {
        {{"FontNameCB", "FontSizeCB", "BoldB", "ItalicB", "UnderlineB", "FontColorB"}, fontEnabled},
        {{"FontB"},
         hasFont || IsAnyOf<TqorDMPMemoView, TqorDMPLineView, TqorDMPCommand, TqorDMPPage>(first) ||
             count > 1},
        {{"TextAlignLeftB", "TextAlignCenterB", "TextAlignRightB", "TextAlignBlockB", "TextAlignTopB",
          "TextAlignMiddleB", "TextAlignBottomB"},
         textObject || count > 1},
        {{"StyleCB", "HighlightB", "RotateB"}, textObject || (count > 1 && !dmpPage)},
        {{"FrameTopB", "FrameBottomB", "FrameLeftB", "FrameRightB", "FrameAllB", "FrameNoB", "ShadowB"},
         (hasFrame && !IsAnyOf<TqorCustomLineView, TqorShapeView>(first)) || count > 1},
        {{"FrameColorB", "FrameStyleB", "FrameWidthCB"}, frameEnabled},
        {{"FillColorB"}, HasProperty(first, "Color") && !dmpFirst && pageShown && !dmpPage},
        {{"DeleteMI", "SetToGridB", "BringtoFrontMI1", "SendtoBackMI1"}, somethingSelected},
        {{"GroupB", "UngroupB"}, somethingSelected && first != Report},
        {{"CutB", "CopyB"}, somethingSelected || codePage},
        {{"PageSettingsB"}, reportPage && CheckOp(drDontChangePageOptions)},
        {{"DeletePageB"},
         Report && Report->PagesCount() > 2 && pageShown && !dataPage && CheckOp(drDontDeletePage) &&
             !Page()->Ancestor()},
        {{"SaveB"}, Modified() && CheckOp(drDontSaveReport)},
        {{"SelectAllMI1"}, Objects().size() > 2 || codePage},
        {{"EditMI1"}, count == 1 && pageShown},
        {{"ScaleCB", "ZoomToolB", "TextToolB"}, reportPage},
    };
    for (const auto& [names, enabled] : rows)
        for (const char* name : names)
            Enable(*this, name, enabled);
    // The tab-order item is visible only on dialog pages.
    if (auto* tabOrder = Find<TMenuItem>("TabOrderMI"))
        tabOrder->SetVisible(ObjectAs<TqorDialogPage>(Page()));

    // A dot-matrix report has no fonts to choose, only the printer's styles.
    if (auto* fontB = Find<TToolButton>("FontB"))
        fontB->OnClick =
            Report && Report->DotMatrixReport() ? TNotifyEvent([this, fontB](TObject*) {
                // The button's bottom-left corner in screen coordinates.
                const QPoint at = fontB->Widget()->mapToGlobal(QPoint(0, int(fontB->Height())));
                DMPPopup->Popup(float(at.x()), float(at.y()));
            })
                                                : TNotifyEvent(this, &TqorDesignerForm::ToolButtonClick);
    // Only dot-matrix text, lines and pages have a printer style. For anything else dmpMarks is
    // false and every item is unchecked.
    TqorDMPFontStyles dmpStyle;
    bool dmpMarks = true;
    if (auto* dmpMemo = ObjectAs<TqorDMPMemoView>(first))
        dmpStyle = dmpMemo->FontStyle();
    else if (auto* dmpLine = ObjectAs<TqorDMPLineView>(first))
        dmpStyle = dmpLine->FontStyle();
    else if (auto* dmpPageObject = ObjectAs<TqorDMPPage>(first))
        dmpStyle = dmpPageObject->FontStyle();
    else
        dmpMarks = false;
    for (int i = 0; i < int(std::size(DMPItems)); ++i)
        if (auto* item = Find<TMenuItem>(DMPItems[i]))
            item->SetIsChecked(dmpMarks && dmpStyle.Contains(TqorDMPFontStyle(i)));
    // Paste, undo and redo are refreshed right away as well, not only on the next tick.
    TimerTimer();
    FUpdatingControls = was;
}

// Called by the timer and at the end of UpdateControls, so these commands follow clipboard and
// history changes that no selection change reports.
void TqorDesignerForm::TimerTimer() {
    // The clipboard and the undo history also change behind the window's back.
    const bool paste = !Page() || (FClipboard && FClipboard->PasteAvailable());
    // Undo needs more than one entry in the buffer: with a count of 1 both undo commands stay off.
    const bool undo = FUndoBuffer && FUndoBuffer->UndoCount() > 1;
    const bool redo = FUndoBuffer && FUndoBuffer->RedoCount() > 0;
    // RedoB also needs a page shown; RedoMI does not.
    for (const auto& [name, enabled] : {std::pair{"PasteB", paste},
                                        {"PasteMI", paste},
                                        {"PasteMI1", paste},
                                        {"UndoB", undo},
                                        {"UndoMI", undo},
                                        {"RedoB", redo && Page()},
                                        {"RedoMI", redo}})
        Enable(*this, name, enabled);
}
