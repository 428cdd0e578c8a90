// The XML tree, its file syntax and partial loading.
#include "foundation/qorXML.h"

#include "common/TestSupport.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray Save(TqorXMLDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    document.SaveToStream(buffer);
    return buffer.data();
}

void Load(TqorXMLDocument& document, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    document.LoadFromStream(buffer);
}

// Loads with partial loading from a buffer the document keeps; returns that buffer.
QBuffer* LoadPartially(TqorXMLDocument& document, const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    QBuffer* kept = buffer.get();
    document.LoadFromStream(std::move(buffer), true);
    return kept;
}

const QByteArray Header = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>)";

void BuildCatalog(TqorXMLDocument& document) {
    document.Root()->SetName("catalog");
    document.Root()->SetProp("title", "A&B");
    document.Root()->Add("entry")->SetText(R"(n="1")");
}

// The pages of a prepared report: the first page stays in memory, the others may leave it.
void BuildPages(TqorXMLDocument& document) {
    TqorXMLItem* pages = document.Root();
    pages->SetName("preparedreport");
    pages = pages->Add("previewpages");
    pages->Add("page0")->SetText(R"(w="10")");
    TqorXMLItem* page = pages->Add("page0");
    page->SetUnloadable(true);
    page->Add("m1")->SetText(R"(l="1")");
    page = pages->Add("page1");
    page->SetUnloadable(true);
    page->SetText(R"(a="1")");
    page->Add("m2")->SetProp("x", "a<b");
}

TEST(qorXMLWrite, WorkedExampleMatchesGoldenFiles) {
    TqorXMLDocument document;
    BuildCatalog(document);
    document.SetAutoIndent(true);
    EXPECT_EQ(Save(document), ReadFile(qortest::dataPath("foundation/catalog-indented.xml")));
    document.SetAutoIndent(false);
    const QByteArray flat = Save(document);
    EXPECT_EQ(flat, ReadFile(qortest::dataPath("foundation/catalog-flat.xml")));
    EXPECT_FALSE(flat.contains('\n'));
    EXPECT_FALSE(flat.contains('\r'));
}

TEST(qorXMLWrite, StartTagForms) {
    struct TCase {
        QString Text;
        bool Unloadable;
        QString Value;
        QByteArray Expected;
    };
    const TCase cases[] = {
        {"", false, "", "<name/>"},
        {"", true, "", R"(<name ld="0"/>)"},
        {R"(a="1")", true, "", R"(<name a="1" ld="0"/>)"},
        {R"( a="1")", false, "", R"(<name a="1"/>)"},
        // Values are escaped like attribute texts, so they cannot break the document.
        {"", false, "x<y&z", "<name>x&#60;y&#38;z</name>"},
        {QString::fromUtf8("t=\"é\""), false, "", "<name t=\"\xC3\xA9\"/>"},
    };
    for (const TCase& c : cases) {
        TqorXMLDocument document;
        document.Root()->SetName("name");
        document.Root()->SetText(c.Text);
        document.Root()->SetUnloadable(c.Unloadable);
        document.Root()->SetValue(c.Value);
        EXPECT_EQ(Save(document), Header + c.Expected) << c.Expected.toStdString();
    }
}

TEST(qorXMLRead, ReadsWhatItWrites) {
    TqorXMLDocument document;
    Load(document, ReadFile(qortest::dataPath("foundation/catalog-indented.xml")));
    EXPECT_FALSE(document.OldVersion());
    TqorXMLItem* root = document.Root();
    EXPECT_EQ(root->Name(), "catalog");
    EXPECT_EQ(root->Prop("title"), "A&B");
    ASSERT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Items(0)->Name(), "entry");
    EXPECT_EQ(root->Items(0)->Text(), R"(n="1")");
    EXPECT_EQ(root->Items(0)->Parent(), root);
    document.SetAutoIndent(true);
    EXPECT_EQ(Save(document), ReadFile(qortest::dataPath("foundation/catalog-indented.xml")));
}

