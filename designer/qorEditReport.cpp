// The report options dialog.
#include "designer/qorEditReport.h"

#include "designer/qorDesgn.h"
#include "designer/qorEditDialog.h"
#include "designer/qorEditPicture.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_report.h"
#include "report/qorClass_reportoptions.h"
#include "report/qorModalForm.h"
#include "report/qorPrinter.h"

#include <QDir>
#include <QFileInfo>

void TqorReportEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorReportEditorForm");
}

// FTemplates is sorted, so the template list appears in name order. DontChangeRB starts checked,
// so OK leaves inheritance alone unless another choice is made. The check before OK runs
// qorCheckNumbers on NumberFields and passes `bad` through.
TqorReportEditorForm::TqorReportEditorForm(TComponent* owner)
    : TPublished(owner), PageControl(qorNewControl<TTabControl>(this, this, u"PageControl", 4, 4, 412, 330)),
      GeneralTS(qorNewControl<TTabItem>(this, PageControl, u"GeneralTS")),
      ReportSettingsL(qorNewControl<TGroupBox>(this, GeneralTS, u"ReportSettingsL", 8, 8, 392, 150)),
      PrintersLB(qorNewControl<TListBox>(this, ReportSettingsL, u"PrintersLB", 8, 20, 240, 120)),
      CopiesL(qorNewControl<TLabel>(this, ReportSettingsL, u"CopiesL", 258, 20, 120, 18)),
      CopiesE(qorNewControl<TEdit>(this, ReportSettingsL, u"CopiesE", 258, 40, 60, 22)),
      CollateCB(qorNewControl<TCheckBox>(this, ReportSettingsL, u"CollateCB", 258, 70, 130, 19)),
      GeneralL(qorNewControl<TGroupBox>(this, GeneralTS, u"GeneralL", 8, 166, 392, 120)),
      PasswordL(qorNewControl<TLabel>(this, GeneralL, u"PasswordL", 8, 22, 100, 18)),
      PasswordE(qorNewControl<TEdit>(this, GeneralL, u"PasswordE", 110, 20, 150, 22)),
      DoublePassCB(qorNewControl<TCheckBox>(this, GeneralL, u"DoublePassCB", 8, 54, 250, 19)),
      PrintIfEmptyCB(qorNewControl<TCheckBox>(this, GeneralL, u"PrintIfEmptyCB", 8, 78, 250, 19)),
      DescriptionTS(qorNewControl<TTabItem>(this, PageControl, u"DescriptionTS")),
      DescriptionL(qorNewControl<TGroupBox>(this, DescriptionTS, u"DescriptionL", 8, 8, 392, 190)),
      NameL(qorNewControl<TLabel>(this, DescriptionL, u"NameL", 8, 22, 80, 18)),
      NameE(qorNewControl<TEdit>(this, DescriptionL, u"NameE", 90, 20, 294, 22)),
      Description1L(qorNewControl<TLabel>(this, DescriptionL, u"Description1L", 8, 50, 80, 18)),
      DescriptionE(qorNewControl<TMemo>(this, DescriptionL, u"DescriptionE", 90, 48, 294, 60)),
      PictureL(qorNewControl<TLabel>(this, DescriptionL, u"PictureL", 8, 116, 80, 18)),
      PictureImg(qorNewControl<TImageControl>(this, DescriptionL, u"PictureImg", 90, 116, 64, 40)),
      PictureB(qorNewControl<TButton>(this, DescriptionL, u"PictureB", 160, 116, 80, 25)),
      AuthorL(qorNewControl<TLabel>(this, DescriptionL, u"AuthorL", 8, 162, 80, 18)),
      AuthorE(qorNewControl<TEdit>(this, DescriptionL, u"AuthorE", 90, 160, 294, 22)),
      VersionL(qorNewControl<TGroupBox>(this, DescriptionTS, u"VersionL", 8, 204, 392, 90)),
      MajorL(qorNewControl<TLabel>(this, VersionL, u"MajorL", 8, 20, 60, 18)),
      MajorE(qorNewControl<TEdit>(this, VersionL, u"MajorE", 8, 40, 60, 22)),
      MinorL(qorNewControl<TLabel>(this, VersionL, u"MinorL", 76, 20, 60, 18)),
      MinorE(qorNewControl<TEdit>(this, VersionL, u"MinorE", 76, 40, 60, 22)),
      ReleaseL(qorNewControl<TLabel>(this, VersionL, u"ReleaseL", 144, 20, 60, 18)),
      ReleaseE(qorNewControl<TEdit>(this, VersionL, u"ReleaseE", 144, 40, 60, 22)),
      BuildL(qorNewControl<TLabel>(this, VersionL, u"BuildL", 212, 20, 60, 18)),
      BuildE(qorNewControl<TEdit>(this, VersionL, u"BuildE", 212, 40, 60, 22)),
      CreatedL(qorNewControl<TLabel>(this, VersionL, u"CreatedL", 8, 66, 60, 18)),
      Created1L(qorNewControl<TLabel>(this, VersionL, u"Created1L", 70, 66, 120, 18)),
      ModifiedL(qorNewControl<TLabel>(this, VersionL, u"ModifiedL", 196, 66, 60, 18)),
      Modified1L(qorNewControl<TLabel>(this, VersionL, u"Modified1L", 258, 66, 130, 18)),
      InheritTS(qorNewControl<TTabItem>(this, PageControl, u"InheritTS")),
      InheritGB(qorNewControl<TGroupBox>(this, InheritTS, u"InheritGB", 8, 8, 392, 286)),
      InheritStateL(qorNewControl<TLabel>(this, InheritGB, u"InheritStateL", 8, 20, 376, 18)),
      SelectL(qorNewControl<TLabel>(this, InheritGB, u"SelectL", 8, 44, 376, 18)),
      DontChangeRB(qorNewControl<TRadioButton>(this, InheritGB, u"DontChangeRB", 8, 66, 376, 19)),
      DetachRB(qorNewControl<TRadioButton>(this, InheritGB, u"DetachRB", 8, 88, 376, 19)),
      InheritRB(qorNewControl<TRadioButton>(this, InheritGB, u"InheritRB", 8, 110, 376, 19)),
      PathLB(qorNewControl<TLabel>(this, InheritGB, u"PathLB", 8, 136, 60, 18)),
      PathE(qorNewControl<TEdit>(this, InheritGB, u"PathE", 70, 134, 230, 22)),
      BrowseB(qorNewControl<TButton>(this, InheritGB, u"BrowseB", 306, 133, 78, 25)),
      InheritLV(qorNewControl<TListBox>(this, InheritGB, u"InheritLV", 8, 164, 376, 114)),
      OpenDialog1(Construct<TOpenDialog>(this)), OkB(qorNewControl<TButton>(this, this, u"OkB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")), FTemplates(Construct<TStringList>()) {
    SetFitsTexts(true);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 374);
    qorPlaceOkCancel(this, OkB, CancelB, 412, 342);
    FTemplates->SetSorted(true);
    PasswordE->SetPassword(true);
    DontChangeRB->SetIsChecked(true);
    PathE->OnKeyDown = TKeyEvent([this](TObject* sender, uint16_t& key, QChar& keyChar,
                                        TShiftState shift) { PathEKeyDown(sender, key, keyChar, shift); },
                                 this);
    BrowseB->OnClick = TNotifyEvent([this](TObject* sender) { BrowseBClick(sender); }, this);
    PictureB->OnClick = TNotifyEvent([this](TObject* sender) { PictureBClick(sender); }, this);
    PageControl->OnChange = TNotifyEvent([this](TObject* sender) { PageControlChange(sender); }, this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    qorCheckBeforeOk(this, [this](TControl*& bad) { qorCheckNumbers(NumberFields(), bad); });
    qorHelpOnF1(this);
    FormCreate(this);
}

