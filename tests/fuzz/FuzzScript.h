#pragma once
// The script targets of the four languages share one body: compile the text, check that its
// intermediate program builds the same way, and run what compiled for a bounded number of
// statements.
#include <QString>
#include <cstddef>
#include <cstdint>

class TvukScript;

void FuzzScript(const QString& language, const uint8_t* data, size_t size);
// Runs a built script for a bounded number of statements, without windows; a script error is
// what scripts may do, anything else is a fault.
void FuzzRunScript(TvukScript& script);
