// The base classes binding: string lists, lists, streams, collections, components and the
// geometry wrappers, driven by scripts.
#include "platform/CanvasBrush.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "test_bind_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vuktest;

namespace {

QString Text(BindScript& s, const char* name) {
    return s.Var(QString::fromLatin1(name)).AsString();
}
int Int(BindScript& s, const char* name) {
    return s.Var(QString::fromLatin1(name)).AsInteger();
}

TEST(BindClasses, StringListsSortFindAndReachTheirFile) {
    QTemporaryDir dir;
    BindScript s;
    const int before = LiveObjectCount();
    s.Script.AddVariable(QStringLiteral("FileName"), QStringLiteral("String"),
                         Variant(dir.filePath(QStringLiteral("list.txt"))));
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var L, R: TStringList; found, sortedFound: Boolean; at, count, reread, byName: Integer;\n"
                  "  cls, comma, text, first, names, value, back: String;\n"
                  "begin\n"
                  "  L := TStringList.Create; cls := L.ClassName;\n"
                  "  L.Add('pear'); L.Add('apple'); L.Insert(1, 'fig'); L.Add('size=10');\n"
                  "  comma := L.CommaText; found := L.Find('fig', at);\n"
                  "  L.Sort; first := L[0]; sortedFound := L.Find('pear', at);\n"
                  "  names := L.Names[3]; value := L.Values['size']; L.Values['size'] := '12';\n"
                  "  byName := L.IndexOfName('size');\n"
                  "  L.Move(0, 3); L.Delete(0); L.Strings[0] := 'PEAR'; count := L.Count;\n"
                  "  L.SaveToFile(FileName);\n"
                  "  R := TStringList.Create; R.LoadFromFile(FileName); reread := R.Count; back := R.Text;\n"
                  "  R.Free; L.Free\n"
                  "end.")),
              QString());
    EXPECT_EQ(Text(s, "cls"), QStringLiteral("TStringList"));
    EXPECT_EQ(Text(s, "comma"), QStringLiteral("pear,fig,apple,size=10"));
    EXPECT_EQ(Text(s, "first"), QStringLiteral("apple"));
    EXPECT_TRUE(s.Var(QStringLiteral("sortedFound")).AsBoolean());
    EXPECT_EQ(Int(s, "at"), 2);
    EXPECT_EQ(Text(s, "names"), QStringLiteral("size"));
    EXPECT_EQ(Text(s, "value"), QStringLiteral("10"));
    EXPECT_EQ(Int(s, "byName"), 3);
    EXPECT_EQ(Int(s, "count"), 3);
    EXPECT_EQ(Int(s, "reread"), 3);
    EXPECT_EQ(Text(s, "back"), QStringLiteral("PEAR\r\nsize=12\r\napple\r\n"));
    EXPECT_EQ(ReadFileBytes(dir.filePath(QStringLiteral("list.txt"))),
              QByteArray("PEAR\r\nsize=12\r\napple\r\n"));
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(BindClasses, SortedAndDuplicatesGoThroughTheList) {
    BindScript s;
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var L: TStringList; a, dup, err: String; mode: Integer;\n"
                  "begin\n"
                  "  L := TStringList.Create; L.Add('b'); L.Add('a');\n"
                  "  L.Sorted := True; a := L[0]; L.Duplicates := dupError; mode := L.Duplicates;\n"
                  "  try L.Add('a') except err := ExceptionMessage end;\n"
                  "  L.Duplicates := dupIgnore; L.Add('a'); dup := L.CommaText; L.Free\n"
                  "end.")),
              QString());
    EXPECT_EQ(Text(s, "a"), QStringLiteral("a"));
    EXPECT_EQ(Int(s, "mode"), 2);
    EXPECT_EQ(Text(s, "err"), QStringLiteral("String list does not allow duplicates"));
    EXPECT_EQ(Text(s, "dup"), QStringLiteral("a,b"));
}

