// The series gallery window.
#include "objects/qorChartGallery.h"

void TqorChartGalleryForm::DeclareClass(TDeclare& c) {
    c.Name("TqorChartGalleryForm");
}

// Lays out a 600 by 400 window whose bottom bar is 48 high and holds two 80-wide buttons at x 420
// and 508, which leaves 8 between them and 12 at the right edge (508 + 80 = 588).
TqorChartGalleryForm::TqorChartGalleryForm(TComponent* owner)
    : TPublished(owner), ToolBar1(Construct<TToolBar>(this)), Button1(Construct<TButton>(this)),
      Button2(Construct<TButton>(this)) {
    SetFitsTexts(true);
    SetCaption(QStringLiteral("qorChartGalleryForm"));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientWidth(600);
    SetClientHeight(400);
    ToolBar1->SetName(QStringLiteral("ToolBar1"));
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alBottom);
    ToolBar1->SetHeight(48);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetParent(ToolBar1);
    Button1->SetBounds(420, 12, 80, 25);
    Button1->SetText(QStringLiteral("Ok"));
    // Pressing Ok ends the modal loop with mrOk, and as the default button it also answers Enter.
    Button1->SetModalResult(mrOk);
    Button1->SetDefault(true);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetParent(ToolBar1);
    Button2->SetBounds(508, 12, 80, 25);
    Button2->SetText(QStringLiteral("Cancel"));
    Button2->SetModalResult(mrCancel);
    // Cancel ends the loop with mrCancel and also answers Escape.
    Button2->SetCancel(true);
    // Runs after the bar exists, so the client-aligned panel fills only the space above it.
    FormCreate(this);
}

void TqorChartGalleryForm::FormCreate(TObject*) {
    FTeePanel = Construct<TChartGalleryPanel>(this);
    FTeePanel->SetParent(this);
    // These bounds only hold until alClient below sizes the panel.
    FTeePanel->SetBounds(0, 0, 100, 100);
    FTeePanel->SetVisible(true);
    FTeePanel->SetAlign(alClient);
    FTeePanel->CreateGalleryPage(QStringLiteral("Standard"));
    // A double click on a kind picks it.
    FTeePanel->OnDblClick = TNotifyEvent([this](TObject*) { SetModalResult(mrOk); }, this);
}
