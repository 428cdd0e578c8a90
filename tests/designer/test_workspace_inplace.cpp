// Typing in place on the designer window's workspace, through Qt events on its controls: a
// press anywhere on the workspace, or the choice of a tool, applies the typed text first and
// then does what it does; a press inside the editor closes it too.
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnInplaceMemo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "report/qorDsgnIntf.h"
#include "report/qorModalForm.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

class InplaceEditTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 100, 700, 60);
        first = AddMemo("Memo1", 20, QStringLiteral("Company\r\n"));
        second = AddMemo("Memo2", 300, QStringLiteral("City\r\n"));
        form = Open();
        workspace = form->Workspace();
        editor = static_cast<QPlainTextEdit*>(workspace->InplaceMemo()->Widget());
    }
    TqorMemoView* AddMemo(const char* name, long double left, const QString& text) {
        auto* memo = Construct<TqorMemoView>(band);
        memo->SetName(QString::fromLatin1(name));
        memo->SetBounds(left, 10, 150, 20);
        memo->SetText(text);
        return memo;
    }
    static QPoint Inside(TqorComponent* c) { return QPoint(int(c->AbsLeft()) + 20, int(c->AbsTop()) + 5); }
    static void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                                          ? Qt::LeftButton
                                          : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
        QCoreApplication::sendEvent(widget, &event);
    }
    static void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        Send(widget, QEvent::MouseButtonPress, at, modifiers);
        Send(widget, QEvent::MouseButtonRelease, at, modifiers);
    }
    static void Click(TControl* control) {
        Click(control->Widget(), QPoint(int(control->Width()) / 2, int(control->Height()) / 2));
    }
    // Alt+click on a text object, as the user opens the editor, then typing over its text.
    void EditInPlace(TqorMemoView* memo, const QString& typed) {
        QWidget* surface = workspace->Widget();
        Send(surface, QEvent::MouseMove, Inside(memo), Qt::AltModifier);
        Click(surface, Inside(memo), Qt::AltModifier);
        ASSERT_TRUE(workspace->InplaceMemo()->Visible());
        ASSERT_EQ(workspace->InplaceMemo()->EditedObject(), memo);
        for (const QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
        ASSERT_EQ(editor->toPlainText(), typed);
    }
    int Snapshots() const { return form->UndoBuffer()->UndoCount(); }

    TqorReportPage* page = nullptr;
    TqorBand* band = nullptr;
    TqorMemoView* first = nullptr;
    TqorMemoView* second = nullptr;
    TqorDesignerForm* form = nullptr;
    TDesignerWorkspace* workspace = nullptr;
    QPlainTextEdit* editor = nullptr;
};