TEST(BindClasses, ListsAndObjectsKeepHandlesSafeAfterFree) {
    BindScript s;
    const int before = LiveObjectCount();
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var L: TList; S: TStringList; A, B: TObject; i, gone, count, removed: Integer;\n"
                  "  name, err, err2: String;\n"
                  "begin\n"
                  "  L := TList.Create; A := TObject.Create; B := TStringList.Create;\n"
                  "  L.Add(A); L.Add(B); L.Insert(0, B); i := L.IndexOf(A);\n"
                  "  removed := L.Remove(B); count := L.Count; name := TObject(L[1]).ClassName;\n"
                  "  S := TStringList.Create; S.AddObject('a', A);\n"
                  "  A.Free; gone := L.IndexOf(A);\n"
                  "  try name := TObject(L[0]).ClassName except err := ExceptionClassName end;\n"
                  "  try S.Objects[0].Free except err2 := ExceptionMessage end;\n"
                  "  B.Free; S.Free; L.Free\n"
                  "end.")),
              QString());
    EXPECT_EQ(Int(s, "i"), 1);
    EXPECT_EQ(Int(s, "removed"), 0);
    EXPECT_EQ(Int(s, "count"), 2);
    EXPECT_EQ(Text(s, "name"), QStringLiteral("TStringList"));
    EXPECT_EQ(Int(s, "gone"), 0) << "a freed object's handle is still found by value";
    EXPECT_EQ(Text(s, "err"), QStringLiteral("EInvalidPointer"));
    EXPECT_EQ(Text(s, "err2"), QStringLiteral("Invalid pointer operation"));
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(BindClasses, ScriptsFreeOnlyWhatTheyMayFree) {
    BindScript s;
    TObjectPtr<TStringList> host(Construct<TStringList>());
    host->Add(QStringLiteral("kept"));
    TObjectPtr<TGradientPoints> points(Construct<TGradientPoints>());
    points->AddPoint(claRed, 0);
    points->AddPoint(claBlue, 1);
    TObjectPtr<TComponent> owner(Construct<TComponent>(nullptr));
    s.Script.AddObject(QStringLiteral("Host"), host.get());
    s.Script.AddVariable(QStringLiteral("Points"), QStringLiteral("TCollection"),
                         Variant(HandleOf(points.get())));
    s.Script.AddObject(QStringLiteral("Owner"), owner.get());
    ASSERT_EQ(s.Run(QStringLiteral("var err, ownerName: String; count, left: Integer; C: TComponent;\n"
                                   "begin\n"
                                   "  try Host.Free except err := ExceptionClassName end;\n"
                                   "  count := Points.Count; Points[0].Free; left := Points.Count;\n"
                                   "  C := TComponent.Create(Owner); ownerName := C.Owner.ClassName; C.Free\n"
                                   "end.")),
              QString());
    EXPECT_EQ(Text(s, "err"), QStringLiteral("EInvalidPointer"));
    EXPECT_EQ(host->Count(), 1);
    EXPECT_EQ(Int(s, "count"), 2);
    EXPECT_EQ(Int(s, "left"), 1);
    EXPECT_EQ(Text(s, "ownerName"), QStringLiteral("TComponent"));
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(BindClasses, StreamsMoveTheBytesOfStringStorageAndClampCounts) {
    QTemporaryDir dir;
    BindScript s;
    s.Script.AddVariable(QStringLiteral("FileName"), QStringLiteral("String"),
                         Variant(dir.filePath(QStringLiteral("data.bin"))));
    ASSERT_EQ(
        s.Run(QStringLiteral("var M, C: TMemoryStream; F: TFileStream; buf, rest: String;\n"
                             "  written, big, size, read, tail, at, copied, share, fileSize: Integer;\n"
                             "begin\n"
                             "  M := TMemoryStream.Create;\n"
                             "  written := M.Write('AB', 4); big := M.Write('C', 1000); size := M.Size;\n"
                             "  M.Position := 0; read := M.Read(buf, 4);\n"
                             "  tail := M.Read(rest, 1000000000); at := M.Seek(-2, soFromEnd);\n"
                             "  C := TMemoryStream.Create; M.Position := 0; copied := C.CopyFrom(M, 4);\n"
                             "  F := TFileStream.Create(FileName, fmCreate); F.CopyFrom(C, 0); F.Free;\n"
                             "  F := TFileStream.Create(FileName, fmOpenRead or fmShareDenyNone); fileSize "
                             ":= F.Size; F.Free;\n"
                             "  share := fmShareDenyNone; M.Free; C.Free\n"
                             "end.")),
        QString());
    EXPECT_EQ(Int(s, "written"), 4);
    EXPECT_EQ(Int(s, "big"), 2) << "a count beyond the string's storage is cut";
    EXPECT_EQ(Int(s, "size"), 6);
    EXPECT_EQ(Int(s, "read"), 4);
    const QString buf = Text(s, "buf");
    ASSERT_EQ(buf.size(), 4);
    EXPECT_EQ(buf.left(2), QStringLiteral("AB"));
    EXPECT_EQ(buf.mid(2), QString(2, QChar(0)));
    EXPECT_EQ(Int(s, "tail"), 2) << "a count beyond the stream's rest is cut";
    EXPECT_EQ(Int(s, "at"), 4);
    EXPECT_EQ(Int(s, "copied"), 4);
    EXPECT_EQ(Int(s, "share"), 48);
    EXPECT_EQ(Int(s, "fileSize"), 4);
    EXPECT_EQ(ReadFileBytes(dir.filePath(QStringLiteral("data.bin"))), QByteArray("A\0B\0", 4));
}

TEST(BindClasses, StreamErrorsReachTheScript) {
    BindScript s;
    ASSERT_EQ(
        s.Run(QStringLiteral("var M, C: TMemoryStream; e1, e2, e3: String;\n"
                             "begin\n"
                             "  M := TMemoryStream.Create; C := TMemoryStream.Create; M.Write('x', 2);\n"
                             "  try C.CopyFrom(M, 10) except e1 := ExceptionClassName end;\n"
                             "  try M.Seek(0, 7) except e2 := ExceptionClassName end;\n"
                             "  try TFileStream.Create('/nonexistent/dir/x', fmOpenRead) except e3 := "
                             "ExceptionClassName end;\n"
                             "  M.Free; C.Free\n"
                             "end.")),
        QString());
    EXPECT_EQ(Text(s, "e1"), QStringLiteral("EReadError"));
    EXPECT_EQ(Text(s, "e2"), QStringLiteral("EStreamError"));
    EXPECT_EQ(Text(s, "e3"), QStringLiteral("EFOpenError"));
}

TEST(BindClasses, GeometryWrappersStartEmptyAndHoldWhatScriptsWrite) {
    BindScript s;
    const int before = LiveObjectCount();
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var R: TvukRectF; M: TvukMatrix; P: TvukPointF; V: TvukVector; sum, width: Extended;\n"
            "  abstract: String;\n"
            "begin\n"
            "  R := TvukRectF.Create; M := TvukMatrix.Create; P := TvukPointF.Create; V := "
            "TvukVector.Create;\n"
            "  sum := R.Left + R.Top + R.Right + R.Bottom + M.m11 + M.m22 + M.m33 + P.pX + P.pY + V.pW;\n"
            "  R.Left := 10; R.Right := 4; width := R.Right - R.Left;\n"
            "  try TStrings.Create except abstract := ExceptionMessage end;\n"
            "  R.Free; M.Free; P.Free; V.Free\n"
            "end.")),
        QString());
    EXPECT_EQ(s.Var(QStringLiteral("sum")).AsDouble(), 0);
    EXPECT_EQ(s.Var(QStringLiteral("width")).AsDouble(), -6) << "nothing is normalised";
    EXPECT_EQ(Text(s, "abstract"),
              QStringLiteral("Cannot create an instance of the abstract class TStrings"));
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(BindClasses, ReadOnlyPropertiesCannotBeAssigned) {
    const char* programs[] = {
        "var C: TComponent; begin C.Owner := nil end.",
        "var L: TStringList; begin L.Count := 1 end.",
        "var M: TMemoryStream; begin M.Size := 1 end.",
    };
    for (const char* program : programs) {
        BindScript s;
        EXPECT_TRUE(s.Run(QString::fromLatin1(program))
                        .startsWith(QStringLiteral("Left side cannot be assigned to @ ")))
            << program;
    }
}

