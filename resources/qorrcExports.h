#pragma once
// The built-in export-dialog string table (see resources/qorrcTable.h for its form).
#include "resources/qorrcTable.h"

// The entries in document order.
std::span<const TqorrcEntry> qorrcExportsTable();
// The table as it is stored: one line of XML, built once.
QByteArray qorrcExportsDocument();
