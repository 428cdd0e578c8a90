// Template files: the round trip, the options a file decides, the password, the stages around
// the XML, the data page and the failures of loading.
#include "test_report_doubles.h"

#include "foundation/qorXML.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorClass_report_pages.h"
#include "report/qorModalForm.h"
#include "report/qorPassw.h"
#include "tests/common/TestSupport.h"

#include <QTemporaryDir>

namespace {

// Fixture for template tests: silent mode is set in SetUp, so load failures land in Errors() and
// not in dialogs, unless a test switches the mode itself.
class TemplateTest : public ReportObjectTest {
protected:
    // The base SetUp runs first because it creates `report`, whose engine options are changed
    // next.
    void SetUp() override {
        ReportObjectTest::SetUp();
        report->EngineOptions()->SetNewSilentMode(simSilent);
    }
    // Wraps the bytes in a stream and hands them to LoadFromStream; callers read the outcome from
    // report->Errors() afterwards.
    void Load(const QByteArray& text) {
        TBytesStream stream(text);
        report->LoadFromStream(stream);
    }
    // Returns every byte SaveToStream wrote, so tests can compare whole files exactly.
    QByteArray Save() {
        TMemoryStream stream;
        report->SaveToStream(stream);
        return stream.Bytes();
    }
    // Builds a minimal template: the XML declaration, a TqorReport root holding `attributes`
    // verbatim, and `children` inside it. For example, Template("A=\"1\"") gives the declaration
    // followed by <TqorReport A="1"></TqorReport>. An empty `attributes` leaves a space before the
    // closing '>'.
    static QByteArray Template(const char* attributes, const char* children = "") {
        return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><TqorReport ") +
               attributes + ">" + children + "</TqorReport>";
    }
};

// The fixture file is the reference: loading it and saving it again must give the same bytes, so
// any property read wrongly, dropped or written in another form fails the last checks.
TEST_F(TemplateTest, EveryFeatureOfTheFileSurvivesLoadAndSave) {
    const QByteArray fixture = ReadFileBytes(qortest::dataPath("report/every_feature.qo3"));
    HeadlessInteractionScope interaction;
    report->EngineOptions()->SetNewSilentMode(simMessageBoxes); // as the file has it
    report->ReportOptions()->HiddenPassword = "secret";
    Load(fixture);
    // ASSERT, so the property checks below never run on a report that is only partly loaded; the
    // error text is printed on failure.
    ASSERT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();

    EXPECT_TRUE(report->DotMatrixReport());
    EXPECT_FALSE(report->EngineOptions()->ConvertNulls());
    EXPECT_TRUE(report->EngineOptions()->DoublePass());
    EXPECT_TRUE(report->EngineOptions()->IgnoreDevByZero());
    EXPECT_EQ(report->PreviewOptions()->OutlineWidth, 180);
    EXPECT_TRUE(report->PreviewOptions()->ThumbnailVisible);
    EXPECT_EQ(report->PrintOptions()->Printer, "Office");
    EXPECT_EQ(report->PrintOptions()->PrintMode, pmScale);
    EXPECT_EQ(report->ReportOptions()->Author, "Ann <a@b.c>");
    EXPECT_EQ(report->ReportOptions()->Description()->ToStringList(),
              QStringList({"First line", "Second \"line\""}));
    EXPECT_EQ(report->ReportOptions()->Picture()->Width(), 2);
    EXPECT_EQ(report->ReportOptions()->Password, "secret");
    EXPECT_DOUBLE_EQ(report->ReportOptions()->CreateDate, 45000.5);
    EXPECT_EQ(report->ScriptLanguage(), "Z++Ozerer");
    EXPECT_EQ(report->ScriptText()->Strings(1), QString::fromUtf8("  ShowMessage(\"Täst\");"));
    EXPECT_EQ(report->OnStopReport, "Stop");
    EXPECT_EQ(report->Variables()->Count(), 4);
    EXPECT_EQ(report->Variables()->GetVariable("Title"), Variant("'Q1 <report>'"));
    ASSERT_EQ(report->Styles()->Count(), 2);
    EXPECT_EQ(report->Styles()->Items(0)->Font()->Size(), 14);
    EXPECT_EQ(report->Styles()->Items(1)->Name(), "Plain");
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->Name(), "Data");
    auto* shape = ObjectAs<TqorShapeView>(report->FindObject("Shape1"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Shape(), skEllipse);
    auto* memo = ObjectAs<TqorMemoView>(report->FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    // The memo text keeps its CR LF, its angle brackets and its ampersand, all of which need
    // escaping inside an attribute.
    EXPECT_TRUE(memo->Text().startsWith("Total: [Rate]\r\n<b>bold</b> & more"));

    // A byte-exact comparison with the original file: order, escaping and number formats must all
    // match.
    EXPECT_EQ(Save(), fixture);
    EXPECT_TRUE(interaction->Requests().empty());
    // Saving changed nothing in memory: the password is clear again.
    EXPECT_EQ(report->ReportOptions()->Password, "secret");
    // PrevPassword also holds the clear password after the save.
    EXPECT_EQ(report->ReportOptions()->PrevPassword, "secret");
}

// The file's values win for DoublePass, OutlineVisible, Copies and Name. The values the
// application set win for MaxMemSize, Modal, ShowProgress, IniFile and EnableThreadSafe.
TEST_F(TemplateTest, TheFileDecidesSomeOptionsAndTheApplicationTheRest) {
    // Each value set here is the opposite of, or different from, what the file says, so the checks
    // show which side won.
    report->EngineOptions()->SetMaxMemSize(20);
    report->EngineOptions()->SetEnableThreadSafe(false);
    report->PreviewOptions()->Modal = true;
    report->SetShowProgress(true);
    report->SetIniFile("app.ini");
    Load(
        Template(R"(EngineOptions.DoublePass="1" EngineOptions.MaxMemSize="99" PreviewOptions.Modal="False" )"
                 R"(PreviewOptions.OutlineVisible="True" ShowProgress="False" IniFile="file.ini" )"
                 R"(PrintOptions.Copies="3" ReportOptions.Name="R")"));
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    EXPECT_TRUE(report->EngineOptions()->DoublePass());
    // 20, not the file's 99: MaxMemSize stays under the application's control.
    EXPECT_EQ(report->EngineOptions()->MaxMemSize(), 20);
    EXPECT_TRUE(report->PreviewOptions()->Modal);
    EXPECT_TRUE(report->PreviewOptions()->OutlineVisible);
    EXPECT_TRUE(report->ShowProgress());
    EXPECT_EQ(report->IniFile(), "app.ini");
    EXPECT_EQ(report->PrintOptions()->Copies, 3);
    EXPECT_EQ(report->ReportOptions()->Name, "R");
}

TEST_F(TemplateTest, PasswordIsScrambledInTheFile) {
    // Pins the encoding of a short password in both directions, so files written earlier stay
    // readable.
    EXPECT_EQ(EncodePwd("abc"), "WXY");
    EXPECT_EQ(DecodePwd("WXY"), "abc");
    // A control character and a character near the top of the 16-bit range must round-trip
    // unchanged.
    EXPECT_EQ(DecodePwd(EncodePwd(QString(QChar(5)) + QChar(0xFFFA))), QString(QChar(5)) + QChar(0xFFFA));
    EXPECT_EQ(EncodePwd(""), "");

    report->ReportOptions()->Password = "abc";
    // The file holds only the encoded form; saving leaves the password in memory in clear text.
    EXPECT_TRUE(Save().contains("ReportOptions.Password=\"WXY\""));
    EXPECT_EQ(report->ReportOptions()->Password, "abc");

    // An empty password saves and reloads as empty.
    report->ReportOptions()->Password.clear();
    Load(Save());
    EXPECT_TRUE(report->ReportOptions()->Password.isEmpty());
}

// Answers the password prompt, counting the prompts.
class PromptAnswer {
public:
    // Installs a modal-form hook and keeps the previous one. Each form shown counts as one prompt;
    // the hook types `answer` into the password edit and closes with mrOk. The static_cast assumes
    // that each modal form shown while the hook is active is a TqorPasswordForm.
    explicit PromptAnswer(const QString& answer)
        : FPrevious(qorSetModalFormHook([this, answer](TCommonCustomForm& form) {
              ++Prompts;
              static_cast<TqorPasswordForm&>(form).PasswordE->SetText(answer);
              form.SetModalResult(mrOk);
          })) {}
    // Puts the previous hook back, so each scoped block below gets a fresh counter and no answer
    // leaks into later tests.
    ~PromptAnswer() { qorSetModalFormHook(FPrevious); }
    int Prompts = 0;

private:
    TqorModalFormHook FPrevious;
};

TEST_F(TemplateTest, ProtectedTemplateAsksForItsPassword) {
    // The file holds an encoded password and a name; the name reaches the report only when the
    // password check passes.
    const QByteArray file = Template(R"(ReportOptions.Password="i[Yh[j" ReportOptions.Name="R")");
    {
        PromptAnswer answer("secret");
        Load(file);
        EXPECT_EQ(answer.Prompts, 1);
        EXPECT_EQ(report->ReportOptions()->Name, "R");
        // One page: the data page that every template gets (see EveryTemplateGetsADataPageFirst).
        EXPECT_EQ(report->PagesCount(), 1);
    }
    {
        PromptAnswer answer("guess");
        Load(file);
        EXPECT_EQ(answer.Prompts, 1);
        // A wrong answer clears the report: the name read in the previous block is gone, no pages
        // remain, and the only error is the password message.
        EXPECT_TRUE(report->ReportOptions()->Name.isEmpty());
        EXPECT_EQ(report->PagesCount(), 0);
        EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Invalid password"}));
    }
    {
        PromptAnswer answer("guess");
        // With Reloading set, the password is neither asked for nor checked. It is reset at once
        // so the next block loads normally.
        report->Reloading = true;
        Load(file);
        report->Reloading = false;
        EXPECT_EQ(answer.Prompts, 0);
        EXPECT_EQ(report->ReportOptions()->Name, "R");
    }
    {
        // Thread-safe loading asks nobody and accepts only a password the application knows.
        PromptAnswer answer("secret");
        report->EngineOptions()->SetEnableThreadSafe(true);
        // Without HiddenPassword the thread-safe load fails and leaves no pages, although the hook
        // would have answered correctly.
        Load(file);
        EXPECT_EQ(report->PagesCount(), 0);
        report->ReportOptions()->HiddenPassword = "secret";
        Load(file);
        EXPECT_EQ(report->ReportOptions()->Name, "R");
        // Zero prompts over both loads: the hook was never called.
        EXPECT_EQ(answer.Prompts, 0);
    }
}

// The same error surfaces in three ways, one per silent mode: as an entry in Errors(), as one
// message box, or as an exception.
TEST_F(TemplateTest, MalformedFileIsReportedInEverySilentMode) {
    // The root tag is never closed, so the XML cannot be parsed.
    const QByteArray garbage("<?xml version=\"1.0\"?><TqorReport Name=\"x\"");
    Load(garbage);
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Invalid file format"}));

    HeadlessInteractionScope interaction;
    report->EngineOptions()->SetNewSilentMode(simMessageBoxes);
    Load(garbage);
    // Exactly one request: all collected errors are shown together in a single message.
    ASSERT_EQ(interaction->Requests().size(), 1u);
    EXPECT_EQ(interaction->Requests()[0].Message.Text,
              "The following error(s) have occured:\r\nInvalid file format\r\n");

    report->EngineOptions()->SetNewSilentMode(simReThrow);
    // FAIL() runs only if Load returns normally; the catch then checks that the exception carries
    // the same text as the message box.
    try {
        Load(garbage);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The following error(s) have occured:\r\nInvalid file format\r\n");
    }
}

// Three unknown elements (A and B of TNoSuchClass, C of TAnotherMissing) give two lines. This
// suggests one entry per missing class name, and the entries come sorted.
TEST_F(TemplateTest, ErrorsOfReadingAreCollectedSortedAndOnce) {
    Load(Template(R"(ReportOptions.Name="R")",
                  R"(<TqorDataPage Name="P1"><TNoSuchClass Name="A"/><TNoSuchClass Name="B"/></TqorDataPage>)"
                  R"(<TAnotherMissing Name="C"/>)"));
    // Errors in child elements do not stop the root's own attributes from being read.
    EXPECT_EQ(report->ReportOptions()->Name, "R");
    ASSERT_EQ(report->Errors()->Count(), 2) << report->Errors()->Text().toStdString();
    EXPECT_LT(report->Errors()->Strings(0), report->Errors()->Strings(1));
}

// In Info mode the load reads only the descriptive options: no pages are created and Name is
// skipped, though it sits in the same tag as Author.
TEST_F(TemplateTest, InfoModeReadsOnlyTheDescription) {
    report->ReportOptions()->Info = true;
    Load(Template(
        R"(ReportOptions.Author="Ann" ReportOptions.Description.Text="About" ReportOptions.Name="R")",
        R"(<TqorDataPage Name="Data"/>)"));
    EXPECT_EQ(report->PagesCount(), 0);
    EXPECT_EQ(report->ReportOptions()->Author, "Ann");
    // The description is read back as a string list, so its text gains a trailing CR LF.
    EXPECT_EQ(report->ReportOptions()->Description()->Text(), "About\r\n");
    EXPECT_TRUE(report->ReportOptions()->Name.isEmpty());
}

// The loader adds a data page named Data, 1000 wide, at the front: Objects()[1] is the file's
// first object.
TEST_F(TemplateTest, EveryTemplateGetsADataPageFirst) {
    Load(Template("", R"(<TqorShapeView Name="Shape1"/>)"));
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->Name(), "Data");
    EXPECT_EQ(report->Pages(0)->Width(), 1000);
    EXPECT_EQ(report->Objects()[1]->Name(), "Shape1");

    // The name Data is taken: the page gets a generated one.
    Load(Template("", R"(<TqorShapeView Name="Data"/>)"));
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->Name(), "DataPage1");

    // A template with a data page keeps it as it is.
    Load(Template("", R"(<TqorShapeView Name="S"/><TqorDataPage Name="Other"/>)"));
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Objects()[1]->Name(), "Other");
}

// ParentReport is kept relative to the folder of the saved file.
TEST_F(TemplateTest, FilesOnDiskAndTheParentTemplatePath) {
    QTemporaryDir dir;
    const QString child = dir.filePath("t/child.qo3");
    QDir(dir.path()).mkpath("t");
    // The parent sits next to the child, so after saving only its file name remains.
    report->SetParentReport(dir.filePath("t/base.qo3"));
    report->ReportOptions()->Name = "Child";
    report->SaveToFile(child);
    EXPECT_EQ(report->ParentReport(), "base.qo3");
    EXPECT_TRUE(ReadFileBytes(child).contains("ParentReport=\"base.qo3\""));
    // SaveToFile does not record the path in FileName.
    EXPECT_TRUE(report->FileName.isEmpty());

    // Setting a parent template loads it (here: none, so an empty report) first.
    report->SetParentReport(dir.filePath("shared/base.qo3"));
    report->ReportOptions()->Name = "Child";
    report->SaveToFile(child);
    // The parent sits in a sibling folder, so the relative path starts with "..".
    EXPECT_EQ(report->ParentReport(), "../shared/base.qo3");

    // A separate report reads the file, so nothing left in `report` can mask a reading fault.
    TObjectPtr<TqorReport> read(Construct<TqorReport>());
    read->EngineOptions()->SetNewSilentMode(simSilent);
    // A successful file load returns true and records the path in FileName.
    EXPECT_TRUE(read->LoadFromFile(child));
    EXPECT_EQ(read->FileName, child);
    EXPECT_EQ(read->ReportOptions()->Name, "Child");

    // A missing file returns false and clears the report: pages, name and FileName are all gone.
    EXPECT_FALSE(read->LoadFromFile(dir.filePath("missing.qo3")));
    EXPECT_EQ(read->PagesCount(), 0);
    EXPECT_TRUE(read->FileName.isEmpty());
    EXPECT_TRUE(read->ReportOptions()->Name.isEmpty());
    // With the second argument true, the same failure throws EFOpenError instead of returning
    // false.
    EXPECT_THROW(read->LoadFromFile(dir.filePath("missing.qo3"), true), EFOpenError);
}

// The save targets a path under folders that do not exist, so it throws. Afterwards the clear
// password and the preview must be back as they were, and the unrelated file nearby is untouched.
TEST_F(TemplateTest, FailedSaveKeepsTheOldFileAndRestoresThePassword) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.qo3");
    WriteFileBytes(path, "old");
    // A preview is attached so the test can check that the failed save leaves it attached.
    TFakePreview* preview = Construct<TFakePreview>();
    report->SetPreview(preview);
    report->ReportOptions()->Password = "abc";
    EXPECT_THROW(report->SaveToFile(dir.filePath("no/such/r.qo3")), Exception);
    EXPECT_EQ(report->ReportOptions()->Password, "abc");
    EXPECT_EQ(report->Preview(), preview);
    EXPECT_EQ(ReadFileBytes(path), "old");
    // The preview was constructed without an owner, so the test frees it.
    FreeObject(preview);
}