TEST(qorXMLRead, AcceptedSyntax) {
    struct TCase {
        QByteArray Body;
        QString Dump; // name[text](children...)
    };
    const TCase cases[] = {
        {"<a><!-- x --><b/></a>", "a[](b[])"},
        {"<!-- <a> --><a/>", "a[]"},
        // A third dash before '>' does not end a comment.
        {"<a><!-- x ---><c/> --><b/></a>", "a[](b[])"},
        {"<a>text &amp; more<b x=\"1\" /></a>", "a[](b[x=\"1\"])"},
        // A name ends at any white space; the text starts after it.
        {"<a\tx=\"1\"><b\r\n/><c\n\ty=\"2\"\n/></a>", "a[x=\"1\"](b[],c[y=\"2\"])"},
        // A '/' inside the text does not make the tag childless.
        {"<a x=\"1\"/ y=\"2\"><b/></a>", "a[x=\"1\"/ y=\"2\"](b[])"},
        {"<a x=\"1\" >\r\n  <b/>\r\n</A>trailing", "a[x=\"1\"](b[])"},
        {"<a></a>", "a[]"},
        {"<a x=\"1\"/>", "a[x=\"1\"]"},
    };
    const std::function<QString(const TqorXMLItem*)> dump = [&](const TqorXMLItem* item) {
        QString s = item->Name() + "[" + item->Text() + "]";
        if (item->Count() == 0) return s;
        s += "(";
        for (int i = 0; i < item->Count(); ++i)
            s += (i ? "," : "") + dump(item->Items(i));
        return s + ")";
    };
    for (const TCase& c : cases) {
        TqorXMLDocument document;
        Load(document, Header + c.Body);
        EXPECT_EQ(dump(document.Root()), c.Dump) << c.Body.toStdString();
    }
}

TEST(qorXMLRead, InvalidDocumentsRaise) {
    const int tooDeep = TqorXMLReader::MaxDepth + 1;
    const QByteArray deep = QByteArray("<a>").repeated(tooDeep) + QByteArray("</a>").repeated(tooDeep);
    const QByteArray cases[] = {
        "",
        "<a/>",                       // no header
        "<xml version=\"1.0\"?><a/>", // not a header
        Header,                       // no root
        Header + "<a></b>",           // closing tag does not match
        Header + "<a x=\"<\"/>",      // '<' inside a tag
        Header + "<a x=\"1\"",        // ends inside a tag
        Header + "<a><b/>",           // ends before the root is closed
        Header + "<a><b><c/></b>",
        Header + "<a><!-- open",     // ends inside a comment
        Header + "<a/ x=\"1\"></a>", // names no tag gives back
        Header + "<a// x=\"1\"/>",
        Header + "<a//>",
        Header + "</a>",
        Header + deep,
    };
    for (const QByteArray& bytes : cases) {
        TqorXMLDocument document;
        try {
            Load(document, bytes);
            ADD_FAILURE() << "accepted: " << bytes.left(80).toStdString();
        } catch (const TqorInvalidXMLException& e) {
            EXPECT_EQ(e.Message(), "Invalid file format");
            EXPECT_EQ(e.ClassName(), "TqorInvalidXMLException");
        }
    }
    // Just inside the limit is fine.
    const int depth = TqorXMLReader::MaxDepth;
    TqorXMLDocument document;
    Load(document, Header + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth));
    EXPECT_EQ(document.Root()->Count(), 1);
}

