// Icons by theme name or resource path.
#include "foundation/qorIcons.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Chooses the icon theme once per process: the static's initializing lambda runs only on the first
// call.
void ChooseTheme() {
    static const bool chosen = [] {
        // A theme the desktop already names is kept; an empty name or "hicolor" counts as none.
        if (!QIcon::themeName().isEmpty() && QIcon::themeName() != u"hicolor") return true;
        QStringList paths = QIcon::themeSearchPaths();
        // Adds every "icons" folder of the generic data locations that is not yet searched.
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir)) paths.append(dir);
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    (void)chosen;
}

} // namespace

QIcon qorIcon(const QString& source) {
    // A missing resource gives a null icon, which callers can test with isNull.
    if (source.startsWith(u':')) return QFileInfo::exists(source) ? QIcon(source) : QIcon();
    ChooseTheme();
    return QIcon::fromTheme(source);
}

QImage qorIconImage(const QString& source, int size) {
    const QIcon icon = qorIcon(source);
    // Premultiplied ARGB32 gives every caller the same pixel format.
    if (icon.isNull()) return QImage();
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
