// Property editors with dialogs and value lists.
#include "designer/qorDesgnEditors_values.h"

#include "designer/qorDesgn.h"
#include "designer/qorEditFrame.h"
#include "designer/qorEditPicture.h"
#include "designer/qorEditStrings.h"
#include "engine/qorPictureCache.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/Strings.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_picture.h"
#include "report/qorClass_report.h"
#include "report/qorClass_style.h"
#include "report/qorModalForm.h"
#include "report/qorPrinter.h"

namespace {

// The class-typed value of the property of edited object `index`.
template <class T>
T* ObjectValue(const TqorPropertyEditor& editor, int index = 0) {
    // Reads the object-typed property of edited object `index`; the result is null when the value
    // is not a T.
    return ObjectAs<T>(GetObjectProp(editor.GetComponent(index), editor.GetPropInfo(index)));
}

TqorReport* ReportOf(const TqorPropertyEditor& editor) {
    // Null when there is no designer or the designer has no report.
    return editor.Designer() ? editor.Designer()->Report : nullptr;
}

// A text object bound to a field shows that field: [Customers."Company"].
void BindTextToField(TPersistent* object) {
    auto* memo = ObjectAs<TqorCustomMemoView>(object);
    // Objects that are not text objects, or not bound to a field, keep their text.
    if (!memo || !memo->IsDataField()) return;
    // The text is built from the dataset's user name, the name the report shows for it.
    memo->SetText(QStringLiteral("[") + memo->DataSet()->UserName() + QStringLiteral(".\"") +
                  memo->DataField() + QStringLiteral("\"]"));
}

} // namespace

// ---- frame

void TqorFrameProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorFrameProperty");
}

bool TqorFrameProperty::Edit() {
    TqorFrame* frame = ObjectValue<TqorFrame>(*this);
    if (!frame) return false;
    TObjectPtr<TqorFrameEditorForm> dialog(Construct<TqorFrameEditorForm>(Designer()));
    // The dialog edits a copy; the objects' frames stay untouched unless the dialog closes with
    // OK.
    dialog->Frame()->Assign(frame);
    if (qorShowModal(*dialog) != mrOk) return false;
    // The edited frame is assigned to every edited object's frame, including the first; a null
    // frame is skipped.
    for (int i = 0; i < ComponentCount(); ++i)
        if (TqorFrame* edited = ObjectValue<TqorFrame>(*this, i)) edited->Assign(dialog->Frame());
    return true;
}

// ---- pictures

void TqorPictureProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorPictureProperty");
}

QString TqorPictureProperty::GetValue() {
    TBitmap* bitmap = ObjectValue<TBitmap>(*this);
    // "Not assigned" is shown for a missing or empty bitmap, and a generic picture caption
    // otherwise.
    return qorResources()->Get(!bitmap || bitmap->IsEmpty() ? QStringLiteral("prNotAssigned")
                                                            : QStringLiteral("prPict"));
}

bool TqorPictureProperty::Edit() {
    TBitmap* bitmap = ObjectValue<TBitmap>(*this);
    if (!bitmap) return false;
    TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(Designer()));
    dialog->Image->SetBitmap(bitmap);
    if (qorShowModal(*dialog) != mrOk) return false;
    TBitmap* picture = dialog->Image->Bitmap();
    // Each writable edited object gets the dialog's bitmap and is then offered to the designer's
    // picture cache.
    ForEachWritable([&](TPersistent* object, const TPropInfo* prop) {
        SetObjectProp(object, prop, picture);
        qorCacheDesignedPicture(Designer(), object);
    });
    return true;
}

void qorCacheDesignedPicture(TqorCustomDesigner* designer, TPersistent* object) {
    auto* form = ObjectAs<TqorDesignerForm>(designer);
    auto* view = ObjectAs<TqorPictureView>(object);
    // Only a picture view in a TqorDesignerForm that has a picture cache is added; otherwise
    // nothing happens.
    if (view && form && form->PictureCache()) form->PictureCache()->AddPicture(view);
}

void TqorBitmapProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorBitmapProperty");
}

QString TqorBitmapProperty::GetValue() {
    // The same caption is shown whatever the bitmap holds.
    return qorResources()->Get(QStringLiteral("prPict"));
}

// ---- strings

void TqorStringsProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorStringsProperty");
}