// Saving what was loaded gives a document that saves the same again, whatever the reader took.
TEST(qorXMLRead, LoadThenSaveSettles) {
    struct TCase {
        QByteArray Body;
        QByteArray Saved;
    };
    const TCase cases[] = {
        {R"(<a ld="0" ld="0" x="1"/>)", R"(<a x="1" ld="0"/>)"},
        {R"(<a    x="1"/>)", R"(<a x="1"/>)"},
        {"<a\tx=\"1\"/>", R"(<a x="1"/>)"},
        {"<a\r\n  x=\"1\"\r\n  y=\"2\"/>", "<a x=\"1\"\r\n  y=\"2\"/>"},
        {R"(<a x="1"   ><b/></a>)", R"(<a x="1"><b/></a>)"},
        {R"(<a x="1" / >)", R"(<a x="1"/>)"},
        {R"(<a x="1"ld="0"  y="2" LD="0"/>)", R"(<a x="1"  y="2" ld="0"/>)"},
        // Taking a marker out joins its neighbours into another one.
        {R"(<a l ld="0"d="0"/>)", R"(<a ld="0"/>)"},
        {R"(<a x//>)", R"(<a x//>)"},
        {R"(<a x/ ld="0"><b/></a>)", R"(<a x/ ld="0"><b/></a>)"},
        {R"(<a><><b/></a>)", R"(<a/>)"},
        {"<a x=\"\xFF\xC3\"/>", "<a x=\"\xEF\xBF\xBD\xEF\xBF\xBD\"/>"},
        {"<a x=\"\xEF\xBB\xBFy\"/>", "<a x=\"\xEF\xBB\xBFy\"/>"},
        {"<a>text<!-- c --></A>", "<a/>"},
    };
    for (const TCase& c : cases) {
        TqorXMLDocument document;
        Load(document, Header + c.Body);
        const QByteArray saved = Save(document);
        EXPECT_EQ(saved, Header + c.Saved) << c.Body.toStdString();
        Load(document, saved);
        EXPECT_EQ(Save(document), saved) << c.Body.toStdString();
    }
    // Old 8-bit files are saved as UTF-8 with the current header.
    TqorXMLDocument document;
    Load(document, "<?xml version=\"1.0\"?><a v=\"\xE9\"/>");
    const QByteArray saved = Save(document);
    EXPECT_EQ(saved, Header + "<a v=\"\xC3\xA9\"/>");
    Load(document, saved);
    EXPECT_EQ(Save(document), saved);
}

// A document loaded again starts from a fresh root: the unloadable root of the previous one
// must not make the writer drop the new children after writing them.
TEST(qorXMLRead, ReloadingStartsFromAFreshRoot) {
    TqorXMLDocument document;
    document.Root()->SetValue("old");
    const QByteArray saved = Header + R"(<page0 ld="0"><m1 l="1"/></page0>)";
    Load(document, saved);
    Load(document, saved);
    EXPECT_EQ(Save(document), saved);
    EXPECT_EQ(Save(document), saved);
    Load(document, Header + "<a/>");
    EXPECT_EQ(Save(document), Header + "<a/>");
}

// Names and texts that would read back as something else are refused, not written broken.
TEST(qorXMLWrite, RefusesWhatCannotBeReadBack) {
    struct TCase {
        QString Name;
        QString Text;
        bool WithChild;
    };
    const TCase cases[] = {
        {"", "", false},    {"a b", "", false},      {"a\tb", "", false}, {"a/", "", true},
        {"/a", "", false},  {"!--a", "", false},     {"a>", "", false},   {"a", "x=\">\"", false},
        {"a", "x<", false}, {"a", "x=\"1\"/", true},
    };
    for (const TCase& c : cases) {
        TqorXMLDocument document;
        document.Root()->SetName(c.Name);
        document.Root()->SetText(c.Text);
        if (c.WithChild) document.Root()->Add("b");
        EXPECT_THROW(Save(document), TqorInvalidXMLException)
            << c.Name.toStdString() << " " << c.Text.toStdString();
    }
    // A final '/' is fine where the tag is childless anyway, and a '/' inside a name is too.
    TqorXMLDocument document;
    document.Root()->SetName("a/b");
    document.Root()->SetText("x/");
    EXPECT_EQ(Save(document), Header + "<a/b x//>");
}

