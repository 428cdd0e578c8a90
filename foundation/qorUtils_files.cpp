// The folders and temporary files of the report pack, colours for HTML and icon strips.
#include "foundation/qorUtils.h"

#include "platform/Files.h"

namespace {

QString WithSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString GetTemporaryFolder() {
    return WithSeparator(TempFolder());
}

QString GetTempFile() {
    return CreateTempFileName();
}

QString qorCreateTempFile(const QString& folder) {
    return CreateTempFileName(folder);
}

QString GetAppPath() {
    return WithSeparator(ProgramFolder());
}

QString qorUnixPath2WinPath(const QString& path) {
    return path;
}

QString HTMLRGBColor(uint32_t color) {
    return QStringLiteral("#%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

void qorAssignImages(TBitmap*, int, int, TImageList*, TImageList*) {}
