// The memo dialog.
#include "designer/qorEditMemo.h"

#include "designer/qorEditDialog.h"
#include "designer/qorEditFormat.h"
#include "designer/qorEditHilite.h"
#include "designer/qorEditSysMemo.h"
#include "foundation/qorRes.h"
#include "platform/Fonts.h"
#include "platform/Formatting.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

void TqorMemoEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorMemoEditorForm");
}

// TabControl fills the form above Panel1, and the toolbar sits on the text tab only. The text box
// itself is made by FormShow, not here.
TqorMemoEditorForm::TqorMemoEditorForm(TComponent* owner)
    : TPublished(owner), TabControl(qorNewControl<TTabControl>(this, this, u"TabControl")),
      TextTS(qorNewControl<TTabItem>(this, TabControl, u"TextTS")),
      FormatTS(qorNewControl<TTabItem>(this, TabControl, u"FormatTS")),
      HighlightTS(qorNewControl<TTabItem>(this, TabControl, u"HighlightTS")),
      ToolBar(qorNewControl<TToolBar>(this, TextTS, u"ToolBar")),
      ExprB(qorNewControl<TSpeedButton>(this, ToolBar, u"ExprB", 2, 2, 80, 26)),
      AggregateB(qorNewControl<TSpeedButton>(this, ToolBar, u"AggregateB", 84, 2, 80, 26)),
      LocalFormatB(qorNewControl<TSpeedButton>(this, ToolBar, u"LocalFormatB", 166, 2, 80, 26)),
      WordWrapB(qorNewControl<TSpeedButton>(this, ToolBar, u"WordWrapB", 254, 2, 80, 26)),
      Panel1(qorNewControl<TPanel>(this, this, u"Panel1")), OkB(qorNewControl<TButton>(this, Panel1, u"OkB")),
      CancelB(qorNewControl<TButton>(this, Panel1, u"CancelB")) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 380);
    Panel1->SetHeight(36);
    Panel1->SetAlign(alBottom);
    qorPlaceOkCancel(Panel1, OkB, CancelB, 412, 6);
    OkB->SetDefault(false); // Enter breaks the text's line
    TabControl->SetAlign(alClient);
    TabControl->SetTabIndex(0);
    ToolBar->SetHeight(30);
    ToolBar->SetAlign(alTop);
    // WordWrapB toggles, so its pressed state is what WordWrapBClick copies to the text box.
    WordWrapB->SetStaysPressed(true);

    // Each toolbar button maps to a member function. The lambda copies the pointer through an
    // init-capture because a structured binding cannot be captured directly before C++20.
    const std::pair<TSpeedButton*, void (TqorMemoEditorForm::*)()> actions[] = {
        {ExprB, &TqorMemoEditorForm::ExprBClick},
        {AggregateB, &TqorMemoEditorForm::AggregateBClick},
        {LocalFormatB, &TqorMemoEditorForm::LocalFormatBClick},
        {WordWrapB, &TqorMemoEditorForm::WordWrapBClick}};
    for (const auto& [button, action] : actions)
        button->OnClick = TNotifyEvent([this, action = action](TObject*) { (this->*action)(); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // Closing always runs FormClose, which also tears down the hosted format and highlight
    // editors.
    OnClose = TCloseEvent([this](TObject*, TCloseAction&) { FormClose(); }, this);

    SetCaption(qorGet(3900));
    qorSetTexts({{TextTS, 3905}, {FormatTS, 3906}, {HighlightTS, 3907}});
    qorSetTexts({{ExprB, 3901}, {AggregateB, 3902}, {LocalFormatB, 3903}, {WordWrapB, 3904}}, true);
}

TqorMemoEditorForm::~TqorMemoEditorForm() = default;

void TqorMemoEditorForm::FormShow() {
    // The text box is made only on the first call; later calls reuse it and only refresh its font
    // and text.
    if (!Memo) {
        Memo = qorNewControl<TMemo>(this, TextTS, u"Memo");
        Memo->SetAlign(alClient);
        Memo->SetTabOrder(1);
        Memo->OnKeyDown = TKeyEvent(
            [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { MemoKeyDown(key, shift); }, this);
    }
    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    // The format and highlight editors are rebuilt on each call, and reset destroys any previous
    // ones. Their owner is the designer, or null when the owner is not one.
    FFormat.reset(Construct<TqorFormatEditorForm>(designer));
    // The editor works on a copy of the object's display format; the object changes only in
    // FormClose on OK.
    if (FMemoView) FFormat->Format()->Assign(FMemoView->DisplayFormat());
    FFormat->HostControls(FormatTS);
    FHighlight.reset(Construct<TqorHighlightEditorForm>(designer));
    // This must come before HostControls, which runs the highlight editor's FormShow, and that
    // reads the memo view.
    FHighlight->SetMemoView(FMemoView);
    FHighlight->HostControls(HighlightTS);
    // Font sizes are points, as the page shows them at 100 %; the editor's font is in pixels.
    if (designer && designer->UseObjectFont && FMemoView) {
        FMemoView->Font()->AssignToFont(Memo->Font());
        Memo->Font()->SetSize(float(PointsToPixels(FMemoView->Font()->Size())));
    } else {
        // The memo-editor font of the designer options; Arial 10 until one is chosen.
        const bool named = designer && !designer->MemoFontName.isEmpty();
        const bool sized = designer && designer->MemoFontSize > 0;
        Memo->Font()->SetFamily(named ? designer->MemoFontName : QStringLiteral("Arial"));
        Memo->Font()->SetSize(float(PointsToPixels(sized ? designer->MemoFontSize : 10)));
    }
    // Without a memo view the text box starts empty.
    Memo->SetText(FMemoView ? FMemoView->Text() : QString());
    Memo->SetFocus();
}

QString TqorMemoEditorForm::DelimitedExpression(const QString& expression, const QString& delimiters) {
    // Delimiters take the form "opening,closing", so "[,]" gives "[" and "]". With no comma the
    // whole string opens and nothing closes, so "<Page>" with "[" gives "[Page".
    const qsizetype comma = delimiters.indexOf(u',');
    const QString opening = comma < 0 ? delimiters : delimiters.left(comma);
    const QString closing = comma < 0 ? QString() : delimiters.mid(comma + 1);
    QString inner = expression;
    // A lone data tree reference loses its angle brackets; "<a> + <b>" keeps them.
    if (inner.startsWith(u'<') && inner.endsWith(u'>') && inner.count(u'<') == 1)
        inner = inner.mid(1, inner.size() - 2);
    return opening + inner + closing;
}

void TqorMemoEditorForm::ExprBClick() {
    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    if (!designer || !FMemoView) return;
    const QString expression = designer->InsertExpression(QString());
    // An empty answer from the expression editor inserts nothing.
    if (expression.isEmpty()) return;
    qorInsertIntoMemo(Memo, DelimitedExpression(expression, FMemoView->ExpressionDelimiters()));
}

void TqorMemoEditorForm::AggregateBClick() {
    // The system text dialog is limited to aggregates and is freed when dialog leaves scope; its
    // text is inserted only on OK.
    TObjectPtr<TqorSysMemoEditorForm> dialog(Construct<TqorSysMemoEditorForm>(Owner()));
    dialog->SetAggregateOnly(true);
    if (qorShowModal(*dialog) == mrOk) qorInsertIntoMemo(Memo, dialog->Text());
}

QString TqorMemoEditorForm::FormatTag(const TqorFormat& format) {
    switch (format.Kind()) {
    case fkNumeric: {
        // An empty separator in the format falls back to the locale's decimal separator.
        const QString separator = format.DecimalSeparator().isEmpty()
                                      ? QString(FormatSettings().DecimalSeparator)
                                      : format.DecimalSeparator();
        QString pattern = format.FormatStr();
        // Every comma, minus and dot in the pattern becomes the separator: "%2.2f" with separator
        // "," gives "%2,2f" and the tag " #n%2,2f".
        for (const QChar c : {u',', u'-', u'.'})
            pattern.replace(c, separator);
        return QStringLiteral(" #n") + pattern;
    }
    case fkDateTime:
        // Date-time and boolean patterns are appended unchanged after their own marker.
        return QStringLiteral(" #d") + format.FormatStr();
    case fkBoolean:
        return QStringLiteral(" #b") + format.FormatStr();
    // The text kind adds no tag, and LocalFormatBClick then inserts nothing.
    case fkText:
        break;
    }
    return QString();
}

void TqorMemoEditorForm::LocalFormatBClick() {
    TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(Owner()));
    // The standalone format dialog is filled from its own state before it is shown.
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return;
    const QString tag = FormatTag(*dialog->Format());
    if (tag.isEmpty()) return;
    // Lines are joined with newlines so SelStart indexes the same text the caret moves through.
    const QString text = Memo->Lines()->ToStringList().join(u'\n');
    int caret = Memo->SelStart();
    // The tag belongs inside the expression the caret has just passed.
    if (caret > 0 && text.at(caret - 1) == u']') --caret;
    Memo->SetSelStart(caret);
    qorInsertIntoMemo(Memo, tag);
}

void TqorMemoEditorForm::WordWrapBClick() {
    Memo->SetWordWrap(WordWrapB->IsPressed());
}

void TqorMemoEditorForm::MemoKeyDown(uint16_t& key, TShiftState shift) {
    if (key == 'A' && shift.Contains(ssCtrl)) {
        Memo->SelectAll();
        // Setting key to 0 consumes Ctrl+A so qorDialogKey does not also act on it.
        key = 0;
        return;
    }
    qorDialogKey(this, key, shift);
}

void TqorMemoEditorForm::FormClose() {
    // The text is kept on any close, OK or not; the caller decides whether to use it.
    if (Memo) FText = Memo->Text();
    if (FFormat) {
        // The hosted controls are handed back before the format is read and the editor is
        // destroyed.
        FFormat->UnhostControls();
        if (ModalResult() == mrOk && FMemoView) FMemoView->SetDisplayFormat(FFormat->Format());
        FFormat.reset();
    }
    if (FHighlight) {
        // The highlight editor gets this dialog's result and writes the highlight only on OK. Both
        // editors are null after the first close, so a repeated FormClose only rereads the text.
        FHighlight->UnhostControls(ModalResult());
        FHighlight.reset();
    }
}
