// Fitting a window laid out in pixels to its texts: a long caption grows its control and moves
// what lies beyond it, a group box keeps its contents below its caption, parents and the window
// grow to hold their children, closing buttons keep to the right edge, and a window that does not
// fit its texts is left as it was made. The program's own windows show the application font, with
// what a control's font was given over it, and follow it while they show; other windows keep their
// controls' fonts. The program's own windows keep within the screen when they show and grow.
#include "common/WindowGeometry.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsFit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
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
// a second column, a group box with a check box and a list at its very top, and OK and Cancel at
// the bottom right.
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
        Top = Place<TCheckBox>(Form.get(), Group, "Top", 8, 4, 100, 19, QStringLiteral("At the top"));
        // Its border would vanish on the group's frame line.
        List = Place<TListBox>(Form.get(), Group, "List", 120, 2, 70, 15);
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
    TListBox* List;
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

TEST(ControlsFit, APlaceIsFittedIntoTheAreaOfAScreen) {
    // A screen with a panel along its top.
    const QRect area(0, 30, 1600, 970);
    struct Case {
        QRect Place;
        QRect Expected;
    } const cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {QRect(-50, 10, 800, 600), QRect(0, 30, 800, 600)},
        {QRect(1200, 700, 800, 600), QRect(800, 400, 800, 600)},
        {QRect(-50, 100, 2000, 1250), QRect(0, 30, 1600, 970)},
        {QRect(300, 0, 900, 1250), QRect(300, 30, 900, 970)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPlaceToArea(c.Place, area), c.Expected) << c.Place.x() << "," << c.Place.y();
}

TEST(ControlsFit, TheProgramsOwnWindowsKeepWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString wide = QStringLiteral("A caption far wider than any screen ").repeated(12);
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        TObjectPtr<TForm> form(Construct<TForm>(nullptr));
        form->SetFitsTexts(own);
        // Placed half off the screen, as a kept place of a larger screen may be.
        form->SetBounds(screen.width() - 200, 100, 400, 300);
        auto* label = Place<TLabel>(form.get(), form.get(), "Label", 8, 8, 100, 18, wide);
        label->SetWordWrap(false);
        form->Show();
        QCoreApplication::processEvents();
        const QRect outer = form->Widget()->frameGeometry();
        if (!own) {
            // A template's or a script's window is where and as large as it says.
            EXPECT_EQ(QRect(form->Left(), form->Top(), form->Width(), form->Height()),
                      QRect(screen.width() - 200, 100, 400, 300));
            continue;
        }
        EXPECT_GT(label->Width(), 1000); // it grew for its text, and the window with it
        EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width();
        // Growing again while it shows, for a larger font.
        const qortest::ApplicationFontScope larger(1.5);
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(form->Widget()->frameGeometry()));
        form->Hide();
    }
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

TEST(ControlsFit, WhatLiesBelowControlsSideBySideMovesByTheMostAnyOfThemGrew) {
    TObjectPtr<TForm> form(Construct<TForm>(nullptr));
    form->SetFitsTexts(true);
    form->SetBounds(0, 0, 300, 120);
    auto* left = Place<TLabel>(form.get(), form.get(), "Left", 8, 8, 100, 10, QStringLiteral("Left"));
    left->Font()->SetSize(20);
    auto* right = Place<TLabel>(form.get(), form.get(), "Right", 150, 8, 100, 10, QStringLiteral("Right"));
    auto* below = Place<TLabel>(form.get(), form.get(), "Below", 8, 30, 100, 18, QStringLiteral("Below"));
    form->Show();
    QCoreApplication::processEvents();
    EXPECT_GT(right->Height(), 10);
    EXPECT_GT(left->Height(), right->Height());
    EXPECT_FLOAT_EQ(below->Position()->Y(), 30 + left->Height() - 10);
    form->Hide();
}

TEST(ControlsFit, TheProgramsOwnWindowsFollowTheApplicationFontUnlessAControlGivesItsOwn) {
    const QFont tahoma = MakeQFont(TFont::DefaultFamily(), TFont::DefaultSize, {});
    struct Case {
        const char* Name;
        bool OwnWindow;
        std::function<void(TFont&)> Give;
        // Expected; an empty family or a size of 0: the application font's.
        QString Family;
        int Pixels;
        bool Bold;
    };
    const std::vector<Case> cases = {
        {"nothing given", true, [](TFont&) {}, {}, 0, false},
        {"a size given", true, [](TFont& f) { f.SetSize(20); }, {}, 20, false},
        {"bold given", true, [](TFont& f) { f.SetStyle({fsBold}); }, {}, 0, true},
        {"a family given", true, [](TFont& f) { f.SetFamily(QStringLiteral("Courier New")); },
         QFontInfo(MakeQFont(QStringLiteral("Courier New"), 12, {})).family(), 0, false},
        {"a copy of a font with its size given",
         true,
         [](TFont& f) {
             TObjectPtr<TFont> sized(Construct<TFont>());
             sized->SetSize(20);
             f.Assign(sized.get());
         },
         {},
         20,
         false},
        {"a template's or a script's window", false, [](TFont&) {}, QFontInfo(tahoma).family(),
         QFontInfo(tahoma).pixelSize(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TObjectPtr<TForm> form(Construct<TForm>(nullptr));
        form->SetFitsTexts(c.OwnWindow);
        form->SetBounds(0, 0, 300, 100);
        auto* label = Place<TLabel>(form.get(), form.get(), "Label", 8, 8, 100, 18,
                                    QStringLiteral("A caption that takes its room"));
        c.Give(*label->Font());
        form->Show();
        QCoreApplication::processEvents();
        // At the font the window opened with, then at a larger one set while it shows.
        for (const qreal scale : {1.0, 1.5}) {
            SCOPED_TRACE(scale);
            const qortest::ApplicationFontScope larger(scale);
            QCoreApplication::processEvents();
            const QFontInfo application(QApplication::font());
            const QFontInfo shown(label->Widget()->font());
            EXPECT_EQ(shown.family(), c.Family.isEmpty() ? application.family() : c.Family);
            EXPECT_EQ(shown.pixelSize(), c.Pixels ? c.Pixels : application.pixelSize());
            EXPECT_EQ(shown.bold(), c.Bold);
            if (c.OwnWindow) {
                EXPECT_GE(label->Width(), label->Widget()->fontMetrics().horizontalAdvance(label->Text()));
                qortest::GeometryCheck check;
                check.Name = ControlName;
                EXPECT_TRUE(check.Faults(form->Widget()).isEmpty())
                    << check.Faults(form->Widget()).join(u'\n').toStdString();
            }
        }
        form->Hide();
    }
}

} // namespace
