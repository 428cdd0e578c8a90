#pragma once
// The script targets of the four languages share one body: compile the text, check that its
// intermediate program builds the same way, and run what compiled for a bounded number of
// statements.
#include <QString>
#include <cstddef>
#include <cstdint>

void FuzzScript(const QString& language, const uint8_t* data, size_t size);
