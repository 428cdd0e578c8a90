#pragma once
// The page dialog: paper size and orientation, margins, paper sources, columns and the page's
// other options for the designer's current page. Lengths show in the designer's unit, stored
// in millimetres; paper and tray names come from the current printer.
//
//     TObjectPtr<TqorPageEditorForm> dialog(Construct<TqorPageEditorForm>(designer));
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
//
// The dialog fills itself when created. OK checks every box first and stays open on one that
// holds no number or an impossible length, then applies to the page and to the page of each
// subreport on it; Cancel changes nothing.
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsSpin.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"
#include "report/qorDesignerUnits.h"
#include "report/qorPrinter.h"

#include <vector>

class TqorCustomDesigner;
class TqorReportPage;

class TqorPageEditorForm : public TPublished<TqorPageEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose current page is edited.
    explicit TqorPageEditorForm(TComponent* owner = nullptr);
    ~TqorPageEditorForm() override;

    TTabControl* TabControl1;
    TTabItem* TabSheet1;
    TTabItem* TabSheet3;
    TGroupBox* Label11;
    TComboBox* SizeCB;
    TLabel* Label1;
    TEdit* WidthE;
    TLabel* Label2;
    TEdit* HeightE;
    TGroupBox* Label12;
    TRadioButton* PortraitRB;
    TRadioButton* LandscapeRB;
    TGroupBox* Label13;
    TLabel* Label3;
    TEdit* MarginLeftE;
    TLabel* Label4;
    TEdit* MarginTopE;
    TLabel* Label5;
    TEdit* MarginRightE;
    TLabel* Label6;
    TEdit* MarginBottomE;
    TGroupBox* Label14;
    TLabel* Label9;
    TComboBox* Tray1CB;
    TLabel* Label10;
    TComboBox* Tray2CB;
    TGroupBox* Label7;
    TLabel* Label8;
    TSpinBox* ColumnsNumberS;
    TLabel* Label15;
    TEdit* ColumnWidthE;
    TLabel* Label16;
    TMemo* ColumnPositionsM;
    TGroupBox* Label17;
    TLabel* Label18;
    TComboBox* DuplexCB;
    TCheckBox* PrintOnPrevCB;
    TCheckBox* MirrorMarginsCB;
    TCheckBox* LargeHeightCB;
    TCheckBox* EndlessWidthCB;
    TCheckBox* EndlessHeightCB;
    TLabel* UnitL1;
    TLabel* UnitL2;
    TLabel* UnitL3;
    TLabel* UnitL4;
    TLabel* UnitL5;
    TLabel* UnitL6;
    TLabel* UnitL7;
    TButton* OKB;
    TButton* CancelB;

    // The controls from the page.
    void FormShow();
    // A paper or orientation picked: the printer's dimensions for it into the boxes.
    void SizeCBClick();
    // A typed width or height makes the paper the first entry (the custom size).
    void WidthEChange();
    // Equal columns over the printable width, from the boxes.
    void ColumnsNumberSChange();
    // OK: the boxes into the page and the pages of its subreports.
    void FormClose();

private:
    // The boxes read and checked, in millimetres; raises for the first box that is wrong.
    struct TValues;
    TValues ReadBoxes(TControl*& bad) const;
    void Apply(TqorReportPage* page, const TValues& values) const;
    QString ToUnits(long double millimetres, bool vertical) const;
    long double ToMillimetres(const QString& text, bool vertical) const;
    TPrinterOrientation ChosenOrientation() const;
    QString Picked(const TComboBox* box) const;

    TqorCustomDesigner* FDesigner = nullptr;
    TqorReportPage* FPage = nullptr;
    TqorDesignerUnits FUnits = duCM;
    // The orientation the size boxes show, so a custom size turns only when it changes.
    TPrinterOrientation FShownOrientation = poPortrait;
    bool FUpdating = false;
};
