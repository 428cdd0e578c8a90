// The colour and line pickers in their pop-up forms: the choice a release makes, the button
// keeping a custom colour, the form placed under its button and gone once it loses the focus.
#include "designer/qorDesgnCtrls_selectors.h"
#include "platform/Forms.h"
#include "test_clipboard_support.h"

#include <QCoreApplication>

namespace {

class SelectorTest : public DesignerReportTest {
protected:
    void SetUp() override {
        saved = qorColorTable();
        form.reset(Construct<TForm>(nullptr));
        form->SetBounds(100, 80, 300, 200);
        button = Construct<TButton>(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 20, 80, 24);
        button->SetTag(7);
        form->Show();
    }
    void TearDown() override {
        qorColorTable() = saved;
        form.reset();
        QCoreApplication::processEvents();
    }
    std::array<TAlphaColor, qorColorCount> saved;
    TObjectPtr<TForm> form;
    TButton* button = nullptr;
};

TEST_F(SelectorTest, ColourCellsAndTheButton) {
    auto* picker = qorShowSelector<TqorColorSelector>(button);
    int changes = 0;
    picker->OnColorChanged = TNotifyEvent([&](TObject*) { ++changes; }, picker);
    EXPECT_EQ(picker->Tag(), 7);
    EXPECT_EQ(picker->Popup()->Width(), qorColorSelectorWidth);
    const QPoint under = button->Widget()->mapToGlobal(QPoint(0, 24));
    EXPECT_EQ(picker->Popup()->Left(), under.x());
    EXPECT_EQ(picker->Popup()->Top(), under.y());

    picker->SetColor(0xFF112233);
    picker->MouseUp(mbLeft, {}, 6, 6); // the first cell: no colour
    EXPECT_EQ(picker->Color(), 0x00000000u);
    picker->MouseUp(mbLeft, {}, 5 + 18 * 3 + 2, 5 + 18 + 2); // row 1, column 3
    EXPECT_EQ(picker->Color(), 0xFFFF0000u);
    picker->MouseUp(mbLeft, {}, -4, 300); // outside: nothing chosen
    EXPECT_EQ(picker->Color(), 0xFFFF0000u);
    EXPECT_EQ(changes, 2);

    // The button keeps the current colour among the custom ones, once.
    picker->SetColor(0xFF010203);
    picker->MouseUp(mbLeft, {}, 40, 125);
    picker->MouseUp(mbLeft, {}, 40, 125);
    EXPECT_EQ(qorColorTable()[40], 0xFF010203u);
    EXPECT_EQ(qorColorTable()[41], qorFreeColorSlot);
    EXPECT_EQ(changes, 4);

    picker->MouseMove({}, 6, 6);
    EXPECT_EQ(picker->HotItem(), 0);
    EXPECT_FALSE(picker->Widget()->grab().isNull());
}

TEST_F(SelectorTest, LineStylesAndThePopupGoingAway) {
    auto* picker = qorShowSelector<TqorLineSelector>(button);
    int changes = 0;
    picker->OnStyleChanged = TNotifyEvent([&](TObject*) { ++changes; }, picker);
    picker->MouseUp(mbLeft, {}, 40, 5 + 16 + 3);
    EXPECT_EQ(picker->Style(), fsDash);
    picker->MouseUp(mbLeft, {}, 40, 103); // below the last row
    EXPECT_EQ(picker->Style(), fsDouble);
    picker->MouseUp(mbLeft, {}, 40, 2);
    EXPECT_EQ(picker->Style(), fsDouble);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(picker->Widget()->grab().isNull());

    TqorPopupForm* popup = picker->Popup();
    TAlive alive(popup);
    popup->FormDeactivate(popup);
    EXPECT_GT(qorPopupFormClosedAt(), 0);
    EXPECT_LE(qorPopupFormClosedAt(), qorPopupClockNow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(alive);
}

} // namespace