// ---- the stages around the XML

// Enciphers by adding the key's bytes; a stream that does not start with "X" is not enciphered.
class TTestCrypter : public TPublished<TTestCrypter, TqorCustomCrypter> {
public:
    // Registers the streamed class name.
    static void DeclareClass(TDeclare& c) { c.Name("TTestCrypter"); }
    using TPublished::TPublished;
    // Reads all of `source` from the start. A missing 'X' means the stream is not enciphered, and
    // false tells the loader to use the bytes as they are. Otherwise it writes the rest, with the
    // key subtracted, into the crypter's own Stream(). FailNext makes it throw instead.
    bool Decrypt(TStream& source, const QByteArray& key) override {
        if (FailNext) throw Exception("broken");
        source.SetPosition(0);
        QByteArray data(source.Size(), 0);
        source.ReadBuffer(data.data(), data.size());
        if (!data.startsWith('X')) return false;
        // mid(1) drops the marker, and sign -1 undoes Encrypt's +1 byte by byte.
        Stream()->WriteBuffer(Mix(data.mid(1), key, -1));
        return true;
    }
    // Reads the crypter's Stream() from the start and writes "X" plus the bytes with the key added
    // into `dest`.
    void Encrypt(TStream& dest, const QByteArray& key) override {
        QByteArray data(Stream()->Size(), 0);
        Stream()->SetPosition(0);
        Stream()->ReadBuffer(data.data(), data.size());
        dest.WriteBuffer("X" + Mix(data, key, 1));
    }
    // Adds sign times the key's bytes, repeating the key: with key "ab", byte 2 gets 'a' again.
    // The char conversion keeps the low 8 bits, so -1 exactly undoes +1. An empty key leaves the
    // data unchanged.
    static QByteArray Mix(QByteArray data, const QByteArray& key, int sign) {
        for (qsizetype i = 0; i < data.size() && !key.isEmpty(); ++i)
            data[i] = char(data[i] + sign * key[i % key.size()]);
        return data;
    }
    // Shared across instances; StageTest::TearDown resets it.
    static inline bool FailNext = false;
};

