// The about box.
#include "designer/qorAbout.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Font.h"
#include "platform/Interaction.h"
#include "platform/TypeInfo.h"

// The two mail addresses are opened with a mailto: prefix because their labels get tag 2 in the
// constructor. The web address is opened exactly as written.
const QString TqorAboutForm::WebAddress = QStringLiteral("https://www.qorbislabs.com");
const QString TqorAboutForm::SalesAddress = QStringLiteral("sales@qorbislabs.com");
const QString TqorAboutForm::SupportAddress = QStringLiteral("support@qorbislabs.com");

void TqorAboutForm::DeclareClass(TDeclare& c) {
    c.Name("TqorAboutForm");
}

// Members are initialised in the order they are declared in the header, and this list follows that
// order. Every control therefore exists before the body below styles it.
TqorAboutForm::TqorAboutForm(TComponent* owner)
    : TPublished(owner), Label1(qorNewControl<TLabel>(this, this, u"Label1", 16, 12, 220, 24)),
      Image1(qorNewControl<TImageControl>(this, this, u"Image1", 250, 8, 48, 48)),
      Label2(qorNewControl<TLabel>(this, this, u"Label2", 16, 40, 200, 20)),
      Label10(qorNewControl<TLabel>(this, this, u"Label10", 236, 12, 12, 16)),
      Label3(qorNewControl<TLabel>(this, this, u"Label3", 16, 64, 290, 18)),
      Shape1(qorNewControl<TPanel>(this, this, u"Shape1", 16, 90, 290, 1)),
      Label4(qorNewControl<TLabel>(this, this, u"Label4", 16, 100, 290, 18)),
      Label5(qorNewControl<TLabel>(this, this, u"Label5", 16, 120, 290, 18)),
      Label6(qorNewControl<TLabel>(this, this, u"Label6", 16, 146, 70, 18)),
      Label7(qorNewControl<TLabel>(this, this, u"Label7", 90, 146, 216, 18)),
      Label8(qorNewControl<TLabel>(this, this, u"Label8", 16, 166, 70, 18)),
      Label9(qorNewControl<TLabel>(this, this, u"Label9", 90, 166, 216, 18)),
      Button1(qorNewControl<TButton>(this, this, u"Button1", 231, 196, 75, 25)) {
    SetFitsTexts(true);
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 322, 232);
    for (TLabel* bold : {Label1, Label2})
        bold->Font()->SetStyle(TFontStyles{fsBold});
    // Tag 1 marks the web link and tag 2 the two mail links. LabelClick only checks whether the
    // tag is 2.
    const std::pair<TLabel*, int> links[] = {{Label5, 1}, {Label7, 2}, {Label9, 2}};
    for (const auto& [link, tag] : links) {
        link->Font()->SetStyle(TFontStyles{fsUnderline});
        link->SetCursor(crHandPoint);
        link->SetTag(tag);
        link->OnClick = TNotifyEvent([this](TObject* sender) { LabelClick(sender); }, this);
    }
    Button1->SetModalResult(mrOk);
    Button1->SetDefault(true);
    // Escape closes the form with mrCancel. Any other key is left untouched.
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState) {
            if (key == vk::Escape) SetModalResult(mrCancel);
        },
        this);
    // Called directly once construction is done, when every control exists, so the texts are
    // filled in once per form.
    FormCreate(this);
}

void TqorAboutForm::FormCreate(TObject*) {
    // The caption, four label texts and the button text come from the resource table by number.
    // Only the version, the registered sign and the addresses are fixed here.
    SetCaption(qorGet(2600));
    Label2->SetText(QStringLiteral("Version 4.12"));
    Label10->SetText(QStringLiteral("\u00AE"));
    // The year is taken when the form is built, so a form left open into a new year keeps showing
    // the old one.
    Label3->SetText(NoticeLine(Now()));
    Label4->SetText(qorGet(2601));
    Label5->SetText(WebAddress);
    Label6->SetText(qorGet(2602));
    Label7->SetText(SalesAddress);
    Label8->SetText(qorGet(2603));
    Label9->SetText(SupportAddress);
    Button1->SetText(qorGet(1));
}

QString TqorAboutForm::NoticeLine(TDateTime now) {
    return QStringLiteral("(c) 2012-") + FormatDateTime(QStringLiteral("YYYY"), now) +
           QStringLiteral(" Qorbis Labs. All rights reserved.");
}

// The address is the label's own text, so the link opens exactly what is shown. A sender that is
// not a label does nothing, and any tag other than 2 opens the text unchanged.
void TqorAboutForm::LabelClick(TObject* sender) {
    auto* label = ObjectAs<TLabel>(sender);
    if (!label) return;
    QString address = label->Text();
    if (label->Tag() == 2) address.prepend(QStringLiteral("mailto:"));
    OpenURL(address);
}
