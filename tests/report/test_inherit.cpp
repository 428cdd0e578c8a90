// Template inheritance: the parent template behind ParentReport, writing a child against it,
// cycles, and InheritFromTemplate with its duplicates, references and the parent's script.
#include "test_report_doubles.h"

#include "foundation/qorRes.h"
#include "platform/Files.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report_pages.h"
#include "report/qorInheritError.h"
#include "report/qorModalForm.h"
#include "script/vuk_iinterpreter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class InheritTest : public ReportObjectTest {
protected:
    // Every test writes its templates into a fresh temporary directory. The clInheritLoop resource
    // gets a known text, so the cycle test can search the errors for it.
    void SetUp() override {
        ReportObjectTest::SetUp();
        qorResources()->Add(QStringLiteral("clInheritLoop"),
                            QStringLiteral("The template inherits from itself:"));
        report->EngineOptions()->SetNewSilentMode(simSilent);
        ASSERT_TRUE(dir.isValid());
    }
    // The hook set in TheQuestionDecidesOrCancels would otherwise answer dialogs in later tests.
    void TearDown() override { qorSetModalFormHook(nullptr); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A template with a data page "Data" and a page "Sheet" holding memos of the given names.
    void WriteTemplate(const QString& name, const QStringList& memos, const QString& parent = QString(),
                       const QString& script = QString()) {
        TObjectPtr<TqorReport> r(Construct<TqorReport>());
        r->EngineOptions()->SetNewSilentMode(simSilent);
        r->FileName = Path(name);
        // The parent is set before looking for "Sheet". When the parent already has one, memos go
        // onto that inherited page instead of a second page named "Sheet".
        if (!parent.isEmpty()) r->SetParentReport(parent);
        if (!r->FindObject("Sheet")) {
            auto* page = Construct<TqorDataPage>(r.get());
            page->SetName("Sheet");
        }
        for (const QString& memoName : memos) {
            auto* memo = Construct<TqorMemoView>(r->FindObject("Sheet"));
            memo->SetName(memoName);
            // A memo's text names its file and memo, for example "parent.qo3:Memo1", so tests can
            // tell whose copy survived.
            memo->SetText(name + u':' + memoName);
        }
        if (!script.isEmpty()) r->ScriptText()->SetText(script);
        // Saved at the same path as FileName, so relative ParentReport names resolve from the
        // temporary directory.
        r->SaveToFile(Path(name));
    }

    // Null when no object has that name or the object is not a memo.
    TqorMemoView* Memo(const QString& name) { return ObjectAs<TqorMemoView>(report->FindObject(name)); }
    // Texts are trimmed because stored memo text ends in a line break.
    TqorMemoView* MemoWithText(const QString& text) {
        for (TqorComponent* c : report->AllObjects())
            if (auto* memo = ObjectAs<TqorMemoView>(c); memo && memo->Text().trimmed() == text) return memo;
        return nullptr;
    }

    QTemporaryDir dir;
};

