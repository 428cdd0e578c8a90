/*
 * Registers settings-file classes with a script and implements the module's own routines over
 * them. BindCustomIniFile gives the base class its typed read and write members, a constructor
 * that picks the concrete class the script named, and the string-list helpers. TFunctions then
 * binds TMemIniFile and TIniFile with TCustomIniFile as their ancestor, and both share
 * BindFileMembers and BindStreamMembers. The stream routines reach the base class's whole-contents
 * accessors through IniLines and act only on objects that TakesPart accepts. vukIniRTTI hands out
 * the module class, so a script can build a TFunctions, whose constructor does all the binding.
 */
#include "script/vuk_iinirtti.h"

#include "platform/IniFiles.h"
#include "platform/Strings.h"
#include "script/vuk_iclassesrtti_binder.h"

namespace {

// The whole contents of any settings object as lines, and back. The base class keeps these two
// for its descendants; a member pointer taken through a descendant reaches them legally.
struct IniLines : TCustomIniFile {
    // Taking the address through the derived class is what the access rule allows. The resulting
    // pointer still has the type pointer-to-member of the declaring base, so it can be applied to
    // any TCustomIniFile, as the stream routines do.
    static constexpr auto Get = &IniLines::GetLines;
    static constexpr auto Set = &IniLines::SetLines;
};

// A null pointer gives false; descendants of either class also pass.
bool TakesPart(const TCustomIniFile* ini) {
    return ini && (ini->InheritsFrom<TIniFile>() || ini->InheritsFrom<TMemIniFile>());
}

} // namespace

// Example: a two-item list with isClear writes Items0, Items1 and Count=2 into an emptied section.
// Without isClear, keys left from a longer earlier list stay in the file, but they are not read
// back, because reading stops at Count.
void vukWriteTStrings(TCustomIniFile& ini, const QString& section, const TStrings& strings, bool isClear) {
    if (isClear) ini.EraseSection(section);
    for (int i = 0; i < strings.Count(); ++i)
        ini.WriteString(section, QStringLiteral("Items%1").arg(i), strings.Get(i));
    ini.WriteInteger(section, QStringLiteral("Count"), strings.Count());
}

// A missing Count reads as 0, so then only the optional clear happens. Items are appended, so
// without isClear they follow whatever the list already held.
void vukReadTStrings(const TCustomIniFile& ini, const QString& section, TStrings& strings, bool isClear) {
    const int count = ini.ReadInteger(section, QStringLiteral("Count"), 0);
    if (isClear) strings.Clear();
    for (int i = 0; i < count; ++i)
        strings.Add(ini.ReadString(section, QStringLiteral("Items%1").arg(i), QString()));
}

// Nothing happens for a null stream, or for an object that is neither a TIniFile nor a
// TMemIniFile.
void vukSaveIniFileToStream(TCustomIniFile* ini, TStream* stream) {
    if (!stream || !TakesPart(ini)) return;
    // A TIniFile holds its file as last written, so its lines are the file's.
    TStringList lines;
    (ini->*IniLines::Get)(lines);
    lines.SaveToStream(*stream, TEncoding::Default);
}

void vukLoadIniFileFromStream(TCustomIniFile* ini, TStream* stream) {
    if (!stream || !TakesPart(ini)) return;
    TStringList lines;
    // No encoding is named when loading, while saving names TEncoding::Default.
    lines.LoadFromStream(*stream);
    // The object takes the new contents too, so later reads and writes see them; a TIniFile
    // then writes them over its file.
    (ini->*IniLines::Set)(lines);
    // ObjectAs yields null for an object that is not a TIniFile, and then nothing is written back
    // to disk.
    if (auto* file = ObjectAs<TIniFile>(ini)) file->UpdateFile();
}