TEST(qorXMLRead, HeaderSelectsTheEncoding) {
    struct TCase {
        QByteArray Header;
        bool OldFormat;
        QString Value;
    };
    const QByteArray utf8 = "<a v=\"\xC3\xA9\"/>";
    const TCase cases[] = {
        {R"(<?xml version="1.0"?>)", true, QString::fromUtf8("\xC3\x83\xC2\xA9")},
        {R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>)", false, QString::fromUtf8("é")},
        {R"(<?xml version="1.1" encoding="utf-8"?>)", false, QString::fromUtf8("é")},
        {R"(<?xml?>)", false, QString::fromUtf8("é")},
    };
    for (const TCase& c : cases) {
        TqorXMLDocument document;
        Load(document, c.Header + utf8);
        EXPECT_EQ(document.OldVersion(), c.OldFormat) << c.Header.toStdString();
        EXPECT_EQ(document.Root()->Prop("v"), c.Value) << c.Header.toStdString();
    }
    // Old files hold 8-bit text: one character per byte, so the bytes can be recovered.
    TqorXMLDocument document;
    Load(document, "<?xml version=\"1.0\"?><a v=\"\xE9\"/>");
    EXPECT_EQ(document.Root()->Prop("v"), QString::fromUtf8("é"));
}

TEST(qorXMLRead, ReadItemGivesRawTags) {
    QBuffer buffer;
    buffer.setData("  <TqorMemoView Name=\"m\" x=\"1\"/><b/>rest");
    buffer.open(QIODevice::ReadOnly);
    QString name, text;
    {
        TqorXMLReader reader(&buffer);
        ASSERT_TRUE(reader.ReadItem(name, text));
        EXPECT_EQ(name, "TqorMemoView");
        EXPECT_EQ(text, R"(Name="m" x="1"/)");
    }
    // The stream continues right after the tag.
    EXPECT_EQ(buffer.pos(), buffer.data().indexOf("<b/>"));
    TqorXMLReader reader(&buffer);
    ASSERT_TRUE(reader.ReadItem(name, text));
    EXPECT_EQ(name, "b/");
    EXPECT_FALSE(reader.ReadItem(name, text));
}

TEST(qorXMLTree, ChildrenAndOwnership) {
    TqorXMLItem root;
    TqorXMLItem* a = root.Add("a");
    TqorXMLItem* b = root.Add("b");
    TqorXMLItem* c = b->Add("c");
    EXPECT_EQ(c->Root(), &root);
    EXPECT_EQ(root.Find("B"), 1);
    EXPECT_EQ(root.Find("x"), -1);
    EXPECT_EQ(root.Count(), 2);
    TqorXMLItem* x = root.FindItem("x");
    EXPECT_EQ(root.Count(), 3);
    EXPECT_EQ(x->Name(), "x");
    EXPECT_EQ(root.FindItem("A"), a);

    // Adding again moves to the end; adding elsewhere moves between parents.
    root.AddItem(a);
    EXPECT_EQ(root.IndexOf(a), 2);
    a->AddItem(c);
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(c->Parent(), a);
    root.InsertItem(0, c);
    EXPECT_EQ(root.IndexOf(c), 0);
    EXPECT_EQ(a->IndexOf(c), -1);
    EXPECT_THROW(root.Items(4), EListError);
    EXPECT_THROW(root.Items(-1), EListError);
    EXPECT_THROW(c->AddItem(&root), EInvalidOperation);
    EXPECT_THROW(c->AddItem(c), EInvalidOperation);

    delete b; // leaves its parent's list
    ASSERT_EQ(root.Count(), 3);
    EXPECT_EQ(root.Items(0), c);
    EXPECT_EQ(root.Items(1), x);
    EXPECT_EQ(root.Items(2), a);

    a->SetUnloadable(true);
    a->Add("child");
    a->Clear();
    EXPECT_EQ(a->Count(), 0);
    EXPECT_FALSE(a->Loaded());
}

// A tree built in memory may nest deeper than any document the reader accepts: it is still
// written, refused when read back, and freed, none of it by one call per level.
TEST(qorXMLTree, TreesDeeperThanTheStackAllowsAreWrittenAndFreed) {
    constexpr int depth = 300000;
    TqorXMLDocument document;
    TqorXMLItem* item = document.Root();
    item->SetName("a");
    for (int i = 1; i < depth; ++i)
        item = item->Add("a");
    item->SetProp("leaf", "1");
    const QByteArray saved = Save(document);
    EXPECT_EQ(saved.count("<a>"), depth - 1);
    EXPECT_TRUE(saved.contains("<a leaf=\"1\"/></a></a>"));

    TqorXMLDocument loaded;
    EXPECT_THROW(Load(loaded, saved), TqorInvalidXMLException);
    document.Root()->Items(0)->Clear();
    EXPECT_EQ(document.Root()->Count(), 1);
    EXPECT_EQ(document.Root()->Items(0)->Count(), 0);
}