TEST(BindClasses, ListsStreamsCollectionsAndWrappersInEveryLanguage) {
    const LanguageSources sources = {
        {LangZZ,
         "var L: TList; M: TMemoryStream; R: TvukRectF; V: TvukVector; count, size, items: Integer;\n"
         "  buf: String; width: Extended;\n"
         "begin\n"
         "  L := TList.Create; R := TvukRectF.Create; V := TvukVector.Create;\n"
         "  L.Add(R); L.Add(V); count := L.Count; L.Delete(0);\n"
         "  M := TMemoryStream.Create; M.Write('abcd', 8); M.Position := 0; M.Read(buf, 4); size := M.Size;\n"
         "  R.Right := 5; width := R.Right - R.Left;\n"
         "  items := Points.Count; Points[0].Free;\n"
         "  R.Free; V.Free; L.Free; M.Free\n"
         "end."},
        {LangZpp,
         "TList L; TMemoryStream M; TvukRectF R; TvukVector V; int count, size, items; string buf;\n"
         "float width;\n"
         "{\n"
         "  L = TList.Create; R = TvukRectF.Create; V = TvukVector.Create;\n"
         "  L.Add(R); L.Add(V); count = L.Count; L.Delete(0);\n"
         "  M = TMemoryStream.Create; M.Write(\"abcd\", 8); M.Position = 0; M.Read(buf, 4); size = M.Size;\n"
         "  R.Right = 5; width = R.Right - R.Left;\n"
         "  items = Points.Count; Points[0].Free;\n"
         "  R.Free; V.Free; L.Free; M.Free;\n"
         "}"},
        {LangBas,
         "dim buf as String\n"
         "L = TList.Create : R = TvukRectF.Create : V = TvukVector.Create\n"
         "L.Add(R) : L.Add(V) : count = L.Count : L.Delete(0)\n"
         "M = TMemoryStream.Create : M.Write(\"abcd\", 8) : M.Position = 0 : M.Read(buf, 4) : size = M.Size\n"
         "R.Right = 5 : width = R.Right - R.Left\n"
         "items = Points.Count : Points[0].Free\n"
         "R.Free : V.Free : L.Free : M.Free"},
        {LangJs,
         "var L = TList.Create(); var R = TvukRectF.Create(); var V = TvukVector.Create(); var buf = \"\";\n"
         "L.Add(R); L.Add(V); var count = L.Count; L.Delete(0);\n"
         "var M = TMemoryStream.Create(); M.Write(\"abcd\", 8); M.Position = 0; M.Read(buf, 4);\n"
         "var size = M.Size; R.Right = 5; var width = R.Right - R.Left;\n"
         "var items = Points.Count; Points[0].Free();\n"
         "R.Free(); V.Free(); L.Free(); M.Free();"},
    };
    TObjectPtr<TGradientPoints> points;
    int before = 0;
    RunInEveryLanguage(
        sources,
        [&](BindScript& s) {
            points.reset(Construct<TGradientPoints>());
            points->AddPoint(claRed, 0);
            points->AddPoint(claBlue, 1);
            s.Script.AddVariable(QStringLiteral("Points"), QStringLiteral("TCollection"),
                                 Variant(HandleOf(points.get())));
            before = LiveObjectCount();
        },
        [&](BindScript& s) {
            EXPECT_EQ(Int(s, "count"), 2);
            EXPECT_EQ(Text(s, "buf"), QStringLiteral("ab") + QString(2, QChar(0)));
            EXPECT_EQ(Int(s, "size"), 8);
            EXPECT_EQ(s.Var(QStringLiteral("width")).AsDouble(), 5);
            EXPECT_EQ(Int(s, "items"), 2);
            EXPECT_EQ(points->Count(), 1);
            EXPECT_EQ(LiveObjectCount(), before - 1) << "the script freed what it made and one item";
        });
}