TEST_F(InplaceEditTest, APressOnTheWorkspaceAppliesTheTextThenActsAsAClick) {
    const struct {
        const char* Where;
        QPoint At;
        TqorComponent* Selected;
    } cases[] = {
        {"another object", Inside(second), second},
        {"the band around it", QPoint(600, int(band->AbsTop()) + 40), band},
        {"the empty page", QPoint(300, 400), page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        first->SetText(QStringLiteral("Company\r\n"));
        form->SetModified(false);
        const int snapshots = Snapshots();
        EditInPlace(first, QStringLiteral("Firm"));
        Send(workspace->Widget(), QEvent::MouseMove, c.At);
        Click(workspace->Widget(), c.At);
        EXPECT_FALSE(workspace->InplaceMemo()->Visible());
        EXPECT_EQ(first->Text(), QStringLiteral("Firm\r\n"));
        EXPECT_EQ(form->SelectedObjects(), QList<TqorComponent*>{c.Selected});
        // The typing is one step to undo, and the template is to be saved.
        EXPECT_EQ(Snapshots(), snapshots + 1);
        EXPECT_TRUE(form->Modified());
        EXPECT_FALSE(workspace->Logic().IsMouseDown());
    }
}

TEST_F(InplaceEditTest, ChoosingAToolAppliesTheText) {
    EditInPlace(first, QStringLiteral("Firm"));
    Click(form->ObjectSelectB);
    EXPECT_FALSE(workspace->InplaceMemo()->Visible());
    EXPECT_EQ(first->Text(), QStringLiteral("Firm\r\n"));

    // A class from the palette (lines aside, which stay armed): the text is applied, and the
    // next click inserts an object of the class.
    EditInPlace(second, QStringLiteral("Town"));
    TToolButton* classButton = nullptr;
    const TClass* chosen = nullptr;
    for (int i = 0; i < qorObjects()->Count() && !classButton; ++i) {
        chosen = qorObjects()->Items(i)->ClassRef;
        if (chosen && !chosen->InheritsFrom(TqorCustomLineView::StaticClass()))
            classButton =
                form->Find<TToolButton>(QStringLiteral("ObjectButton%1").arg(i).toLatin1().constData());
    }
    ASSERT_NE(classButton, nullptr);
    Click(classButton);
    EXPECT_FALSE(workspace->InplaceMemo()->Visible());
    EXPECT_EQ(second->Text(), QStringLiteral("Town\r\n"));
    const qsizetype objects = form->Objects().size();
    Send(workspace->Widget(), QEvent::MouseMove, QPoint(300, 400));
    Click(workspace->Widget(), QPoint(300, 400));
    EXPECT_EQ(form->Objects().size(), objects + 1);
    ASSERT_EQ(form->SelectedObjects().size(), 1);
    EXPECT_EQ(form->SelectedObjects()[0]->ClassType(), chosen);
}

TEST_F(InplaceEditTest, APressInsideTheEditorAppliesTheText) {
    EditInPlace(first, QStringLiteral("Firm"));
    Click(editor->viewport(), editor->cursorRect(QTextCursor(editor->document())).center());
    EXPECT_FALSE(workspace->InplaceMemo()->Visible());
    EXPECT_EQ(first->Text(), QStringLiteral("Firm\r\n"));
}

// Closing the window while typing in place: the typing counts, and the save question comes.
TEST_F(InplaceEditTest, ClosingTheWindowAppliesTheTextAndAsks) {
    form->SetModified(false);
    EditInPlace(first, QStringLiteral("Firm"));
    interaction->QueueModalResult(mrCancel);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(interaction->Requests().size(), 1u);
    EXPECT_EQ(first->Text(), QStringLiteral("Firm\r\n"));
    EXPECT_TRUE(form->Modified());
}

// A double click opens the object's editor, a modal window that takes the release of the
// second press; the next press on the workspace is the user's again.
TEST_F(InplaceEditTest, APressAfterADoubleClickActs) {
    QWidget* surface = workspace->Widget();
    Send(surface, QEvent::MouseMove, Inside(first));
    Click(surface, Inside(first));
    bool edited = false;
    const TqorModalFormHook previous = qorSetModalFormHook([&](TCommonCustomForm& dialog) {
        edited = true;
        dialog.SetModalResult(mrCancel);
    });
    Send(surface, QEvent::MouseButtonDblClick, Inside(first));
    qorSetModalFormHook(previous);
    EXPECT_TRUE(edited);
    EXPECT_FALSE(workspace->Logic().IsMouseDown());
    Send(surface, QEvent::MouseMove, Inside(second));
    Click(surface, Inside(second));
    EXPECT_EQ(form->SelectedObjects(), QList<TqorComponent*>{second});
}

// Undo while typing: the typing is the step undone (the editor closes, applying it first, as
// before any command that replaces the objects), and redo brings it back.
TEST_F(InplaceEditTest, UndoWhileTypingUndoesTheTyping) {
    first->SetLeft(40);
    form->SetModified(true);
    EditInPlace(first, QStringLiteral("Firm"));
    form->Find<TMenuItem>("UndoMI")->Click();
    EXPECT_FALSE(workspace->InplaceMemo()->Visible());
    EXPECT_EQ(workspace->InplaceMemo()->EditedObject(), nullptr);
    Click(workspace->Widget(), QPoint(300, 400));
    auto memo = [this] { return ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo1"))); };
    ASSERT_NE(memo(), nullptr);
    EXPECT_EQ(memo()->Left(), 40);
    EXPECT_EQ(memo()->Text(), QStringLiteral("Company\r\n"));
    form->Find<TMenuItem>("RedoMI")->Click();
    ASSERT_NE(memo(), nullptr);
    EXPECT_EQ(memo()->Text(), QStringLiteral("Firm\r\n"));
}

} // namespace
