// The display format dialog.
#include "designer/qorEditFormat.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"

namespace {

// The category of each format kind, in kind order.
constexpr const char* CategoryKeys[] = {"fkText", "fkNumber", "fkDateTime", "fkBoolean"};
// Index of "fkNumber" in CategoryKeys; the separator controls are enabled only for this category.
constexpr int NumberCategory = 1;
// Sample keys are tried with the suffixes 1 to MaxSamples, for example "fkNumber1" to
// "fkNumber10".
constexpr int MaxSamples = 10;

// The format string of a sample ("1234.50;%2.2f" gives "%2.2f").
QString SampleFormat(const QString& sample) {
    // Splits at the first semicolon: "1234.50;%2.2f" has it at index 7, so mid(8) gives "%2.2f";
    // text with no semicolon gives an empty string.
    const qsizetype semicolon = sample.indexOf(u';');
    return semicolon < 0 ? QString() : sample.mid(semicolon + 1);
}

} // namespace

void TqorFormatEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorFormatEditorForm");
}

TqorFormatEditorForm::TqorFormatEditorForm(TComponent* owner)
    : TPublished(owner), CategoryL(qorNewControl<TGroupBox>(this, this, u"CategoryL", 8, 8, 150, 200)),
      CategoryLB(qorNewControl<TListBox>(this, CategoryL, u"CategoryLB", 8, 20, 134, 172)),
      FormatL(qorNewControl<TGroupBox>(this, this, u"FormatL", 166, 8, 230, 200)),
      FormatLB(qorNewControl<TListBox>(this, FormatL, u"FormatLB", 8, 20, 214, 172)),
      GroupBox1(qorNewControl<TGroupBox>(this, this, u"GroupBox1", 8, 212, 388, 60)),
      FormatStrL(qorNewControl<TLabel>(this, GroupBox1, u"FormatStrL", 8, 10, 180, 18)),
      SeparatorL(qorNewControl<TLabel>(this, GroupBox1, u"SeparatorL", 220, 10, 160, 18)),
      FormatE(qorNewControl<TEdit>(this, GroupBox1, u"FormatE", 8, 30, 200, 22)),
      SeparatorE(qorNewControl<TEdit>(this, GroupBox1, u"SeparatorE", 220, 30, 40, 22)),
      OkB(qorNewControl<TButton>(this, this, u"OkB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")), FFormat(Construct<TqorFormat>()) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 404, 316);
    qorPlaceOkCancel(this, OkB, CancelB, 396, 282);
    SeparatorE->SetText(QStringLiteral(","));
    // FUpdating suppresses the handlers while FormShow and CategoryLBClick refill the lists from
    // code.
    CategoryLB->OnChange = TNotifyEvent(
        [this](TObject*) {
            if (!FUpdating) CategoryLBClick();
        },
        this);
    FormatLB->OnChange = TNotifyEvent(
        [this](TObject*) {
            if (!FUpdating) FormatLBClick();
        },
        this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // Every close writes the controls back into FFormat, whatever the modal result.
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormHide(); }, this);

    SetCaption(qorGet(4500));
    qorSetTexts({{CategoryL, 4501}, {FormatL, 4502}, {FormatStrL, 4503}, {SeparatorL, 4504}});
}

TqorFormatEditorForm::~TqorFormatEditorForm() = default;

void TqorFormatEditorForm::FormShow() {
    // FUpdating stays set while the lists are filled, so their OnChange handlers do nothing until
    // the end of this method.
    FUpdating = true;
    TStrings* categories = CategoryLB->Items();
    categories->Clear();
    for (const char* key : CategoryKeys)
        categories->Add(qorResources()->Get(QString::fromLatin1(key)));
    // The format kind is used directly as the list index, so the kind order must match
    // CategoryKeys.
    CategoryLB->SetItemIndex(FFormat->Kind());
    // Called directly because the OnChange handler is muted while FUpdating is set.
    CategoryLBClick();
    // The loop keeps the last sample whose format equals the current one; a custom format string
    // matches none, leaving -1, which means no selection.
    int sample = -1;
    for (int i = 0; i < FormatLB->Items()->Count(); ++i)
        if (SampleFormat(FormatLB->Items()->Strings(i)) == FFormat->FormatStr()) sample = i;
    FormatLB->SetItemIndex(sample);
    // Set after the sample selection so the exact stored string is shown, not one rebuilt from a
    // sample.
    FormatE->SetText(FFormat->FormatStr());
    SeparatorE->SetText(FFormat->DecimalSeparator());
    FUpdating = false;
}

void TqorFormatEditorForm::FormHide() {
    // With no category picked, the index is -1, which std::max turns into 0, the text kind.
    FFormat->SetKind(TqorFormatKind(std::max(CategoryLB->ItemIndex(), 0)));
    FFormat->SetFormatStr(FormatE->Text());
    // Keeps only the first character typed; an empty box gives an empty separator.
    FFormat->SetDecimalSeparator(SeparatorE->Text().left(1));
}

void TqorFormatEditorForm::HostControls(TFmxObject* host) {
    for (TControl* box : {static_cast<TControl*>(CategoryL), static_cast<TControl*>(FormatL),
                          static_cast<TControl*>(GroupBox1)})
        box->SetParent(host);
    // The boxes are filled only after they move onto the host, so the host tab shows the current
    // format.
    FormShow();
}

void TqorFormatEditorForm::CategoryLBClick() {
    // std::exchange keeps the earlier flag value, so when FormShow calls this, FUpdating is still
    // true on return.
    const bool updating = std::exchange(FUpdating, true);
    TStrings* samples = FormatLB->Items();
    samples->Clear();
    const int category = CategoryLB->ItemIndex();
    SeparatorE->SetEnabled(category == NumberCategory);
    SeparatorL->SetEnabled(category == NumberCategory);
    // Category 0 (text) lists no samples, and a category of -1 or beyond the table lists none
    // either.
    if (category > 0 && category < int(std::size(CategoryKeys))) {
        const QString key = QString::fromLatin1(CategoryKeys[category]);
        for (int i = 1; i <= MaxSamples; ++i) {
            // A missing key comes back as the key itself.
            const QString text = qorResources()->Get(key + QString::number(i));
            // Keys the resources lack come back as text containing "fk" and are skipped, so only
            // the samples a language file defines appear.
            if (!text.contains(QStringLiteral("fk"))) samples->Add(text);
        }
    }
    // Restores the caller's flag rather than clearing it.
    FUpdating = updating;
}

void TqorFormatEditorForm::FormatLBClick() {
    const int index = FormatLB->ItemIndex();
    // With no sample picked (index -1), the format box is left as typed.
    if (index >= 0) FormatE->SetText(SampleFormat(FormatLB->Items()->Strings(index)));
}