// "Compresses" by a marker in front.
class TTestCompressor : public TPublished<TTestCompressor, TqorCustomCompressor> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestCompressor"); }
    using TPublished::TPublished;
    // Accepts only data that starts with "ZZ"; otherwise it returns false and the data passes
    // through as plain. FailNext makes it throw.
    bool Decompress(TStream& source) override {
        if (FailNext) throw Exception("broken");
        source.SetPosition(0);
        QByteArray data(source.Size(), 0);
        source.ReadBuffer(data.data(), data.size());
        if (!data.startsWith("ZZ")) return false;
        Stream()->WriteBuffer(data.mid(2));
        return true;
    }
    // Writes "ZZ" followed by the whole of Stream() into `dest`.
    void Compress(TStream& dest) override {
        QByteArray data(Stream()->Size(), 0);
        Stream()->SetPosition(0);
        Stream()->ReadBuffer(data.data(), data.size());
        dest.WriteBuffer("ZZ" + data);
    }
    static inline bool FailNext = false;
};

// Installs the test stages as the global compressor and crypter for each test. TearDown clears
// them and both failure flags, because they are process-wide.
class StageTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        qorCompressorClass = TTestCompressor::StaticClass();
        qorCrypterClass = TTestCrypter::StaticClass();
    }
    void TearDown() override {
        qorCompressorClass = nullptr;
        qorCrypterClass = nullptr;
        TTestCrypter::FailNext = TTestCompressor::FailNext = false;
    }
};

