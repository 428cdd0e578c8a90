// Settings files: any bytes (with or without a byte-order mark) read as an INI file. Every
// section and key answers each typed read without raising, both file classes read the same,
// and what was read writes and reads back to the same lines and values.
#include "FuzzSupport.h"

#include "platform/IniFiles.h"
#include "platform/Strings.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList Lines(const TMemIniFile& ini) {
    TStringList lines;
    ini.GetStrings(lines);
    return lines.ToStringList();
}

QStringList Sections(const TCustomIniFile& ini) {
    TStringList sections;
    ini.ReadSections(sections);
    return sections.ToStringList();
}

void ReadEveryValue(const TCustomIniFile& ini) {
    for (const QString& section : Sections(ini)) {
        TStringList keys;
        ini.ReadSection(section, keys);
        TStringList values;
        ini.ReadSectionValues(section, values);
        for (const QString& key : keys.ToStringList()) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadFloat(section, key, 0);
            (void)ini.ReadDateTime(section, key, 0);
            TMemoryStream bytes;
            (void)ini.ReadBinaryStream(section, key, bytes);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    // The classes read files: the input goes to one file that every run writes over.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QFile file(path);
        FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file is written");
        file.write(FuzzBytes(data, size));
    }

    TMemIniFile ini(path);
    ReadEveryValue(ini);
    TIniFile direct(path);
    FuzzCheck(Sections(direct) == Sections(ini), "both file classes read the same sections");

    const QStringList lines = Lines(ini);
    TMemIniFile again{QString()};
    TStringList written;
    written.AddStrings(lines);
    again.SetStrings(written);
    FuzzCheck(Lines(again) == lines, "written lines read back the same");
    for (const QString& section : Sections(ini)) {
        TStringList keys;
        ini.ReadSection(section, keys);
        for (const QString& key : keys.ToStringList())
            FuzzCheckEqual(again.ReadString(section, key, QString()), ini.ReadString(section, key, QString()),
                           "a value reads back as it was written");
    }
    return 0;
}