TEST(qorXMLPartial, MarkersWrittenAreRecognised) {
    TqorXMLDocument written;
    BuildPages(written);
    written.SetAutoIndent(true);
    const QByteArray golden = ReadFile(qortest::dataPath("foundation/pages-unloadable.xml"));
    EXPECT_EQ(Save(written), golden);

    TqorXMLDocument document;
    LoadPartially(document, golden);
    TqorXMLItem* pages = document.Root()->FindItem("previewpages");
    ASSERT_EQ(pages->Count(), 3);
    EXPECT_TRUE(pages->Items(0)->Loaded());
    for (int i : {1, 2}) {
        TqorXMLItem* page = pages->Items(i);
        EXPECT_FALSE(page->Loaded());
        EXPECT_TRUE(page->Unloadable());
        EXPECT_EQ(page->Count(), 0);
    }
    EXPECT_EQ(pages->Items(2)->Text(), R"(a="1")");

    document.LoadItem(pages->Items(2));
    EXPECT_TRUE(pages->Items(2)->Loaded());
    ASSERT_EQ(pages->Items(2)->Count(), 1);
    EXPECT_EQ(pages->Items(2)->Items(0)->Prop("x"), "a<b");
    EXPECT_EQ(pages->Items(2)->Text(), R"(a="1")");

    // Everything is written back, the pages still in the source included.
    document.SetAutoIndent(true);
    EXPECT_EQ(Save(document), golden);
    EXPECT_FALSE(pages->Items(1)->Loaded());

    // A full load keeps the marks, so the document saves the same way.
    TqorXMLDocument full;
    Load(full, golden);
    full.SetAutoIndent(true);
    EXPECT_EQ(Save(full), golden);
}

TEST(qorXMLPartial, MarkerAfterAnotherAttribute) {
    TqorXMLDocument document;
    LoadPartially(document, Header + R"(<r><p/><p a="1" ld="0"><c/><d><e/></d></p><q/></r>)");
    TqorXMLItem* p = document.Root()->Items(1);
    EXPECT_FALSE(p->Loaded());
    EXPECT_EQ(p->Text(), R"(a="1")");
    EXPECT_EQ(document.Root()->Items(2)->Name(), "q");
    document.LoadItem(p);
    ASSERT_EQ(p->Count(), 2);
    EXPECT_EQ(p->Items(1)->Items(0)->Name(), "e");
    // A skipped subtree is still checked.
    TqorXMLDocument bad;
    EXPECT_THROW(LoadPartially(bad, Header + R"(<r><p ld="0"><c></d></p></r>)"), TqorInvalidXMLException);
}

TEST(qorXMLPartial, UnloadedItemsComeBackFromTheirOwnStorage) {
    TqorXMLDocument written;
    BuildPages(written);
    const QByteArray bytes = Save(written);

    TqorXMLDocument document;
    LoadPartially(document, bytes);
    TqorXMLItem* pages = document.Root()->Items(0);
    // A page added in memory goes to the temporary file while the others stay in the source.
    TqorXMLItem* added = pages->Add("page2");
    added->SetUnloadable(true);
    added->Add("m3")->SetText(R"(t="3")");
    TqorXMLItem* first = pages->Items(0);
    first->SetUnloadable(true);
    first->Add("m0");
    document.UnloadItem(added);
    document.UnloadItem(first);
    EXPECT_FALSE(added->Loaded());
    EXPECT_FALSE(first->Loaded());

    for (int i = 0; i < pages->Count(); ++i)
        document.LoadItem(pages->Items(i));
    EXPECT_EQ(first->Items(0)->Name(), "m0");
    EXPECT_EQ(first->Text(), R"(w="10")");
    EXPECT_EQ(pages->Items(1)->Items(0)->Text(), R"(l="1")");
    EXPECT_EQ(pages->Items(2)->Items(0)->Prop("x"), "a<b");
    EXPECT_EQ(added->Items(0)->Text(), R"(t="3")");

    // Unload and reload repeatedly: each item keeps its own subtree.
    document.UnloadItem(added);
    document.UnloadItem(pages->Items(2));
    document.LoadItem(pages->Items(2));
    document.LoadItem(added);
    EXPECT_EQ(added->Items(0)->Text(), R"(t="3")");
    EXPECT_EQ(pages->Items(2)->Items(0)->Prop("x"), "a<b");
}