namespace {

// ReadSectionValues, keeping only the values, in the order of the lines. A name that occurs
// twice gives the first occurrence's value both times.
void ReadSectionValuesEx(const TCustomIniFile& ini, const QString& section, TStrings& strings) {
    // Each line is "name=value"; the value is taken by looking the name up again. Example: the
    // lines a=1, b=2, a=3 give the list 1, 2, 1.
    TStringList lines;
    ini.ReadSectionValues(section, lines);
    strings.Clear();
    for (int i = 0; i < lines.Count(); ++i)
        strings.Add(lines.Values(lines.Names(i)));
}

// The members TMemIniFile and TIniFile both register.
template <typename T>
void BindFileMembers(TvukClassBinder<T>& c) {
    // Each lambda reads its arguments by position, in the order that the signature text declares
    // them, so the text and the lambda must change together.
    c.Method("procedure WriteString(const Section, Ident, Value: String)",
             [](T& self, TvukArgs& a) { self.WriteString(a.Str(0), a.Str(1), a.Str(2)); })
        .Method("function ReadString(const Section, Ident, Default: String): String;",
                [](T& self, TvukArgs& a) { return self.ReadString(a.Str(0), a.Str(1), a.Str(2)); })
        .Method("procedure ReadSectionValuesEx(const Section: String; Strings: TStrings)",
                [](T& self, TvukArgs& a) { ReadSectionValuesEx(self, a.Str(0), a.Ref<TStrings>(1)); })
        .Method("procedure DeleteKey(const Section, Ident: String)",
                [](T& self, TvukArgs& a) { self.DeleteKey(a.Str(0), a.Str(1)); })
        .Method("procedure ReadSection(const Section: String; Strings: TStrings)",
                [](T& self, TvukArgs& a) { self.ReadSection(a.Str(0), a.Ref<TStrings>(1)); })
        .Method("procedure ReadSections(Strings: TStrings)",
                [](T& self, TvukArgs& a) { self.ReadSections(a.Ref<TStrings>(0)); })
        .Method("procedure ReadSectionValues(const Section: String; Strings: TStrings)",
                [](T& self, TvukArgs& a) { self.ReadSectionValues(a.Str(0), a.Ref<TStrings>(1)); })
        .Method("procedure EraseSection(const Section: String)",
                [](T& self, TvukArgs& a) { self.EraseSection(a.Str(0)); });
}

template <typename T>
void BindStreamMembers(TvukClassBinder<T>& c) {
    // The routine receives the script's object itself, and the stream as a pointer, which the
    // routine checks for null before use.
    c.Method("procedure SaveIniFileToStream(oStream: TStream)", [](T& self, TvukArgs& a) {
         vukSaveIniFileToStream(&self, a.Obj<TStream>(0));
     }).Method("procedure LoadIniFileFromStream(oStream: TStream)", [](T& self, TvukArgs& a) {
        vukLoadIniFileFromStream(&self, a.Obj<TStream>(0));
    });
}

// The settings object of the class the script named.
TObject* CreateIniFile(const TClass* cls, TvukArgs& a) {
    // The first match wins, TIniFile before TMemIniFile. Any other class gets a plain
    // TCustomIniFile. A class that descends from TIniFile still gets a TIniFile built, not an
    // object of the named class.
    const QString fileName = a.Str(0);
    if (cls->InheritsFrom(TIniFile::StaticClass())) return Construct<TIniFile>(fileName);
    if (cls->InheritsFrom(TMemIniFile::StaticClass())) return Construct<TMemIniFile>(fileName);
    return Construct<TCustomIniFile>(fileName);
}

void BindCustomIniFile(TvukScript* script) {
    using T = TCustomIniFile;
    // Bound under TObject; TFunctions calls this before binding the two classes that name
    // TCustomIniFile as their ancestor.
    TvukClassBinder<T>(script, QStringLiteral("TObject"))
        .Constructor("constructor Create(const FileName: String)", CreateIniFile)
        .Method("function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt",
                [](T& self, TvukArgs& a) { return self.ReadInteger(a.Str(0), a.Str(1), a.Int(2)); })
        .Method("procedure WriteInteger(const Section, Ident: String; Value: LongInt)",
                [](T& self, TvukArgs& a) { self.WriteInteger(a.Str(0), a.Str(1), a.Int(2)); })
        .Method("function ReadBool(const Section, Ident: String; Default: Boolean): Boolean",
                [](T& self, TvukArgs& a) { return self.ReadBool(a.Str(0), a.Str(1), a.Bool(2)); })
        .Method("procedure WriteBool(const Section, Ident: String; Value: Boolean)",
                [](T& self, TvukArgs& a) { self.WriteBool(a.Str(0), a.Str(1), a.Bool(2)); })
        .Method("function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime",
                [](T& self, TvukArgs& a) {
                    // The result goes back wrapped by Variant::FromDate, while the default comes
                    // in as a plain float. The same holds for ReadDateTime and ReadTime.
                    return Variant::FromDate(self.ReadDate(a.Str(0), a.Str(1), a.Float(2)));
                })
        .Method("procedure WriteDate(const Section, Name: String; Value: TDateTime)",
                [](T& self, TvukArgs& a) { self.WriteDate(a.Str(0), a.Str(1), a.Float(2)); })
        .Method("function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime",
                [](T& self, TvukArgs& a) {
                    return Variant::FromDate(self.ReadDateTime(a.Str(0), a.Str(1), a.Float(2)));
                })
        .Method("procedure WriteDateTime(const Section, Name: String; Value: TDateTime)",
                [](T& self, TvukArgs& a) { self.WriteDateTime(a.Str(0), a.Str(1), a.Float(2)); })
        .Method("function ReadFloat(const Section, Name: String; Default: Double): Double",
                [](T& self, TvukArgs& a) { return self.ReadFloat(a.Str(0), a.Str(1), a.Float(2)); })
        .Method("procedure WriteFloat(const Section, Name: String; Value: Double)",
                [](T& self, TvukArgs& a) { self.WriteFloat(a.Str(0), a.Str(1), a.Float(2)); })
        .Method("function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime",
                [](T& self, TvukArgs& a) {
                    return Variant::FromDate(self.ReadTime(a.Str(0), a.Str(1), a.Float(2)));
                })
        .Method("procedure WriteTime(const Section, Name: String; Value: TDateTime);",
                [](T& self, TvukArgs& a) { self.WriteTime(a.Str(0), a.Str(1), a.Float(2)); })
        .Method(
            "function ReadBinaryStream(const Section, Name: String; Value: TStream): Integer",
            [](T& self, TvukArgs& a) { return self.ReadBinaryStream(a.Str(0), a.Str(1), a.Ref<TStream>(2)); })
        .Method("procedure WriteBinaryStream(const Section, Name: String; Value: TStream)",
                [](T& self, TvukArgs& a) { self.WriteBinaryStream(a.Str(0), a.Str(1), a.Ref<TStream>(2)); })
        .Method("function SectionExists(const Section: String): Boolean",
                [](T& self, TvukArgs& a) { return self.SectionExists(a.Str(0)); })
        .Method("function ValueExists(const Section, Ident: String): Boolean",
                [](T& self, TvukArgs& a) { return self.ValueExists(a.Str(0), a.Str(1)); })
        .Method("procedure WriteTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True)",
                [](T& self, TvukArgs& a) { vukWriteTStrings(self, a.Str(0), a.Ref<TStrings>(1), a.Bool(2)); })
        // Its declared text result carries nothing.
        .Method(
            "function ReadTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True): String;",
            [](T& self, TvukArgs& a) {
                vukReadTStrings(self, a.Str(0), a.Ref<TStrings>(1), a.Bool(2));
                return QString();
            })
        .Property("FileName", "String", [](T& self) { return self.FileName(); });
}

class TFunctions : public TvukRTTIModule {
public:
    // The order is the base class, then TMemIniFile, then TIniFile.
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        BindCustomIniFile(script);

        TvukClassBinder<TMemIniFile> memIniFile(script, QStringLiteral("TCustomIniFile"));
        // In this module only TMemIniFile gets a constructor binding of its own; TIniFile gets
        // none here.
        memIniFile.Constructor("constructor Create(const FileName: String)", CreateIniFile);
        BindFileMembers(memIniFile);
        memIniFile.Method("procedure Clear", [](TMemIniFile& self, TvukArgs&) { self.Clear(); })
            .Method("procedure GetStrings(List: TStrings)",
                    [](TMemIniFile& self, TvukArgs& a) { self.GetStrings(a.Ref<TStrings>(0)); })
            .Method("procedure SetStrings(List: TStrings)",
                    [](TMemIniFile& self, TvukArgs& a) { self.SetStrings(a.Ref<TStrings>(0)); });
        BindStreamMembers(memIniFile);

        TvukClassBinder<TIniFile> iniFile(script, QStringLiteral("TCustomIniFile"));
        BindFileMembers(iniFile);
        BindStreamMembers(iniFile);
    }
};

} // namespace

// Returns the class, not an instance; the binding happens when a TFunctions is constructed with a
// script.
TvukRTTIModuleClass vukIniRTTI() {
    return vukModuleClass<TFunctions>();
}
