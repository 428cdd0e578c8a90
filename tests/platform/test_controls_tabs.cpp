// The tab control: tab items as children, the active page, captions and picks on the tab row.
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// Each test gets a shown 300×300 form holding a 300×200 tab control. Changes counts the tab
// control's OnChange calls.
struct TabsTest : testing::Test {
    TabsTest() : Form(Construct<TForm>(nullptr)) {
        Form->SetBounds(0, 0, 300, 300);
        Tabs = Construct<TTabControl>(Form.get());
        Tabs->SetParent(Form.get());
        Tabs->SetBounds(0, 0, 300, 200);
        Tabs->OnChange = TNotifyEvent([this](TObject*) { ++Changes; }, Form.get());
        Form->Show();
    }
    // Each tab is owned by the form and becomes a tab of the control only by being parented to it.
    TTabItem* Add(const QString& text) {
        auto* tab = Construct<TTabItem>(Form.get());
        tab->SetText(text);
        tab->SetParent(Tabs);
        return tab;
    }
    // The row of tabs is the QTabBar inside the control's widget.
    QTabBar* Bar() const { return Tabs->Widget()->findChild<QTabBar*>(); }

    TObjectPtr<TForm> Form;
    TTabControl* Tabs;
    int Changes = 0;
};

// An empty control has index -1. The first tab added becomes active without firing OnChange.
// Setting the current index again, or an index out of range such as 5, changes nothing and fires
// nothing.
TEST_F(TabsTest, FirstTabIsActiveAndOnlyTheActivePageShows) {
    EXPECT_EQ(Tabs->TabIndex(), -1);
    TTabItem* data = Add(QStringLiteral("Data"));
    TTabItem* vars = Add(QStringLiteral("Variables"));
    EXPECT_EQ(Tabs->TabCount(), 2);
    EXPECT_EQ(Tabs->ActiveTab(), data);
    EXPECT_TRUE(data->IsSelected());
    EXPECT_TRUE(data->Visible());
    EXPECT_FALSE(vars->Visible());
    EXPECT_EQ(Changes, 0);
    // Pages fill the area below the row of tabs.
    EXPECT_FLOAT_EQ(vars->Position()->Y(), Tabs->TabHeight());
    EXPECT_FLOAT_EQ(vars->Height(), 200 - Tabs->TabHeight());

    Tabs->SetTabIndex(1);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(vars->Visible());
    EXPECT_FALSE(data->Visible());
    Tabs->SetTabIndex(1);
    Tabs->SetTabIndex(5);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    EXPECT_THROW(Tabs->Tabs(2), EListError);
}

// Freeing the active third tab (index 2) leaves index 1 active, and the bar follows it.
TEST_F(TabsTest, RowFollowsCaptionsPicksAndRemovals) {
    TTabItem* data = Add(QStringLiteral("Data"));
    Add(QStringLiteral("Variables"));
    TTabItem* funcs = Add(QStringLiteral("Functions"));
    ASSERT_EQ(Bar()->count(), 3);
    data->SetText(QStringLiteral("Fields"));
    EXPECT_EQ(Bar()->tabText(0), QStringLiteral("Fields"));

    // A pick on the row is a pick of the control.
    Bar()->setCurrentIndex(2);
    EXPECT_EQ(Tabs->ActiveTab(), funcs);
    EXPECT_EQ(Changes, 1);

    FreeObject(funcs);
    EXPECT_EQ(Bar()->count(), 2);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    EXPECT_EQ(Bar()->currentIndex(), 1);
}

} // namespace
