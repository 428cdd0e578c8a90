// The settings dialog of the image exports, and the filters' ShowModal over it.
#include "engine/qorExportImage.h"

#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "report/qorModalForm.h"

void TqorIMGExportDialog::DeclareClass(TDeclare& c) {
    c.Name("TqorIMGExportDialog");
}

// Each control is made through qorMakeExportControl with the dialog as owner and either the dialog
// or GroupBox1 as parent. The positions of the inner controls are therefore relative to the group
// box.
TqorIMGExportDialog::TqorIMGExportDialog(TComponent* owner)
    : TPublished(owner, QStringLiteral("OK"), QStringLiteral("Cancel")), OK(OkButton()),
      Cancel(CancelButton()),
      SeparateCB(qorMakeExportControl<TCheckBox>(this, this, QStringLiteral("SeparateCB"))),
      GroupBox1(qorMakeExportControl<TGroupBox>(this, this, QStringLiteral("GroupBox1"))),
      CropPage(qorMakeExportControl<TCheckBox>(this, GroupBox1, QStringLiteral("CropPage"))),
      Label2(qorMakeExportControl<TLabel>(this, GroupBox1, QStringLiteral("Label2"))),
      Quality(qorMakeExportControl<TEdit>(this, GroupBox1, QStringLiteral("Quality"))),
      Label1(qorMakeExportControl<TLabel>(this, GroupBox1, QStringLiteral("Label1"))),
      Resolution(qorMakeExportControl<TEdit>(this, GroupBox1, QStringLiteral("Resolution"))),
      Mono(qorMakeExportControl<TCheckBox>(this, GroupBox1, QStringLiteral("Mono"))) {
    SeparateCB->SetBounds(16, OptionsTop, FormWidth - 32, 19);
    GroupBox1->SetBounds(8, OptionsTop + 24, FormWidth - 16, 100);
    CropPage->SetBounds(12, 18, FormWidth - 40, 19);
    Label2->SetBounds(12, 44, 160, 19);
    Quality->SetBounds(180, 42, 60, 21);
    Quality->SetText(QStringLiteral("100"));
    Label1->SetBounds(12, 70, 160, 19);
    Resolution->SetBounds(180, 68, 60, 21);
    Resolution->SetText(QStringLiteral("96"));
    Mono->SetBounds(12, 94, 160, 19);
    // Mono is laid out, captioned and filled by ShowModal, but it stays hidden.
    Mono->SetVisible(false);
    // OptionsTop + 128 lies four units below the group box's bottom at OptionsTop + 124.
    FinishLayout(OptionsTop + 128);
    // Captions are set here, so they are present before ShowModal fills in the values.
    FormCreate(this);
}

void TqorIMGExportDialog::FormCreate(TObject*) {
    SetCaption(qorGet(8600));
    SeparateCB->SetText(qorGet(8604));
    GroupBox1->SetText(qorGet(8601));
    CropPage->SetText(qorGet(8605));
    Label2->SetText(qorGet(8602));
    Label1->SetText(qorGet(8603));
    Mono->SetText(qorGet(8606));
}

void TqorIMGExportDialog::SetFilter(TqorCustomImageExport& filter) {
    SaveDialog1->Filter = filter.FilterDesc;
    SaveDialog1->DefaultExt = filter.DefaultExt;
}

TModalResult TqorCustomImageExport::ShowModal() {
    TObjectPtr<TqorIMGExportDialog> dialog(Construct<TqorIMGExportDialog>());
    dialog->SetFilter(*this);
    dialog->Quality->SetText(QString::number(JPEGQuality));
    dialog->CropPage->SetIsChecked(CropImages);
    dialog->Mono->SetIsChecked(Monochrome);
    dialog->Resolution->SetText(QString::number(Resolution));
    // Quality is editable only for JPEG filters and their descendants, and Mono is disabled for
    // GIF.
    dialog->Quality->SetEnabled(InheritsFrom(TqorJPEGExport::StaticClass()));
    dialog->Mono->SetEnabled(!InheritsFrom(TqorGIFExport::StaticClass()));
    // A slave export always writes one picture, as Start enforces, so the choice is forced off and
    // hidden.
    if (SlaveExport) {
        dialog->SeparateCB->SetIsChecked(false);
        dialog->SeparateCB->SetVisible(false);
    } else {
        dialog->SeparateCB->SetIsChecked(SeparateFiles);
    }
    dialog->LoadFilter(*this);
    TModalResult result = qorShowModal(*dialog);
    // Values are read back only on OK; cancelling leaves the filter unchanged.
    if (result == mrOk) {
        JPEGQuality = StrToInt(dialog->Quality->Text());
        CropImages = dialog->CropPage->IsChecked();
        Monochrome = dialog->Mono->IsChecked();
        const int resolution = StrToInt(dialog->Resolution->Text());
        // A resolution below 1 throws EConvertError out of ShowModal instead of returning. Start
        // applies the same lower bound.
        if (resolution < 1)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid resolution").arg(dialog->Resolution->Text()));
        Resolution = resolution;
        SeparateFiles = dialog->SeparateCB->IsChecked();
        dialog->ApplyPageRange(*this);
        // Declining the file name turns OK into a cancel, after the settings above are already
        // stored.
        if (!dialog->AskFileName(*this)) result = mrCancel;
    }
    return result;
}