TqorReportEditorForm::~TqorReportEditorForm() = default;

// Casts the owner to a designer; FormCreate and FormClose test the result for null.
TqorCustomDesigner* TqorReportEditorForm::Designer() const {
    return ObjectAs<TqorCustomDesigner>(Owner());
}

void TqorReportEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(4700));
    qorSetTexts({{GeneralTS, 4701},     {ReportSettingsL, 4702}, {CopiesL, 4703},      {CollateCB, 4706},
                 {GeneralL, 4704},      {PasswordL, 4705},       {DoublePassCB, 4707}, {PrintIfEmptyCB, 4708},
                 {DescriptionTS, 4709}, {DescriptionL, 4720},    {NameL, 4710},        {Description1L, 4711},
                 {PictureL, 4712},      {PictureB, 4722},        {AuthorL, 4713},      {VersionL, 4721},
                 {MajorL, 4714},        {MinorL, 4715},          {ReleaseL, 4716},     {BuildL, 4717},
                 {CreatedL, 4718},      {ModifiedL, 4719},       {InheritTS, 4728},    {InheritGB, 4723},
                 {SelectL, 4724},       {DontChangeRB, 4725},    {DetachRB, 4726},     {InheritRB, 4727}});

    TqorCustomDesigner* designer = Designer();
    FReport = designer ? designer->Report : nullptr;
    // Without a report the texts are set but no field is filled, and FormClose changes nothing.
    if (!FReport) return;

    // The first entry is the default printer, followed by each printer qorPrinters lists. No entry
    // is selected, so FormClose keeps the report's printer unless the user picks one.
    TStrings* printers = PrintersLB->Items();
    printers->Add(qorResources()->Get(QStringLiteral("prDefault")));
    for (int i = 0; i < qorPrinters()->Count(); ++i)
        printers->Add(qorPrinters()->GetItem(i)->Name());
    PrintersLB->SetItemIndex(-1);

    CollateCB->SetIsChecked(FReport->PrintOptions()->Collate);
    CopiesE->SetText(QString::number(FReport->PrintOptions()->Copies));
    DoublePassCB->SetIsChecked(FReport->EngineOptions()->DoublePass());
    PrintIfEmptyCB->SetIsChecked(FReport->EngineOptions()->PrintIfEmpty());

    TqorReportOptions* options = FReport->ReportOptions();
    // A report with a hidden password shows no password and disables the box. FormClose uses the
    // same test, so such a password is never changed here.
    if (options->HiddenPassword.isEmpty())
        PasswordE->SetText(options->Password);
    else
        PasswordE->SetEnabled(false);

    // A blank or space-only parent name means the report is not inherited, so detaching is
    // disabled. Otherwise the state text gets the parent's name in place of %s.
    if (FReport->ParentReport().trimmed().isEmpty()) {
        InheritStateL->SetText(qorResources()->Get(QStringLiteral("riNotInherited")));
        DetachRB->SetEnabled(false);
    } else {
        InheritStateL->SetText(qorResources()
                                   ->Get(QStringLiteral("riInherited"))
                                   .replace(QStringLiteral("%s"), FReport->ParentReport()));
    }

    if (auto* form = ObjectAs<TqorDesignerForm>(designer)) PathE->SetText(form->TemplatePath());
    FillTemplates();

    // TextFields pairs each box with a member of TqorReportOptions. FormClose writes back through
    // the same table, so loading and saving cover the same six fields.
    for (const auto& [edit, field] : TextFields())
        edit->SetText(options->*field);
    DescriptionE->Lines()->Assign(options->Description());
    PictureImg->SetBitmap(options->Picture());
    // The creation and last-change times are shown only as labels; FormClose does not write them.
    Created1L->SetText(DateTimeToStr(options->CreateDate));
    Modified1L->SetText(DateTimeToStr(options->LastChange));
}

