#pragma once
// The built-in string tables. The general table holds the texts of the report core, the
// engine and the preview, the message-box titles, the measurement units and the seventeen
// script-engine messages.
#include <QByteArray>

// The general table as it is stored: one line of UTF-8 XML.
QByteArray qorrcClassDocument();

// Loads the built-in tables into the resource-string manager (the first load creates it).
// Part of the program's start-up, after the script engine's and before the report classes'.
void qorResourcesInitialize();
