#pragma once
// The page-settings dialog of the preview: paper size, orientation and margins of one prepared
// page, in the unit the designer uses (centimetres or inches), and whether the change is meant
// for the current page or for all pages.
//
//     TObjectPtr<TqorPageSettingsForm> dialog(Construct<TqorPageSettingsForm>(Application()));
//     dialog->Page = page;                   // edited in place on OK
//     dialog->Report = report;               // for its settings file
//     if (qorShowModal(*dialog) == mrOk && dialog->NeedRebuild()) { ... }
//
// `FormShow` fills the fields from the page (it runs when the window shows, and tests call it
// directly); OK checks every field first and refuses to close while one is not a number, so a
// page is never left half changed; `Apply` writes the fields into the page.
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "report/qorDesignerUnits.h"

#include <optional>

class TqorReport;
class TqorReportPage;

class TqorPageSettingsForm : public TPublished<TqorPageSettingsForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPageSettingsForm(TComponent* owner = nullptr);

    TqorReportPage* Page = nullptr;
    TqorReport* Report = nullptr;
    // Apply to all pages is selected.
    bool NeedRebuild() const;
    TqorDesignerUnits Units() const { return FUnits; }

    // Millimetres to the dialog's unit and back.
    long double mmToUnits(long double value) const;
    long double UnitsTomm(long double value) const;

    // Fills the fields from the page in the unit of the report's settings.
    void FormShow(TObject* sender);
    // Writes the fields into the page; they must all be numbers (see `Validate`).
    void Apply();
    // The first field that is not a number, or nullptr when every one is.
    TEdit* Validate() const;
    void PortraitRBClick(TObject* sender);
    void SizeCBClick(TObject* sender);
    void WidthEChange(TObject* sender);

    TButton* OKB;
    TButton* CancelB;
    TGroupBox* SizeL;
    TComboBox* SizeCB;
    TLabel* WidthL;
    TEdit* WidthE;
    TLabel* UnitL1;
    TLabel* HeightL;
    TEdit* HeightE;
    TLabel* UnitL2;
    TGroupBox* OrientationL;
    TRadioButton* PortraitRB;
    TRadioButton* LandscapeRB;
    TImageControl* PortraitImg;
    TImageControl* LandscapeImg;
    TGroupBox* MarginsL;
    TLabel* LeftL;
    TEdit* MarginLeftE;
    TLabel* UnitL3;
    TLabel* TopL;
    TEdit* MarginTopE;
    TLabel* UnitL4;
    TLabel* RightL;
    TEdit* MarginRightE;
    TLabel* UnitL5;
    TLabel* BottomL;
    TEdit* MarginBottomE;
    TLabel* UnitL6;
    TGroupBox* OtherL;
    TRadioButton* ApplyToCurRB;
    TRadioButton* ApplyToAllRB;

private:
    // The paper number of the entry chosen in SizeCB; the custom size without a choice.
    int ChosenPaper() const;
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    TqorDesignerUnits FUnits = duCM;
    bool FUpdating = false;
};
