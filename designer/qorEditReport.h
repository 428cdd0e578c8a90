#pragma once
// The report options dialog: the report's printer, copies and collation, password, double pass
// and printing when empty (General); its name, description, picture, author and version
// (Description); and detaching it from or making it inherit from a base template
// (Inheritance). It fills itself from the designer's report when created and writes back when
// it closes with OK, once every field reads; only the template folder, which Enter and Browse
// change at once, survives Cancel.
//
//     TObjectPtr<TqorReportEditorForm> dialog(Construct<TqorReportEditorForm>(designer));
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
#include "designer/qorEditDialog.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <array>
#include <utility>

class TqorCustomDesigner;
class TqorReport;
class TqorReportOptions;

class TqorReportEditorForm : public TPublished<TqorReportEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose report is edited.
    explicit TqorReportEditorForm(TComponent* owner = nullptr);
    ~TqorReportEditorForm() override;

    TTabControl* PageControl;
    TTabItem* GeneralTS;
    TGroupBox* ReportSettingsL;
    TListBox* PrintersLB;
    TLabel* CopiesL;
    TEdit* CopiesE;
    TCheckBox* CollateCB;
    TGroupBox* GeneralL;
    TLabel* PasswordL;
    TEdit* PasswordE;
    TCheckBox* DoublePassCB;
    TCheckBox* PrintIfEmptyCB;
    TTabItem* DescriptionTS;
    TGroupBox* DescriptionL;
    TLabel* NameL;
    TEdit* NameE;
    TLabel* Description1L;
    TMemo* DescriptionE;
    TLabel* PictureL;
    TImageControl* PictureImg;
    TButton* PictureB;
    TLabel* AuthorL;
    TEdit* AuthorE;
    TGroupBox* VersionL;
    TLabel* MajorL;
    TEdit* MajorE;
    TLabel* MinorL;
    TEdit* MinorE;
    TLabel* ReleaseL;
    TEdit* ReleaseE;
    TLabel* BuildL;
    TEdit* BuildE;
    TLabel* CreatedL;
    TLabel* Created1L;
    TLabel* ModifiedL;
    TLabel* Modified1L;
    TTabItem* InheritTS;
    TGroupBox* InheritGB;
    TLabel* InheritStateL;
    TLabel* SelectL;
    TRadioButton* DontChangeRB;
    TRadioButton* DetachRB;
    TRadioButton* InheritRB;
    TLabel* PathLB;
    TEdit* PathE;
    TButton* BrowseB;
    TListBox* InheritLV;
    TOpenDialog* OpenDialog1;
    TButton* OkB;
    TButton* CancelB;

    TStringList* Templates() const { return FTemplates.get(); }

    void FormCreate(TObject* sender);
    // Enter in the folder box: an existing folder becomes the designer's template folder.
    void PathEKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void BrowseBClick(TObject* sender);
    void PictureBClick(TObject* sender);
    void PageControlChange(TObject* sender);
    // Writes back on OK, in the documented order.
    void FormClose(TObject* sender, TCloseAction& action);

private:
    // The copies count, read before anything is written.
    TqorNumberFields NumberFields() const;
    // The description page's edit boxes and the report options they show and set.
    std::array<std::pair<TEdit*, QString TqorReportOptions::*>, 6> TextFields() const;
    void FillTemplates();
    // The designer looks for templates in `folder` from now on; the list shows them.
    void UseTemplatePath(const QString& folder);
    TqorCustomDesigner* Designer() const;

    TqorReport* FReport = nullptr;
    TObjectPtr<TStringList> FTemplates;
};
