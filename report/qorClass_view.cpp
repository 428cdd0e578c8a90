// TqorView: class table, properties, data binding, prepared-object attributes.
#include "report/qorClass.h"

#include "foundation/qorXML.h"
#include "platform/Formatting.h"
#include "report/qorClass_dataset.h"

#include <algorithm>

template <>
const TTypeInfo* TypeInfoOf<TqorShiftMode>() {
    // The names follow the enum's declaration order, so each position is that mode's value.
    return EnumTypeInfo<TqorShiftMode>("TqorShiftMode", {"smDontShift", "smAlways", "smWhenOverlapped"});
}

const TTypeInfo* qorNotifyEventTypeInfo() {
    // This static local is built once on first call, so the returned pointer stays valid for the
    // rest of the program.
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorNotifyEvent"), tkUString);
    return &info;
}

const TTypeInfo* qorPreviewClickEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorPreviewClickEvent"), tkUString);
    return &info;
}

void TqorView::DeclareClass(TDeclare& c) {
    c.Name("TqorView");
    c.Property("Align", &TqorView::Align, &TqorView::SetAlign).Default(baNone);
    // Declared defaults match the field initialisers (Printable true, ShiftMode smAlways, ShowHint
    // false), so unchanged values are not stored.
    c.Property("Printable", &TqorView::Printable, &TqorView::SetPrintable).Default(true);
    c.Property("ShiftMode", &TqorView::ShiftMode, &TqorView::SetShiftMode).Default(smAlways);
    c.Property("Left", &TqorComponent::Left, &TqorComponent::SetLeft);
    c.Property("Top", &TqorComponent::Top, &TqorComponent::SetTop);
    c.Property("Width", &TqorComponent::Width, &TqorComponent::SetWidth);
    c.Property("Height", &TqorComponent::Height, &TqorComponent::SetHeight);
    c.Property("GroupIndex", &TqorComponent::GroupIndex, &TqorComponent::SetGroupIndex).Default(0);
    c.Property("Restrictions", &TqorComponent::Restrictions, &TqorComponent::SetRestrictions).Default({});
    c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible).Default(true);
    // The event properties hold strings, through qorNotifyEventTypeInfo and
    // qorPreviewClickEventTypeInfo. The same name serves as both getter and setter.
    c.Property("OnAfterData", &TqorReportComponent::OnAfterData, &TqorReportComponent::OnAfterData)
        .Type(qorNotifyEventTypeInfo());
    c.Property("OnAfterPrint", &TqorReportComponent::OnAfterPrint, &TqorReportComponent::OnAfterPrint)
        .Type(qorNotifyEventTypeInfo());
    c.Property("OnBeforePrint", &TqorReportComponent::OnBeforePrint, &TqorReportComponent::OnBeforePrint)
        .Type(qorNotifyEventTypeInfo());
    c.Property("OnPreviewClick", &TqorReportComponent::OnPreviewClick, &TqorReportComponent::OnPreviewClick)
        .Type(qorPreviewClickEventTypeInfo());
    c.Property("OnPreviewDblClick", &TqorReportComponent::OnPreviewDblClick,
               &TqorReportComponent::OnPreviewDblClick)
        .Type(qorPreviewClickEventTypeInfo());
    c.Property("Hint", &TqorView::Hint, &TqorView::SetHint);
    c.Property("ShowHint", &TqorView::ShowHint, &TqorView::SetShowHint).Default(false);
    // Always stored: the property has no declared default.
    c.Property("BrushStyle", &TqorView::BrushStyle, &TqorView::SetBrushStyle);
}

TqorView::TqorView(TComponent* owner) : TPublished(owner), FFrame(Construct<TqorFrame>()) {
    // Text, picture and line objects inherit csDefaultDiff from here; TqorShapeView removes it.
    SetqoComponentStyle(qoComponentStyle() + TqorComponentStyle{csDefaultDiff});
}

TqorView::~TqorView() = default;

// ---- data binding

