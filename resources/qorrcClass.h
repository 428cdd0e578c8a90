#pragma once
// The built-in general string table: the texts of the report core, the engine and the preview, the
// message-box titles, the measurement units and the seventeen script-engine messages.
#include <QByteArray>

// The general table as it is stored: one line of UTF-8 XML.
QByteArray qorrcClassDocument();