TEST_F(StageTest, CompressedAndEncipheredTemplatesRoundTrip) {
    report->ReportOptions()->Compressed = true;
    report->ReportOptions()->Password = "key";
    report->ReportOptions()->Name = "Hidden";
    const QByteArray saved = Save();
    // "ZZX": the encrypted text is then compressed, so compression is the outer stage.
    EXPECT_TRUE(saved.startsWith("ZZX"));
    EXPECT_FALSE(saved.contains("Hidden"));
    // After the save the password in memory is clear again.
    EXPECT_EQ(report->ReportOptions()->Password, "key");

    // The hidden password matches the key, so the crypter can undo the mixing.
    report->ReportOptions()->HiddenPassword = "key";
    Load(saved);
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    EXPECT_EQ(report->ReportOptions()->Name, "Hidden");
    EXPECT_EQ(report->ReportOptions()->Password, "key"); // written clear inside the cipher

    // A wrong key ends in the same "Invalid password" error as a wrong prompt answer.
    report->ReportOptions()->HiddenPassword = "wrong";
    Load(saved);
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Invalid password"}));

    // A plain template still loads: the stages find nothing to undo.
    qorCompressorClass = qorCrypterClass = nullptr;
    report->ReportOptions()->Password.clear();
    report->ReportOptions()->Name = "Plain";
    const QByteArray plain = Save();
    qorCompressorClass = TTestCompressor::StaticClass();
    qorCrypterClass = TTestCrypter::StaticClass();
    Load(plain);
    EXPECT_EQ(report->ReportOptions()->Name, "Plain");
}