// Member pointers let one loop read or write each string field through `options->*field`.
std::array<std::pair<TEdit*, QString TqorReportOptions::*>, 6> TqorReportEditorForm::TextFields() const {
    using O = TqorReportOptions;
    return {{{NameE, &O::Name},
             {AuthorE, &O::Author},
             {MajorE, &O::VersionMajor},
             {MinorE, &O::VersionMinor},
             {ReleaseE, &O::VersionRelease},
             {BuildE, &O::VersionBuild}}};
}

// The list is cleared first so that a new folder does not add to the old one. When the designer is
// not a TqorDesignerForm, the list stays empty.
void TqorReportEditorForm::FillTemplates() {
    FTemplates->Clear();
    if (auto* form = ObjectAs<TqorDesignerForm>(Designer())) form->GetTemplateList(FTemplates.get());
    InheritLV->Items()->Assign(FTemplates.get());
}

// Return is consumed, with key set to 0, whether or not the text is a folder. Only an existing
// folder becomes the template path; anything else is ignored.
void TqorReportEditorForm::PathEKeyDown(TObject*, uint16_t& key, QChar&, TShiftState) {
    if (key != vk::Return) return;
    key = 0;
    if (QFileInfo(PathE->Text()).isDir()) UseTemplatePath(PathE->Text());
}

