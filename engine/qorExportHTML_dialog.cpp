// The settings dialog of the HTML export.
#include "engine/qorExportHTML.h"

#include "foundation/qorRes.h"

// The class is registered under its own name only; the dialog's controls are built and placed by
// the constructor rather than declared here.
void TqorHTMLExportDialog::DeclareClass(TDeclare& c) {
    c.Name("TqorHTMLExportDialog");
}

// The base class receives the names of the OK and Cancel buttons and supplies them through
// OkButton and CancelButton. Members are initialised in declaration order, so GroupQuality exists
// before the check boxes, label and combo box that are placed inside it.
TqorHTMLExportDialog::TqorHTMLExportDialog(TComponent* owner)
    : TPublished(owner, QStringLiteral("OkB"), QStringLiteral("CancelB")), OkB(OkButton()),
      CancelB(CancelButton()),
      GroupQuality(qorMakeExportControl<TGroupBox>(this, this, QStringLiteral("GroupQuality"))),
      StylesCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("StylesCB"))),
      PicsSameCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("PicsSameCB"))),
      FixWidthCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("FixWidthCB"))),
      NavigatorCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("NavigatorCB"))),
      MultipageCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("MultipageCB"))),
      BackgrCB(qorMakeExportControl<TCheckBox>(this, GroupQuality, QStringLiteral("BackgrCB"))),
      PicturesL(qorMakeExportControl<TLabel>(this, GroupQuality, QStringLiteral("PicturesL"))),
      PFormatCB(qorMakeExportControl<TComboBox>(this, GroupQuality, QStringLiteral("PFormatCB"))),
      OpenAfterCB(qorMakeExportControl<TCheckBox>(this, this, QStringLiteral("OpenAfterCB"))) {
    GroupQuality->SetBounds(8, OptionsTop, FormWidth - 16, 132);
    // The six check boxes sit in two columns inside the group, at 12 and at half its width, each
    // half - 16 wide. For example, with FormWidth 400 the group is 384 wide, half is 192, and each
    // box is 176 wide.
    const float half = (FormWidth - 16) / 2;
    const std::pair<TCheckBox*, TPointF> boxes[] = {
        {StylesCB, TPointF(12, 18)},      {PicsSameCB, TPointF(half, 18)}, {FixWidthCB, TPointF(12, 40)},
        {NavigatorCB, TPointF(half, 40)}, {MultipageCB, TPointF(12, 62)},  {BackgrCB, TPointF(half, 62)}};
    for (const auto& [box, at] : boxes)
        box->SetBounds(at.X, at.Y, half - 16, 19);
    PicturesL->SetBounds(12, 94, 80, 19);
    PFormatCB->SetBounds(96, 92, 120, 22);
    // The first item is left empty here and gets its text from resources in FormCreate.
    for (const char* item : {"", "JPEG", "BMP", "GIF"})
        PFormatCB->Items()->Add(QString::fromLatin1(item));
    OpenAfterCB->SetBounds(12, OptionsTop + 138, FormWidth - 24, 19);
    OpenAfterCB->SetVisible(false);
    // The options end 160 below OptionsTop, which leaves room for the hidden OpenAfterCB row at
    // OptionsTop + 138.
    FinishLayout(OptionsTop + 160);
    OnKeyDown = TKeyEvent([this](TObject* sender, uint16_t& key, QChar& keyChar,
                                 TShiftState shift) { FormKeyDown(sender, key, keyChar, shift); },
                          this);
    // FormCreate runs only after every control exists, because it sets the text of each of them.
    FormCreate(this);
}

void TqorHTMLExportDialog::FormCreate(TObject*) {
    SetCaption(qorGet(8200));
    SaveDialog1->Filter = qorGet(8210);
    SaveDialog1->DefaultExt = qorGet(8211);
    GroupQuality->SetText(qorGet(8));
    StylesCB->SetText(qorGet(8202));
    PicsSameCB->SetText(qorGet(8204));
    FixWidthCB->SetText(qorGet(8205));
    NavigatorCB->SetText(qorGet(8206));
    MultipageCB->SetText(qorGet(8207));
    BackgrCB->SetText(qorGet(8209));
    PicturesL->SetText(qorGet(8203));
    OpenAfterCB->SetText(qorGet(8201));
    // This replaces the empty first item added by the constructor.
    PFormatCB->Items()->Put(0, qorGet(8313));
}

void TqorHTMLExportDialog::FormKeyDown(TObject*, uint16_t&, QChar&, TShiftState) {}
