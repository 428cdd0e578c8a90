#pragma once
// The built-in designer string table (see resources/qorrcTable.h for its form).
#include "resources/qorrcTable.h"

// The entries in document order.
std::span<const TqorrcEntry> qorrcDesgnTable();
// The table as it is stored: one line of XML, built once.
QByteArray qorrcDesgnDocument();
