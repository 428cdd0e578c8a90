// Fitting a window laid out in pixels to its texts: a long caption grows its control and moves
// what lies beyond it, a group box keeps its contents below its caption, parents and the window
// grow to hold their children, closing buttons keep to the right edge, and a window that does not
// fit its texts is left as it was made.
#include "common/WindowGeometry.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsFit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString ControlName(const QWidget* widget) {
    const TControl* control = ControlOfWidget(widget);
    return control ? control->Name() : QString();
}

template <class T>
T* Place(TComponent* owner, TFmxObject* parent, const char* name, float x, float y, float w, float h,
         const QString& text = QString()) {
    T* control = Construct<T>(owner);
    control->SetName(QString::fromLatin1(name));
    control->SetParent(parent);
    control->SetBounds(x, y, w, h);
    if constexpr (std::is_base_of_v<TTextControl, T>)
        if (!text.isEmpty()) control->SetText(text);
    return control;
}

// A small dialog whose captions are far longer than the room it was given: a labelled edit beside
// a second column, a group box with a control at its very top, and OK and Cancel at the bottom
// right.
struct Crowded {
    explicit Crowded(bool fits) : Form(Construct<TForm>(nullptr)) {
        Form->SetFitsTexts(fits);
        Form->SetBounds(0, 0, 300, 200);
        const QString longText = QStringLiteral("A caption much longer than its room");
        Caption = Place<TLabel>(Form.get(), Form.get(), "Caption", 8, 8, 60, 18, longText);
        Edit = Place<TEdit>(Form.get(), Form.get(), "Edit", 70, 6, 80, 22);
        Column = Place<TCheckBox>(Form.get(), Form.get(), "Column", 160, 8, 60, 19, longText);
        Below = Place<TLabel>(Form.get(), Form.get(), "Below", 8, 40, 100, 18, QStringLiteral("Below"));
        Group = Place<TGroupBox>(Form.get(), Form.get(), "Group", 8, 70, 200, 60, QStringLiteral("Group"));
        Top = Place<TCheckBox>(Form.get(), Group, "Top", 8, 4, 180, 19, QStringLiteral("At the top"));
        Ok = Place<TButton>(Form.get(), Form.get(), "Ok", 136, 165, 75, 25, QStringLiteral("OK"));
        Cancel = Place<TButton>(Form.get(), Form.get(), "Cancel", 217, 165, 75, 25, longText);
        Ok->SetModalResult(mrOk);
        Cancel->SetModalResult(mrCancel);
    }
    QStringList Faults() const {
        qortest::GeometryCheck check;
        check.Name = ControlName;
        return check.Faults(Form->Widget());
    }

    TObjectPtr<TForm> Form;
    TLabel* Caption;
    TEdit* Edit;
    TCheckBox* Column;
    TLabel* Below;
    TGroupBox* Group;
    TCheckBox* Top;
    TButton* Ok;
    TButton* Cancel;
};

TEST(ControlsFit, AWindowThatFitsItsTextsShowsThemWholeAndKeepsItsRowsAndColumns) {
    Crowded unfitted(false);
    unfitted.Form->Show();
    EXPECT_FALSE(unfitted.Faults().isEmpty()) << "the fixture does not crowd its texts";
    EXPECT_EQ(unfitted.Form->Width(), 300);
    unfitted.Form->Hide();

    Crowded dialog(true);
    dialog.Form->Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.Faults().isEmpty()) << dialog.Faults().join(u'\n').toStdString();
    // The edit and the second column moved on by what the caption grew; the row below stayed.
    const float grown = dialog.Caption->Width() - 60;
    EXPECT_GT(grown, 0);
    EXPECT_FLOAT_EQ(dialog.Edit->Position()->X(), 70 + grown);
    EXPECT_FLOAT_EQ(dialog.Column->Position()->X(), 160 + grown);
    EXPECT_FLOAT_EQ(dialog.Below->Position()->X(), 8);
    // Below its caption, the group grew to keep the margin below its contents.
    EXPECT_GT(dialog.Top->Position()->Y(), 4);
    EXPECT_FLOAT_EQ(dialog.Group->Height() - dialog.Top->Position()->Y() - dialog.Top->Height(), 60 - 4 - 19);
    // The window holds everything with the margin it had; OK and Cancel end at its right edge.
    EXPECT_GE(dialog.Form->Width(), dialog.Column->Position()->X() + dialog.Column->Width());
    EXPECT_FLOAT_EQ(dialog.Cancel->Position()->X() + dialog.Cancel->Width(), dialog.Form->Width() - 8);
    EXPECT_FLOAT_EQ(dialog.Cancel->Position()->X() - dialog.Ok->Position()->X(), dialog.Ok->Width() + 6);

    // Fitting again changes nothing.
    const QRect before = dialog.Form->Widget()->geometry();
    const TRectF cancel = dialog.Cancel->BoundsRect();
    FitControlsToTexts(*dialog.Form);
    EXPECT_EQ(dialog.Form->Widget()->geometry(), before);
    EXPECT_EQ(dialog.Cancel->BoundsRect(), cancel);
    dialog.Form->Hide();
}

TEST(ControlsFit, AStripAtTheTopThatGrowsMovesThePlacedControlsBelowIt) {
    TObjectPtr<TForm> form(Construct<TForm>(nullptr));
    form->SetFitsTexts(true);
    form->SetBounds(0, 0, 300, 120);
    auto* bar = Place<TToolBar>(form.get(), form.get(), "Bar", 0, 0, 300, 22);
    bar->SetAlign(alTop);
    auto* tall = Place<TSpeedButton>(form.get(), bar, "Tall", 2, 0, 120, 22, QStringLiteral("Tall"));
    tall->Font()->SetSize(30);
    auto* below = Place<TLabel>(form.get(), form.get(), "Below", 8, 30, 100, 18, QStringLiteral("Below"));
    form->Show();
    QCoreApplication::processEvents();
    qortest::GeometryCheck check;
    check.Name = ControlName;
    EXPECT_TRUE(check.Faults(form->Widget()).isEmpty())
        << check.Faults(form->Widget()).join(u'\n').toStdString();
    EXPECT_GT(bar->Height(), 22);
    EXPECT_FLOAT_EQ(below->Position()->Y(), 30 + bar->Height() - 22);
    form->Hide();
}

} // namespace