// A stage that throws ends the load with one error and leaves the report untouched: the name set
// before is kept.
TEST_F(StageTest, FailingStagesEndTheLoad) {
    report->ReportOptions()->Name = "Kept";
    TTestCompressor::FailNext = true;
    Load(Template(R"(ReportOptions.Name="R")"));
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Stream decompress error"}));
    EXPECT_EQ(report->ReportOptions()->Name, "Kept");

    TTestCompressor::FailNext = false;
    TTestCrypter::FailNext = true;
    Load(Template(R"(ReportOptions.Name="R")"));
    // A crypter failure is reported as this single entry.
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"clDecryptError"}));
}

// An OnLoad hook that returns true replaces the normal read: the name comes from the hook, not
// from the file's "R". OnAfterLoad runs once per load.
TEST_F(TemplateTest, ConverterHooksReplaceTheNormalLoad) {
    int afterLoads = 0;
    qorConverterEvents().OnLoad = [](TqorReport* r, TStream&) {
        r->ReportOptions()->Name = "Converted";
        return true;
    };
    qorConverterEvents().OnAfterLoad = TEvent<TqorReport*>([&](TqorReport*) { ++afterLoads; });
    Load(Template(R"(ReportOptions.Name="R")"));
    // The hooks are global, so they are cleared before the checks to keep them from reaching later
    // tests.
    qorConverterEvents().OnLoad = nullptr;
    qorConverterEvents().OnAfterLoad = nullptr;
    EXPECT_EQ(report->ReportOptions()->Name, "Converted");
    EXPECT_EQ(afterLoads, 1);
}

} // namespace

