// The cross-tab dialog's styles: the menu of the style sheet's styles, dressing the cross-tab
// from one, and saving its look as a style of the sheet and its file.
#include "objects/qorCrossEditor.h"

#include "foundation/qorRes.h"
#include "objects/qorCross.h"
#include "objects/qorCross_styles.h"
#include "platform/Interaction.h"
#include "report/qorClass_style.h"

void TqorCrossEditorForm::LoadStyles(const QString& path) {
    FStylesPath = path;
    qorLoadCrossStyleSheet(*FStyleSheet, path);
    CreateStyleMenu();
}

void TqorCrossEditorForm::CreateStyleMenu() {
    for (TMenuItem* entry : std::exchange(FStyleEntries, {}))
        FreeObject(entry);
    // One entry a style, in sheet order, ahead of the save entry.
    for (int i = 0; i < FStyleSheet->Count(); ++i) {
        auto* entry = Construct<TMenuItem>(this);
        entry->SetText(FStyleSheet->Items(i)->Name());
        entry->OnClick = TNotifyEvent([this](TObject* sender) { StyleClick(sender); }, this);
        StylePopup->InsertObject(i, entry);
        FStyleEntries.push_back(entry);
    }
}

void TqorCrossEditorForm::StyleBClick(TObject*) {
    const QPoint at = StyleB->Widget()->mapToGlobal(QPoint(0, int(StyleB->Height())));
    StylePopup->Popup(float(at.x()), float(at.y()));
}

void TqorCrossEditorForm::StyleClick(TObject* sender) {
    auto* entry = ObjectAs<TMenuItem>(sender);
    if (!entry || !FCross) return;
    if (const TqorStyles* style = FStyleSheet->Find(entry->Text())) FCross->ApplyStyle(*style);
    RepaintPreview();
}

void TqorCrossEditorForm::SaveStyleMIClick(TObject*) {
    if (!FCross) return;
    QString name;
    if (!InputQuery(qorGet(4313), qorResources()->Get(QStringLiteral("crStName")), name)) return;
    if (qorSaveCrossStyle(*FStyleSheet, *FCross, name, FStylesPath)) CreateStyleMenu();
}