TEST(qorXMLPartial, SavingFetchesUnloadedItems) {
    TqorXMLDocument document;
    BuildPages(document);
    const QByteArray expected = Save(document);
    TqorXMLItem* pages = document.Root()->Items(0);
    document.UnloadItem(pages->Items(1));
    document.UnloadItem(pages->Items(2));
    EXPECT_EQ(Save(document), expected);
    EXPECT_FALSE(pages->Items(1)->Loaded());
    EXPECT_EQ(pages->Items(1)->Count(), 0);
}

TEST(qorXMLFile, SaveToFileReplacesTheFileWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pages.qp3");

    TqorXMLDocument document;
    BuildPages(document);
    document.SaveToFile(path);
    const QByteArray first = ReadFile(path);
    // The document now reads from that file; saving onto it again keeps every page.
    TqorXMLItem* pages = document.Root()->Items(0);
    EXPECT_FALSE(pages->Items(2)->Loaded());
    pages->Items(0)->SetProp("w", "20");
    document.SaveToFile(path);
    TqorXMLDocument reread;
    reread.LoadFromFile(path);
    TqorXMLItem* page = reread.Root()->Items(0)->Items(2);
    reread.LoadItem(page);
    EXPECT_EQ(page->Items(0)->Prop("x"), "a<b");
    EXPECT_EQ(reread.Root()->Items(0)->Items(0)->Prop("w"), "20");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pages.qp3"});

    // A save that fails half way leaves the old file as it was, and no stray file.
    TqorXMLDocument broken;
    QBuffer* source = LoadPartially(broken, first);
    source->buffer().replace(source->buffer().indexOf("<m2"), 3, "<<<");
    EXPECT_THROW(broken.SaveToFile(path), TqorInvalidXMLException);
    EXPECT_EQ(reread.Root()->Items(0)->Items(0)->Prop("w"), "20");
    TqorXMLDocument check;
    check.LoadFromFile(path);
    EXPECT_EQ(check.Root()->Items(0)->Items(0)->Prop("w"), "20");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pages.qp3"});
}

TEST(qorXMLStreams, RunTimeStreams) {
    TqorXMLDocument written;
    BuildPages(written);
    TMemoryStream stream;
    stream.WriteBuffer(QByteArray("prefix"));
    written.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes().mid(6), Save(written));

    auto source = std::make_unique<TMemoryStream>();
    source->WriteBuffer(stream.Bytes().mid(6));
    source->SetPosition(0);
    TqorXMLDocument document;
    document.LoadFromStream(std::move(source), true);
    TqorXMLItem* page = document.Root()->Items(0)->Items(2);
    EXPECT_FALSE(page->Loaded());
    document.LoadItem(page);
    EXPECT_EQ(page->Items(0)->Prop("x"), "a<b");

    // One tag read from a stream leaves the stream right after it.
    TBytesStream tag(QByteArray(R"(<TqorMemoView Name="Memo1"/>rest)"));
    QString name, text;
    {
        TqorXMLReader reader(&tag);
        ASSERT_TRUE(reader.ReadItem(name, text));
    }
    EXPECT_EQ(name, "TqorMemoView");
    EXPECT_EQ(tag.Position(), 28);
}

TEST(qorXMLFile, MissingFileRaisesOpenError) {
    TqorXMLDocument document;
    EXPECT_THROW(document.LoadFromFile("/nonexistent/file.xml"), EFOpenError);
}

} // namespace