void TqorView::BindDataSet(TqorDataSet* value) {
    // Rebinding the same dataset is a no-op, so its free notification is not dropped and re-added.
    if (value == FDataSet) return;
    // The dataset may belong to a form or data module, not to this report.
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = value;
    // Registers this view so that Notification clears FDataSet when the dataset is freed.
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TqorView::SetDataSet(TqorDataSet* value) {
    BindDataSet(value);
    // Binding nullptr clears the stored name too.
    FDataSetName = FDataSet ? FDataSet->UserName() : QString();
}

QString TqorView::DataSetName() const {
    // A bound dataset's current user name wins, so renaming the dataset shows here. The stored
    // name is only a fallback.
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqorView::SetDataSetName(const QString& value) {
    FDataSetName = value;
    // If the lookup gives nullptr, DataSetName still returns value from FDataSetName.
    BindDataSet(FindDataSet(FDataSet, value));
}

void TqorView::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Only the pointer is cleared. FDataSetName keeps the name last stored, which DataSetName then
    // returns.
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

QString qorExpandDelimited(const QString& text, QStringView open, QStringView close,
                           const std::function<QString(const QString&)>& evaluate) {
    // The result is built piece by piece: a value is never searched for expressions again.
    QString out;
    int copied = 0;
    int i = 0;
    for (;;) {
        // The next opening delimiter; the last character when there is none.
        if (i < text.size() - 1) {
            const qsizetype at = text.indexOf(open, i);
            // Without a further opener, i moves to the last character, so the call below finds no
            // expression and the remaining text is appended.
            i = static_cast<int>(at < 0 ? text.size() - 1 : std::min(at, text.size() - 1));
        }
        // Worked example: for "a[x]b" with "[" and "]", the opener is at 1, so "a" and
        // evaluate("x") are appended. The scan resumes at 4, finds nothing, and appends "b".
        int j = i;
        const QString inner = qorGetBrackedVariableW(text, open, close, i, j);
        if (i == j) {
            // Text with no expression at all is returned as it is, without copying.
            if (copied == 0) return text;
            out += QStringView(text).sliced(copied);
            return out;
        }
        const QString value = evaluate(inner);
        // This adds the plain text between the end of the previous expression and this opener.
        out += QStringView(text).sliced(copied, i - copied);
        out += value;
        copied = i = j + 1;
    }
}

// ---- prepared objects

QString TqorView::Diff(TqorComponent* component) {
    QString out = inherited::Diff(component);
    auto* view = ObjectAs<TqorView>(component);
    // When the other component is not a view, only the base class's differences are returned.
    if (!view) return out;
    if (FAlign != view->FAlign) qorAppendDiff(out, u"Align", QString::number(FAlign));
    if (FColor != view->FColor) qorAppendDiff(out, u"Color", qorColorDiff(FColor));
    // The frame's Diff is always appended, because it compares its own attributes and adds only
    // those that differ.
    out += FFrame->Diff(view->Frame());
    if (FCursor != view->FCursor) qorAppendDiff(out, u"Cursor", QString::number(FCursor));
    if (FPrintable != view->FPrintable) qorAppendDiff(out, u"Printable", qorBoolDiff(FPrintable));
    if (FTagStr != view->FTagStr) qorAppendDiff(out, u"TagStr", qorStrToXML(FTagStr));
    if (FURL != view->FURL) qorAppendDiff(out, u"URL", qorStrToXML(FURL));
    return out;
}

void qorViewClassesInitialize() {
    // This registers fourteen classes, including the style item and the style set; TqorStyleSheet
    // is not among them.
    RegisterClasses({TqorFrameLine::StaticClass(), TqorFrame::StaticClass(), TqorHighlight::StaticClass(),
                     TqorFormat::StaticClass(), TqorView::StaticClass(), TqorStretcheable::StaticClass(),
                     TqorShapeView::StaticClass(), TqorCustomMemoView::StaticClass(),
                     TqorMemoView::StaticClass(), TqorSysMemoView::StaticClass(), TqorLineView::StaticClass(),
                     TqorPictureView::StaticClass(), TqorStyleItem::StaticClass(),
                     TqorStyles::StaticClass()});
}