// Objects may nest as deep as the reader takes a file: every walk over them (reading, name
// lookups, saving, copying, reading again and freeing) goes one call per level and stays well
// inside the stack there. A level deeper and the file is refused whole.
TEST_F(TemplateTest, ObjectsNestedAsDeepAsAFileMayLoadSaveCopyAndGo) {
    // Builds memos nested `depth` deep, each inside the one before and each naming the next in its
    // text. For depth 2: M0 holds M1, and two closing tags follow.
    const auto nestedMemos = [](int depth) {
        QByteArray memos;
        for (int i = 0; i < depth; ++i)
            memos +=
                QStringLiteral("<TqorMemoView Name=\"M%1\" Text=\"[M%2.Text]\">").arg(i).arg(i + 1).toUtf8();
        memos += QByteArray("</TqorMemoView>").repeated(depth);
        return Template("", "<TqorReportPage Name=\"Page1\"><TqorMasterData Name=\"Data1\">" + memos +
                                "</TqorMasterData></TqorReportPage>");
    };
    // The report, its page and its band take three levels.
    const int depth = TqorXMLReader::MaxDepth - 3;
    // The deepest level the reader accepts once the report, page and band levels are counted.
    Load(nestedMemos(depth));
    ASSERT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    // depth memos plus page, band and data page.
    ASSERT_EQ(report->AllObjects().size(), depth + 3); // the data page too
    EXPECT_EQ(report->FindObject(QStringLiteral("M%1").arg(depth - 1))->Parent()->Name(),
              QStringLiteral("M%1").arg(depth - 2));

    const QByteArray saved = Save();
    TObjectPtr<TqorReport> copy(Construct<TqorReport>());
    // AssignAll copies the whole tree; reset() then frees the copy, which walks every level again.
    copy->AssignAll(report.get());
    EXPECT_EQ(copy->AllObjects().size(), depth + 3);
    copy.reset();
    Load(saved);
    EXPECT_EQ(report->AllObjects().size(), depth + 3);
    // Saving after reading the saved file back gives the same bytes.
    EXPECT_EQ(Save(), saved);

    // One level more and the whole file fails with a single format error.
    Load(nestedMemos(depth + 1));
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Invalid file format"}));
}