TEST(BindClasses, TheEnginesXMLTreeAndItsItemsLifetimes) {
    BindScript s;
    const int before = LiveObjectCount();
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var D, D2: TvukXMLDocument; Root, A, B, Loose, Gone: TvukXMLItem; M: TMemoryStream;\n"
            "  text, back, e1, e2, e3, e4: String; index, count, after: Integer;\n"
            "begin\n"
            "  D := TvukXMLDocument.Create; Root := D.Root; Root.Name := 'report';\n"
            "  A := Root.Add; A.Name := 'page'; A.Prop['width'] := '210'; B := A.Add; B.Name := 'band';\n"
            "  Loose := TvukXMLItem.Create; Loose.Name := 'loose'; Root.AddItem(Loose);\n"
            "  index := Root.Find('LOOSE'); count := Root.Count; text := Root[0].Prop['width'];\n"
            "  M := TMemoryStream.Create; D.SaveToStream(M); M.Position := 0;\n"
            "  D2 := TvukXMLDocument.Create; D2.LoadFromStream(M);\n"
            "  back := D2.Root.FindItem('page').Items[0].Name + D2.Root.Items[1].Parent.Name;\n"
            "  try A.AddItem(Root) except e1 := ExceptionMessage end;\n"
            "  try B.AddItem(A) except e2 := ExceptionMessage end;\n"
            "  Gone := B; A.Clear; try text := Gone.Name except e3 := ExceptionClassName end;\n"
            "  Loose.Free; after := Root.Count;\n"
            "  D.Free; try text := A.Name except e4 := ExceptionClassName end;\n"
            "  D2.Free; M.Free\n"
            "end.")),
        QString());
    EXPECT_EQ(s.Var(QStringLiteral("index")).AsInteger(), 1);
    EXPECT_EQ(s.Var(QStringLiteral("count")).AsInteger(), 2);
    EXPECT_EQ(s.Var(QStringLiteral("back")).AsString(), QStringLiteral("bandreport"));
    EXPECT_EQ(s.Var(QStringLiteral("e1")).AsString(), QStringLiteral("An item cannot be moved into itself"));
    EXPECT_EQ(s.Var(QStringLiteral("e2")).AsString(), QStringLiteral("An item cannot be moved into itself"));
    EXPECT_EQ(s.Var(QStringLiteral("e3")).AsString(), QStringLiteral("EInvalidPointer"));
    EXPECT_EQ(s.Var(QStringLiteral("after")).AsInteger(), 1) << "freeing an item takes it out of its tree";
    EXPECT_EQ(s.Var(QStringLiteral("e4")).AsString(), QStringLiteral("EInvalidPointer"));
    EXPECT_EQ(LiveObjectCount(), before);
}

} // namespace
