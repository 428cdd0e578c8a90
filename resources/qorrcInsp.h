#pragma once
// The built-in inspector hint string table (see resources/qorrcTable.h for its form).
#include "resources/qorrcTable.h"

// The entries in document order.
std::span<const TqorrcEntry> qorrcInspTable();
// The table as it is stored: one line of XML, built once.
QByteArray qorrcInspDocument();