// Stores the folder on the designer form, when there is one, before reloading the list, because
// FillTemplates asks that form for its templates.
void TqorReportEditorForm::UseTemplatePath(const QString& folder) {
    if (auto* form = ObjectAs<TqorDesignerForm>(Designer())) form->SetTemplatePath(folder);
    FillTemplates();
}

// A file is picked only to choose its folder. The dialog starts in the folder typed in PathE, and
// the folder of the chosen file is put in PathE and used as the template path.
void TqorReportEditorForm::BrowseBClick(TObject*) {
    OpenDialog1->InitialDir = PathE->Text();
    if (!OpenDialog1->Execute()) return;
    const QString folder = QFileInfo(OpenDialog1->FileName).absolutePath();
    PathE->SetText(folder);
    UseTemplatePath(folder);
}

void TqorReportEditorForm::PictureBClick(TObject*) {
    // The picture dialog starts with PictureImg's bitmap, and PictureImg changes only on its OK.
    // The report options receive the picture only when this dialog closes with OK.
    TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(Owner()));
    dialog->Image->SetBitmap(PictureImg->Bitmap());
    if (qorShowModal(*dialog) == mrOk) PictureImg->SetBitmap(dialog->Image->Bitmap());
}

void TqorReportEditorForm::PageControlChange(TObject*) {
    // OK is not the default button while the inheritance tab is shown, so Return in the path box
    // is handled by PathEKeyDown rather than closing the dialog.
    OkB->SetDefault(PageControl->ActiveTab() != InheritTS);
}

TqorNumberFields TqorReportEditorForm::NumberFields() const {
    // Copies is the only box checked as a number.
    return {{CopiesE, true}};
}

void TqorReportEditorForm::FormClose(TObject*, TCloseAction&) {
    // Returns unless the dialog closed with OK and a report was found.
    if (ModalResult() != mrOk || !FReport) return;
    // Nothing is written while a field does not read.
    qorCheckNumbers(NumberFields());
    // A printer is chosen only when an entry is selected; its name is stored before SelectPrinter
    // is called.
    TqorPrintOptions* print = FReport->PrintOptions();
    if (PrintersLB->ItemIndex() >= 0) {
        print->Printer = PrintersLB->Items()->Strings(PrintersLB->ItemIndex());
        FReport->SelectPrinter();
    }
    // Parsed only after qorCheckNumbers has passed for CopiesE.
    const int copies = StrToInt(CopiesE->Text());
    print->Collate = CollateCB->IsChecked();
    print->Copies = copies;
    FReport->EngineOptions()->SetDoublePass(DoublePassCB->IsChecked());
    FReport->EngineOptions()->SetPrintIfEmpty(PrintIfEmptyCB->IsChecked());

    TqorReportOptions* options = FReport->ReportOptions();
    if (options->HiddenPassword.isEmpty() && options->Password != PasswordE->Text()) {
        // The author knows the password just set, as one who opened the template did.
        options->Password = PasswordE->Text();
        options->PrevPassword = options->Password;
    }

    // Any inheritance change locks the designer and reloads the report afterwards. Detaching
    // clears the parent name. Inheriting first clears it and then loads the selected template; a
    // relative name is joined to the folder in PathE when that is not empty, so 'base' with folder
    // '/tpl' becomes '/tpl/base'. Inherit with no template selected changes nothing but still
    // reloads.
    if (!DontChangeRB->IsChecked()) {
        TqorCustomDesigner* designer = Designer();
        if (designer) designer->Lock();
        if (DetachRB->IsChecked()) {
            FReport->SetParentReport(QString());
        } else if (InheritRB->IsChecked() && InheritLV->ItemIndex() >= 0) {
            FReport->SetParentReport(QString());
            QString name = InheritLV->Items()->Strings(InheritLV->ItemIndex());
            if (QFileInfo(name).isRelative() && !PathE->Text().isEmpty())
                name = QDir(PathE->Text()).filePath(name);
            FReport->InheritFromTemplate(name);
        }
        if (designer) designer->ReloadReport();
    }

    // The text fields, description and picture are written last, after any inheritance change and
    // reload.
    for (const auto& [edit, field] : TextFields())
        options->*field = edit->Text();
    options->Description()->Assign(DescriptionE->Lines());
    options->SetPicture(PictureImg->Bitmap());
}
