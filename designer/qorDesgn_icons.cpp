// The designer's button glyphs.
#include "designer/qorDesgn_icons.h"

#include "foundation/qorFMX_controls.h"

#include <QIcon>
#include <QPainter>
#include <QStandardPaths>

// A theme icon when the installed theme has one; otherwise a glyph drawn here, so the window
// works with no icon theme at all.
QImage qorDesignerButtonImage(const char* themeName, QChar fallback) {
    // A platform without a desktop (offscreen, a bare window manager) names no theme; the
    // installed Breeze theme then serves, from the system's icon folders.
    static const bool themeChosen = [] {
        if (!QIcon::themeName().isEmpty() && QIcon::themeName() != u"hicolor") return true;
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir)) paths.append(dir);
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    (void)themeChosen;
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!icon.isNull()) {
        QImage image = icon.pixmap(16, 16).toImage();
        if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(fallback));
    return image;
}

TToolButton* qorDesignerToolButton(TComponent* owner, TFmxObject* parent, const char* name,
                                   const char* themeName, QChar fallback, float x, float y) {
    auto* button = Construct<TToolButton>(owner);
    button->SetName(QString::fromLatin1(name));
    button->SetParent(parent);
    button->SetBounds(x, y, qorDesignerButtonSize, qorDesignerButtonSize);
    button->SetShowHint(true);
    button->Bitmap()->SetImage(qorDesignerButtonImage(themeName, fallback));
    return button;
}
