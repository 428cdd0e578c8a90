// The resource-string manager: the key table, string-table loading, languages and help.
#include "foundation/qorRes.h"

#include "foundation/qorFMX.h"
#include "foundation/qorUtils.h"
#include "foundation/qorXML.h"
#include "foundation/qorXML_stream.h"
#include "platform/Bitmap.h"
#include "platform/Formatting.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// FindKey and AddW both search with this order, so FNames must stay sorted by exactly it.
bool KeyLess(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// qorResources and qorFreeResources share this one pointer; after a reset, the next qorResources
// call builds a fresh manager.
std::unique_ptr<TqorResources>& Instance() {
    static std::unique_ptr<TqorResources> instance;
    return instance;
}

struct THelpTopic {
    const char16_t* ClassName;
    const char16_t* Page;
};

// Help answers only for the classes listed here; any other class gets an empty topic.
constexpr THelpTopic HelpTopics[] = {
    {u"TqorDesignerForm", u"Designer.htm"},
    {u"TqorOptionsEditor", u"Designer_options.htm"},
    {u"TqorReportEditorForm", u"Report_options.htm"},
    {u"TqorPageEditorForm", u"Page_options.htm"},
    {u"TqorCrossEditorForm", u"Cross_tab_reports.htm"},
    {u"TqorChartEditorForm", u"Diagrams.htm"},
    {u"TqorSyntaxMemo", u"Script.htm"},
    {u"TqorDialogPage", u"Dialogue_forms.htm"},
    {u"TqorDialogComponent", u"Data_access_components.htm"},
    {u"TqorVarEditorForm", u"Variables.htm"},
    {u"TqorHighlightEditorForm", u"Conditional_highlighting.htm"},
    {u"TqorSysMemoEditorForm", u"Inserting_aggregate_function.htm"},
    {u"TqorFormatEditorForm", u"Values_formatting.htm"},
    {u"TqorGroupEditorForm", u"Report_with_groups.htm"},
    {u"TqorPictureEditorForm", u"Picture_object.htm"},
    {u"TqorMemoEditorForm", u"Text_object.htm"},
    {u"TqorSQLEditorForm", u"TqorADOQuery.htm"},
};

} // namespace

TqorResources::TqorResources()
    : FMainButtonImages(Construct<TImageList>()), FDisabledButtonImages(Construct<TImageList>()),
      FPreviewButtonImages(Construct<TImageList>()), FObjectImages(Construct<TImageList>()),
      FWizardImages(Construct<TImageList>()) {
    FWizardImages->SetWidth(32);
    FWizardImages->SetHeight(32);
    // The language list is read once here; files added later appear only after BuildLanguagesList
    // runs again.
    BuildLanguagesList();
}

TqorResources::~TqorResources() = default;

std::vector<TqorResources::TKey>::const_iterator TqorResources::FindKey(QStringView name) const {
    // lower_bound finds the first key not less than the name, and it is a hit only when it equals
    // the name ignoring case, so "caption" finds a stored "Caption".
    const auto at = std::lower_bound(FNames.begin(), FNames.end(), name,
                                     [](const TKey& key, QStringView n) { return KeyLess(key.Name, n); });
    if (at != FNames.end() && at->Name.compare(name, Qt::CaseInsensitive) == 0) return at;
    return FNames.end();
}

QString TqorResources::Get(const QString& strName) const {
    const auto at = FindKey(strName);
    // An unknown key gives the key itself, so qorGet(123) with no such entry returns "123".
    const QString& text = at == FNames.end() ? strName : FValues[at->Index];
    // Only one "!" is dropped: "!!Off" shows as "!Off".
    return text.startsWith(u'!') ? text.mid(1) : text;
}

void TqorResources::AddW(const QString& ref, const QString& str) {
    const auto at = std::lower_bound(FNames.begin(), FNames.end(), ref,
                                     [](const TKey& key, QStringView n) { return KeyLess(key.Name, n); });
    // A key that matches ignoring case keeps its first spelling and its place in FValues; only the
    // text changes.
    if (at != FNames.end() && at->Name.compare(ref, Qt::CaseInsensitive) == 0) {
        FValues[at->Index] = str;
        return;
    }
    // The new key goes in at its sorted position and its text is appended, so Index is the
    // position the text will have.
    FNames.insert(at, TKey{ref, static_cast<int>(FValues.size())});
    FValues.push_back(str);
}

void TqorResources::AddStrings(const QString& str) {
    const QStringList lines = str.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // An eq of -1 (no "=") or 0 (empty name) is skipped, as is an "=" in the last position.
        // Only the first "=" splits, so "a=b=c" stores "b=c" under "a".
        if (eq <= 0 || eq == line.size() - 1) continue;
        Add(line.left(eq), line.mid(eq + 1));
    }
}

void TqorResources::AddXML(const QByteArray& str) {
    TBytesStream stream(str);
    LoadFromStream(stream);
}

void TqorResources::LoadFromFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) return;
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TqorResources::LoadFromStream(TStream& stream) {
    {
        TqorXMLDocument document;
        TqorStreamDevice device(stream);
        document.LoadFromStream(device);
        const TqorXMLItem* root = document.Root();
        // A root other than Resources adds nothing, but UpdateVUKResources still runs.
        if (root->Name() == u"Resources") {
            FCP = static_cast<uint32_t>(StrToInt(root->Prop(QStringLiteral("CodePage"))));
            const bool oldFormat = document.OldVersion();
            for (int i = 0; i < root->Count(); ++i) {
                const TqorXMLItem* item = root->Items(i);
                if (item->Name() != u"StrRes") continue;
                // Texts carry a second level of character references.
                QString text = qorXMLToStr(item->Prop(QStringLiteral("Text")));
                // toLatin1 recovers the bytes, which fromUtf8 then decodes as UTF-8.
                if (oldFormat) text = QString::fromUtf8(text.toLatin1());
                // AddW replaces the text of a key that already exists.
                AddW(item->Prop(QStringLiteral("Name")), text);
            }
        }
    }
    UpdateVUKResources();
}

// Only the key table is emptied; the languages, images and CP stay.
void TqorResources::Clear() {
    FNames.clear();
    FValues.clear();
}

void TqorResources::BuildLanguagesList() {
    FLanguages.clear();
    const QString folder = GetAppPath();
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.qoc")}, QDir::Files)) {
        // Lowercasing first lets indexOf find ".qoc" in "GERMAN.QOC" too, so both spellings give
        // "German".
        QString name = file.toLower();
        name.replace(name.indexOf(u".qoc"), 4, QString());
        if (!name.isEmpty()) name[0] = name[0].toUpper();
        FLanguages.append(name);
    }
    FLanguages.sort();
}

QString TqorResources::Help(TObject* sender) const {
    if (!sender) return QString();
    // The first entry whose class name matches under SameName wins.
    for (const THelpTopic& topic : HelpTopics)
        if (SameName(sender->ClassName(), QStringView(topic.ClassName)))
            return QStringLiteral("::/") + QString::fromUtf16(topic.Page);
    return QString();
}

TqorResources* qorResources() {
    std::unique_ptr<TqorResources>& instance = Instance();
    // A call after qorFreeResources makes a new manager whose table holds only what its
    // constructor loads.
    if (!instance) instance = std::make_unique<TqorResources>();
    return instance.get();
}

QString qorGet(int id) {
    return qorResources()->Get(QString::number(id));
}

void qorFreeResources() {
    // Pointers returned by qorResources earlier no longer point to a live manager.
    Instance().reset();
}