bool TqorStringsProperty::Edit() {
    TStrings* strings = ObjectValue<TStrings>(*this);
    if (!strings) return false;
    TObjectPtr<TqorStringsEditorForm> dialog(Construct<TqorStringsEditorForm>(Designer()));
    dialog->Memo->SetLines(strings);
    if (qorShowModal(*dialog) != mrOk) return false;
    // The lines are replaced only after OK, through Assign on the property's own list.
    strings->Assign(dialog->Memo->Lines());
    return true;
}

// ---- datasets and fields

void TqorDataSetProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorDataSetProperty");
}

QString TqorDataSetProperty::GetValue() {
    TqorReport* report = ReportOf(*this);
    TqorDataSet* dataSet = ObjectValue<TqorDataSet>(*this);
    // Without a report or an assigned dataset, the inspector shows "not assigned"; otherwise it
    // shows the report's alias.
    if (!report || !dataSet) return qorResources()->Get(QStringLiteral("prNotAssigned"));
    return report->GetAlias(dataSet);
}

void TqorDataSetProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    TqorReport* report = ReportOf(*this);
    if (!report) return;
    TObjectPtr<TStringList> list(Construct<TStringList>());
    report->GetDataSetList(list.get());
    // A dataset is never its own master.
    auto* self = ObjectAs<TqorDataSet>(GetComponent(0));
    // Names are compared by user name. When the first edited object is not a dataset, every
    // dataset is listed.
    for (int i = 0; i < list->Count(); ++i)
        if (!self || list->Strings(i) != self->UserName()) GetStrProc(list->Strings(i));
}

void TqorDataSetProperty::SetValue(const QString& value) {
    TqorDataSet* dataSet = nullptr;
    // An empty value writes null to every writable object. An unknown name goes to InvalidValue
    // before anything is written.
    if (!value.isEmpty()) {
        TqorReport* report = ReportOf(*this);
        dataSet = report ? report->GetDataset(value) : nullptr;
        if (!dataSet) InvalidValue();
    }
    ForEachWritable(
        [dataSet](TPersistent* object, const TPropInfo* prop) { SetObjectProp(object, prop, dataSet); });
    // Only the first edited object's text is rebuilt from the new dataset.
    BindTextToField(GetComponent(0));
}

void TqorDataFieldProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorDataFieldProperty");
}

QString TqorDataFieldProperty::GetValue() {
    return GetStrValue();
}

// The field names come from the first edited view's dataset. Without a view or a dataset, only the
// base list remains.
void TqorDataFieldProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    auto* view = ObjectAs<TqorView>(GetComponent(0));
    if (view && view->DataSet()) view->DataSet()->GetFieldList(Values());
}

void TqorDataFieldProperty::SetValue(const QString& value) {
    // The field is stored first, so BindTextToField builds the text from the new field.
    SetStrValue(value);
    BindTextToField(GetComponent(0));
}

// ---- enumerations drawn by the inspector

void TqorBrushProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorBrushProperty");
}

void TqorFrameStyleProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorFrameStyleProperty");
}

// ---- lists

void TqorStyleProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorStyleProperty");
}

void TqorStyleProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    // The style names come from the report; without a report only the base list remains.
    if (TqorReport* report = ReportOf(*this)) report->Styles()->GetList(Values());
}

void TqorPrinterProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorPrinterProperty");
}

void TqorPrinterProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    // The default entry is listed first, then every installed printer in the registry's order.
    GetStrProc(qorResources()->Get(QStringLiteral("prDefault")));
    for (int i = 0; i < qorPrinters()->Count(); ++i)
        GetStrProc(qorPrinters()->GetItem(i)->Name());
}

void TqorPaperProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorPaperProperty");
}

QString TqorPaperProperty::GetValue() {
    TqorCustomPrinter* printer = qorPrinters()->Printer();
    if (!printer) return TqorIntegerProperty::GetValue();
    // The stored paper number is looked up first; an unknown number falls back to the custom
    // paper's entry. If neither is found, or there is no printer, the plain number is shown.
    int index = printer->PaperIndex(GetOrdValue());
    if (index < 0) index = printer->PaperIndex(qorCustomPaper);
    return index < 0 ? TqorIntegerProperty::GetValue() : printer->Papers().at(index).Name;
}

void TqorPaperProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    if (TqorCustomPrinter* printer = qorPrinters()->Printer())
        for (const TqorPrinterItem& paper : printer->Papers())
            GetStrProc(paper.Name);
}

void TqorPaperProperty::SetValue(const QString& value) {
    // The name is turned into the printer's paper number. Without a current printer the value
    // stays as it was.
    if (TqorCustomPrinter* printer = qorPrinters()->Printer()) SetOrdValue(printer->PaperNameToNumber(value));
}