TEST_F(InheritTest, ParentReportBringsTheParentsObjectsMarkedInherited) {
    WriteTemplate("base.qo3", {"Title"});
    // FileName must be set first: the relative parent name is resolved against it.
    report->FileName = Path("child.qo3");
    report->SetParentReport("base.qo3"); // relative to the child's folder
    EXPECT_EQ(report->ParentReport(), "base.qo3");
    ASSERT_NE(Memo("Title"), nullptr);
    EXPECT_TRUE(Memo("Title")->IsAncestor());
    // Setting a parent loads a separate copy of it into ParentReportObject and marks the report
    // and the parent's objects as inherited. The child's FileName is untouched.
    EXPECT_TRUE(report->IsAncestor());
    ASSERT_NE(report->ParentReportObject(), nullptr);
    EXPECT_NE(report->ParentReportObject()->FindObject("Title"), nullptr);
    EXPECT_EQ(report->FileName, Path("child.qo3"));

    // A child is written against its parent: inherited objects hold their differences only.
    Memo("Title")->SetText("changed");
    auto* own = Construct<TqorMemoView>(report->FindObject("Sheet"));
    own->SetName("Own");
    report->SaveToFile(Path("child.qo3"));
    const QByteArray saved = ReadFileBytes(Path("child.qo3"));
    EXPECT_TRUE(saved.contains("<inherited Name=\"Title\" Text=\"changed\"/>")) << saved.toStdString();

    // Loading reads ParentReport, builds the parent first, then applies the stored differences:
    // Title takes "changed" and stays inherited, while Own is the child's own.
    TObjectPtr<TqorReport> loaded(Construct<TqorReport>());
    ASSERT_TRUE(loaded->LoadFromFile(Path("child.qo3")));
    EXPECT_EQ(loaded->Errors()->Count(), 0) << loaded->Errors()->Text().toStdString();
    auto* title = ObjectAs<TqorMemoView>(loaded->FindObject("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text().trimmed(), "changed");
    EXPECT_TRUE(title->IsAncestor());
    ASSERT_NE(loaded->FindObject("Own"), nullptr);
    EXPECT_FALSE(loaded->FindObject("Own")->IsAncestor());

    // Clearing the parent drops the copy, but the inherited objects stay as the child's own.
    report->SetParentReport("");
    EXPECT_EQ(report->ParentReportObject(), nullptr);
    EXPECT_FALSE(report->IsAncestor());
    EXPECT_FALSE(Memo("Title")->IsAncestor());
}

// A chain of three files: every memo from grand.qo3 and parent.qo3 is inherited, and only the
// child's own C is not.
TEST_F(InheritTest, TwoLevelsLoad) {
    WriteTemplate("grand.qo3", {"A"});
    WriteTemplate("parent.qo3", {"B"}, "grand.qo3");
    WriteTemplate("child.qo3", {"C"}, "parent.qo3");
    ASSERT_TRUE(report->LoadFromFile(Path("child.qo3")));
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(Memo(name), nullptr) << name;
    EXPECT_TRUE(Memo("A")->IsAncestor() && Memo("B")->IsAncestor());
    EXPECT_FALSE(Memo("C")->IsAncestor());
}

TEST_F(InheritTest, InheritanceCyclesAddAnErrorAndStop) {
    // Directly, also written with another spelling of the same path, and through another file.
    WriteTemplate("self.qo3", {"M"});
    WriteTemplate("a.qo3", {"A"});
    WriteTemplate("b.qo3", {"B"}, "a.qo3");
    // Inserts a ParentReport attribute into the saved root element by text replacement, so each
    // cycle exists only in the file.
    const auto setParent = [this](const QString& file, const QString& parent) {
        QByteArray bytes = ReadFileBytes(Path(file));
        bytes.replace("<TqorReport ", "<TqorReport ParentReport=\"" + parent.toUtf8() + "\" ");
        WriteFileBytes(Path(file), bytes);
    };
    // "./sub/../self.qo3" names self.qo3 again. a.qo3 and b.qo3 now point at each other.
    setParent("self.qo3", "./sub/../self.qo3");
    setParent("a.qo3", "b.qo3");
    for (const char* file : {"self.qo3", "a.qo3", "b.qo3"}) {
        SCOPED_TRACE(file);
        report->LoadFromFile(Path(file));
        EXPECT_TRUE(report->Errors()->Text().contains("The template inherits from itself:"))
            << report->Errors()->Text().toStdString() << ReadFileBytes(Path(file)).toStdString();
    }
    // The last load was b.qo3: loading stops at the cycle but still keeps the file's own memo B.
    EXPECT_NE(Memo("B"), nullptr);
}

TEST_F(InheritTest, InheritingFromItsOwnFileChangesNothing) {
    WriteTemplate("own.qo3", {"M"});
    ASSERT_TRUE(report->LoadFromFile(Path("own.qo3")));
    // The report's own file is refused both as an absolute path and as a "./" path relative to the
    // current directory. ParentReport stays empty and the report's objects stay.
    EXPECT_FALSE(report->InheritFromTemplate(Path("own.qo3")));
    const QString relative = QDir::current().relativeFilePath(Path("own.qo3"));
    EXPECT_FALSE(report->InheritFromTemplate("./" + relative));
    EXPECT_EQ(report->ParentReport(), "");
    EXPECT_NE(Memo("M"), nullptr);
}

TEST_F(InheritTest, DuplicatesAreDeletedOrRenamedAndReferencesFollow) {
    WriteTemplate("parent.qo3", {"Memo1", "Header"});
    for (TqorInheriteMode mode : {imDelete, imRename}) {
        SCOPED_TRACE(mode);
        // The child is rewritten and reloaded each round, so both modes start from the same state.
        WriteTemplate("child.qo3", {"Memo1", "Memo2"});
        ASSERT_TRUE(report->LoadFromFile(Path("child.qo3")));
        // A cross-object reference that must survive the merge.
        Memo("Memo2")->SetFlowTo(Memo("Memo1"));
        ASSERT_TRUE(report->InheritFromTemplate(Path("parent.qo3"), mode));
        EXPECT_EQ(report->ParentReport(), "parent.qo3");
        // In both modes the name "Memo1" now belongs to the parent's memo, which is inherited.
        EXPECT_EQ(Memo("Memo1")->Text().trimmed(), "parent.qo3:Memo1");
        EXPECT_TRUE(Memo("Memo1")->IsAncestor());
        EXPECT_FALSE(Memo("Memo2")->IsAncestor());
        // imDelete drops the child's Memo1, and the reference now lands on the inherited Memo1 of
        // the same name. No renamed memo is created.
        if (mode == imDelete) {
            EXPECT_EQ(Memo("Memo2")->FlowTo(), Memo("Memo1"));
            EXPECT_EQ(Memo("Memo3"), nullptr);
        } else {
            // The child's memos took new names (its Memo1's new name was its Memo2's, which
            // stepped aside), and the reference went with them.
            TqorMemoView* renamed = MemoWithText("child.qo3:Memo1");
            TqorMemoView* referring = MemoWithText("child.qo3:Memo2");
            ASSERT_TRUE(renamed && referring);
            EXPECT_EQ(renamed->Name(), "Memo2");
            EXPECT_EQ(referring->Name(), "Memo3");
            EXPECT_EQ(referring->FlowTo(), renamed);
        }
    }
}

TEST_F(InheritTest, SubreportsBringTheirPagesAndParentPagesKeepTheirSize) {
    {
        // The parent holds a single report page "Page1" with its own paper settings.
        TObjectPtr<TqorReport> parent(Construct<TqorReport>());
        auto* page = Construct<TqorReportPage>(parent.get());
        page->SetName("Page1");
        page->SetPaperWidth(123);
        page->SetPaperSize(9); // A4 by number; the copy keeps the size it was loaded with
        parent->SaveToFile(Path("parent.qo3"));
    }
    auto* main = Construct<TqorReportPage>(report.get());
    main->SetName("Page1");
    auto* inner = Construct<TqorReportPage>(report.get());
    inner->SetName("Page2");
    auto* memo = Construct<TqorMemoView>(inner);
    memo->SetName("Inner");
    // The subreport points at the child's second page, which holds "Inner".
    auto* sub = Construct<TqorSubreport>(main);
    sub->SetName("Subreport1");
    sub->SetPage(inner);

    ASSERT_TRUE(report->InheritFromTemplate(Path("parent.qo3"), imRename));
    auto* merged = ObjectAs<TqorSubreport>(report->FindObject("Subreport1"));
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged->Page(), nullptr);
    // After imRename the subreport still points at the page holding "Inner", and that page does
    // not take the inherited name "Page1".
    EXPECT_EQ(merged->Page()->FindObject("Inner"), report->FindObject("Inner"));
    EXPECT_NE(merged->Page()->Name(), "Page1");
    int pagesNamedPage2 = 0;
    for (int i = 0; i < report->PagesCount(); ++i)
        pagesNamedPage2 += report->Pages(i)->Name() == "Page2";
    EXPECT_LE(pagesNamedPage2, 1);      // the subreport's page is not merged twice
    EXPECT_EQ(report->PagesCount(), 3); // the parent's data page and Page1, the subreport's page

    auto* parentPage = ObjectAs<TqorReportPage>(report->ParentReportObject()->FindObject("Page1"));
    ASSERT_NE(parentPage, nullptr);
    // The copy is checked as ParentReportObject holds it after loading, not against the 9 set
    // before saving.
    EXPECT_EQ(parentPage->PaperSize(), 256);
}

TEST_F(InheritTest, TheQuestionDecidesOrCancels) {
    WriteTemplate("parent.qo3", {"Memo1"});
    WriteTemplate("child.qo3", {"Memo1"});
    ASSERT_TRUE(report->LoadFromFile(Path("child.qo3")));
    // Without a mode argument the duplicate Memo1 raises the question. Cancel makes
    // InheritFromTemplate return false and leaves parent, objects and texts unchanged.
    qorSetModalFormHook([](TCommonCustomForm& form) { form.SetModalResult(mrCancel); });
    EXPECT_FALSE(report->InheritFromTemplate(Path("parent.qo3")));
    EXPECT_EQ(report->ParentReport(), "");
    EXPECT_EQ(report->ParentReportObject(), nullptr);
    EXPECT_EQ(Memo("Memo1")->Text().trimmed(), "child.qo3:Memo1");
    EXPECT_FALSE(Memo("Memo1")->IsAncestor());

    // Choosing the rename option and OK: the child's Memo1 steps aside to Memo2 and keeps its
    // text.
    qorSetModalFormHook([](TCommonCustomForm& form) {
        static_cast<TqorInheritErrorForm&>(form).RenameRB->SetIsChecked(true);
        form.SetModalResult(mrOk);
    });
    EXPECT_TRUE(report->InheritFromTemplate(Path("parent.qo3")));
    EXPECT_EQ(Memo("Memo2")->Text().trimmed(), "child.qo3:Memo1");
}

TEST_F(InheritTest, ParentScriptIsAppendedInACommentThatNeverBreaks) {
    struct TCase {
        const char* Language;
        const char* ChildScript;
        const char* ParentScript;
        const char* Opener;
        const char* Closer;
    };
    // Per case: the child's language and script, the parent's script, and the comment opener and
    // closer expected around the appended parent script. The expected pair depends on both the
    // language and what the parent's text already contains.
    const TCase cases[] = {
        {"ZidadoZurivo", "begin\r\nend.", "begin\r\n  { note }\r\nend.", "(*", "*)"},
        {"ZidadoZurivo", "begin\r\nend.", "begin\r\nend.", "{", "}"},
        {"ZidadoZurivo", "begin\r\nend.", "begin { a } (* b *) end.", "(*", "*)"},
        {"Z++Ozerer", "{\r\n}", "{\r\n  /* old */ x = 1;\r\n}", "/*", "*/"},
        {"JScript", "var a = 1;", "var b = 2; /* c */", "/*", "*/"},
        {"DirazOzirez", "dim a", "dim b /\\ c /\\", "/\\", "/\\"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Language) + " " + c.ParentScript);
        // The parent is rewritten each round with only its script changed.
        WriteTemplate("parent.qo3", {"P"}, QString(), QString::fromUtf8(c.ParentScript));
        TObjectPtr<TqorReport> child(Construct<TqorReport>());
        child->EngineOptions()->SetNewSilentMode(simSilent);
        child->SetScriptLanguage(c.Language);
        child->ScriptText()->SetText(c.ChildScript);
        ASSERT_TRUE(child->InheritFromTemplate(Path("parent.qo3"), imDelete));
        const QStringList lines = child->ScriptText()->ToStringList();
        // The header must not be the first line, so the line before it exists and holds the
        // opener.
        const int header = static_cast<int>(lines.indexOf("**********Script from parent report**********"));
        ASSERT_GT(header, 0);
        EXPECT_EQ(lines[header - 1], c.Opener);
        EXPECT_EQ(lines.last(), c.Closer);
        // Whatever the parent's script holds, the child's script still compiles.
        TObjectPtr<TvukScript> script(Construct<TvukScript>());
        script->AddRTTI();
        script->SetSyntaxType(c.Language);
        script->SetLines(lines);
        EXPECT_TRUE(script->Compile())
            << script->ErrorMsg().toStdString() << " at " << script->ErrorPos().toStdString();
    }
    // A language without comments gets the text as it is.
    WriteTemplate("parent.qo3", {"P"}, QString(), "x");
    TObjectPtr<TqorReport> child(Construct<TqorReport>());
    child->SetScriptLanguage("Other");
    ASSERT_TRUE(child->InheritFromTemplate(Path("parent.qo3"), imDelete));
    // The first three lines are skipped. After them come an empty line, the header and the
    // parent's text with no opener or closer.
    EXPECT_EQ(child->ScriptText()->ToStringList().mid(3),
              QStringList({"", "**********Script from parent report**********", "x"}));
}

} // namespace
